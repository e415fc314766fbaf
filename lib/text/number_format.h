// Numbers as .NET's ToString(format) writes them with the invariant culture: the standard
// formats G, D, N, F, E, P, X and R with their precision ("N2", "D3"). The digits come first
// (exact for integers and Decimals; 7 or 15 significant digits for float and double, as .NET
// Framework), then rounding half away from zero to the format's places, then the layout.
// An unsupported format (a custom pattern, D or X of a non-integer) gives the "G" text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/money/decimal.h"

namespace text {

std::string FormatNumber(std::int64_t value, std::string_view format, bool is32Bit = false);
std::string FormatNumber(std::uint64_t value, std::string_view format);
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(const money::Decimal& value, std::string_view format);

}  // namespace text
