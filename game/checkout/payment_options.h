// The till's notes and coins and the amounts a paying customer may hand over. Amounts
// named `cents` are whole cents; money is exact (money::Decimal).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "lib/money/decimal.h"

namespace game::payment {

// The notes 50, 20, 10, 5, 1 and the coins 0.50, 0.25, 0.10, 0.05, 0.01, largest first [cents].
inline constexpr std::array<std::int32_t, 10> denominations{5000, 2000, 1000, 500, 100,
                                                            50,   25,   10,   5,   1};

// A cent amount as money, divided by 100 exactly.
money::Decimal CentsToMoney(std::int64_t cents);
// The total in cents as the till reads it: through single precision, halves to even.
std::int32_t TotalToCents(const money::Decimal& total);
// Index of a denomination in `denominations`; -1 for an amount that is none.
int DenominationIndex(std::int32_t cents);

// The customer can pay exactly: totals up to the 50 note, when the draw r in [0, 1] < 0.3.
bool HasExactChange(std::int32_t cents, float r);
// The first denomination (largest first) at least the amount; else the amount itself.
std::int32_t GetRoundedUpAmount(std::int32_t cents);
// The first denomination (largest first) above the amount; else the amount itself.
std::int32_t GetSmallestExcessAmount(std::int32_t cents);
// The larger of the amount and the amount rounded up to a multiple of 5.00.
std::int32_t GetHigherDenomination(std::int32_t cents);
// What the customer may hand over for this total, before the uniform draw among them;
// exactDraw is the HasExactChange draw.
std::vector<money::Decimal> PaymentOptions(const money::Decimal& total, float exactDraw);

}  // namespace game::payment
