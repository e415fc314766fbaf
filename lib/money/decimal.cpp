// Decimal arithmetic as .NET's System.Decimal does it. Every operation works on the exact
// result in a wide unsigned integer, then fits it back into 96 bits and 28 places with one
// rule (drop the fewest digits, round half to even); the few places where .NET's results
// are shaped by its algorithm rather than by that rule (the sign and scale of some zeros,
// trailing zeros after an inexact division, the float and double conversions) are
// reproduced on purpose and say so.
#include "lib/money/decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace money {
namespace {

constexpr int MaxScale = 28;

constexpr std::uint32_t Powers10[] = {1,      10,      100,      1000,      10000,
                                      100000, 1000000, 10000000, 100000000, 1000000000};

// An unsigned integer of up to 320 bits, least significant word first. Wide enough for the
// largest intermediate: a 96-bit dividend times 10^56 (283 bits).
class Wide {
public:
    static constexpr int Words = 10;

    Wide() = default;
    explicit Wide(std::uint64_t value) {
        w[0] = static_cast<std::uint32_t>(value);
        w[1] = static_cast<std::uint32_t>(value >> 32);
    }
    Wide(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi) {
        w[0] = lo;
        w[1] = mid;
        w[2] = hi;
    }

    std::uint32_t Word(int i) const { return w[i]; }

    bool IsZero() const {
        return std::all_of(w.begin(), w.end(), [](std::uint32_t x) { return x == 0; });
    }
    bool FitsIn96() const {
        return std::all_of(w.begin() + 3, w.end(), [](std::uint32_t x) { return x == 0; });
    }
    bool IsOdd() const { return (w[0] & 1u) != 0; }
    // Index of the highest word that is not zero; -1 for zero.
    int TopWord() const {
        int i = Words - 1;
        while (i >= 0 && w[i] == 0)
            --i;
        return i;
    }
    int BitLength() const {
        const int top = TopWord();
        return top < 0 ? 0 : top * 32 + (32 - __builtin_clz(w[top]));
    }
    bool Bit(int index) const { return ((w[index / 32] >> (index % 32)) & 1u) != 0; }

    void MulSmall(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& word : w) {
            const std::uint64_t t = static_cast<std::uint64_t>(word) * factor + carry;
            word = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    void MulPow10(int power) {
        for (; power >= 9; power -= 9)
            MulSmall(Powers10[9]);
        if (power > 0)
            MulSmall(Powers10[power]);
    }
    // Divides in place and returns the remainder.
    std::uint32_t DivSmall(std::uint32_t divisor) {
        std::uint64_t rem = 0;
        for (int i = TopWord(); i >= 0; --i) {
            const std::uint64_t t = (rem << 32) | w[i];
            w[i] = static_cast<std::uint32_t>(t / divisor);
            rem = t % divisor;
        }
        return static_cast<std::uint32_t>(rem);
    }
    void AddOne() {
        for (auto& word : w) {
            if (++word != 0)
                break;
        }
    }
    void ShiftLeftOne() {
        for (int i = Words - 1; i > 0; --i)
            w[i] = (w[i] << 1) | (w[i - 1] >> 31);
        w[0] <<= 1;
    }

    friend int Order(const Wide& a, const Wide& b) {
        for (int i = Words - 1; i >= 0; --i) {
            if (a.w[i] != b.w[i])
                return a.w[i] < b.w[i] ? -1 : 1;
        }
        return 0;
    }
    friend Wide operator+(const Wide& a, const Wide& b) {
        Wide r;
        std::uint64_t carry = 0;
        for (int i = 0; i < Words; ++i) {
            const std::uint64_t t = static_cast<std::uint64_t>(a.w[i]) + b.w[i] + carry;
            r.w[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        return r;
    }
    // a - b for a >= b.
    friend Wide operator-(const Wide& a, const Wide& b) {
        Wide r;
        std::int64_t borrow = 0;
        for (int i = 0; i < Words; ++i) {
            std::int64_t t = static_cast<std::int64_t>(a.w[i]) - b.w[i] - borrow;
            borrow = t < 0 ? 1 : 0;
            if (t < 0)
                t += static_cast<std::int64_t>(1) << 32;
            r.w[i] = static_cast<std::uint32_t>(t);
        }
        return r;
    }
    friend Wide operator*(const Wide& a, const Wide& b) {
        Wide r;
        for (int i = 0; i < Words; ++i) {
            if (a.w[i] == 0)
                continue;
            std::uint64_t carry = 0;
            for (int j = 0; i + j < Words; ++j) {
                const std::uint64_t t =
                    static_cast<std::uint64_t>(a.w[i]) * b.w[j] + r.w[i + j] + carry;
                r.w[i + j] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
        }
        return r;
    }
    // Quotient and remainder of a / b for b != 0.
    friend void DivMod(const Wide& a, const Wide& b, Wide& quotient, Wide& remainder) {
        quotient = Wide();
        remainder = Wide();
        if (b.FitsInWord()) {
            quotient = a;
            remainder = Wide(quotient.DivSmall(b.w[0]));
            return;
        }
        for (int bit = a.BitLength() - 1; bit >= 0; --bit) {
            remainder.ShiftLeftOne();
            if (a.Bit(bit))
                remainder.w[0] |= 1u;
            if (Order(remainder, b) >= 0) {
                remainder = remainder - b;
                quotient.w[bit / 32] |= 1u << (bit % 32);
            }
        }
    }

private:
    bool FitsInWord() const {
        return std::all_of(w.begin() + 1, w.end(), [](std::uint32_t x) { return x == 0; });
    }

    std::array<std::uint32_t, Words> w{};
};

// Where the digits dropped so far lie between two neighbours: what rounding needs to know.
enum class Fraction { Zero, BelowHalf, Half, AboveHalf };

bool RoundsUp(Fraction fraction, bool odd) {
    return fraction == Fraction::AboveHalf || (fraction == Fraction::Half && odd);
}

// The magnitude, scale and sign of a result before it is known to fit.
struct Fitted {
    Wide magnitude;
    int scale = 0;
    bool ok = false;
};

// Drops `count` trailing digits below which `below` lies; returns where the dropped digits
// leave the rest. Up to nine digits a division.
Fraction DropDigits(Wide& magnitude, int count, Fraction below) {
    while (count > 0) {
        const int chunk = std::min(count, 9);
        const std::uint32_t power = Powers10[chunk];
        const std::uint32_t rest = magnitude.DivSmall(power);
        const std::uint32_t half = power / 2;
        if (rest > half) {
            below = Fraction::AboveHalf;
        } else if (rest == half) {
            below = below == Fraction::Zero ? Fraction::Half : Fraction::AboveHalf;
        } else {
            below = rest == 0 && below == Fraction::Zero ? Fraction::Zero : Fraction::BelowHalf;
        }
        count -= chunk;
    }
    return below;
}

// Drops the fewest trailing digits of magnitude × 10^-scale (magnitude already holding a
// `fraction` below its last digit) so that the scale is at most 28 and the rounded
// magnitude fits in 96 bits. Not ok when even scale 0 does not fit.
Fitted FitTo96(Wide magnitude, int scale, Fraction fraction) {
    int dropped = std::max(0, scale - MaxScale);
    fraction = DropDigits(magnitude, dropped, fraction);
    while (!magnitude.FitsIn96()) {
        if (dropped == scale)
            return {};
        // At least this many digits must go: 10^n <= 2^(bits - 97) leaves 2^96 or more.
        const int surely = ((magnitude.BitLength() - 97) * 77) >> 8;
        const int count = std::clamp(surely, 1, scale - dropped);
        fraction = DropDigits(magnitude, count, fraction);
        dropped += count;
    }

    if (RoundsUp(fraction, magnitude.IsOdd())) {
        magnitude.AddOne();
        if (!magnitude.FitsIn96()) {  // carried into 2^96: one digit more
            if (dropped == scale)
                return {};
            fraction = DropDigits(magnitude, 1, Fraction::Zero);
            ++dropped;
            if (RoundsUp(fraction, magnitude.IsOdd()))
                magnitude.AddOne();
        }
    }
    return {magnitude, scale - dropped, true};
}

// Removes trailing zeros down to scale 0, as .NET does after an inexact division.
void StripTrailingZeros(Wide& magnitude, int& scale) {
    for (const int digits : {9, 4, 2, 1}) {
        while (scale >= digits) {
            Wide quotient = magnitude;
            if (quotient.DivSmall(Powers10[digits]) != 0)
                break;
            magnitude = quotient;
            scale -= digits;
        }
    }
}

// Decimal's representation seen from here: the private constructor is reached through
// FromParts, which is all the arithmetic needs.
Decimal Make(const Wide& magnitude, int scale, bool negative) {
    return *Decimal::FromParts(magnitude.Word(0), magnitude.Word(1), magnitude.Word(2), negative,
                               scale);
}

std::optional<Decimal> MakeFitted(const Fitted& fitted, bool negative) {
    if (!fitted.ok)
        return std::nullopt;
    return Make(fitted.magnitude, fitted.scale, negative);
}

Wide MagnitudeOf(const Decimal& d) {
    const auto bits = d.GetBits();
    return Wide(static_cast<std::uint32_t>(bits[0]), static_cast<std::uint32_t>(bits[1]),
                static_cast<std::uint32_t>(bits[2]));
}

bool FitsIn32(const Decimal& d) {
    const auto bits = d.GetBits();
    return bits[1] == 0 && bits[2] == 0;
}

using U128 = unsigned __int128;

constexpr U128 Max96 = (static_cast<U128>(1) << 96) - 1;

// The magnitude when it fits in 64 bits, for the 128-bit fast paths.
std::optional<std::uint64_t> Narrow64(const Decimal& d) {
    const auto bits = d.GetBits();
    if (bits[2] != 0)
        return std::nullopt;
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(bits[1])) << 32) |
           static_cast<std::uint32_t>(bits[0]);
}

Decimal Make128(U128 magnitude, int scale, bool negative) {
    return Make(
        Wide(static_cast<std::uint32_t>(magnitude), static_cast<std::uint32_t>(magnitude >> 32),
             static_cast<std::uint32_t>(magnitude >> 64)),
        scale, negative);
}

std::uint64_t PowerOf10(int n) {
    std::uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The outcome of an operation: the value, or the sign an overflowing result would have had.
struct Outcome {
    std::optional<Decimal> value;
    bool negative = false;
};

Outcome AddCore(const Decimal& a, const Decimal& b, bool subtract) {
    const bool aNegative = a.IsNegative();
    const bool bNegative = b.IsNegative() != subtract;
    const bool differ = aNegative != bNegative;

    // The operand of the smaller scale is scaled up to the other's. .NET starts the sign
    // from the left operand, or from its opposite when the left one is the one that is
    // not scaled and the magnitudes are subtracted; zeros keep that sign.
    const bool leftIsScaled = a.Scale() <= b.Scale();
    const Decimal& scaled = leftIsScaled ? a : b;
    const Decimal& other = leftIsScaled ? b : a;
    const int scale = std::max(a.Scale(), b.Scale());
    const int shift = scale - scaled.Scale();

    if (shift != 0 && scaled.IsZero()) {
        const bool negative = leftIsScaled ? bNegative : aNegative;
        return {Make(MagnitudeOf(other), other.Scale(), negative), negative};
    }

    bool negative = leftIsScaled ? aNegative : (aNegative != differ);

    // Prices and balances: 64-bit magnitudes whose exact sum fits without rounding.
    const auto narrowX = Narrow64(scaled);
    const auto narrowY = Narrow64(other);
    if (narrowX && narrowY && shift <= 19) {
        const U128 x = static_cast<U128>(*narrowX) * PowerOf10(shift);
        const U128 y = *narrowY;
        U128 sum = x + y;
        bool sumNegative = negative;
        if (differ) {
            sum = x >= y ? x - y : y - x;
            sumNegative = x >= y ? negative : !negative;
        }
        if (sum <= Max96)
            return {Make128(sum, scale, sumNegative), sumNegative};
    }

    Wide x = MagnitudeOf(scaled);
    x.MulPow10(shift);
    const Wide y = MagnitudeOf(other);
    Wide sum;
    if (!differ) {
        sum = x + y;
    } else if (Order(x, y) >= 0) {
        sum = x - y;
    } else {
        sum = y - x;
        negative = !negative;
    }
    return {MakeFitted(FitTo96(sum, scale, Fraction::Zero), negative), negative};
}

Outcome MultiplyCore(const Decimal& a, const Decimal& b) {
    const bool negative = a.IsNegative() != b.IsNegative();
    const int scale = a.Scale() + b.Scale();

    // .NET's zeros: a product of two 32-bit magnitudes with more than 47 places, and any
    // zero product of wider operands, come back as a plain positive 0.
    const bool narrow = FitsIn32(a) && FitsIn32(b);
    if ((narrow && scale > MaxScale + 19) || (!narrow && (a.IsZero() || b.IsZero())))
        return {Decimal(), false};

    // Prices times margins and counts: 64-bit magnitudes whose product needs no rounding.
    const auto narrowA = Narrow64(a);
    const auto narrowB = Narrow64(b);
    if (narrowA && narrowB && scale <= MaxScale) {
        const U128 product = static_cast<U128>(*narrowA) * *narrowB;
        if (product <= Max96)
            return {Make128(product, scale, negative), negative};
    }

    const Wide product = MagnitudeOf(a) * MagnitudeOf(b);
    return {MakeFitted(FitTo96(product, scale, Fraction::Zero), negative), negative};
}

// The common case of DivideCore, both magnitudes within 64 bits and the natural scale not
// negative, in 128-bit arithmetic: digits are added nine at a time only until the quotient is
// exact or has 28 places, as .NET does. nullopt hands the case back to the general path
// (a quotient too long for 96 bits).
std::optional<Decimal> DivideNarrow(std::uint64_t dividend, std::uint64_t divisor, int scale,
                                    bool negative) {
    const U128 max = Max96;
    U128 quotient = dividend / divisor;
    U128 remainder = dividend % divisor;
    if (remainder == 0)
        return Make(Wide(static_cast<std::uint64_t>(quotient)), scale, negative);

    while (remainder != 0 && scale < MaxScale) {
        int digits = std::min(9, MaxScale - scale);
        while (digits > 0 && quotient * Powers10[digits] + (Powers10[digits] - 1) > max)
            --digits;
        if (digits == 0)
            return std::nullopt;
        const U128 scaled = remainder * Powers10[digits];
        U128 next;
        if ((scaled >> 64) == 0) {  // the usual case, and a much cheaper division
            const auto scaled64 = static_cast<std::uint64_t>(scaled);
            next = scaled64 / divisor;
            remainder = scaled64 % divisor;
        } else {
            next = scaled / divisor;
            remainder = scaled % divisor;
        }
        quotient = quotient * Powers10[digits] + next;
        scale += digits;
    }
    if (remainder != 0) {
        const U128 twice = remainder * 2;
        if (twice > divisor || (twice == divisor && (quotient & 1) != 0))
            ++quotient;
        if (quotient > max)
            return std::nullopt;
    }

    Wide magnitude(static_cast<std::uint32_t>(quotient), static_cast<std::uint32_t>(quotient >> 32),
                   static_cast<std::uint32_t>(quotient >> 64));
    StripTrailingZeros(magnitude, scale);
    return Make(magnitude, scale, negative);
}

Outcome DivideCore(const Decimal& a, const Decimal& b) {
    const bool negative = a.IsNegative() != b.IsNegative();
    if (b.IsZero())
        return {std::nullopt, negative};

    const int naturalScale = a.Scale() - b.Scale();
    const auto narrowA = Narrow64(a);
    const auto narrowB = Narrow64(b);
    if (naturalScale >= 0 && narrowA && narrowB) {
        if (auto quotient = DivideNarrow(*narrowA, *narrowB, naturalScale, negative))
            return {quotient, negative};
    }

    const int exactScale = std::max(naturalScale, 0);
    const Wide divisor = MagnitudeOf(b);

    // An exact quotient at the natural scale (or at 0) keeps that scale: 2.40 / 1.2 = 2.0.
    Wide dividend = MagnitudeOf(a);
    dividend.MulPow10(exactScale - naturalScale);
    Wide quotient;
    Wide remainder;
    DivMod(dividend, divisor, quotient, remainder);
    if (remainder.IsZero()) {
        if (!quotient.FitsIn96())
            return {std::nullopt, negative};
        return {Make(quotient, exactScale, negative), negative};
    }

    // Otherwise as many places as fit (at most 28), rounded half to even, and then trailing
    // zeros dropped: 10 / 4 = 2.5, 1 / 3 = 0.3333333333333333333333333333.
    dividend = MagnitudeOf(a);
    dividend.MulPow10(MaxScale - naturalScale);
    DivMod(dividend, divisor, quotient, remainder);
    const Wide twice = remainder + remainder;
    const int half = Order(twice, divisor);
    const Fraction fraction = remainder.IsZero() ? Fraction::Zero
                              : half < 0         ? Fraction::BelowHalf
                              : half == 0        ? Fraction::Half
                                                 : Fraction::AboveHalf;
    Fitted fitted = FitTo96(quotient, MaxScale, fraction);
    if (!fitted.ok)
        return {std::nullopt, negative};
    StripTrailingZeros(fitted.magnitude, fitted.scale);
    return {Make(fitted.magnitude, fitted.scale, negative), negative};
}

Decimal Saturated(const Outcome& outcome) {
    if (outcome.value)
        return *outcome.value;
    return outcome.negative ? Decimal::MinValue() : Decimal::MaxValue();
}

enum class Direction { ToZero, Down, Up };

// Drops digits to `decimals` places [0–28], rounding by `mode` or `direction`.
Decimal DropPlaces(const Decimal& value, int decimals, std::optional<MidpointRounding> mode,
                   Direction direction) {
    const int drop = value.Scale() - decimals;
    if (drop <= 0)
        return value;

    Wide magnitude = MagnitudeOf(value);
    const Fraction fraction = DropDigits(magnitude, drop, Fraction::Zero);

    bool up = false;
    if (mode) {
        up = *mode == MidpointRounding::ToEven
                 ? RoundsUp(fraction, magnitude.IsOdd())
                 : fraction == Fraction::Half || fraction == Fraction::AboveHalf;
    } else if (fraction != Fraction::Zero) {
        up = (direction == Direction::Down && value.IsNegative()) ||
             (direction == Direction::Up && !value.IsNegative());
    }
    if (up)
        magnitude.AddOne();  // at least one digit was dropped, so this cannot overflow
    return Make(magnitude, decimals, value.IsNegative());
}

// Powers of ten as doubles, as .NET's conversions use them.
constexpr std::array<double, 81> DoublePowers10 = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
    1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27,
    1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38, 1e39, 1e40, 1e41,
    1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50, 1e51, 1e52, 1e53, 1e54, 1e55,
    1e56, 1e57, 1e58, 1e59, 1e60, 1e61, 1e62, 1e63, 1e64, 1e65, 1e66, 1e67, 1e68, 1e69,
    1e70, 1e71, 1e72, 1e73, 1e74, 1e75, 1e76, 1e77, 1e78, 1e79, 1e80,
};

// .NET's decimal(float) and decimal(double): scale the binary value to an integer of
// `digits` significant digits in double arithmetic, round it half to even, and take out
// the powers of ten it ends in. nullopt where .NET throws an OverflowException.
std::optional<Decimal> FromBinary(double input, int exponent, int digits) {
    if (exponent < -94)
        return Decimal();
    if (exponent > 96)
        return std::nullopt;

    const bool negative = input < 0;
    double value = std::fabs(input);
    const double top = DoublePowers10[digits];
    int power = (digits - 1) - ((exponent * 19728) >> 16);
    if (power >= 0) {
        power = std::min(power, MaxScale);
        value *= DoublePowers10[power];
    } else if (power != -1 || value >= top) {
        value /= DoublePowers10[-power];
    } else {
        power = 0;
    }
    if (value < top / 10 && power < MaxScale) {
        value *= 10;
        ++power;
    }

    std::uint64_t mantissa = static_cast<std::uint64_t>(std::nearbyint(value));
    if (mantissa == 0)
        return Decimal();

    Wide magnitude(mantissa);
    if (power < 0) {
        magnitude.MulPow10(-power);
        if (!magnitude.FitsIn96())
            return std::nullopt;
        return Make(magnitude, 0, negative);
    }
    int trailing = std::min(power, digits - 1);
    while (trailing > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --power;
        --trailing;
    }
    return Make(Wide(mantissa), power, negative);
}

// The binary exponents as .NET reads them (biased by 126 and 1022).
int FloatExponent(float f) {
    return static_cast<int>((std::bit_cast<std::uint32_t>(f) >> 23) & 0xFFu) - 126;
}

int DoubleExponent(double d) {
    return static_cast<int>((std::bit_cast<std::uint64_t>(d) >> 52) & 0x7FFu) - 1022;
}

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// ---- Construction -------------------------------------------------------------------------

Decimal Decimal::FromInt64(std::int64_t value) {
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    Decimal d = FromUInt64(magnitude);
    if (value < 0)
        d.flags |= SignMask;
    return d;
}

Decimal Decimal::FromUInt64(std::uint64_t value) {
    return Decimal(static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32), 0,
                   0);
}

std::optional<Decimal> Decimal::TryFromFloat(float value) {
    if (std::isnan(value))
        return std::nullopt;
    return FromBinary(value, FloatExponent(value), 7);
}

std::optional<Decimal> Decimal::TryFromDouble(double value) {
    if (std::isnan(value))
        return std::nullopt;
    return FromBinary(value, DoubleExponent(value), 15);
}

Decimal Decimal::FromFloat(float value) {
    if (std::isnan(value))
        return Decimal();
    const auto d = TryFromFloat(value);
    return d ? *d : (value < 0 ? MinValue() : MaxValue());
}

Decimal Decimal::FromDouble(double value) {
    if (std::isnan(value))
        return Decimal();
    const auto d = TryFromDouble(value);
    return d ? *d : (value < 0 ? MinValue() : MaxValue());
}

std::optional<Decimal> Decimal::FromParts(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi,
                                          bool negative, int scale) {
    if (scale < 0 || scale > MaxScale)
        return std::nullopt;
    return Decimal(lo, mid, hi,
                   (static_cast<std::uint32_t>(scale) << ScaleShift) | (negative ? SignMask : 0u));
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;

    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }

    // Significant digits (leading zeros dropped), at most KeptDigits of them exactly; the
    // rest only matter for rounding a tie, so they are remembered as "some were not zero".
    constexpr int KeptDigits = 40;
    Wide digits;
    int kept = 0;
    int integerDigits = 0;  // significant digits before the point
    int places = 0;         // digits after the point (the scale before fitting)
    bool anyDigit = false;
    bool nonZeroTail = false;
    bool point = false;

    auto takeDigit = [&](int digit) {
        anyDigit = true;
        if (point)
            ++places;
        if (kept == 0 && digit == 0)
            return;  // a leading zero
        if (!point)
            ++integerDigits;
        if (kept < KeptDigits) {
            digits.MulSmall(10);
            digits = digits + Wide(static_cast<std::uint64_t>(digit));
            ++kept;
        } else {
            nonZeroTail |= digit != 0;
            if (point)
                --places;  // the dropped digit no longer counts as a place
        }
    };

    for (; i < n; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            takeDigit(c - '0');
        } else if (c == ',' && anyDigit && !point) {
            // A group separator: accepted anywhere after the first digit, before the point.
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    while (i < n && IsBlank(text[i]))
        ++i;
    if (i != n || !anyDigit)
        return std::nullopt;

    // More than 29 integer digits is at least 10^29, beyond MaxValue.
    if (integerDigits > 29)
        return std::nullopt;
    if (kept == 0)
        return Make(Wide(), std::min(places, MaxScale), negative);
    return MakeFitted(FitTo96(digits, places, nonZeroTail ? Fraction::BelowHalf : Fraction::Zero),
                      negative);
}

// ---- Raw access ---------------------------------------------------------------------------

std::array<std::int32_t, 4> Decimal::GetBits() const {
    return {static_cast<std::int32_t>(lo), static_cast<std::int32_t>(mid),
            static_cast<std::int32_t>(hi), static_cast<std::int32_t>(flags)};
}

std::optional<Decimal> Decimal::FromBits(const std::array<std::int32_t, 4>& bits) {
    const auto f = static_cast<std::uint32_t>(bits[3]);
    const std::uint32_t scaleMask = 0xFFu << ScaleShift;
    if ((f & ~(SignMask | scaleMask)) != 0)
        return std::nullopt;
    if (((f & scaleMask) >> ScaleShift) > static_cast<std::uint32_t>(MaxScale))
        return std::nullopt;
    return Decimal(static_cast<std::uint32_t>(bits[0]), static_cast<std::uint32_t>(bits[1]),
                   static_cast<std::uint32_t>(bits[2]), f);
}

// ---- Conversions --------------------------------------------------------------------------

double Decimal::ToDouble() const {
    // .NET's formula, so that the same decimal gives the same double.
    constexpr double TwoTo64 = 1.8446744073709552e+019;
    const std::uint64_t low64 = (static_cast<std::uint64_t>(mid) << 32) | lo;
    const double value =
        (static_cast<double>(low64) + static_cast<double>(hi) * TwoTo64) / DoublePowers10[Scale()];
    return IsNegative() ? -value : value;
}

float Decimal::ToFloat() const {
    return static_cast<float>(ToDouble());
}

std::optional<std::int64_t> Decimal::ToInt64() const {
    const Decimal whole = Truncate(*this);
    if (whole.hi != 0)
        return std::nullopt;
    const std::uint64_t magnitude = (static_cast<std::uint64_t>(whole.mid) << 32) | whole.lo;
    if (whole.IsNegative()) {
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(0 - magnitude);
    }
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(magnitude);
}

std::optional<std::int32_t> Decimal::ToInt32() const {
    const auto value = ToInt64();
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

std::string Decimal::ToString() const {
    // Digits of the magnitude, least significant first, nine at a time.
    Wide magnitude = MagnitudeOf(*this);
    std::string reversed;
    while (!magnitude.IsZero()) {
        std::uint32_t chunk = magnitude.DivSmall(1000000000u);
        const bool last = magnitude.IsZero();
        for (int i = 0; i < 9 && (!last || chunk != 0); ++i) {
            reversed.push_back(static_cast<char>('0' + chunk % 10));
            chunk /= 10;
        }
    }
    const int scale = Scale();
    while (static_cast<int>(reversed.size()) <= scale)
        reversed.push_back('0');

    std::string text;
    text.reserve(reversed.size() + 2);
    if (IsNegative() && !IsZero())
        text.push_back('-');
    for (int i = static_cast<int>(reversed.size()) - 1; i >= 0; --i) {
        text.push_back(reversed[i]);
        if (i == scale && scale > 0)
            text.push_back('.');
    }
    return text;
}

// ---- Arithmetic ---------------------------------------------------------------------------

std::optional<Decimal> Decimal::TryAdd(const Decimal& a, const Decimal& b) {
    return AddCore(a, b, false).value;
}

std::optional<Decimal> Decimal::TrySubtract(const Decimal& a, const Decimal& b) {
    return AddCore(a, b, true).value;
}

std::optional<Decimal> Decimal::TryMultiply(const Decimal& a, const Decimal& b) {
    return MultiplyCore(a, b).value;
}

std::optional<Decimal> Decimal::TryDivide(const Decimal& a, const Decimal& b) {
    return DivideCore(a, b).value;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return Saturated(AddCore(a, b, false));
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return Saturated(AddCore(a, b, true));
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    return Saturated(MultiplyCore(a, b));
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.IsZero())
        return Decimal();
    return Saturated(DivideCore(a, b));
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    if (a.IsZero() && b.IsZero())
        return 0;
    if (a.IsZero())
        return b.IsNegative() ? 1 : -1;
    if (b.IsZero())
        return a.IsNegative() ? -1 : 1;
    if (a.IsNegative() != b.IsNegative())
        return a.IsNegative() ? -1 : 1;

    Wide x = MagnitudeOf(a);
    Wide y = MagnitudeOf(b);
    const int scale = std::max(a.Scale(), b.Scale());
    x.MulPow10(scale - a.Scale());
    y.MulPow10(scale - b.Scale());
    const int magnitudeOrder = Order(x, y);
    return a.IsNegative() ? -magnitudeOrder : magnitudeOrder;
}

// ---- Rounding -----------------------------------------------------------------------------

Decimal Decimal::Round(const Decimal& value, int decimals, MidpointRounding mode) {
    return DropPlaces(value, std::clamp(decimals, 0, MaxScale), mode, Direction::ToZero);
}

Decimal Decimal::Truncate(const Decimal& value) {
    return DropPlaces(value, 0, std::nullopt, Direction::ToZero);
}

Decimal Decimal::Floor(const Decimal& value) {
    return DropPlaces(value, 0, std::nullopt, Direction::Down);
}

Decimal Decimal::Ceiling(const Decimal& value) {
    return DropPlaces(value, 0, std::nullopt, Direction::Up);
}

Decimal Decimal::Abs(const Decimal& value) {
    Decimal d = value;
    d.flags &= ~SignMask;
    return d;
}

Decimal Decimal::Negate(const Decimal& value) {
    Decimal d = value;
    d.flags ^= SignMask;
    return d;
}

}  // namespace money
