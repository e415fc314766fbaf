/*
 * Tests a minute of the day against a span whose ends are first turned into minutes.
 */
#include "game/core/time_range.h"

namespace game {

std::int32_t TimeRange::ToMinutes(const std::int32_t hour, const std::int32_t minute) {
    return hour * 60 + minute;
}

bool TimeRange::IsWithinRange(const std::int32_t currentTimeMinutes) const {
    const std::int32_t start = ToMinutes(StartHour, StartMinute);
    const std::int32_t end = ToMinutes(EndHour, EndMinute);
    // 22:00 to 06:00 gives 1320 and 360: 1380 and 300 are inside, 720 is not.
    if (end < start)
        return currentTimeMinutes >= start || currentTimeMinutes < end;
    return currentTimeMinutes >= start && currentTimeMinutes < end;
}

}  // namespace game
