// Decimal against the results .NET's System.Decimal gives (checked against Mono's, which
// shares its arithmetic): the game's own worked prices first, then the edge cases of scale,
// rounding, overflow, conversions, parsing and raw bits.
#include "lib/money/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace money {
namespace {

// Checks decimal results against fixed expectations in three strengths. Comparing Decimals with
// EXPECT_EQ goes by value, so 2.50 equals 2.5; comparing ToString also pins the scale; IdenticalTo
// and GetBits are used where sign and raw words count. D and Cents supply most operands, so nearly
// all tests also lean on Parse and on division by 100. When text does not parse, D records a
// failure and returns a default value, so the test runs on instead of dereferencing an empty
// result.
Decimal D(std::string_view text) {
    const auto value = Decimal::Parse(text);
    EXPECT_TRUE(value.has_value()) << "not a decimal: " << text;
    return value.value_or(Decimal());
}

// The quotient keeps only the places it needs, which the expected texts depend on: 240 cents
// become 2.4, not 2.40, and 100 cents become 1.
Decimal Cents(std::int64_t cents) {
    return Decimal::FromInt64(cents) / 100;
}

// A result and the exact text .NET prints for it (the text shows the scale).
struct Case {
    // Names the row in a failure message, since all rows share one assertion.
    const char* name;
    Decimal value;
    // Must match digit for digit, trailing zeros included, so "3.240" and "3.24" are different
    // expectations.
    const char* text;
};

// The checks are non-fatal, so one wrong row does not hide the rows after it.
void ExpectTexts(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.ToString(), c.text);
    }
}

// ---- The game's worked numbers ----------------------------------------------------------

TEST(DecimalTest, MarketPricesAreExactAndUnrounded) {
    const Decimal food = D("0.25");
    const Decimal household = D("0.35");
    const Decimal miscellaneous = D("0.50");
    // The scale of each price follows from its operands. 2.4 has one place and 0.35 has two, so
    // the product is 0.840 and the sum 3.240, while 2.40 × 0.35 has four places and prints 0.8400.
    // For 199 cents, 1.99 × 0.25 = 0.4975, and adding 1.99 gives 2.4875 with nothing rounded away.
    ExpectTexts({
        {"240 cents", Cents(240), "2.4"},
        {"199 cents", Cents(199), "1.99"},
        {"100 cents", Cents(100), "1"},
        {"2.40 × 0.35", D("2.40") * household, "0.8400"},
        {"2.40 + 0.84", D("2.40") + D("0.84"), "3.24"},
        {"market price of 240 cents, household", Cents(240) + Cents(240) * household, "3.240"},
        {"market price of 199 cents, food", Cents(199) + Cents(199) * food, "2.4875"},
        {"market price of 100 cents, miscellaneous", Cents(100) + Cents(100) * miscellaneous,
         "1.50"},
    });
    // The same prices by value: 3.240 must equal 3.24 although the texts differ.
    EXPECT_EQ(Cents(240) + Cents(240) * household, D("3.24"));
    EXPECT_EQ(Cents(199) + Cents(199) * food, D("2.4875"));
    EXPECT_EQ(Cents(100) + Cents(100) * miscellaneous, D("1.50"));
}

TEST(DecimalTest, TillArithmeticInCentsIsExact) {
    // Change counted as whole cents and turned into money by dividing by 100.
    ExpectTexts({
        {"1 + 1 + 0.50", Cents(100 + 100 + 50), "2.5"},
        {"then + 0.10 + 0.05", Cents(265), "2.65"},
        {"10 − 2.65", Decimal(10) - Cents(265), "7.35"},
        {"10 − 6.00", Decimal(10) - Cents(600), "4"},
        {"change of an exact payment", D("7.35") - D("7.35"), "0.00"},
        {"a 25-cent coin", Cents(25), "0.25"},
        {"a 50 note", Cents(5000), "50"},
        {"61.5 rounded up to a 5 note", Cents(6500), "65"},
    });
    // An exact payment has to count as enough, so the comparison is tried at equality and then at
    // 2.50, below the total.
    EXPECT_TRUE(Cents(265) >= D("2.65"));
    EXPECT_FALSE(Cents(250) >= D("2.65"));
    EXPECT_EQ(Decimal(10) - Cents(265), D("7.35"));
}

TEST(DecimalTest, ConvertingToSingleGivesTheCentsTheTillAndSliderUse) {
    // The till takes round(float(total) × 100) cents; the price slider floor(float(cost) × 50)
    // to floor(float(cost) × 200).
    EXPECT_EQ(std::nearbyint(D("7.35").ToFloat() * 100.0f), 735.0f);
    // nearbyint takes the nearest whole number, so a product slightly off 6150 because of single
    // precision still gives the right cents.
    EXPECT_EQ(std::nearbyint(D("61.5").ToFloat() * 100.0f), 6150.0f);
    // floor has no such tolerance: a product just under 120 would lose a cent. The float nearest
    // 2.4 lies slightly above it, so the result stays at 120.
    EXPECT_EQ(std::floor(Cents(240).ToFloat() * 50.0f), 120.0f);
    EXPECT_EQ(std::floor(Cents(240).ToFloat() * 200.0f), 480.0f);
    // 1.25 is exact in binary and 1.25 × 50 = 62.5, so this row shows floor really dropping half a
    // cent.
    EXPECT_EQ(std::floor(Cents(125).ToFloat() * 50.0f), 62.0f);
    EXPECT_EQ(std::floor(Cents(125).ToFloat() * 200.0f), 250.0f);
}

TEST(DecimalTest, SliderCentsBecomeAPriceAndAProfit) {
    const Decimal cost = Cents(240);
    // Both operands have one decimal place here, so a profit of nothing prints as 0.0 rather than
    // 0.
    ExpectTexts({
        {"480 cents", Cents(480), "4.8"},
        {"profit at 480", Cents(480) - cost, "2.4"},
        {"profit at 120", Cents(120) - cost, "-1.2"},
        {"profit at cost", Cents(240) - cost, "0.0"},
    });
    EXPECT_GT(Cents(480) - cost, 0);
    EXPECT_LT(Cents(120) - cost, 0);
    // The zero carries a scale of one and must still equal a plain 0.
    EXPECT_EQ(Cents(240) - cost, 0);
}

TEST(DecimalTest, ScannedPriceInWholeCentsDropsTheFraction) {
    // 2.4875 × 100 is 248.75, which rounding to nearest would make 249. ToInt64 yields an
    // optional, so an empty result fails the comparison as well.
    EXPECT_EQ(Decimal::Truncate(D("2.4875") * 100).ToInt64(), 248);
    EXPECT_EQ(Decimal::Floor(D("2.4875") * 100).ToInt64(), 248);
    EXPECT_EQ(Decimal::Truncate(D("7.35") * 100).ToInt64(), 735);
}

TEST(DecimalTest, CardAmountsCompareByValue) {
    EXPECT_EQ(D("2.50"), D("2.5"));
    // A point with no digits after it is accepted and adds no scale.
    EXPECT_EQ(*Decimal::Parse("12."), D("12"));
    EXPECT_NE(D("12.5"), D("12"));
    EXPECT_EQ(D("0"), Decimal());
}

TEST(DecimalTest, PendingOrdersAreRefundedExactly) {
    const Decimal balance = D("1000") + D("150");
    EXPECT_EQ(balance.ToString(), "1150");
    EXPECT_EQ(D("1000") + D("250") - D("100"), D("1150"));
}

// ---- Scale and arithmetic ----------------------------------------------------------------

TEST(DecimalTest, ArithmeticKeepsTheScaleAsDotNetDoes) {
    // A sum takes the larger scale, a product adds the scales, and an exact quotient starts from
    // the dividend's scale minus the divisor's: 2.40 / 1.2 has 2 − 1 = 1 place and prints 2.0. For
    // 10 / 0.5 that difference is −1, which no decimal can have, so the result is plain 20.
    // Quotients that do not end run to 28 places or to what 96 bits hold: 100 / 3 gets only 27
    // places, because a 28th would need a 30-digit coefficient.
    ExpectTexts({
        {"sum takes the larger scale", D("1.5") + D("2.25"), "3.75"},
        {"trailing zeros kept", D("1.10") + D("2.20"), "3.30"},
        {"integer plus two places", Decimal(5) + D("0.00"), "5.00"},
        {"product adds the scales", D("1.5") * D("1.5"), "2.25"},
        {"product of 0.10 and 0.10", D("0.10") * D("0.10"), "0.0100"},
        {"exact quotient keeps the natural scale", D("2.40") / D("1.2"), "2.0"},
        {"exact quotient at a negative natural scale", D("10") / D("0.5"), "20"},
        {"inexact quotient drops trailing zeros", Decimal(10) / Decimal(4), "2.5"},
        {"one third", Decimal(1) / Decimal(3), "0.3333333333333333333333333333"},
        {"two thirds round half to even", Decimal(2) / Decimal(3),
         "0.6666666666666666666666666667"},
        {"ten thirds", Decimal(10) / Decimal(3), "3.3333333333333333333333333333"},
        {"a hundred thirds", Decimal(100) / Decimal(3), "33.333333333333333333333333333"},
        {"quotient of zero keeps the scale", D("0.00") / Decimal(5), "0.00"},
        {"negative product", D("-1.5") * D("2"), "-3.0"},
        {"negative quotient", Decimal(-1) / Decimal(8), "-0.125"},
    });
}

TEST(DecimalTest, ResultsBeyondTwentyEightPlacesRoundHalfToEven) {
    // In units of the 28th place, the first three products are 0.5, 1.5 and 2.5, which go to the
    // even neighbours 0, 2 and 2. The first sum would need the coefficient 2^96, one more than
    // fits, so .336 shortens to .34. The second sum ends in 33.55; dropping one place rounds its
    // coefficient up to 2^96 itself, so a further place has to go and the result ends in 34.
    ExpectTexts({
        {"28 places times 0.5, exact tie to even", D("0.0000000000000000000000000001") * D("0.5"),
         "0.0000000000000000000000000000"},
        {"28 places times 1.5, tie to even upward", D("0.0000000000000000000000000001") * D("1.5"),
         "0.0000000000000000000000000002"},
        {"28 places times 2.5", D("0.0000000000000000000000000001") * D("2.5"),
         "0.0000000000000000000000000002"},
        {"sum beyond 96 bits loses a place", D("79228162514264337593543950.335") + D("0.001"),
         "79228162514264337593543950.34"},
        {"and another when rounding carries into 2^96",
         D("7922816251426433759354395033.5") + D("0.05"), "7922816251426433759354395034"},
        {"29 digits of a quotient", Decimal(1) / D("0.3"), "3.3333333333333333333333333333"},
    });
}

TEST(DecimalTest, TwentyEightDigitValuesSurviveArithmetic) {
    // With 28 digits, far more than a double can hold, adding 1 only shows in the last digit if
    // the arithmetic stays in integers throughout.
    const Decimal big = D("1234567890123456789012345678");
    EXPECT_EQ((big + Decimal(1)).ToString(), "1234567890123456789012345679");
    EXPECT_EQ((big - big).ToString(), "0");
    EXPECT_EQ(D("0.1234567890123456789012345678").Scale(), 28);
    EXPECT_EQ((Decimal::MaxValue() - Decimal(1)).ToString(), "79228162514264337593543950334");
    EXPECT_EQ(Decimal::MaxValue().ToString(), "79228162514264337593543950335");
    EXPECT_EQ(Decimal::MinValue().ToString(), "-79228162514264337593543950335");
}

TEST(DecimalTest, OverflowIsReportedByTheCheckedOperations) {
    // The largest value is 2^96 − 1, which ends in 335 and is therefore odd; the tie cases below
    // turn on that.
    const Decimal max = Decimal::MaxValue();
    EXPECT_FALSE(Decimal::TryAdd(max, Decimal(1)).has_value());
    EXPECT_FALSE(Decimal::TrySubtract(Decimal::MinValue(), Decimal(1)).has_value());
    EXPECT_FALSE(Decimal::TryMultiply(max, D("1.1")).has_value());
    EXPECT_FALSE(Decimal::TryDivide(max, D("0.1")).has_value());
    EXPECT_FALSE(Decimal::TryDivide(Decimal(1), Decimal()).has_value());
    // A zero divisor is recognised whatever its scale, and it is reported like an overflow, by an
    // empty result.
    EXPECT_FALSE(Decimal::TryDivide(Decimal(1), D("0.00")).has_value());
    // Rounding that stays inside the range is no overflow.
    EXPECT_EQ(Decimal::TryAdd(max, D("0.4")), max);
    // The product's coefficient is ten times too wide, but the extra place holds only a zero and
    // can be dropped without loss.
    EXPECT_EQ(Decimal::TryMultiply(max, D("1.0")), max);
    // 334.5 at the end is a tie and goes down to the even 334, so it fits.
    EXPECT_EQ(Decimal::TryAdd(D("79228162514264337593543950334"), D("0.5")),
              D("79228162514264337593543950334"));
    // Here the tie at 335.5 goes up to the even 336, which is 2^96 and no longer fits; the 0.4
    // above stayed below the tie.
    EXPECT_FALSE(Decimal::TryAdd(max, D("0.5")).has_value());
}

TEST(DecimalTest, OperatorsSaturateInsteadOfOverflowing) {
    EXPECT_TRUE((Decimal::MaxValue() + Decimal(1)).IdenticalTo(Decimal::MaxValue()));
    EXPECT_TRUE((Decimal::MinValue() - Decimal(1)).IdenticalTo(Decimal::MinValue()));
    // The sign of the true result picks the bound: a positive maximum times −2 ends at the
    // minimum.
    EXPECT_TRUE((Decimal::MaxValue() * Decimal(-2)).IdenticalTo(Decimal::MinValue()));
    // Division by zero does not saturate; the operator gives a plain zero, whereas TryDivide gives
    // no value.
    EXPECT_TRUE((Decimal(5) / Decimal()).IdenticalTo(Decimal()));
    Decimal d = Decimal::MaxValue();
    d += Decimal(10);
    EXPECT_EQ(d, Decimal::MaxValue());
}

TEST(DecimalTest, ZerosCarryTheSignAndScaleDotNetGivesThem) {
    // Invisible in text, visible in GetBits: the save file stores what .NET would.
    const Decimal negativeZero = D("-1.5") + D("1.5");
    EXPECT_TRUE(negativeZero.IsZero());
    EXPECT_TRUE(negativeZero.IsNegative());
    EXPECT_EQ(negativeZero.ToString(), "0.0");
    // Sign and scale do not take part in equality, so this zero still equals the default one.
    EXPECT_EQ(negativeZero, Decimal());
    EXPECT_FALSE((D("1.5") - D("1.5")).IsNegative());
    EXPECT_FALSE((D("-1.50") + D("1.5")).IsNegative());
    EXPECT_TRUE((D("-1.5") + D("1.50")).IsNegative());
    // A zero product of a wide operand is a plain 0.
    EXPECT_EQ((D("0.00") * D("12345678901234567890")).ToString(), "0");
    // With narrow operands the usual rule holds even for zero: 2 + 1 = 3 places.
    EXPECT_EQ((D("0.00") * D("1.5")).ToString(), "0.000");
}

TEST(DecimalTest, CompareOrdersByValueWhateverTheScale) {
    EXPECT_EQ(Decimal::Compare(D("2.5"), D("2.50")), 0);
    EXPECT_EQ(Decimal::Compare(D("-0"), D("0.00")), 0);
    EXPECT_LT(D("2.49"), D("2.5"));
    // Between negatives the larger magnitude is the smaller value, so the order of the magnitudes
    // has to be reversed.
    EXPECT_GT(D("-2.49"), D("-2.5"));
    EXPECT_LT(D("-0.01"), Decimal());
    EXPECT_LT(D("0.0000000000000000000000000001"), D("0.000000000000000000000000001"));
    // Both sides have the same coefficient, 2^96 − 1, and differ only in scale. Bringing them to a
    // common scale takes ten times that number, so the comparison has to work beyond 96 bits.
    EXPECT_GT(Decimal::MaxValue(), D("7922816251426433759354395033.5"));
    EXPECT_LT(Decimal::MinValue(), Decimal::MaxValue());
}

TEST(DecimalTest, NegateAndAbsFlipOnlyTheSign) {
    EXPECT_EQ((-D("2.50")).ToString(), "-2.50");
    EXPECT_EQ(Decimal::Abs(D("-2.50")).ToString(), "2.50");
    EXPECT_EQ(Decimal::Negate(D("-2.50")).ToString(), "2.50");
    EXPECT_EQ(D("-3").Sign(), -1);
    // The sign is reported by value, so a zero gives 0 whatever its scale.
    EXPECT_EQ(D("0.00").Sign(), 0);
}

// ---- Rounding ---------------------------------------------------------------------------

TEST(DecimalTest, RoundHandlesBothMidpointModes) {
    // Holds both modes side by side, because they differ only on exact ties.
    struct RoundCase {
        const char* value;
        int decimals;
        const char* toEven;
        const char* awayFromZero;
    };
    // 2.345 is a true tie in decimal and splits into 2.34 and 2.35, while 2.3451 is past the
    // middle and goes up in both modes. 2.355 agrees as well, since the even neighbour is also the
    // farther from zero. 9.995 carries through to 10.00, and 1.2 rounded to two places is left
    // alone, not padded to 1.20.
    const RoundCase cases[] = {
        {"2.5", 0, "2", "3"},         {"3.5", 0, "4", "4"},           {"-2.5", 0, "-2", "-3"},
        {"2.345", 2, "2.34", "2.35"}, {"2.355", 2, "2.36", "2.36"},   {"2.3451", 2, "2.35", "2.35"},
        {"1.2", 2, "1.2", "1.2"},     {"2.4875", 2, "2.49", "2.49"},  {"0.125", 2, "0.12", "0.13"},
        {"-0.4", 0, "0", "0"},        {"9.995", 2, "10.00", "10.00"}, {"1.005", 2, "1.00", "1.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Decimal::Round(D(c.value), c.decimals).ToString(), c.toEven);
        EXPECT_EQ(Decimal::Round(D(c.value), c.decimals, MidpointRounding::AwayFromZero).ToString(),
                  c.awayFromZero);
    }
    // The text in the table prints 0, so the sign that survives rounding needs its own check.
    EXPECT_TRUE(Decimal::Round(D("-0.4")).IsNegative());
}

TEST(DecimalTest, WholeNumberHelpersRoundTheirWay) {
    // The modes part on negatives: −2.1 floors to −3, away from zero, while −2.7 truncates and
    // rises to −2. A value that is already whole must not move, so −2.0 floors to −2 and only
    // loses its scale.
    ExpectTexts({
        {"truncate 2.7", Decimal::Truncate(D("2.7")), "2"},
        {"truncate -2.7", Decimal::Truncate(D("-2.7")), "-2"},
        {"floor 2.7", Decimal::Floor(D("2.7")), "2"},
        {"floor -2.1", Decimal::Floor(D("-2.1")), "-3"},
        {"floor -2.0", Decimal::Floor(D("-2.0")), "-2"},
        {"ceiling 2.1", Decimal::Ceiling(D("2.1")), "3"},
        {"ceiling -2.7", Decimal::Ceiling(D("-2.7")), "-2"},
        {"ceiling 5", Decimal::Ceiling(D("5")), "5"},
    });
}

// ---- Conversions ------------------------------------------------------------------------

TEST(DecimalTest, IntegersConvertExactly) {
    EXPECT_EQ(Decimal(-7).ToString(), "-7");
    // The magnitude of the lowest int has no positive int counterpart, so negating it in its own
    // type would overflow. The 64-bit minimum below is the same case.
    EXPECT_EQ(Decimal(std::numeric_limits<int>::min()).ToString(), "-2147483648");
    EXPECT_EQ(Decimal::FromInt64(std::numeric_limits<std::int64_t>::min()).ToString(),
              "-9223372036854775808");
    EXPECT_EQ(Decimal::FromUInt64(std::numeric_limits<std::uint64_t>::max()).ToString(),
              "18446744073709551615");
    // The fraction is cut off before the range is judged, so a value slightly past the minimum
    // still converts.
    EXPECT_EQ(D("-9223372036854775808.9").ToInt64(), std::numeric_limits<std::int64_t>::min());
    // 2^63 is one more than the largest signed 64-bit value, and the refusal is an empty optional.
    EXPECT_FALSE(D("9223372036854775808").ToInt64().has_value());
    EXPECT_EQ(D("-2.9").ToInt32(), -2);
    EXPECT_FALSE(D("2147483648").ToInt32().has_value());
}

TEST(DecimalTest, FloatsConvertWithSevenSignificantDigits) {
    // Digits after the seventh are rounded off and replaced by zeros: 16777216 becomes 1.677722 ×
    // 10^7, so 16777220, although the float held it exactly. Values far below the 28th place come
    // out as 0, and negative zero prints as 0.
    const std::pair<float, const char*> cases[] = {
        {0.35f, "0.35"},
        {1.99f, "1.99"},
        {0.1f, "0.1"},
        {1.1f, "1.1"},
        {2.4f, "2.4"},
        {123456789.0f, "123456800"},
        {1.23456789e-10f, "0.0000000001234568"},
        {-7.35f, "-7.35"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1e-30f, "0"},
        {16777216.0f, "16777220"},
        {0.3f * 100.0f, "30"},
        {1.5e-28f, "0.0000000000000000000000000001"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Decimal::FromFloat(value).ToString(), text);
    }
    EXPECT_FALSE(Decimal::TryFromFloat(std::numeric_limits<float>::infinity()).has_value());
    EXPECT_FALSE(Decimal::TryFromFloat(1e30f).has_value());
    EXPECT_FALSE(Decimal::TryFromFloat(std::numeric_limits<float>::quiet_NaN()).has_value());
    // The checked conversion gives no value for 1e30, while this one saturates by sign, as the
    // operators do.
    EXPECT_EQ(Decimal::FromFloat(1e30f), Decimal::MaxValue());
    EXPECT_EQ(Decimal::FromFloat(-1e30f), Decimal::MinValue());
}

TEST(DecimalTest, DoublesConvertWithFifteenSignificantDigits) {
    // Fifteen digits hide the usual binary noise: 0.1 + 0.2 is slightly more than 0.3 as a double
    // and still converts to 0.3. At the small end the limit is half of the 28th place: 5e-29 goes
    // to 0 and 6e-29 up to one unit.
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {2.675, "2.675"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345678.0, "123456789012346000"},
        {-1234.5, "-1234.5"},
        {1e-29, "0"},
        {5e-29, "0"},
        {6e-29, "0.0000000000000000000000000001"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Decimal::FromDouble(value).ToString(), text);
    }
    // 8e28 has an ordinary exponent for a double but is just above the largest decimal, about
    // 7.92e28.
    EXPECT_FALSE(Decimal::TryFromDouble(8e28).has_value());
    EXPECT_FALSE(Decimal::TryFromDouble(-std::numeric_limits<double>::infinity()).has_value());
}

TEST(DecimalTest, ToDoubleGivesDotNetsDouble) {
    EXPECT_EQ(D("2.4875").ToDouble(), 2.4875);
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-7.35").ToDouble(), -7.35);
    EXPECT_EQ(D("7.35").ToFloat(), 7.35f);
    // 2^96 − 1 needs 96 significant bits and a double has 53, so the nearest double is 2^96
    // itself.
    EXPECT_EQ(Decimal::MaxValue().ToDouble(), 7.922816251426434e28);
}

// ---- Text --------------------------------------------------------------------------------

TEST(DecimalTest, ToStringPrintsEveryPlaceOfTheScale) {
    // The sign of a negative zero is left out of the text, although its places are printed.
    ExpectTexts({
        {"zero", Decimal(), "0"},
        {"zero at scale 2", D("0.00"), "0.00"},
        {"negative zero", D("-0.00"), "0.00"},
        {"small", D("0.05"), "0.05"},
        {"28 places", D("-0.0000000000000000000000000001"), "-0.0000000000000000000000000001"},
        {"no exponent", D("100000000000000000000"), "100000000000000000000"},
    });
}

TEST(DecimalTest, ParseAcceptsInvariantNumbers) {
    // Commas are skipped once a digit has been seen, with no check of group sizes, so 1,2,3 reads
    // as 123. Digits beyond the capacity are rounded half to even: 334.5 at the end of the largest
    // numbers gives 334, and 5e-29 gives zero at 28 places, but one more nonzero digit after that
    // 5 tips it up to one unit.
    const std::pair<const char*, const char*> cases[] = {
        {"2.50", "2.50"},
        {"  -1.20  ", "-1.20"},
        {"+5", "5"},
        {"12.", "12"},
        {".5", "0.5"},
        {"007", "7"},
        {"0.000", "0.000"},
        {"1,000.50", "1000.50"},
        {"1,2,3", "123"},
        {"\t42\n", "42"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"79228162514264337593543950334.5", "79228162514264337593543950334"},
        {"0.00000000000000000000000000005", "0.0000000000000000000000000000"},
        {"0.000000000000000000000000000051", "0.0000000000000000000000000001"},
        {"1.23456789012345678901234567890123", "1.2345678901234567890123456789"},
        {"0.0000000000000000000000000000000000000", "0.0000000000000000000000000000"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const auto value = Decimal::Parse(text);
        // Fatal on purpose, because the next line dereferences the value.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->ToString(), expected);
    }
}

TEST(DecimalTest, ParseRejectsAnythingElse) {
    // Commas before the first digit or after the point are refused, as are exponents, trailing
    // signs, currency signs, inner spaces and digits outside ASCII. The value ending in 335.5 is
    // refused because its tie rounds to 2^96; the one ending in 334.5 is accepted above.
    const char* cases[] = {
        "",
        " ",
        ".",
        "-",
        "+",
        "abc",
        "1.2.3",
        "1e5",
        "1E5",
        "$1",
        "1-",
        "- 1",
        "(1)",
        ",1",
        "1.,0",
        "1 000",
        "0x10",
        "1.5.",
        "--1",
        "+-1",
        "1a",
        "١",
        "Infinity",
        "NaN",
        "1.0,5",
        "79228162514264337593543950335.5",
        "79228162514264337593543950336",
        "100000000000000000000000000000",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::Parse(text).has_value());
    }
}

// ---- Raw bits ----------------------------------------------------------------------------

TEST(DecimalTest, GetBitsLaysOutWordsAsDotNet) {
    using Bits = std::array<std::int32_t, 4>;
    // Three words hold the coefficient, lowest first, and the fourth holds the scale from bit 16
    // and the sign in bit 31. So 2.50 is 250 with a scale of 2.
    EXPECT_EQ(D("2.50").GetBits(), (Bits{250, 0, 0, 2 << 16}));
    EXPECT_EQ(D("-1").GetBits(), (Bits{1, 0, 0, static_cast<std::int32_t>(0x80000000u)}));
    // All 96 coefficient bits are set, and a signed word with every bit set reads as −1.
    EXPECT_EQ(Decimal::MaxValue().GetBits(), (Bits{-1, -1, -1, 0}));
    // 2^64 is the first value to reach the third word.
    EXPECT_EQ(D("18446744073709551616").GetBits(), (Bits{0, 0, 1, 0}));
    // 0x1C is the scale 28, next to the sign bit.
    EXPECT_EQ(D("-0.0000000000000000000000000001").GetBits(),
              (Bits{1, 0, 0, static_cast<std::int32_t>(0x801C0000u)}));
}

TEST(DecimalTest, FromBitsRoundTripsAndRefusesInvalidFlags) {
    for (const char* text : {"0", "2.50", "-1234.5678", "79228162514264337593543950335",
                             "-0.0000000000000000000000000001"}) {
        SCOPED_TRACE(text);
        const auto back = Decimal::FromBits(D(text).GetBits());
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(back->IdenticalTo(D(text)));
    }
    // 28 is the largest scale; 29 is refused here and in FromParts, and 28 itself is accepted
    // below.
    EXPECT_FALSE(Decimal::FromBits({1, 0, 0, 29 << 16}).has_value());
    // Bits of the flags word outside scale and sign have to be zero, tried here with bit 0 and
    // next with bit 30.
    EXPECT_FALSE(Decimal::FromBits({1, 0, 0, 1}).has_value());
    EXPECT_FALSE(Decimal::FromBits({1, 0, 0, 0x40000000}).has_value());
    EXPECT_TRUE(Decimal::FromBits({1, 0, 0, 28 << 16}).has_value());
    EXPECT_FALSE(Decimal::FromParts(1, 0, 0, false, 29).has_value());
}

}  // namespace
}  // namespace money
