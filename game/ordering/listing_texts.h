// The order program's texts, in the current language, as its listings, cart rows and tabs
// show them. Money comes as exact amounts [currency units]; whole-dollar prices of
// licences, expansions and staff are passed as such.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/product.h"
#include "game/core/section.h"
#include "lib/money/decimal.h"

namespace game::listing {

// The Turkish or the English text, as the game's language is set.
std::string InLanguage(std::string_view turkish, std::string_view english);

// "FoodAndBeverages" as "Food & Beverages": a space before each capital that follows a
// small letter, then each whole word "And" as "&".
std::string CategoryLabel(std::string_view categoryName);
std::string CategoryLabel(Product::Category category);
// "<sprite=12> <size=30>12 pack".
std::string QuantityLine(std::int32_t boxQuantity);
// "Section: Fridge".
std::string SectionLine(Section section);
// "Price: $1,500.00".
std::string PriceLine(const money::Decimal& price);
// "Amount: 3".
std::string AmountLine(std::int32_t amount);
// "Total: $45.00"; the cart's total has the same form.
std::string TotalLine(const money::Decimal& total);
// A cart row's "$45.00".
std::string RowTotal(const money::Decimal& total);
// "Cart", then "<color=#FFB414> (3)" while the cart holds units.
std::string CartLabel(std::int32_t units);

}  // namespace game::listing
