// IPurchasable: everything the order computer can sell to the player — products and
// furniture. Prices here are unit costs to the store.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/section.h"
#include "lib/money/decimal.h"

namespace game {

class IPurchasable {
public:
    virtual ~IPurchasable() = default;

    virtual const std::string& Name() const = 0;
    // The listing icon's resource name; empty when the listing draws the model instead.
    virtual const std::string& Icon() const = 0;
    // Unit cost [currency units, exact].
    virtual money::Decimal Price() const = 0;
    // Delivery time of one ordered unit [s].
    virtual std::int32_t OrderTime() const = 0;
    virtual game::Section Section() const = 0;
};

}  // namespace game
