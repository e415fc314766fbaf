/*
 * Asks each product for its licence, stopping at the first without.
 */
#include "game/core/license.h"

namespace game {

bool License::CheckPurchased() const {
    for (const auto& product : fields.products) {
        if (!product->HasLicense())
            return false;
    }
    return true;
}

}  // namespace game
