/*
 * Turns whole cents into a decimal price: 1999 gives 19.99.
 */
#include "game/core/furniture_record.h"

namespace game {

money::Decimal FurnitureRecord::Price() const {
    return money::Decimal(fields.priceInCents) / money::Decimal(100);
}

}  // namespace game
