// Money: an exact decimal number with the semantics of the .NET System.Decimal value type,
// which is what the save file stores. A 96-bit magnitude, a sign and a scale (0–28 decimal
// places) that arithmetic keeps: 2.40 + 0.84 = 3.24, 2.40 × 0.35 = 0.8400, 2.5 == 2.50.
// Results with more digits than fit are rounded half to even, exactly as .NET does.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace money {

// How Round treats a value exactly half-way between two candidates.
enum class MidpointRounding {
    ToEven,        // 2.5 → 2, 3.5 → 4 (banker's rounding; .NET's default)
    AwayFromZero,  // 2.5 → 3, -2.5 → -3
};

class Decimal {
public:
    // ---- Construction ---------------------------------------------------------------------

    // Zero, scale 0.
    constexpr Decimal() = default;
    // An integer, scale 0. Implicit, as in .NET, so that `price * 2` and `money > 0` read well.
    constexpr Decimal(int value)
        : lo(value < 0 ? 0u - static_cast<std::uint32_t>(value)
                       : static_cast<std::uint32_t>(value)),
          flags(value < 0 ? SignMask : 0u) {}
    // Other arithmetic types would convert silently through int; name the conversion instead
    // (FromInt64, FromFloat, FromDouble).
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, int>) Decimal(T)
    = delete;

    static Decimal FromInt64(std::int64_t value);
    static Decimal FromUInt64(std::uint64_t value);
    // As .NET's decimal(float): rounded half to even to at most 7 significant digits, trailing
    // zeros dropped (0.35f → 0.35). Saturates to ±MaxValue beyond range; NaN gives zero.
    static Decimal FromFloat(float value);
    // As .NET's decimal(double): rounded to at most 15 significant digits. Same limits.
    static Decimal FromDouble(double value);
    // Checked versions of the two above: nullopt for NaN, infinities and |value| > MaxValue.
    static std::optional<Decimal> TryFromFloat(float value);
    static std::optional<Decimal> TryFromDouble(double value);

    // value × 10^-scale, from a 96-bit magnitude given as three words. nullopt if scale > 28.
    static std::optional<Decimal> FromParts(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi,
                                            bool negative, int scale);

    // Invariant culture: optional blanks, an optional leading '+' or '-', digits with optional
    // ',' group separators, an optional '.' and digits. Anything else (exponents, a second
    // point, a trailing sign, currency symbols, empty text) is rejected. The scale is kept
    // ("2.50" has scale 2); digits beyond 28 places are rounded half to even as .NET does.
    // nullopt when malformed or out of range.
    static std::optional<Decimal> Parse(std::string_view text);

    // ---- Constants ------------------------------------------------------------------------

    static constexpr Decimal MaxValue() { return Decimal(~0u, ~0u, ~0u, 0u); }  // 2^96 - 1
    static constexpr Decimal MinValue() { return Decimal(~0u, ~0u, ~0u, SignMask); }
    static constexpr Decimal Zero() { return Decimal(); }
    static constexpr Decimal One() { return Decimal(1); }

    // ---- Raw access (for serializers) -----------------------------------------------------

    // The four words of .NET's decimal.GetBits: [0] low, [1] middle, [2] high 32 bits of the
    // magnitude, [3] flags (bits 16–23 the scale, bit 31 the sign, all others zero).
    std::array<std::int32_t, 4> GetBits() const;
    // The inverse of GetBits; nullopt when the flags word is invalid (scale > 28 or stray bits),
    // as .NET's decimal(int[]) constructor refuses it.
    static std::optional<Decimal> FromBits(const std::array<std::int32_t, 4>& bits);

    // ---- Properties -----------------------------------------------------------------------

    int Scale() const { return static_cast<int>((flags >> ScaleShift) & 0xFFu); }
    // The sign bit. A zero can carry it (as in .NET); it still equals zero and prints "0".
    bool IsNegative() const { return (flags & SignMask) != 0; }
    bool IsZero() const { return (lo | mid | hi) == 0; }
    // -1, 0 or 1.
    int Sign() const { return IsZero() ? 0 : (IsNegative() ? -1 : 1); }

    // ---- Conversions ----------------------------------------------------------------------

    // The nearest double (as .NET's (double)decimal).
    double ToDouble() const;
    // As .NET's (float)decimal: the double above, rounded to single precision.
    float ToFloat() const;
    // Truncated toward zero, as .NET's (long)decimal; nullopt when out of range.
    std::optional<std::int64_t> ToInt64() const;
    std::optional<std::int32_t> ToInt32() const;
    // As .NET's ToString() with the invariant culture: all digits of the scale, trailing
    // zeros kept, '-' for negatives, no exponent. 0 at scale 2 is "0.00".
    std::string ToString() const;

    // ---- Arithmetic (checked) -------------------------------------------------------------

    // nullopt on overflow (|result| > MaxValue) and, for TryDivide, division by zero.
    static std::optional<Decimal> TryAdd(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> TrySubtract(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> TryMultiply(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> TryDivide(const Decimal& a, const Decimal& b);

    // ---- Rounding -------------------------------------------------------------------------

    // To `decimals` places [Limit: 0–28]; a value with fewer places is returned unchanged
    // (scale kept). Round(2.345, 2) = 2.34 (to even), 2.35 (away from zero).
    static Decimal Round(const Decimal& value, int decimals = 0,
                         MidpointRounding mode = MidpointRounding::ToEven);
    // Whole numbers, scale 0: toward zero, toward -∞, toward +∞.
    static Decimal Truncate(const Decimal& value);
    static Decimal Floor(const Decimal& value);
    static Decimal Ceiling(const Decimal& value);
    static Decimal Abs(const Decimal& value);
    static Decimal Negate(const Decimal& value);

    // ---- Operators ------------------------------------------------------------------------
    //
    // For game arithmetic whose results are in range. They never throw and never wrap:
    // a result beyond range saturates to MaxValue or MinValue, and x / 0 gives zero. Use the
    // Try… functions where outside input could overflow.

    Decimal operator-() const { return Negate(*this); }
    Decimal operator+() const { return *this; }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

    // By value, whatever the scales: 2.5 == 2.50, -0 == 0.
    static int Compare(const Decimal& a, const Decimal& b);  // -1, 0, 1
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return Compare(a, b) <=> 0;
    }

    // Same value, scale and sign bit (what GetBits would tell apart).
    bool IdenticalTo(const Decimal& other) const {
        return lo == other.lo && mid == other.mid && hi == other.hi && flags == other.flags;
    }

private:
    static constexpr std::uint32_t SignMask = 0x80000000u;
    static constexpr int ScaleShift = 16;

    constexpr Decimal(std::uint32_t lo_, std::uint32_t mid_, std::uint32_t hi_,
                      std::uint32_t flags_)
        : lo(lo_), mid(mid_), hi(hi_), flags(flags_) {}

    std::uint32_t lo = 0;
    std::uint32_t mid = 0;
    std::uint32_t hi = 0;
    std::uint32_t flags = 0;
};

}  // namespace money
