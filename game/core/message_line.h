// IMessageLine: the HUD's message line as the pieces that tell the player something are
// handed it (the data manager's level-ups and notices, a refusal in red).
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace game {

class IMessageLine {
public:
    virtual ~IMessageLine() = default;
    // Shows a text for `seconds` after its fade-in [s, >= 0] in `color` [RGBA 0..1; none:
    // the line's default]; a new text cuts the one on screen short.
    virtual void ShowMessage(std::string_view text, std::optional<glm::vec4> color,
                             float seconds) = 0;
};

}  // namespace game
