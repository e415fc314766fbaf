// Time spans and dates as .NET's ToString(format) writes them with the invariant culture:
// the standard formats ("c", "g", "G" of a span; "d", "D", "t", "T", "g", "G", "s", "o", "u",
// "r", "m", "y" … of a date) and custom patterns ("mm\:ss", "hh:mm tt", "dd-MM-yyyy").
// A character that is no specifier of the pattern is copied as it is.
#pragma once

#include <string>
#include <string_view>

#include "lib/text/date_time.h"

namespace text {

// "mm\:ss" of 75 s → "01:15". Custom parts: d…dddddddd, h, hh, m, mm, s, ss, f…fffffff,
// F…FFFFFFF, 'literal', "literal", \c, %c. The parts are absolute values; only the standard
// formats write a '-'. An empty format is "c": [-][d.]hh:mm:ss[.fffffff].
std::string FormatTimeSpan(TimeSpan value, std::string_view format);

// "hh:mm tt" of 13:30 → "01:30 PM"; "dd-MM-yyyy" → "07-03-2025". Custom parts: d, dd, ddd,
// dddd, M, MM, MMM, MMMM, y, yy, yyy…, h, hh, H, HH, m, mm, s, ss, f…, F…, t, tt, g, K, z…,
// ':' and '/', quotes, \c, %c. An empty format is "G": MM/dd/yyyy HH:mm:ss.
std::string FormatDateTime(const DateTime& value, std::string_view format);

}  // namespace text
