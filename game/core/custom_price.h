// CustomPrice: a selling price the player set for one product, in cents. The price panel
// fills both fields; the state holds at most one per product.
#pragma once

#include <cstdint>

namespace game {

struct CustomPrice {
    std::int32_t ProductId = 0;
    std::int64_t PriceInCents = 0;  // [cents]
};

}  // namespace game
