// Composite formatting with the invariant culture, as .NET's string.Format does it for the
// formats the game uses: "{0}", "${0:N2}", "{0:F2}", "#{1:D3}", "{1:mm\\:ss}", "{0:hh:mm tt}",
// "{0:dd-MM-yyyy}", "{{" and "}}", alignment "{0,5}" / "{0,-5}".
//
// Numbers follow the invariant culture: '.' decimal point, ',' group separator in groups of
// three, '-' sign written right before the digits, so "${0:N2}" of -1.2 is "$-1.20".
// Rounding to a format's places is half away from zero on the value's decimal digits: a
// Decimal's own digits (2.4875 → "2.49"); for float and double, .NET Framework's digits
// (7 significant digits of a float, 15 of a double) — the runtime the game first shipped on,
// which keeps binary noise out of the text: 1.005 → "1.01", 0.3f × 100 → "30".
//
// A malformed composite format (an unclosed or stray brace, an index with no argument, a
// bad alignment) is never an error the caller has to handle: Format returns the format text
// unchanged, and TryFormat says so with nullopt. An item format a value does not support
// ("{0:D3}" of a Decimal, an unknown letter) formats the value as "{0}" would.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "lib/money/decimal.h"
#include "lib/text/date_time.h"

namespace text {

// One argument of a composite format: a number, a Decimal, text, a time span or a date.
// Text is viewed, not copied: an argument lives for the call it is passed to.
class FormatArg {
public:
    using Value = std::variant<bool, char, std::int32_t, std::int64_t, std::uint64_t, float, double,
                               money::Decimal, std::string_view, TimeSpan, DateTime>;

    FormatArg(bool value) : value(value) {}
    FormatArg(char value) : value(value) {}
    FormatArg(int value) : value(static_cast<std::int32_t>(value)) {}
    FormatArg(long value) : value(static_cast<std::int64_t>(value)) {}
    FormatArg(long long value) : value(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned value) : value(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned long value) : value(static_cast<std::uint64_t>(value)) {}
    FormatArg(unsigned long long value) : value(static_cast<std::uint64_t>(value)) {}
    FormatArg(float value) : value(value) {}
    FormatArg(double value) : value(value) {}
    FormatArg(const money::Decimal& value) : value(value) {}
    FormatArg(std::string_view value) : value(value) {}
    FormatArg(const std::string& value) : value(std::string_view(value)) {}
    FormatArg(const char* value) : value(std::string_view(value ? value : "")) {}
    FormatArg(TimeSpan value) : value(value) {}
    FormatArg(DateTime value) : value(value) {}

    const Value& Get() const { return value; }

private:
    Value value;
};

// The composite format with its items replaced; the format itself when it is malformed.
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

// As Format, but nullopt when the format is malformed.
std::optional<std::string> TryFormat(std::string_view format,
                                     std::initializer_list<FormatArg> args);

// Format("{0} ${1:N2}", label, price): the same with the arguments listed.
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return Format(format, {FormatArg(args)...});
}

// One value with an item format (what follows ':' in an item), as .NET's ToString(format)
// with the invariant culture: FormatValue(price, "N2") → "1,234.50"; an empty format is "{0}".
std::string FormatValue(const FormatArg& value, std::string_view itemFormat = {});

}  // namespace text
