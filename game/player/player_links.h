// PlayerLinks: what the store objects and the player reach outside their own layer — the
// HUD, the speakers, the store manager and the item models. Each link starts routed to
// the live UIManager, AudioManager and template library; the store manager's links are
// set by the store, and tests replace any link to listen in. An empty link does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/content/sound_bank.h"
#include "game/ui/action_type.h"

namespace engine {
class Template;
}

namespace game {

struct BoxContents;
class Product;
class ShelvingUnit;

struct PlayerLinks {
    // --- HUD ---
    std::function<void(ActionType, bool active, std::function<void()> action)> toggleAction;
    // A line on the message line [colour RGBA 0..1, none: default; seconds].
    std::function<void(std::string_view text, std::optional<glm::vec4> color, float seconds)>
        message;
    std::function<void(std::string_view hint)> displayHint;
    std::function<void()> hideHint;
    std::function<void(const BoxContents&)> displayBoxInfo;
    std::function<void()> hideBoxInfo;
    std::function<void(bool)> toggleInteractButton;
    std::function<void(float progress)> updateHoldProgress;  // [0..1]
    std::function<void(bool)> toggleCrosshair;
    // Opens the price customizer for a product; closed runs when the player closes it.
    std::function<void(const Product&, std::function<void()> closed)> openPriceCustomizer;
    // --- sound ---
    std::function<void(AudioID)> playSfx;
    // --- store manager ---
    std::function<std::optional<glm::vec3>()> deliveryPoint;
    std::function<void()> updateNavMeshSurface;
    std::function<void(ShelvingUnit&)> validateShelvingUnit;
    std::function<void(ShelvingUnit&)> unregisterShelvingUnit;
    // --- content ---
    // The item model of a product; null: an unnamed stand-in object is made.
    std::function<const engine::Template*(const Product&)> itemModel;

    // Links routed to the live HUD, audio manager and template library.
    static PlayerLinks Defaults();
    static PlayerLinks& Current();
    static void Set(PlayerLinks links);
};

// Shorthands that skip an empty link.
namespace hud {
void ToggleAction(ActionType type, bool active, std::function<void()> action = {});
void Message(std::string_view text, std::optional<glm::vec4> color = std::nullopt,
             float seconds = 2.0f);
void PlaySfx(AudioID id);
}  // namespace hud

}  // namespace game
