// The HUD's status texts and lamps, driven by the data manager and the clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/store/day_time_display.h"
#include "game/store/light_emitter.h"
#include "game/store/stats_display.h"
#include "lib/money/decimal.h"
#include "tests/game/store/clock_fixture.h"

namespace game {
namespace {

using money::Decimal;
using testing::ClockFixture;

// Sets the player's data or the game clock, lets HUD components react, and checks the texts, bar
// fill and lamp switches they leave behind. ClockFixture supplies the running game, its data and a
// settable clock, and the fixtures here add a component and its widgets to that scene. State set
// before a component's first frame tests how it starts; state changed afterwards tests how it
// follows. The stepping matters: a new component gets a frame before its widgets are read, while
// money and experience must show up without another frame.
class StatsDisplayTest : public ClockFixture {
protected:
    // The widgets are handed over before the step, so the display already has them in its first
    // frame.
    StatsDisplay& AddDisplay() {
        engine::SceneObject& hud = game.Scene().CreateObject("Stats");
        money =
            &game.Scene().CreateObject("Money", &hud.GetTransform()).AddComponent<engine::Text>();
        level =
            &game.Scene().CreateObject("Level", &hud.GetTransform()).AddComponent<engine::Text>();
        fill =
            &game.Scene().CreateObject("Fill", &hud.GetTransform()).AddComponent<engine::UiImage>();
        StatsDisplay& display = hud.AddComponent<StatsDisplay>();
        display.SetWidgets(money, level, fill);
        game.Step(1);
        return display;
    }

    // Borrowed from the scene, which owns the components; null until AddDisplay has run.
    engine::Text* money = nullptr;
    engine::Text* level = nullptr;
    engine::UiImage* fill = nullptr;
};

TEST_F(StatsDisplayTest, ShowsThePresentStateWhenItStarts) {
    // Added before the display exists, so no change event can reach it: it must read the state for
    // itself.
    data->AddExperience(2);
    AddDisplay();
    EXPECT_EQ(money->GetText(), "$ 2,000.00");
    EXPECT_EQ(level->GetText(), "Level " + std::to_string(data->Data().CurrentLevel));
    EXPECT_FLOAT_EQ(fill->FillAmount(),
                    2.0f / static_cast<float>(data->CalculateExperienceForNextLevel()));
}

struct BalanceCase {
    const char* amount;
    std::string shown;
};

class BalanceTextTest : public StatsDisplayTest,
                        public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(BalanceTextTest, BalanceFollowsEveryChangeOfMoney) {
    AddDisplay();
    // No step follows, so the text has to be rewritten within this call.
    data->SetPlayerMoney(*Decimal::Parse(GetParam().amount));
    EXPECT_EQ(money->GetText(), GetParam().shown);
}

// The minus sign stands between the dollar sign and the digits, and survives a zero whole part, as
// in -0.5. The third decimal of 1234567.891 is dropped.
INSTANTIATE_TEST_SUITE_P(Balances, BalanceTextTest,
                         ::testing::Values(BalanceCase{"1500", "$ 1,500.00"},
                                           BalanceCase{"-1500", "$ -1,500.00"},
                                           BalanceCase{"-0.5", "$ -0.50"},
                                           BalanceCase{"1234567.891", "$ 1,234,567.89"},
                                           BalanceCase{"0", "$ 0.00"}));

TEST_F(StatsDisplayTest, TwoLevelsAtOnceShowTheFinalLevelAndTheRemainder) {
    AddDisplay();
    const int startLevel = data->Data().CurrentLevel;
    const int first = data->CalculateExperienceForNextLevel();
    // The calculation reads the current level, so the level is raised for a moment to learn the
    // second step's cost, then put back before experience is added.
    data->Data().CurrentLevel += 1;
    const int second = data->CalculateExperienceForNextLevel();
    data->Data().CurrentLevel -= 1;

    // If the two levels cost 100 and 150, adding 251 climbs both and leaves 1, which the bar must
    // measure against the third level's cost.
    data->AddExperience(first + second + 1);

    EXPECT_EQ(level->GetText(), "Level " + std::to_string(startLevel + 2));
    EXPECT_FLOAT_EQ(fill->FillAmount(),
                    1.0f / static_cast<float>(data->CalculateExperienceForNextLevel()));
}

class DayTimeDisplayTest : public ClockFixture {
protected:
    // The display is given no widget, so the Text is put on its own object before it.
    engine::Text& AddDisplay() {
        engine::SceneObject& object = game.Scene().CreateObject("DayTime");
        engine::Text& text = object.AddComponent<engine::Text>();
        object.AddComponent<DayTimeDisplay>();
        game.Step(1);
        return text;
    }
};

TEST_F(DayTimeDisplayTest, EnglishDayAndTwelveHourClockInMonospacedDigits) {
    engine::Settings::SetString("Language", "English");
    data->Data().TotalDays = 3;
    // Minutes since midnight: 14 * 60 + 30 is 870, or 02:30 PM. The zero time scale then holds
    // that minute through the step.
    TimeManager& clock = StartAt(14 * 60 + 30);
    clock.SetTimeScale(0.0f);
    const engine::Text& text = AddDisplay();
    EXPECT_EQ(text.GetText(), "<mspace=0.7em>Day 3, 02:30 PM");
}

TEST_F(DayTimeDisplayTest, TurkishByDefaultAndRedrawnOnTheNextMinute) {
    data->Data().TotalDays = 1;
    TimeManager& clock = StartAt(8 * 60);
    const engine::Text& text = AddDisplay();
    ASSERT_EQ(text.GetText(), "<mspace=0.7em>Gün 1, 08:00 AM");

    // Writing the day straight into the data redraws nothing; the new number appears when the
    // minute turns.
    data->Data().TotalDays = 2;
    engine::Settings::SetString("Language", "English");  // the day word stays as it started
    EXPECT_EQ(text.GetText(), "<mspace=0.7em>Gün 1, 08:00 AM");
    game.StepUntil([&clock] { return clock.Minute() == 1; });
    EXPECT_EQ(text.GetText(), "<mspace=0.7em>Gün 2, 08:01 AM");
}

class LightEmitterTest : public ClockFixture {
protected:
    LightEmitter& AddLamps() {
        engine::SceneObject& object = game.Scene().CreateObject("Lamps");
        lamp = &game.Scene().CreateObject("Lamp");
        sign = &game.Scene().CreateObject("Sign");
        LightEmitter& emitter = object.AddComponent<LightEmitter>();
        emitter.SetLightObjects({lamp, sign});
        return emitter;
    }

    engine::SceneObject* lamp = nullptr;
    engine::SceneObject* sign = nullptr;
};

TEST_F(LightEmitterTest, LampsShineExactlyAtNight) {
    // With the time scale at zero, SetTime alone moves the clock, so the checks fall exactly on
    // the borders: 20:00 already counts as night, 06:00 no longer does.
    TimeManager::Setup setup = NightFromEightToSix();
    setup.timeScale = 0.0f;
    TimeManager& clock = StartAt(12 * 60, setup);
    AddLamps();
    game.Step(1);
    EXPECT_FALSE(lamp->ActiveSelf());
    EXPECT_FALSE(sign->ActiveSelf());

    clock.SetTime(20, 0);
    game.Step(1);
    EXPECT_TRUE(lamp->ActiveSelf());
    EXPECT_TRUE(sign->ActiveSelf());

    clock.SetTime(6, 0);
    game.Step(1);
    EXPECT_FALSE(lamp->ActiveSelf());
}

TEST_F(LightEmitterTest, StartingAtNightLightsAtOnce) {
    // The clock is past nightfall before the emitter exists, so it cannot wait for a change to
    // night.
    StartAt(22 * 60);
    AddLamps();
    game.Step(1);
    EXPECT_TRUE(lamp->ActiveSelf());
}

TEST_F(LightEmitterTest, DisabledEmitterNoLongerFollowsTheClock) {
    TimeManager::Setup setup = NightFromEightToSix();
    setup.timeScale = 0.0f;
    TimeManager& clock = StartAt(12 * 60, setup);
    LightEmitter& emitter = AddLamps();
    // This frame lets the emitter start and settle on day; 21:00 would light the lamp if it were
    // still listening.
    game.Step(1);
    emitter.SetEnabled(false);
    clock.SetTime(21, 0);
    game.Step(1);
    EXPECT_FALSE(lamp->ActiveSelf());
}

}  // namespace
}  // namespace game
