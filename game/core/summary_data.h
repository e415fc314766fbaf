// SummaryData: the figures of the running day, shown on the summary screen when it ends.
// A new one replaces it at the start of each day.
#pragma once

#include <cstdint>

#include "lib/money/decimal.h"

namespace game {

struct SummaryData {
    std::int32_t TotalCustomers = 0;  // customers spawned since the day began
    money::Decimal PreviousBalance;   // the balance when the day began
    money::Decimal TotalRevenues;     // every increase of the balance since then
    money::Decimal TotalSpending;     // every decrease, as a positive amount

    SummaryData() = default;
    // A day that begins with `currentBalance`; everything else 0.
    explicit SummaryData(const money::Decimal& currentBalance) : PreviousBalance(currentBalance) {}
};

}  // namespace game
