// Time spans and dates, formatted as .NET does with the invariant culture. Both formatters
// read a pattern left to right, take a run of one specifier letter at a time and write the
// matching field; standard one-letter formats are expanded to their invariant patterns first.
#include "lib/text/time_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace text {
namespace {

constexpr std::int64_t TicksPerSecond = 10000000;
constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
constexpr std::int64_t TicksPerDay = TicksPerHour * 24;
constexpr int FractionDigits = 7;  // a tick is 10^-7 s

// Indexed by DayOfWeek, so Sunday must stay first. CustomDate cuts the short names from the first
// three letters of these, as in "Sun" or "Jan".
constexpr const char* DayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
constexpr const char* MonthNames[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};

// `value` in decimal digits, at least `width` of them.
void AppendPadded(std::string& out, std::int64_t value, int width) {
    // The width is a minimum and never cuts digits: 5 with width 2 gives "05", 123 with width 2
    // stays "123".
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

// How many times pattern[i] repeats from i.
int RunLength(std::string_view pattern, std::size_t i) {
    // pattern[i] must exist. The result is then at least 1, which is what moves ForEachField
    // forward on each run.
    std::size_t j = i;
    while (j < pattern.size() && pattern[j] == pattern[i])
        ++j;
    return static_cast<int>(j - i);
}

// A quoted literal starting at pattern[i] (the quote); returns the index after it. A
// backslash inside escapes the next character; an unclosed quote runs to the end.
std::size_t AppendQuoted(std::string& out, std::string_view pattern, std::size_t i) {
    const char quote = pattern[i++];
    while (i < pattern.size() && pattern[i] != quote) {
        if (pattern[i] == '\\' && i + 1 < pattern.size())
            ++i;
        out.push_back(pattern[i++]);
    }
    // At a closing quote this steps over it; after an unclosed one i already equals the size, and
    // min keeps the returned index from passing the end.
    return std::min(i + 1, pattern.size());
}

// The fraction of a second (0 … 9 999 999 ticks) with `count` digits [1–7]: all of them
// ('f'), or without trailing zeros and nothing at all for zero ('F'; a date then also drops
// the point before it, as in "ss.FFF" of a whole second).
void AppendFraction(std::string& out, std::int64_t ticks, int count, bool trim,
                    bool dropPoint = false) {
    // A run longer than seven letters is written as seven digits, since a tick holds no finer
    // fraction.
    count = std::clamp(count, 1, FractionDigits);
    std::int64_t value = ticks;
    // Digits beyond the count are cut, not rounded: 1 999 999 ticks with count 3 become 199.
    // Rounding up could need a carry into seconds that are already written.
    for (int i = count; i < FractionDigits; ++i)
        value /= 10;
    std::string digits;
    // Padding comes before trimming so that leading zeros keep their place: 500 000 ticks (0.05 s)
    // become "0500000" and then "05", not "5".
    AppendPadded(digits, value, count);
    if (trim) {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (digits.empty() && dropPoint && !out.empty() && out.back() == '.')
            out.pop_back();
    }
    out += digits;
}

std::int64_t ToTicks(double seconds) {
    // NaN has to leave here: clamp would pass it through, and converting it to an integer is
    // undefined.
    if (std::isnan(seconds))
        return 0;
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    constexpr double Limit = 9.2e18;  // inside the int64 range
    // The clamp comes before the cast because a double outside the int64 range has no defined
    // conversion. Infinities and huge spans therefore end at ±9.2e18 ticks, about 10.6 million
    // days.
    return static_cast<std::int64_t>(std::clamp(ticks, -Limit, Limit));
}

struct SpanParts {
    bool negative;
    std::int64_t days;
    int hours;
    int minutes;
    int seconds;
    std::int64_t fraction;  // ticks below a second
};

// The parts are those of the magnitude, with the sign kept apart, so no field is ever negative.
// Negating in unsigned arithmetic is defined even for the lowest int64.
SpanParts Split(std::int64_t ticks) {
    const bool negative = ticks < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const auto time = static_cast<std::int64_t>(magnitude % TicksPerDay);
    // For 5025.5 s, time is 50 255 000 000 ticks: 1 hour, 83 % 60 = 23 minutes, 5025 % 60 = 45
    // seconds and a fraction of 5 000 000. Hours need no remainder, as time is below one day.
    return {negative,
            static_cast<std::int64_t>(magnitude / TicksPerDay),
            static_cast<int>(time / TicksPerHour),
            static_cast<int>(time / TicksPerMinute % 60),
            static_cast<int>(time / TicksPerSecond % 60),
            time % TicksPerSecond};
}

// A span of 1 day, 2 h, 3 min and 4.5 s gives "1.02:03:04.5000000" for 'c', "1:2:03:04.5" for 'g'
// and "1:02:03:04.5000000" for 'G'.
std::string StandardSpan(const SpanParts& p, char letter) {
    std::string out;
    if (p.negative)
        out.push_back('-');
    // 'G' writes the days and all seven fraction digits even when they are zero; the other two
    // leave out zero days and a zero fraction.
    if (letter == 'G') {
        AppendPadded(out, p.days, 1);
        out.push_back(':');
    } else if (p.days != 0) {
        AppendPadded(out, p.days, 1);
        out.push_back(letter == 'g' ? ':' : '.');
    }
    AppendPadded(out, p.hours, letter == 'g' ? 1 : 2);
    out.push_back(':');
    AppendPadded(out, p.minutes, 2);
    out.push_back(':');
    AppendPadded(out, p.seconds, 2);
    // With 'g' the fraction is trimmed, but it is nonzero whenever this branch is taken, so at
    // least one digit follows the point.
    if (letter == 'G' || p.fraction != 0) {
        out.push_back('.');
        AppendFraction(out, p.fraction, FractionDigits, letter == 'g');
    }
    return out;
}

// Walks a custom pattern: quoted text and escaped characters go to out as they are, a
// '%' (which only marks a lone specifier) is dropped, and each run of one letter is handed
// to field(letter, run length).
template <class Field>
void ForEachField(const std::string_view pattern, std::string& out, Field&& field) {
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            i = AppendQuoted(out, pattern, i);
            continue;
        }
        if (c == '\\') {
            if (i + 1 < pattern.size())
                out.push_back(pattern[i + 1]);
            // After a lone backslash at the end this puts i one past the size; the loop test is
            // '<', so the walk still stops.
            i += 2;
            continue;
        }
        // Dropping '%' lets a pattern ask for one field by itself: "%d" is two characters long, so
        // the formatters don't take it for the standard format "d".
        if (c == '%') {
            ++i;
            continue;
        }
        const int run = RunLength(pattern, i);
        field(c, run);
        i += run;
    }
}

// Custom patterns write no sign, as in .NET: -90 s with "mm\:ss" gives "01:30". Hours exclude
// whole days, so 36 hours with "hh" give "12".
std::string CustomSpan(const SpanParts& p, std::string_view pattern) {
    std::string out;
    ForEachField(pattern, out, [&](const char c, const int run) {
        switch (c) {
            case 'd':
                // The cap limits the padding, not the value: "hhh" pads to two digits like "hh",
                // and days pad to at most eight.
                AppendPadded(out, p.days, std::min(run, 8));
                break;
            case 'h':
                AppendPadded(out, p.hours, std::min(run, 2));
                break;
            case 'm':
                AppendPadded(out, p.minutes, std::min(run, 2));
                break;
            case 's':
                AppendPadded(out, p.seconds, std::min(run, 2));
                break;
            case 'f':
                AppendFraction(out, p.fraction, run, false);
                break;
            case 'F':
                // Unlike in a date, the point before an empty fraction stays: 5 s with "ss\.FFF"
                // gives "05.".
                AppendFraction(out, p.fraction, run, true);
                break;
            default:
                out.append(run, c);
                break;
        }
    });
    return out;
}

// Sakamoto's rule: 0 = Sunday.
int DayOfWeek(int year, int month, int day) {
    // January and February count as months of the year before, which puts the leap day at the end
    // of the counted year. For 29 February 2024: 2023 + 505 - 20 + 5 + 3 + 29 = 2545, and 2545 % 7
    // = 4, Thursday.
    static constexpr int Offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3)
        --year;
    // Keeps the table index valid for a month outside 1–12.
    const int m = std::clamp(month, 1, 12);
    const int w = (year + year / 4 - year / 100 + year / 400 + Offsets[m - 1] + day) % 7;
    // The remainder takes the sign of the sum in C++, so a negative one is folded back into 0–6 to
    // stay a valid index into DayNames.
    return (w + 7) % 7;
}

// Returns an empty view for a letter with no standard pattern, which FormatDateTime takes as a
// sign to read the letter as a custom pattern. Quotes guard literal text: without them the M in
// 'GMT' would be written as the month.
std::string_view StandardDatePattern(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return {};
    }
}

std::string CustomDate(const DateTime& v, std::string_view pattern) {
    // Only the name lookup is clamped; the numeric "M" and "MM" write the month as stored.
    const int monthIndex = std::clamp(v.month, 1, 12) - 1;
    // Scales milliseconds to ticks so that dates share AppendFraction with spans: 250 ms become 2
    // 500 000 ticks, and "fff" writes "250".
    const std::int64_t fraction =
        static_cast<std::int64_t>(std::clamp(v.millisecond, 0, 999)) * (TicksPerSecond / 1000);
    // The 12-hour clock has no zero: hours 0 and 12 both give 12, and 13 gives 1.
    const int hour12 = v.hour % 12 == 0 ? 12 : v.hour % 12;
    const char* designator = v.hour < 12 ? "AM" : "PM";

    std::string out;
    ForEachField(pattern, out, [&](const char c, const int run) {
        switch (c) {
            case 'd':
                if (run <= 2) {
                    AppendPadded(out, v.day, run);
                } else {
                    const char* name = DayNames[DayOfWeek(v.year, v.month, v.day)];
                    out += run == 3 ? std::string_view(name, 3) : std::string_view(name);
                }
                break;
            case 'M':
                if (run <= 2) {
                    AppendPadded(out, v.month, run);
                } else {
                    const char* name = MonthNames[monthIndex];
                    out += run == 3 ? std::string_view(name, 3) : std::string_view(name);
                }
                break;
            case 'y':
                if (run <= 2) {
                    // The year 2005 gives "5" for "y" and "05" for "yy"; from three letters on,
                    // the whole year is written and padded to the run.
                    AppendPadded(out, v.year % 100, run);
                } else {
                    AppendPadded(out, v.year, run);
                }
                break;
            case 'h':
                AppendPadded(out, hour12, std::min(run, 2));
                break;
            case 'H':
                AppendPadded(out, v.hour, std::min(run, 2));
                break;
            case 'm':
                AppendPadded(out, v.minute, std::min(run, 2));
                break;
            case 's':
                AppendPadded(out, v.second, std::min(run, 2));
                break;
            case 'f':
                AppendFraction(out, fraction, run, false);
                break;
            case 'F':
                // The last argument drops the point as well, so "ss.FFF" of a whole second ends at
                // the seconds.
                AppendFraction(out, fraction, run, true, true);
                break;
            case 't':
                out += run == 1 ? std::string_view(designator, 1) : designator;
                break;
            case 'g':
                out += "A.D.";
                break;
            case 'K':
                break;  // no time zone
            case 'z':
                // DateTime carries no offset, so a zero one is written, at a length set by the
                // run.
                out += run == 1 ? "+0" : run == 2 ? "+00" : "+00:00";
                break;
            // In .NET ':' and '/' stand for the culture's separators; the invariant culture's are
            // these same characters.
            case ':':
                out.append(run, ':');
                break;
            case '/':
                out.append(run, '/');
                break;
            default:
                out.append(run, c);
                break;
        }
    });
    return out;
}

}  // namespace

std::string FormatTimeSpan(TimeSpan value, std::string_view format) {
    const SpanParts parts = Split(ToTicks(value.seconds));
    if (format.empty())
        return StandardSpan(parts, 'c');
    if (format.size() == 1) {
        switch (format[0]) {
            case 'c':
            case 't':
            case 'T':
                return StandardSpan(parts, 'c');
            case 'g':
                return StandardSpan(parts, 'g');
            case 'G':
                return StandardSpan(parts, 'G');
            // Any other single character goes on to CustomSpan, so "m" of 90 s gives "1".
            default:
                break;
        }
    }
    return CustomSpan(parts, format);
}

std::string FormatDateTime(const DateTime& value, std::string_view format) {
    if (format.empty())
        return CustomDate(value, StandardDatePattern('G'));
    if (format.size() == 1) {
        // Standard letters win over custom fields when alone: "d" is the whole short date, while
        // "%d" or "dd" gives just the day.
        const std::string_view pattern = StandardDatePattern(format[0]);
        if (!pattern.empty())
            return CustomDate(value, pattern);
    }
    return CustomDate(value, format);
}

}  // namespace text
