// FurnitureData: a saved piece of furniture. SavedShelves holds one ShelfData per shelf of a
// shelving unit (fridges and freezers are shelving units), in shelf order, empty shelves
// included; it is null (nullopt) for every other piece. Plain data; the constructor from a
// scene piece lives with the furniture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/location.h"
#include "game/core/orientation.h"
#include "game/core/record_list.h"
#include "game/core/shelf_data.h"

namespace game {

struct FurnitureData {
    std::int32_t FurnitureID = 0;     // catalog id; the loader finds the template by it
    std::optional<std::string> Name;  // the catalog display name; not used at load
    game::Location Location;
    game::Orientation Orientation;
    bool WasMoving = false;  // the player was carrying it when the state was saved
    RecordList<ShelfData> SavedShelves;
};

}  // namespace game
