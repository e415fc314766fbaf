// MoneyImages: the till's notes and coins as pictures drawn by the game, so that a player
// knows a note from a coin and one value from another at a glance. The value itself is
// printed by whoever shows the picture.
#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/ui/ui_sprite.h"

namespace game {

class MoneyImages {
public:
    // A banknote (2:1) for 100 cents and more, a coin (round) below; each value has a
    // colour of its own. Drawn anew at each call (a few hundred microseconds).
    static engine::UiSprite For(std::int32_t cents);
    static bool IsNote(std::int32_t cents) { return cents >= 100; }
    // The colour of the value's printing, readable on its picture.
    static glm::vec4 InkFor(std::int32_t cents);
};

}  // namespace game
