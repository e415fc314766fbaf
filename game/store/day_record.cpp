/*
 * Collects the day's balance changes and sorts the rises into hourly sums. Begin fixes the opening
 * hours, sizes the hour list and stores the first balance; Book then compares each new balance
 * with the last stored one. Offset turns clock times into minutes since the opening for both of
 * them.
 */
#include "game/store/day_record.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float minutesPerDay = 1440.0f;

}  // namespace

void DayRecord::Begin(const TimeRange& openTime, const money::Decimal& balance,
                      const float minuteOfDay) {
    start = static_cast<float>(TimeRange::ToMinutes(openTime.StartHour, openTime.StartMinute));
    const float end =
        static_cast<float>(TimeRange::ToMinutes(openTime.EndHour, openTime.EndMinute));
    // Adding a day before the remainder handles closing after midnight: 22:00 to 02:00 gives 120 -
    // 1320 + 1440 = 240 minutes.
    span = std::fmod(end - start + minutesPerDay, minutesPerDay);
    if (span <= 0.0f)
        span = minutesPerDay;  // a whole day, as a span that starts where it ends is drawn
    firstHour = std::clamp(openTime.StartHour, 0, 23);
    // Hours as the clock shows them: an opening at 08:30 starts in the hour of 8.
    const float first = static_cast<float>(firstHour) * 60.0f;
    // Opening from 08:30 to 17:00 gives (510 - 480 + 510) / 60 = 9 bars, for the hours 8 to 16.
    const auto bars = static_cast<std::size_t>(std::ceil((start - first + span) / 60.0f));
    hourly.assign(std::max<std::size_t>(bars, 1), money::Decimal());
    balances.clear();
    balances.push_back({Offset(minuteOfDay), balance});
}

void DayRecord::Book(const money::Decimal& balance, const float minuteOfDay) {
    if (balances.empty())
        return;
    // Time never runs backwards in the list, which the stepped line relies on.
    const float at = std::max(Offset(minuteOfDay), balances.back().minute);
    const money::Decimal before = balances.back().balance;
    if (balance > before) {
        const float first = static_cast<float>(firstHour) * 60.0f;
        const auto hour = static_cast<std::size_t>((start + at - first) / 60.0f);
        // The minimum keeps the closing minute inside the list: with those hours it works out as
        // index 9 and goes to 8.
        hourly[std::min(hour, hourly.size() - 1)] += balance - before;
    }
    balances.push_back({at, balance});
}

float DayRecord::Offset(const float minuteOfDay) const {
    // fmod keeps the sign of its first argument, so a day is added to keep times before the
    // opening from going negative.
    const float since = std::fmod(minuteOfDay - start + minutesPerDay, minutesPerDay);
    return std::clamp(since, 0.0f, span);
}

}  // namespace game
