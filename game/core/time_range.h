// TimeRange: a span of the day in whole minutes, from the start minute included to the
// end minute excluded. An end before the start crosses midnight; a start equal to the
// end contains no minute. Opening hours and the night are TimeRanges.
#pragma once

#include <cstdint>

namespace game {

struct TimeRange {
    std::int32_t StartHour = 0;
    std::int32_t StartMinute = 0;
    std::int32_t EndHour = 0;
    std::int32_t EndMinute = 0;

    // hour × 60 + minute.
    static std::int32_t ToMinutes(std::int32_t hour, std::int32_t minute);
    // Whether a minute of the day lies in the span [minutes since midnight].
    bool IsWithinRange(std::int32_t currentTimeMinutes) const;
};

}  // namespace game
