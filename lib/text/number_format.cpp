// Standard numeric formats, laid out the way .NET's number formatter does it: the value
// becomes a string of significant digits with a decimal exponent, the digits are rounded for
// the format, and one of a few layouts (fixed, grouped, general, scientific, percent) writes
// them. Invariant culture only: '.', ',' in groups of three, '-', "NaN", "Infinity".
#include "lib/text/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <type_traits>

namespace text {
namespace {

// A number as digits: value = 0.d1d2d3… × 10^scale. No leading zeros; zero has no digits.
struct Digits {
    std::string digits;
    int scale = 0;
    bool negative = false;
};

// A standard format: a letter and an optional precision ("N2" → 'N', 2; "G" → 'G', -1).
struct Spec {
    char letter = 'G';
    int precision = -1;
};

// Largest precision honoured; .NET allows more, but no text of the game needs it.
constexpr int MaxPrecision = 99;

std::optional<Spec> ParseSpec(std::string_view format) {
    if (format.empty())
        return Spec{};
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
        return std::nullopt;
    }
    if (format.size() > 3)
        return std::nullopt;
    int precision = -1;
    for (const char c : format.substr(1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        precision = (precision < 0 ? 0 : precision * 10) + (c - '0');
    }
    return Spec{letter, std::min(precision, MaxPrecision)};
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

Digits FromUnsigned(std::uint64_t magnitude, bool negative) {
    Digits n;
    n.negative = negative;
    if (magnitude == 0)
        return n;
    n.digits = std::to_string(magnitude);
    n.scale = static_cast<int>(n.digits.size());
    return n;
}

Digits FromDecimal(const money::Decimal& value) {
    // "12.50" → digits 1250, scale 2; "0.05" → digits 5, scale -1.
    std::string all = money::Decimal::Abs(value).ToString();
    std::erase(all, '.');
    Digits n;
    n.negative = value.IsNegative();
    n.scale = static_cast<int>(all.size()) - value.Scale();
    std::size_t first = 0;
    while (first < all.size() && all[first] == '0')
        ++first;
    n.digits = all.substr(first);
    n.scale -= static_cast<int>(first);
    if (n.digits.empty())
        n.scale = 0;
    return n;
}

// The first `significant` digits of a finite double, rounded half away from zero on its
// exact decimal expansion (as .NET Framework's formatter keeps 15 digits of a double and 7
// of a float). Trailing zeros are dropped.
Digits FromBinary(double value, int significant) {
    Digits n;
    n.negative = std::signbit(value);
    if (value == 0)
        return n;

    // Forty digits are enough to see the digit after the kept ones unrounded.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.40e", std::fabs(value));
    std::string all;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            all.push_back(*p);
    }
    int exponent = std::atoi(p + 1);

    n.digits = all.substr(0, significant);
    if (all[significant] >= '5') {
        int i = significant - 1;
        while (i >= 0 && n.digits[i] == '9')
            n.digits[i--] = '0';
        if (i >= 0) {
            ++n.digits[i];
        } else {
            n.digits.insert(n.digits.begin(), '1');
            n.digits.pop_back();
            ++exponent;
        }
    }
    while (!n.digits.empty() && n.digits.back() == '0')
        n.digits.pop_back();
    n.scale = exponent + 1;
    return n;
}

// Keeps `count` significant digits [may be ≤ 0], rounding half away from zero; a number
// that rounds to zero loses its sign, as .NET (Framework) writes "0.00" for -0.001.
void RoundTo(Digits& n, int count) {
    int kept = 0;
    while (kept < count && kept < static_cast<int>(n.digits.size()))
        ++kept;
    if (kept == count && kept < static_cast<int>(n.digits.size()) && n.digits[kept] >= '5') {
        while (kept > 0 && n.digits[kept - 1] == '9')
            --kept;
        if (kept > 0) {
            ++n.digits[kept - 1];
        } else {
            ++n.scale;
            n.digits = "1";
            kept = 1;
        }
    } else {
        while (kept > 0 && n.digits[kept - 1] == '0')
            --kept;
    }
    n.digits.resize(kept);
    if (kept == 0) {
        n.scale = 0;
        n.negative = false;
    }
}

char DigitAt(const Digits& n, int index) {
    return index < static_cast<int>(n.digits.size()) ? n.digits[index] : '0';
}

// [-]ddd,ddd.ff — `decimals` places, groups of three when asked.
void AppendFixed(std::string& out, const Digits& n, int decimals, bool group) {
    int next = 0;
    if (n.scale > 0) {
        for (int i = 0; i < n.scale; ++i) {
            if (group && i > 0 && (n.scale - i) % 3 == 0)
                out.push_back(',');
            out.push_back(DigitAt(n, next++));
        }
    } else {
        out.push_back('0');
    }
    if (decimals <= 0)
        return;
    out.push_back('.');
    int position = n.scale;
    for (int i = 0; i < decimals; ++i, ++position) {
        out.push_back(position < 0 ? '0' : DigitAt(n, next++));
    }
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
    out.push_back(letter);
    out.push_back(exponent < 0 ? '-' : '+');
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(minDigits - digits.size(), '0');
    }
    out += digits;
}

// The "G" layout: plain digits, or d.ddddE+xx when the exponent is beyond `maxDigits` or
// below -5.
void AppendGeneral(std::string& out, const Digits& n, int maxDigits, bool allowScientific,
                   char exponentLetter) {
    int position = n.scale;
    bool scientific = false;
    if (allowScientific && !n.digits.empty() && (position > maxDigits || position < -3)) {
        position = 1;
        scientific = true;
    }
    int next = 0;
    if (position > 0) {
        for (; position > 0; --position)
            out.push_back(DigitAt(n, next++));
    } else {
        out.push_back('0');
    }
    if (next < static_cast<int>(n.digits.size()) || position < 0) {
        out.push_back('.');
        for (; position < 0; ++position)
            out.push_back('0');
        while (next < static_cast<int>(n.digits.size()))
            out.push_back(n.digits[next++]);
    }
    if (scientific)
        AppendExponent(out, n.scale - 1, exponentLetter, 2);
}

// d.dddE+xxx with `decimals` digits after the point.
void AppendScientific(std::string& out, const Digits& n, int decimals, char exponentLetter) {
    out.push_back(DigitAt(n, 0));
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i)
            out.push_back(DigitAt(n, i));
    }
    AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, exponentLetter, 3);
}

// The layouts shared by every kind of number, after its digits are known. `generalDigits`
// is the precision of "G" without one (0: all digits, never scientific).
std::string Layout(Digits n, const Spec& spec, int generalDigits) {
    std::string out;
    const char letter = Upper(spec.letter);
    switch (letter) {
        case 'F':
        case 'N': {
            const int decimals = spec.precision < 0 ? 2 : spec.precision;
            RoundTo(n, n.scale + decimals);
            if (n.negative)
                out.push_back('-');
            AppendFixed(out, n, decimals, letter == 'N');
            return out;
        }
        case 'E': {
            const int decimals = spec.precision < 0 ? 6 : spec.precision;
            RoundTo(n, decimals + 1);
            if (n.negative)
                out.push_back('-');
            AppendScientific(out, n, decimals, spec.letter);
            return out;
        }
        case 'P': {
            const int decimals = spec.precision < 0 ? 2 : spec.precision;
            if (!n.digits.empty())
                n.scale += 2;
            RoundTo(n, n.scale + decimals);
            if (n.negative)
                out.push_back('-');
            AppendFixed(out, n, decimals, true);
            out += " %";
            return out;
        }
        default: {  // 'G' and everything that falls back to it
            const char exponentLetter = spec.letter == 'g' ? 'e' : 'E';
            const bool precise = letter == 'G' && spec.precision > 0;
            int digits = precise ? spec.precision : generalDigits;
            if (digits > 0) {
                RoundTo(n, digits);
            } else {
                digits = static_cast<int>(n.digits.size());
                if (n.digits.empty())
                    n.negative = false;
            }
            if (n.negative)
                out.push_back('-');
            AppendGeneral(out, n, digits, generalDigits > 0 || precise, exponentLetter);
            return out;
        }
    }
}

std::string Hex(std::uint64_t bits, const Spec& spec) {
    const char* alphabet = spec.letter == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string reversed;
    do {
        reversed.push_back(alphabet[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    while (static_cast<int>(reversed.size()) < spec.precision)
        reversed.push_back('0');
    return std::string(reversed.rbegin(), reversed.rend());
}

std::string Integer(std::uint64_t magnitude, bool negative, std::uint64_t bits,
                    std::string_view format) {
    const Spec spec = ParseSpec(format).value_or(Spec{});
    switch (Upper(spec.letter)) {
        case 'D': {
            std::string digits = std::to_string(magnitude);
            if (static_cast<int>(digits.size()) < spec.precision) {
                digits.insert(0, spec.precision - digits.size(), '0');
            }
            return negative ? "-" + digits : digits;
        }
        case 'X':
            return Hex(bits, spec);
        default:
            return Layout(FromUnsigned(magnitude, negative), spec, 0);
    }
}

// float and double: `significant` is 7 or 15, `roundTrip` the digits that always read back.
template <typename T>
std::string Binary(T value, std::string_view format, int significant, int roundTrip) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";

    auto spec = ParseSpec(format);
    if (!spec || Upper(spec->letter) == 'D' || Upper(spec->letter) == 'X')
        spec = Spec{};
    const char letter = Upper(spec->letter);

    if (letter == 'R') {
        // The shorter text if it reads back to the same value, else the longer one.
        std::string text = Layout(FromBinary(value, significant), Spec{}, significant);
        T back;
        if constexpr (std::is_same_v<T, float>) {
            back = std::strtof(text.c_str(), nullptr);
        } else {
            back = std::strtod(text.c_str(), nullptr);
        }
        if (back == value)
            return text;
        return Layout(FromBinary(value, roundTrip), Spec{}, roundTrip);
    }
    // Asking for more digits than the type keeps takes the round-trip digits, as .NET does.
    const bool wide = (letter == 'G' && spec->precision > significant) ||
                      (letter == 'E' && spec->precision >= significant);
    const int digits = wide ? roundTrip : significant;
    return Layout(FromBinary(value, digits), *spec, significant);
}

}  // namespace

std::string FormatNumber(std::int64_t value, std::string_view format, bool is32Bit) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::uint64_t bits =
        is32Bit ? static_cast<std::uint32_t>(value) : static_cast<std::uint64_t>(value);
    return Integer(magnitude, negative, bits, format);
}

std::string FormatNumber(std::uint64_t value, std::string_view format) {
    return Integer(value, false, value, format);
}

std::string FormatNumber(double value, std::string_view format) {
    return Binary(value, format, 15, 17);
}

std::string FormatNumber(float value, std::string_view format) {
    return Binary(value, format, 7, 9);
}

std::string FormatNumber(const money::Decimal& value, std::string_view format) {
    auto spec = ParseSpec(format);
    if (!spec)
        spec = Spec{};
    switch (Upper(spec->letter)) {
        case 'F':
        case 'N':
        case 'E':
        case 'P':
            return Layout(FromDecimal(value), *spec, 0);
        case 'G':
            if (spec->precision > 0)
                return Layout(FromDecimal(value), *spec, 0);
            return value.ToString();
        default:
            return value.ToString();
    }
}

}  // namespace text
