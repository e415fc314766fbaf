// What the end-of-day chart is drawn from: each rise of the balance counted in its hour of
// the opening time, the balance kept as steps, and the scales rounded for reading.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/time_range.h"
#include "game/store/day_chart.h"
#include "game/store/day_record.h"

namespace game {
namespace {

using money::Decimal;

TimeRange Hours(int startHour, int startMinute, int endHour, int endMinute) {
    TimeRange range;
    range.StartHour = startHour;
    range.StartMinute = startMinute;
    range.EndHour = endHour;
    range.EndMinute = endMinute;
    return range;
}

// Book takes the new balance, not the change, and the record works out the difference. Each case
// books one rise and one fall at the same minute, so the bar must show the rise alone.
TEST(DayRecord, RisesCountInTheirHourAndFallsOnlyMoveTheBalance) {
    struct Case {
        const char* name;
        TimeRange open;
        float at;  // minute of the day of a rise of 5
        std::size_t bars;
        std::size_t bar;
    };
    // Across midnight, minute 70 is 01:10, which lies 190 minutes after 22:00 and so in bar 3 of
    // 4. The last minute, 1319.5, lies 839.5 after 08:00, still in bar 13. Times outside the
    // opening go to the last bar.
    const std::vector<Case> cases = {
        {"first minute", Hours(8, 0, 22, 0), 8 * 60.0f, 14, 0},
        {"last minute", Hours(8, 0, 22, 0), 22 * 60.0f - 0.5f, 14, 13},
        {"after closing, in the last hour", Hours(8, 0, 22, 0), 23 * 60.0f, 14, 13},
        {"before opening, in the last hour", Hours(8, 0, 22, 0), 3 * 60.0f, 14, 13},
        {"a half-hour opening counts the hour it starts in", Hours(8, 30, 10, 0), 8 * 60.0f + 45, 2,
         0},
        {"across midnight", Hours(22, 0, 2, 0), 60.0f + 10.0f, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DayRecord record;
        record.Begin(
            c.open, Decimal(100),
            static_cast<float>(TimeRange::ToMinutes(c.open.StartHour, c.open.StartMinute)));
        record.Book(Decimal(105), c.at);
        record.Book(Decimal(90), c.at);  // an order: no revenue
        ASSERT_EQ(record.HourlyRevenues().size(), c.bars);
        for (std::size_t i = 0; i < c.bars; ++i)
            EXPECT_EQ(record.HourlyRevenues()[i], i == c.bar ? Decimal(5) : Decimal(0)) << i;
        // The opening balance, the rise and the fall make three steps. Even a time outside the
        // opening has to land within the chart's span.
        ASSERT_EQ(record.Balances().size(), 3u);
        EXPECT_EQ(record.Balances().back().balance, Decimal(90));
        EXPECT_LE(record.Balances().back().minute, record.SpanMinutes());
    }
}

TEST(DayRecord, BeginForgetsTheDayBefore) {
    DayRecord record;
    record.Begin(Hours(8, 0, 22, 0), Decimal(100), 8 * 60.0f);
    record.Book(Decimal(150), 9 * 60.0f);
    record.Begin(Hours(8, 0, 22, 0), Decimal(150), 8 * 60.0f);
    // Only the new opening balance is left, and bar 1, which held the 50 booked at 09:00, is empty
    // again.
    EXPECT_EQ(record.Balances().size(), 1u);
    EXPECT_EQ(record.HourlyRevenues()[1], Decimal(0));
}

// The tops are 1, 2, 2.5 or 5 times a power of ten: 21 goes to 25, 26 to 50 and 260 to 500. A
// value already on such a figure, like 10, stays.
TEST(DayChart, ScalesRoundUpToFiguresThatRead) {
    for (const auto& [value, top] : std::vector<std::pair<double, double>>{
             {10.0, 10.0}, {11.0, 20.0}, {21.0, 25.0}, {26.0, 50.0}, {260.0, 500.0}, {0.3, 0.5}})
        EXPECT_DOUBLE_EQ(RoundScaleUp(value), top) << value;
}

}  // namespace
}  // namespace game
