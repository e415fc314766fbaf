// DayRecord: what the end-of-day chart draws, kept as the day runs and never saved — the
// revenues of each hour of the opening time and every balance the day went through. Times
// are game minutes since midnight; the record places them by their distance from the
// opening, so opening hours that cross midnight count on. Money that comes in outside the
// opening hours (after closing, in the night) is counted in the last hour.
#pragma once

#include <cstdint>
#include <vector>

#include "game/core/time_range.h"
#include "lib/money/decimal.h"

namespace game {

class DayRecord {
public:
    struct BalancePoint {
        float minute = 0.0f;  // since the opening [0..SpanMinutes()]
        money::Decimal balance;
    };

    // Forgets the day before and starts with the balance at a time of day [min].
    void Begin(const TimeRange& openTime, const money::Decimal& balance, float minuteOfDay);
    // The balance became `balance` at a time of day [min]; a rise counts as that hour's revenue.
    void Book(const money::Decimal& balance, float minuteOfDay);

    // Length of the opening hours [min, 1..1440].
    float SpanMinutes() const { return span; }
    // The hour of the day the opening time starts in [0..23].
    std::int32_t FirstHour() const { return firstHour; }
    // One entry per started hour of the opening time, in order.
    const std::vector<money::Decimal>& HourlyRevenues() const { return hourly; }
    // In time order; the first is where the record began.
    const std::vector<BalancePoint>& Balances() const { return balances; }
    bool HasBegun() const { return !balances.empty(); }

private:
    // Minutes since the opening for a time of day, held to the opening hours.
    float Offset(float minuteOfDay) const;

    float start = 0.0f;
    float span = 60.0f;
    std::int32_t firstHour = 0;
    std::vector<money::Decimal> hourly;
    std::vector<BalancePoint> balances;
};

}  // namespace game
