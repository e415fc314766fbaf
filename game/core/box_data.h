// BoxData: a saved delivery box lying in the world. Name is the box's scene-object name,
// which is always its template's name; the loader finds the template by it. Plain data; the
// constructor from a scene box lives with the box.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/location.h"
#include "game/core/orientation.h"

namespace game {

struct BoxData {
    std::optional<std::string> Name;  // nullopt: null in the file
    game::Location Location;
    game::Orientation Orientation;
    std::int32_t ProductID = 0;  // 0: no product
    std::int32_t Quantity = 0;   // items in the box
    bool IsOpen = false;         // the lids were open

    bool IsEmpty() const { return ProductID == 0 || Quantity == 0; }
};

}  // namespace game
