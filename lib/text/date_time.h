// The two time values the game formats: a span of time and a calendar date with a time of
// day. Plain values without time zones; formatting lives in format.h.
#pragma once

namespace text {

// A span of time in seconds [fractions and negative spans allowed]. Formatting works on
// whole ticks of 100 ns, the seconds rounded to the nearest tick.
struct TimeSpan {
    double seconds = 0;
};

// A date of the Gregorian calendar and a time of day, local and without a time zone.
struct DateTime {
    int year = 1;         // [1–9999]
    int month = 1;        // [1–12]
    int day = 1;          // [1–31]
    int hour = 0;         // [0–23]
    int minute = 0;       // [0–59]
    int second = 0;       // [0–59]
    int millisecond = 0;  // [0–999]
};

}  // namespace text
