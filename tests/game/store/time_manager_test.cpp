/*
 * Checks the store's clock: how real seconds become game minutes, what happens at midnight, and
 * what hangs on the time of day, such as night, fog, glow, the sun and the saved minute. Most
 * tests put a minute into the saved data through StartAt, then set the time or step frames and
 * read the clock back. Saved values and setups have to be in place before the clock starts, since
 * it takes them over at that point. Tables of cases cover the borders where one minute changes the
 * answer.
 */
#include "game/store/time_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/platform/log.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "tests/game/store/clock_fixture.h"

namespace game {
namespace {

using testing::ClockFixture;

class TimeManagerTest : public ClockFixture {};

TEST_F(TimeManagerTest, ClockStartsAtTheSavedMinute) {
    const TimeManager& clock = StartAt(8 * 60 + 30);
    EXPECT_EQ(clock.Hour(), 8);
    EXPECT_EQ(clock.Minute(), 30);
    EXPECT_EQ(TimeManager::Instance(), &clock);
}

TEST_F(TimeManagerTest, FrameAcrossMidnightDropsTheRestAndCountsADay) {
    TimeManager& clock = StartAt(0);
    // Read after the clock has started, because starting may itself correct the saved day.
    const int days = data->Data().TotalDays;
    clock.SetTime(23, 59);
    clock.SetTimeScale(4.0f);

    game.Step(1, 0.225f);  // +0.9 minute: 1439.9
    ASSERT_NEAR(clock.ExactMinutes(), 1439.9f, 1e-3f);
    game.Step(1, 0.125f);  // +0.5 minute would be 1440.4

    // Compared exactly on purpose: the 0.4 minute beyond 1440 is thrown away, so the new day
    // starts at zero and not at 0.4.
    EXPECT_EQ(clock.ExactMinutes(), 0.0f);
    EXPECT_EQ(data->Data().TotalDays, days + 1);
}

// The day counter: odd saved numbers start at day 1 with a warning, the last day there is
// stays the last at midnight instead of wrapping to a negative day.
struct DayCase {
    std::int32_t saved;
    std::int32_t started;
    std::int32_t afterMidnight;
    bool warns;
};

class DayCounterTest : public ClockFixture, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayCounterTest, SavedDaysAreKeptInRangeAndMidnightSaturates) {
    // Written before StartAt, because the range check on the saved day happens as the clock
    // starts.
    data->Data().TotalDays = GetParam().saved;
    TimeManager& clock = StartAt(23 * 60 + 59);
    EXPECT_EQ(data->Data().TotalDays, GetParam().started);
    // Compared in both directions, so a good number must also start without any warning.
    EXPECT_EQ(game.Log().Any(engine::LogLevel::Warning), GetParam().warns);
    clock.SetTimeScale(60.0f);
    game.Step(1, 1.0f);  // one minute: past midnight
    EXPECT_EQ(data->Data().TotalDays, GetParam().afterMidnight);
}

// The largest 32-bit day appears twice, once reached from the day before and once already there.
// The smallest is written as -2147483647 - 1 because 2147483648 does not fit an int before the
// minus is applied.
INSTANTIATE_TEST_SUITE_P(Days, DayCounterTest,
                         ::testing::Values(DayCase{1, 1, 2, false},
                                           DayCase{2147483646, 2147483646, 2147483647, false},
                                           DayCase{2147483647, 2147483647, 2147483647, false},
                                           DayCase{0, 1, 2, true},
                                           DayCase{-2147483647 - 1, 1, 2, true}));

struct NightCase {
    TimeRange night;
    int hour;
    int minute;
    bool isNight;
};

class NightSpanTest : public ClockFixture, public ::testing::WithParamInterface<NightCase> {};

TEST_P(NightSpanTest, NightIsJudgedOnTheWholeMinute) {
    TimeManager::Setup setup;
    setup.nightTime = GetParam().night;
    TimeManager& clock = StartAt(0, setup);
    clock.SetTime(GetParam().hour, GetParam().minute);
    EXPECT_EQ(clock.IsNightTime(), GetParam().isNight);
}

// The start belongs to the night and the end does not: 20:00 is night and 6:00 is day. A start
// later than the end means a span that runs over midnight, so 5:59 counts as night too.
constexpr TimeRange acrossMidnight{20, 0, 6, 0};
// A span that starts at midnight itself must not reach back into the evening before, so 23:59 is
// day and 0:00 is night.
constexpr TimeRange afterMidnight{0, 0, 6, 0};

INSTANTIATE_TEST_SUITE_P(Spans, NightSpanTest,
                         ::testing::Values(NightCase{acrossMidnight, 19, 59, false},
                                           NightCase{acrossMidnight, 20, 0, true},
                                           NightCase{acrossMidnight, 5, 59, true},
                                           NightCase{acrossMidnight, 6, 0, false},
                                           NightCase{afterMidnight, 23, 59, false},
                                           NightCase{afterMidnight, 0, 0, true}));

TEST_F(TimeManagerTest, SceneStartingAtNightRaisesNightOnTheFirstFrame) {
    const auto sign = std::make_shared<engine::Material>();
    TimeManager::Setup setup = NightFromEightToSix();
    setup.emissiveMaterials = {sign};
    data->Data().TotalMinutes = 23 * 60;
    // The clock is only added here and no frame has run yet, so the handler below is subscribed in
    // time to hear the event of the very first frame.
    TimeManager& clock = AddClock(setup);
    std::vector<bool> raised;
    const engine::Subscription subscription = clock.OnNightTimeChanged.Subscribe(
        [&raised](const bool isNight) { raised.push_back(isNight); });

    game.Step(1);

    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_TRUE(sign->IsKeywordEnabled(engine::Material::EmissionKeyword));
    // Ten more frames of the same night must add nothing, since the event reports a change and not
    // a state.
    game.Step(10);
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(TimeManagerTest, DaybreakSwitchesTheGlowOffAndFadesTheFogOverThreeSeconds) {
    const auto sign = std::make_shared<engine::Material>();
    TimeManager::Setup setup = NightFromEightToSix();
    setup.emissiveMaterials = {sign};
    setup.nightFogColor = {0.2f, 0.2f, 0.2f, 1.0f};
    setup.dayFogColor = {0.8f, 0.8f, 0.8f, 1.0f};
    // With a rate of zero the time moves only through SetTime, so the fade is measured in real
    // seconds without the clock running on.
    setup.timeScale = 0.0f;
    TimeManager& clock = StartAt(5 * 60 + 59, setup);
    // Longer than the three-second fade, so the night colour is fully reached before daybreak is
    // set off.
    game.Advance(3.1f);
    ASSERT_NEAR(engine::RenderSettings::FogColor().r, 0.2f, 1e-4f);

    clock.SetTime(6, 0);
    game.Step(1);
    EXPECT_FALSE(sign->IsKeywordEnabled(engine::Material::EmissionKeyword));
    game.Advance(1.5f);
    // Halfway through the fade the red part is 0.2 + 0.6 * 1.5 / 3 = 0.5. The tolerance takes in
    // the frame stepped before. The second stretch brings the total past three seconds, and from
    // then on the day colour has to be exact.
    EXPECT_NEAR(engine::RenderSettings::FogColor().r, 0.5f, 0.02f);
    game.Advance(1.6f);
    EXPECT_NEAR(engine::RenderSettings::FogColor().r, 0.8f, 1e-4f);
}

TEST_F(TimeManagerTest, EveryWholeMinuteRaisesOneMinuteEvent) {
    TimeManager& clock = StartAt(8 * 60);
    int minutes = 0;
    const engine::Subscription subscription =
        clock.OnMinutePassed.Subscribe([&minutes] { ++minutes; });
    game.Advance(3.0f);  // one game minute per real second
    EXPECT_EQ(minutes, 3);
    EXPECT_EQ(clock.Minute(), 3);
}

TEST_F(TimeManagerTest, StoppedClockRaisesNothingAndKeepsTheSunStill) {
    TimeManager& clock = StartAt(19 * 60 + 59);
    // At 60 game minutes a second, the five seconds below would carry a running clock 300 minutes
    // on, past midnight. A stop that leaked would show in the events, the minutes or the sun.
    clock.SetTimeScale(60.0f);
    clock.SetAllowTimeUpdate(false);
    int events = 0;
    const engine::Subscription minute = clock.OnMinutePassed.Subscribe([&events] { ++events; });
    const engine::Subscription night =
        clock.OnNightTimeChanged.Subscribe([&events](bool) { ++events; });
    const glm::vec3 sunBefore = clock.Sun()->GetTransform().Forward();

    game.Advance(5.0f);

    EXPECT_EQ(events, 0);
    EXPECT_EQ(clock.TotalMinutes(), 19 * 60 + 59);
    EXPECT_EQ(clock.Sun()->GetTransform().Forward(), sunBefore);
}

struct SetTimeCase {
    int hour;
    int minute;
    int expected;
};

class SetTimeTest : public ClockFixture, public ::testing::WithParamInterface<SetTimeCase> {};

// Hour and minute are each held to their own range and nothing carries over: 12:60 becomes 12:59
// and not 13:00, and 25:70 becomes 23:59.
TEST_P(SetTimeTest, HoursAndMinutesAreClampedSeparately) {
    TimeManager& clock = StartAt(0);
    clock.SetTime(GetParam().hour, GetParam().minute);
    EXPECT_EQ(clock.TotalMinutes(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SetTimeTest,
                         ::testing::Values(SetTimeCase{25, 70, 23 * 60 + 59},
                                           SetTimeCase{-3, -5, 0}, SetTimeCase{7, 30, 450},
                                           SetTimeCase{12, 60, 12 * 60 + 59}));

TEST_F(TimeManagerTest, NegativeRateStopsTheClockAndHalfRateHalvesIt) {
    TimeManager& clock = StartAt(8 * 60);
    clock.SetTimeScale(-2.0f);
    // Read after the negative rate is set, so it serves both as the value that must not move and
    // as the base for the half rate, where two seconds add one minute.
    const float stopped = clock.ExactMinutes();
    game.Advance(2.0f);
    EXPECT_EQ(clock.ExactMinutes(), stopped);

    clock.SetTimeScale(0.5f);
    game.Advance(2.0f);
    EXPECT_NEAR(clock.ExactMinutes(), stopped + 1.0f, 1e-3f);
}

struct FormatCase {
    int hour;
    int minute;
    std::string text;
};

class FormattedTimeTest : public ClockFixture, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormattedTimeTest, TwelveHourClockWithDesignator) {
    TimeManager& clock = StartAt(0);
    clock.SetTime(GetParam().hour, GetParam().minute);
    EXPECT_EQ(clock.GetFormattedTime(), GetParam().text);
}

// Hours 0 and 12 both read as 12 and differ only in the designator, while 13 wraps to 01. Hours
// and minutes keep two digits.
INSTANTIATE_TEST_SUITE_P(
    Times, FormattedTimeTest,
    ::testing::Values(FormatCase{0, 0, "12:00 AM"}, FormatCase{0, 5, "12:05 AM"},
                      FormatCase{8, 5, "08:05 AM"}, FormatCase{12, 0, "12:00 PM"},
                      FormatCase{13, 30, "01:30 PM"}, FormatCase{23, 59, "11:59 PM"}));

struct SunCase {
    int hour;
    glm::vec3 shinesTowards;
};

class SunTest : public ClockFixture, public ::testing::WithParamInterface<SunCase> {};

// A full turn in 24 hours is 15 degrees an hour. The light points straight up at midnight, level
// at 6, straight down at noon and level the other way at 18.
TEST_P(SunTest, SunTurnsOnceADayAndLightsTheSky) {
    TimeManager& clock = StartAt(0);
    clock.SetTime(GetParam().hour, 0);
    ASSERT_EQ(engine::RenderSettings::Sun(), clock.Sun());
    const glm::vec3 forward = clock.Sun()->GetTransform().Forward();
    EXPECT_LT(glm::distance(forward, GetParam().shinesTowards), 1e-4f)
        << forward.x << ", " << forward.y << ", " << forward.z;
}

// The heading of -90 degrees points the sun's light along -X.
INSTANTIATE_TEST_SUITE_P(Hours, SunTest,
                         ::testing::Values(SunCase{0, {0, 1, 0}}, SunCase{6, {-1, 0, 0}},
                                           SunCase{12, {0, -1, 0}}, SunCase{18, {1, 0, 0}}));

TEST_F(TimeManagerTest, SunLightsNoLayer) {
    const TimeManager& clock = StartAt(12 * 60);
    EXPECT_EQ(clock.Sun()->GetSceneObject().Name(), "Sun");
    // An empty mask means that the sun lights no object, although it is still the light the render
    // settings name as the sun.
    EXPECT_EQ(clock.Sun()->CullingMask(), 0u);
}

TEST_F(TimeManagerTest, SavedTimeOutsideTheDayIsClampedWithAWarning) {
    // A day has minutes 0 to 1439, so 5000 ends up at 23:59.
    const TimeManager& clock = StartAt(5000);
    EXPECT_EQ(clock.TotalMinutes(), 1439);
    EXPECT_TRUE(game.Log().Any(engine::LogLevel::Warning));
}

TEST_F(TimeManagerTest, SavingStoresTheClocksWholeMinute) {
    TimeManager& clock = StartAt(8 * 60);
    DataManagerServices services;
    services.clock = clock;
    DataManager& saving =
        game.Scene().CreateObject("Saving").AddComponent<DataManager>(std::move(services));
    clock.SetTime(14, 30);
    // A short frame puts the clock a fraction of a minute past 14:30, and the save must still hold
    // the whole minute 870.
    game.Step(1, 0.01f);
    ASSERT_TRUE(saving.SaveGameData());
    EXPECT_EQ(saving.Data().TotalMinutes, 14 * 60 + 30);
}

}  // namespace
}  // namespace game
