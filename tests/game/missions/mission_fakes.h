// What the mission tests hand the manager in place of the HUD's message line and the audio
// manager: both keep what they were asked to show or play.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "game/core/message_line.h"
#include "game/core/sound_player.h"

namespace game::mission_fakes {

class Messages : public engine::Component, public IMessageLine {
public:
    void ShowMessage(std::string_view text, std::optional<glm::vec4> color,
                     float seconds) override {
        shown.emplace_back(text);
        colored = color.has_value();
        lastSeconds = seconds;
    }
    std::vector<std::string> shown;
    bool colored = false;
    float lastSeconds = 0.0f;
};

class Sounds : public engine::Component, public ISoundPlayer {
public:
    void PlaySFX(AudioID id) override { played.push_back(id); }
    std::vector<AudioID> played;
};

}  // namespace game::mission_fakes
