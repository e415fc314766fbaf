// ActionType: the context actions the HUD offers, one control of each in each container.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

enum class ActionType : std::int32_t {
    Throw = 0,  // a box is held
    Open = 1,   // lids of a held box, doors of a fridge or freezer
    Close = 2,
    Place = 3,   // an item on a shelf; carried furniture down
    Take = 4,    // an item from a shelf into the box
    Price = 5,   // the price customizer for a stocked shelf
    Rotate = 6,  // carried furniture by a quarter turn
    Return = 7,  // leave the counter, the order program or the price customizer
};

inline constexpr std::array<ActionType, 8> AllActionTypes = {
    ActionType::Throw, ActionType::Open,  ActionType::Close,  ActionType::Place,
    ActionType::Take,  ActionType::Price, ActionType::Rotate, ActionType::Return};

// "Throw", "Open", ... as the design names them.
std::string_view ActionTypeName(ActionType type);

}  // namespace game
