// Composite formatting against what .NET writes with the invariant culture (checked against
// Mono): the game's own texts first, then each kind of value and the malformed formats.
#include "lib/text/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace text {
namespace {

using money::Decimal;

// Text that does not parse becomes zero instead of stopping the test, so a mistyped value shows up
// as an unexpected 0 in the output.
Decimal D(std::string_view value) {
    return Decimal::Parse(value).value_or(Decimal());
}
// The division is done in Decimal, so 265 cents is exactly 2.65, with no binary fraction involved.
Decimal Cents(std::int64_t cents) {
    return Decimal::FromInt64(cents) / 100;
}

// One row of a table. The actual text is computed while the table is built, so every Format call
// in a table has run before the first comparison.
struct Case {
    const char* name;
    std::string actual;
    const char* expected;
};

// Uses EXPECT_EQ, so one wrong row does not hide those after it; the trace adds the row's name to
// the failure message.
void Expect(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

// ---- The game's texts ---------------------------------------------------------------------

TEST(FormatTest, DaySummaryLines) {
    const Decimal previous = 1000;
    const Decimal revenues = 250;
    const Decimal spending = 100;
    // The plus and minus signs and the colour tags are literal text, so revenues and spending are
    // passed as positive amounts. The last line is 1000 + 250 - 100 = 1150.
    const std::string values = Format("{0}", 12) + Format("\n${0:N2}", previous) +
                               Format("\n<color=green>+${0:N2}", revenues) +
                               Format("\n<color=red>-${0:N2}", spending) +
                               Format("\n<color=white>${0:N2}", previous + revenues - spending);
    EXPECT_EQ(values,
              "12\n$1,000.00\n<color=green>+$250.00\n<color=red>-$100.00\n<color=white>$1,150.00");
}

TEST(FormatTest, MoneyOnScreen) {
    // The dollar sign is literal text before the item, so a negative amount reads $-0.01. Halves
    // round away from zero: 0.125 gives 0.13 and -0.005 gives -0.01, while -0.004 rounds to zero
    // and loses its sign. The computed rows are 2.40 + 2.40 * 0.35 = 3.24 and 1.99 * 24 * 3 =
    // 143.28.
    Expect({
        {"balance", Format("$ {0:N2}", Decimal(1500)), "$ 1,500.00"},
        {"negative balance", Format("$ {0:N2}", D("-25.5")), "$ -25.50"},
        {"market price of 1.99 food", Format("{0} ${1:N2}", "Market Price", D("2.4875")),
         "Market Price $2.49"},
        {"market price of 2.40 household", Format("${0:N2}", Cents(240) + Cents(240) * D("0.35")),
         "$3.24"},
        {"market price of 1.00 miscellaneous", Format("${0:N2}", D("1.50")), "$1.50"},
        {"licence of 1500 whole dollars", Format("{0} ${1:N2}", "Price:", 1500),
         "Price: $1,500.00"},
        {"cashier", Format("{0} ${1:N2}", "Fiyat:", 1000), "Fiyat: $1,000.00"},
        {"mission reward", Format("${0:N2}", 500), "$500.00"},
        {"revenue goal", Format("\n<align=center>${0:N2} / ${1:N2}", Cents(24875), Cents(100000)),
         "\n<align=center>$248.75 / $1,000.00"},
        {"empty cart", "Total:" + Format(" ${0:N2}", Decimal()), "Total: $0.00"},
        {"cart row", Format("${0:N2}", Cents(199) * 24 * 3), "$143.28"},
        {"a big order", Format("${0:N2}", D("1234567.891")), "$1,234,567.89"},
        {"rounded half away from zero", Format("${0:N2}", D("0.125")), "$0.13"},
        {"negative rounds away from zero", Format("${0:N2}", D("-0.005")), "$-0.01"},
        {"negative that rounds to zero", Format("${0:N2}", D("-0.004")), "$0.00"},
    });
}

TEST(FormatTest, PriceCustomizerProfitPutsTheSignAfterTheDollar) {
    const Decimal cost = Cents(240);
    // Takes the price in cents and compares it with the cost of 2.40: 480 leaves a profit of 2.40,
    // and 120 leaves -1.20.
    const auto profit = [&](int cents) {
        const Decimal price = Cents(cents);
        const Decimal p = price - cost;
        // The colour depends on the exact difference, not on the rounded text, and zero has a
        // colour of its own.
        const char* colour = p > 0 ? "green" : p < 0 ? "red" : "white";
        return Format("${0:N2}", price) + " " +
               Format("<color={0}>{1} ${2:N2}", colour, "Profit:", p);
    };
    Expect({
        {"at 480 cents", profit(480), "$4.80 <color=green>Profit: $2.40"},
        {"at 120 cents", profit(120), "$1.20 <color=red>Profit: $-1.20"},
        {"at cost", profit(240), "$2.40 <color=white>Profit: $0.00"},
    });
}

TEST(FormatTest, CheckoutMonitor) {
    const Decimal total = D("7.35");
    const Decimal received = 10;
    const int givenChange = 265;
    const Decimal change = received - total;
    // The change due is 10 - 7.35 = 2.65 and 265 cents are given, so the two are equal. The
    // comparison is >=, which makes exact change green; with > this case would turn red.
    const std::string text =
        "Cash Payment" + Format("\n<color=#00a4ff>{0} ${1:N2}</color>", "Total:", total) +
        Format("\n{0} ${1:N2}", "Received:", received) +
        Format("\n<color=yellow>{0} ${1:N2}", "Change:", change) +
        Format("\n<color={0}>{1} ${2:N2}", Cents(givenChange) >= change ? "green" : "red",
               "Give:", Cents(givenChange));
    EXPECT_EQ(text,
              "Cash Payment\n<color=#00a4ff>Total: $7.35</color>\nReceived: $10.00"
              "\n<color=yellow>Change: $2.65\n<color=green>Give: $2.65");
    EXPECT_EQ(Format("\n<color=#00a4ff>Total: ${0:N2}</color>", D("2.5")),
              "\n<color=#00a4ff>Total: $2.50</color>");
    // A default Decimal is zero, and N2 still writes both decimal places.
    EXPECT_EQ(Format("\n<color={0}>{1} ${2:N2}", "green", "Give:", Decimal()),
              "\n<color=green>Give: $0.00");
}

TEST(FormatTest, ShelfPriceTagUsesFixedPoint) {
    // F2 rounds and pads as N2 does but puts no separators between thousands: 1234.5 gives
    // 1234.50, where N2 gives 1,234.50.
    Expect({
        {"seven of sixteen", Format("[{0}/{1}] ${2:F2}", 7, 16, D("2.49")), "[7/16] $2.49"},
        {"no grouping", Format("${0:F2}", D("1234.5")), "$1234.50"},
        {"whole price", Format("${0:F2}", Cents(300)), "$3.00"},
    });
}

TEST(FormatTest, MissionNumbersAreZeroPadded) {
    // The number after D is a minimum count of digits. The sign is not counted, so -7 gives -007,
    // and 1234 is not cut to three digits. The mission 42 row also leaves argument 0 unused, which
    // is allowed.
    Expect({
        {"mission 7", Format("<u>{0} #{1:D3}</u>", "Mission", 7), "<u>Mission #007</u>"},
        {"mission 42", Format("#{1:D3}", "Görev", 42), "#042"},
        {"mission 1234", Format("#{0:D3}", 1234), "#1234"},
        {"negative", Format("{0:D3}", -7), "-007"},
        {"progress", Format("\n<align=center>{0} / {1}", 3, 10), "\n<align=center>3 / 10"},
    });
}

TEST(FormatTest, DeliveryTimerShowsMinutesAndSeconds) {
    // The backslash makes the colon a literal, as custom TimeSpan formats require. mm is the
    // minutes part within the hour, not the total minutes: 3661 s is 1 h 1 min 1 s and shows
    // 01:01. Seconds are cut, not rounded, so 59.9 stays 00:59 instead of moving on to 01:00.
    Expect({
        {"75 s", Format("{0}\n{1:mm\\:ss}", "Next Delivery:", TimeSpan{75}),
         "Next Delivery:\n01:15"},
        {"5 s", Format("{0}\n{1:mm\\:ss}", "Sonraki Teslimat:", TimeSpan{5}),
         "Sonraki Teslimat:\n00:05"},
        {"59:59", Format("{0:mm\\:ss}", TimeSpan{3599}), "59:59"},
        {"an hour shows no hours", Format("{0:mm\\:ss}", TimeSpan{3661}), "01:01"},
        {"fractions are cut", Format("{0:mm\\:ss}", TimeSpan{59.9}), "00:59"},
    });
}

TEST(FormatTest, ClockUsesTwelveHourTime) {
    const auto clock = [](int hour, int minute) {
        // Only the first colon separates the index from the format; the later one belongs to hh:mm
        // tt and needs no escape in a date format.
        return Format("{0:hh:mm tt}", DateTime{2000, 1, 1, hour, minute, 0});
    };
    // hh is the hour modulo 12 with 0 written as 12, so both midnight and noon read 12 and only AM
    // or PM tells them apart. 13:30 gives 01:30 PM.
    Expect({
        {"0:05", clock(0, 5), "12:05 AM"},
        {"0:00", clock(0, 0), "12:00 AM"},
        {"8:05", clock(8, 5), "08:05 AM"},
        {"12:00", clock(12, 0), "12:00 PM"},
        {"13:30", clock(13, 30), "01:30 PM"},
        {"14:30", clock(14, 30), "02:30 PM"},
        {"23:59", clock(23, 59), "11:59 PM"},
    });
    // The clock text goes in as a ready string, so the outer format applies no date rules to it.
    EXPECT_EQ(Format("<mspace=0.7em>{0} {1}, {2}", "Day", 3, clock(14, 30)),
              "<mspace=0.7em>Day 3, 02:30 PM");
}

TEST(FormatTest, SignUpDateIsDayMonthYear) {
    // MM is the month and mm the minutes; mixing them up would print the time's minutes in the
    // middle of the date.
    Expect({
        {"7 March 2025", Format("{0:dd-MM-yyyy}", DateTime{2025, 3, 7}), "07-03-2025"},
        {"31 December 1999", Format("{0:dd-MM-yyyy}", DateTime{1999, 12, 31}), "31-12-1999"},
    });
}

TEST(FormatTest, HudTexts) {
    // The box sizes are float products that need not be whole: 0.3f * 100 is 30.0000019 when
    // written in full. The default float format keeps seven significant digits, which is why 30
    // appears. In the empty box quantity row the first 0 is literal text and only the second comes
    // from the argument.
    Expect({
        {"level", Format("Level {0}", 12), "Level 12"},
        {"box size",
         Format(": <color=green>{0}x{1}x{2}</color>", 0.4f * 100, 0.5f * 100, 0.3f * 100),
         ": <color=green>40x50x30</color>"},
        {"empty box", Format("{0}x{1}x{2}", 0.6f * 100, 0.5f * 100, 0.4f * 100), "60x50x40"},
        {"box quantity", Format(": <color=green>{0}/{1}</color>", 12, 24),
         ": <color=green>12/24</color>"},
        {"empty box quantity", Format(": <color=red>0/{0}</color>", 0), ": <color=red>0/0</color>"},
        {"cart label", "Cart" + Format("<color=#FFB414> ({0})", 3), "Cart<color=#FFB414> (3)"},
        {"capacity", Format("\n• {0} +{1}", "Customer capacity", 5), "\n• Customer capacity +5"},
        {"licence product", Format("\n• {0} ({1})", "Milk", "Fridge"), "\n• Milk (Fridge)"},
        {"loading bar", Format("{0}\n<mspace=0.1>[{1}]</mspace>\n{2}%", "Loading", "||..", 50),
         "Loading\n<mspace=0.1>[||..]</mspace>\n50%"},
        {"log line", Format("Mission with ID {0} not found.", 9), "Mission with ID 9 not found."},
        {"placement log",
         Format("Could not place product '{0}' after {1} attempts. Placing at last attempted "
                "position.",
                "Milk", 10),
         "Could not place product 'Milk' after 10 attempts. Placing at last attempted position."},
    });
}

// ---- Numbers ------------------------------------------------------------------------------

TEST(FormatTest, IntegersInEveryStandardFormat) {
    // Hexadecimal shows the two's complement at the argument's own width, so -1 gives 8 digits as
    // int32 and 16 as int64. The smallest int64 has no positive counterpart, so its digits cannot
    // be had by negating it in the same type. G3 turns to an exponent because 12345 has more than
    // three digits before the point; it writes at least two exponent digits, where E2 writes
    // three. P multiplies by 100.
    Expect({
        {"plain", FormatValue(-1234567), "-1234567"},
        {"N2", FormatValue(1234567, "N2"), "1,234,567.00"},
        {"N0", FormatValue(-1234567, "N0"), "-1,234,567"},
        {"F2", FormatValue(42, "F2"), "42.00"},
        {"D3", FormatValue(5, "D3"), "005"},
        {"D", FormatValue(std::numeric_limits<std::int64_t>::min(), "D"), "-9223372036854775808"},
        {"X", FormatValue(255, "X"), "FF"},
        {"x8", FormatValue(-1, "x8"), "ffffffff"},
        {"X of int64", FormatValue(std::int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF"},
        {"G3", FormatValue(12345, "G3"), "1.23E+04"},
        {"E2", FormatValue(12345, "E2"), "1.23E+004"},
        {"P", FormatValue(1, "P"), "100.00 %"},
        {"unsigned", FormatValue(std::uint64_t{18446744073709551615u}), "18446744073709551615"},
        {"bool", FormatValue(true), "True"},
        {"char", FormatValue('x'), "x"},
    });
}

TEST(FormatTest, DecimalsKeepTheirDigits) {
    // A decimal carries its scale, so 2.50 keeps its trailing zero by default, while G3 drops it.
    // Halves round away from zero: 2.345 gives 2.35, where rounding to even would give 2.34, and
    // P0 turns 0.125 into 12.5 and then 13. The 28-digit row would lose digits if it passed
    // through a double. D3 pads integers only, so a decimal 7 stays 7.
    Expect({
        {"scale kept", FormatValue(D("2.50")), "2.50"},
        {"zero at two places", FormatValue(D("0.00")), "0.00"},
        {"N2 pads", FormatValue(D("3.240"), "N2"), "3.24"},
        {"N2 rounds half away", FormatValue(D("2.345"), "N2"), "2.35"},
        {"N2 of 28 digits", FormatValue(D("1234567890123456789012345.678"), "N2"),
         "1,234,567,890,123,456,789,012,345.68"},
        {"F0", FormatValue(D("2.5"), "F0"), "3"},
        {"N4", FormatValue(D("1.5"), "N4"), "1.5000"},
        {"G3 trims", FormatValue(D("2.50"), "G3"), "2.5"},
        {"E", FormatValue(D("1234.5"), "E"), "1.234500E+003"},
        {"P0", FormatValue(D("0.125"), "P0"), "13 %"},
        {"D is not a decimal format", FormatValue(D("7"), "D3"), "7"},
    });
}

TEST(FormatTest, DoublesAndFloatsUseFrameworkDigits) {
    // Without R, a double is first reduced to 15 significant digits and a float to 7, and the
    // requested places are rounded from those. That is why 1.005, stored slightly below its
    // written value, gives 1.01 and not 1.00. 1e15 needs 16 digits and turns to an exponent, while
    // a 15-digit number does not; on the small side the switch comes between 0.0001 and 0.00001. R
    // writes enough digits to read the same value back. NaN ignores the N2.
    Expect({
        {"0.1 + 0.2", FormatValue(0.1 + 0.2), "0.3"},
        {"1.005 to two places", FormatValue(1.005, "F2"), "1.01"},
        {"2.675 to two places", FormatValue(2.675, "N2"), "2.68"},
        {"0.125 to two places", FormatValue(0.125, "F2"), "0.13"},
        {"negative zero", FormatValue(-0.001, "N2"), "0.00"},
        {"large", FormatValue(1e15), "1E+15"},
        {"fifteen digits", FormatValue(123456789012345.0), "123456789012345"},
        {"small", FormatValue(0.0001), "0.0001"},
        {"smaller", FormatValue(0.00001), "1E-05"},
        {"round trip", FormatValue(0.1 + 0.2, "R"), "0.30000000000000004"},
        {"float", FormatValue(0.1f), "0.1"},
        {"float times 100", FormatValue(0.3f * 100), "30"},
        {"float N2", FormatValue(7.35f, "N2"), "7.35"},
        {"float round trip", FormatValue(0.3f * 100, "R"), "30.0000019"},
        {"NaN", FormatValue(std::numeric_limits<double>::quiet_NaN(), "N2"), "NaN"},
        {"infinity", FormatValue(-std::numeric_limits<double>::infinity()), "-Infinity"},
    });
}

// ---- Time ---------------------------------------------------------------------------------

TEST(FormatTest, TimeSpansInStandardAndCustomFormats) {
    // 90061.5 s is one day (86400) plus 3661.5 s, hence 1.01:01:01.5000000; the default form
    // leaves out days and fraction when they are zero, but G writes both. Custom formats drop the
    // sign, so -75 reads 01:15 and a caller must add the minus itself. FFF trims trailing zeros
    // (250 becomes 25) where fff keeps them. The % in %m marks a custom format, since one letter
    // alone is taken as a standard one.
    Expect({
        {"default", FormatValue(TimeSpan{3661}), "01:01:01"},
        {"days", FormatValue(TimeSpan{90061.5}), "1.01:01:01.5000000"},
        {"negative", FormatValue(TimeSpan{-75}), "-00:01:15"},
        {"g", FormatValue(TimeSpan{3661.25}, "g"), "1:01:01.25"},
        {"G", FormatValue(TimeSpan{61}, "G"), "0:00:01:01.0000000"},
        {"custom parts are unsigned", FormatValue(TimeSpan{-75}, "mm\\:ss"), "01:15"},
        {"one-digit minutes", FormatValue(TimeSpan{75}, "m\\:ss"), "1:15"},
        {"milliseconds", FormatValue(TimeSpan{1.25}, "ss\\.fff"), "01.250"},
        {"trimmed fraction", FormatValue(TimeSpan{1.25}, "ss\\.FFF"), "01.25"},
        {"quoted literal", FormatValue(TimeSpan{120}, "'T-'mm"), "T-02"},
        {"single specifier", FormatValue(TimeSpan{120}, "%m"), "2"},
    });
}

TEST(FormatTest, DatesInStandardAndCustomFormats) {
    // The last field is milliseconds, so 42 shows as .042 in fff and as .0420000 in the seven
    // digits of o.
    const DateTime date{2025, 3, 7, 14, 5, 9, 42};
    // A letter alone picks a standard format, but within a longer text it is a part of the date: d
    // is the whole date, while 'day' d gives only the 7. The Z of u and the GMT of r are fixed
    // text; the hour stays 14 without conversion. FFF with no milliseconds also removes the point
    // before it.
    Expect({
        {"default", FormatValue(date), "03/07/2025 14:05:09"},
        {"d", FormatValue(date, "d"), "03/07/2025"},
        {"D", FormatValue(date, "D"), "Friday, 07 March 2025"},
        {"t", FormatValue(date, "t"), "14:05"},
        {"T", FormatValue(date, "T"), "14:05:09"},
        {"s", FormatValue(date, "s"), "2025-03-07T14:05:09"},
        {"o", FormatValue(date, "o"), "2025-03-07T14:05:09.0420000"},
        {"u", FormatValue(date, "u"), "2025-03-07 14:05:09Z"},
        {"r", FormatValue(date, "r"), "Fri, 07 Mar 2025 14:05:09 GMT"},
        {"names", FormatValue(date, "ddd dddd MMM MMMM"), "Fri Friday Mar March"},
        {"short parts", FormatValue(date, "d/M/yy h:m:s t"), "7/3/25 2:5:9 P"},
        {"milliseconds", FormatValue(date, "HH:mm:ss.fff"), "14:05:09.042"},
        {"no fraction drops the point", FormatValue(DateTime{2025, 3, 7}, "ss.FFF"), "00"},
        {"quoted", FormatValue(date, "'day' d"), "day 7"},
        {"escaped", FormatValue(date, "\\d d"), "d 7"},
        {"five-digit year", FormatValue(date, "yyyyy"), "02025"},
    });
}

// ---- The composite grammar ----------------------------------------------------------------

TEST(FormatTest, BracesAlignmentAndIndices) {
    // In {{{0}}} the first two braces give a literal {, then {0} is the item, then }} gives }. A
    // positive width pads on the left, a negative one on the right, and a text that fills the
    // width is left alone: 1,234.50 already has eight characters. Padding counts code points, so
    // the four bytes of ış take two places and get two blanks in a width of 4.
    Expect({
        {"escaped braces", Format("{{{0}}}", 5), "{5}"},
        {"only braces", Format("{{}}"), "{}"},
        {"right aligned", Format("[{0,5}]", 42), "[   42]"},
        {"left aligned", Format("[{0,-5}]", 42), "[42   ]"},
        {"alignment with format", Format("[{0,8:N2}]", D("1234.5")), "[1,234.50]"},
        {"alignment counts code points", Format("[{0,4}]", "ış"), "[  ış]"},
        {"blanks around alignment", Format("[{0 , 3 }]", 1), "[  1]"},
        {"repeated and reordered", Format("{1}{0}{1}", "a", "b"), "bab"},
        {"empty format", Format("{0:}", 7), "7"},
        {"no items", Format("plain text"), "plain text"},
        {"unused arguments", Format("{1}", 1, 2, 3), "2"},
        {"std::string", Format("{0}", std::string("owned")), "owned"},
        {"string_view", Format("{0}", std::string_view("viewed")), "viewed"},
        {"initializer list", Format("{0}-{1}", {FormatArg(1), FormatArg("x")}), "1-x"},
    });
}

TEST(FormatTest, MalformedFormatsComeBackUnchanged) {
    // With the one argument given below, {1} is out of range although its syntax is right. A blank
    // before the index is refused, while blanks after it are accepted in the alignment test. An
    // index or width of 1000000 is refused too, so a huge width never leads to a huge string.
    const char* cases[] = {
        "{",     "}",    "{0",    "{0:N2", "{ 0}", "{-1}",      "{1}",
        "a } b", "{0,}", "{0,-}", "{0:{}", "{x}",  "{1000000}", "{0,1000000}",
    };
    for (const char* format : cases) {
        SCOPED_TRACE(format);
        // Format falls back to the raw text, so a bad translation shows its braces on screen;
        // TryFormat is the call that lets a caller notice the failure.
        EXPECT_EQ(Format(format, 1), format);
        EXPECT_FALSE(TryFormat(format, {1}).has_value());
    }
    EXPECT_EQ(Format("Total: {0}"), "Total: {0}");
    // Comparing the optional with a string is true only if it holds a value, so this also checks
    // that the format was accepted.
    EXPECT_EQ(TryFormat("{0:N2}", {D("1.5")}), "1.50");
}

}  // namespace
}  // namespace text
