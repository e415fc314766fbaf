// ShelfData: the saved contents of one shelf of a shelving unit (fridges and freezers
// included). Plain data; the constructor from a scene shelf lives with the shelf.
#pragma once

#include <cstdint>

namespace game {

struct ShelfData {
    std::int32_t ProductID = 0;  // 0: no product assigned
    std::int32_t Quantity = 0;   // items on the shelf

    bool IsEmpty() const { return ProductID == 0 || Quantity == 0; }
};

}  // namespace game
