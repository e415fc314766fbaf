// The chain's rules with the real data manager (a new game, the shipped product and
// furniture catalogs) and a chain of the test's own: what each goal counts, the reward
// paid once on collection, the next higher id, the end of the chain, and the tracker's card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/core/data_manager.h"
#include "game/missions/mission_manager.h"
#include "game/missions/mission_text.h"
#include "game/missions/mission_tracker.h"
#include "tests/game/missions/mission_fakes.h"
#include "tests/support/headless_game.h"

namespace game::mission_manager_tests {
namespace {

using Goal = Mission::Goal;

// The parsed value is dereferenced without a check, so the text has to be a number that the parser
// accepts.
money::Decimal Cash(const char* text) {
    return *money::Decimal::Parse(text);
}

// Puts a real data manager and a real mission manager into a headless scene, with fakes for the
// messages and sounds. Building them is left to Start and not done in SetUp, because each test
// brings its own chain and saved progress.
class MissionRules : public ::testing::Test {
protected:
    // Settings are static and some tests here leave Turkish behind, so the language is set again
    // before each test; the expected texts depend on it.
    void SetUp() override { engine::Settings::SetString("Language", "English"); }

    // A new game on a chain of the test's own, its current mission `current`.
    void Start(MissionList chain, const MissionData current = MissionData(1)) {
        engine::Scene& scene = game.Scene();
        data = &scene.CreateObject("DataManager").AddComponent<DataManager>();
        // The saved mission is put in place before the manager is created and stepped, so the
        // manager starts on it as it would on a loaded game.
        data->Data().CurrentMission = std::make_shared<MissionData>(current);
        engine::SceneObject& ui = scene.CreateObject("UI");
        messages = &ui.AddComponent<mission_fakes::Messages>();
        sounds = &ui.AddComponent<mission_fakes::Sounds>();
        missions = &scene.CreateObject("MissionManager")
                        .AddComponent<MissionManager>(MissionManager::Links{*messages, *sounds},
                                                      std::move(chain));
        // Subscribed before the first step, so a report raised while the manager starts is
        // recorded too. The test of the lowered goal depends on catching exactly that one.
        updated = missions->OnMissionUpdated.Subscribe(
            [this](const Mission* mission, const MissionData* progress) {
                // The progress is copied, since the pointer leads to data that later reports
                // change; each record then shows the state at its own moment. A null mission is
                // stored as 0 and null progress as an empty optional, which together mark the end
                // of the chain.
                raised.push_back({mission ? mission->missionId : 0,
                                  progress ? std::optional<MissionData>(*progress) : std::nullopt});
            });
        game.Step(1);
    }

    // Dereferences the current mission, which is null once the chain is finished, so it must not
    // be called after that point.
    const MissionData& Current() const { return *data->Data().CurrentMission; }

    struct Raised {
        std::int32_t missionId;  // 0: none
        std::optional<MissionData> data;
    };

    // Declared first and therefore destroyed last: the subscription and the records below go while
    // the game still exists.
    testing_support::HeadlessGame game;
    // These pointers are null until Start has run. The objects belong to the scene; the fixture
    // only refers to them.
    DataManager* data = nullptr;
    mission_fakes::Messages* messages = nullptr;
    mission_fakes::Sounds* sounds = nullptr;
    MissionManager* missions = nullptr;
    engine::Subscription updated;
    std::vector<Raised> raised;
};

// One report made to a chain of a single mission: the progress before it, the report itself, and
// what has to be true afterwards. The mission's values are listed as id, goal, target, goal amount
// and reward.
struct CountCase {
    const char* name;
    Mission mission;
    std::int32_t progressBefore;
    Goal reported;
    std::int32_t amount;
    // Compared with the mission's target for goals that name an item; 0 in the checkout and
    // revenue cases.
    std::int32_t itemId;
    std::int32_t progressAfter;
    bool complete;
    bool raises;  // a report of another goal, or to a complete mission, raises nothing
};

// The base already derives from the framework's test class, so just the parameter interface is
// added. Deriving from the usual parameterised test class would bring in that base a second time.
class MissionCounting : public MissionRules, public ::testing::WithParamInterface<CountCase> {};

TEST_P(MissionCounting, EachGoalCountsOnlyWhatItNames) {
    const CountCase& c = GetParam();
    MissionData before(c.mission.missionId);
    before.Progress = c.progressBefore;
    // Worked out from the numbers so that the saved state agrees with itself. A mission saved as 3
    // of 3 but not complete would be put right at the start, which raises a report of its own and
    // would upset the count below.
    before.IsComplete = c.progressBefore >= c.mission.goalAmount;
    Start({c.mission}, before);

    missions->UpdateMission(c.reported, c.amount, c.itemId);

    EXPECT_EQ(Current().Progress, c.progressAfter);
    EXPECT_EQ(Current().IsComplete, c.complete);
    // Stops the test when the count is wrong, because the first record is read next. Start raises
    // nothing for a consistent state, so any record here comes from the single report above.
    ASSERT_EQ(raised.size(), c.raises ? 1u : 0u);
    if (c.raises) {
        EXPECT_EQ(raised[0].missionId, c.mission.missionId);
        EXPECT_EQ(raised[0].data->Progress, c.progressAfter);
    }
}

// Revenue is in cents: 49900 + 250 = 50150 is held at the goal of 50000. In the case near the
// largest number, 2147482000 + 2147483000 = 4294965000 is more than 32 signed bits can hold and
// would wrap to -2296, so the sum must not be made in that width. A report of the right goal for
// the wrong item adds nothing but is still raised, while a report of another goal is not raised at
// all.
INSTANTIATE_TEST_SUITE_P(Goals, MissionCounting,
                         ::testing::Values(CountCase{"CheckoutCountsAnyPayment",
                                                     {1, Goal::Checkout, 0, 3, 50},
                                                     1,
                                                     Goal::Checkout,
                                                     1,
                                                     0,
                                                     2,
                                                     false,
                                                     true},
                                           CountCase{"CheckoutReachesItsGoal",
                                                     {1, Goal::Checkout, 0, 3, 50},
                                                     2,
                                                     Goal::Checkout,
                                                     1,
                                                     0,
                                                     3,
                                                     true,
                                                     true},
                                           CountCase{"RevenueIsLostOnACheckoutMission",
                                                     {1, Goal::Checkout, 0, 3, 50},
                                                     0,
                                                     Goal::Revenue,
                                                     500,
                                                     0,
                                                     0,
                                                     false,
                                                     false},
                                           CountCase{"RevenueAddsCents",
                                                     {1, Goal::Revenue, 0, 50000, 500},
                                                     100,
                                                     Goal::Revenue,
                                                     199,
                                                     0,
                                                     299,
                                                     false,
                                                     true},
                                           CountCase{"RevenueOvershootStopsAtTheGoal",
                                                     {1, Goal::Revenue, 0, 50000, 500},
                                                     49900,
                                                     Goal::Revenue,
                                                     250,
                                                     0,
                                                     50000,
                                                     true,
                                                     true},
                                           CountCase{"RevenueNearTheLargestNumberDoesNotWrap",
                                                     {1, Goal::Revenue, 0, 2147483000, 500},
                                                     2147482000,
                                                     Goal::Revenue,
                                                     2147483000,
                                                     0,
                                                     2147483000,
                                                     true,
                                                     true},
                                           CountCase{"SellCountsItsTarget",
                                                     {1, Goal::Sell, 4, 10, 120},
                                                     3,
                                                     Goal::Sell,
                                                     1,
                                                     4,
                                                     4,
                                                     false,
                                                     true},
                                           CountCase{"SellOfAnotherProductAddsNothingButIsReported",
                                                     {1, Goal::Sell, 4, 10, 120},
                                                     3,
                                                     Goal::Sell,
                                                     1,
                                                     5,
                                                     3,
                                                     false,
                                                     true},
                                           CountCase{"RestockCountsItsTarget",
                                                     {1, Goal::Restock, 2, 2, 100},
                                                     1,
                                                     Goal::Restock,
                                                     1,
                                                     2,
                                                     2,
                                                     true,
                                                     true},
                                           CountCase{"RestockOfAnotherProductAddsNothing",
                                                     {1, Goal::Restock, 2, 2, 100},
                                                     0,
                                                     Goal::Restock,
                                                     1,
                                                     3,
                                                     0,
                                                     false,
                                                     true},
                                           CountCase{"SellingTheRestockTargetIsNoRestock",
                                                     {1, Goal::Restock, 2, 2, 100},
                                                     0,
                                                     Goal::Sell,
                                                     1,
                                                     2,
                                                     0,
                                                     false,
                                                     false},
                                           CountCase{"FurnishCountsItsTarget",
                                                     {1, Goal::Furnish, 7, 2, 250},
                                                     0,
                                                     Goal::Furnish,
                                                     1,
                                                     7,
                                                     1,
                                                     false,
                                                     true},
                                           CountCase{"FurnishOfOtherFurnitureAddsNothing",
                                                     {1, Goal::Furnish, 7, 2, 250},
                                                     0,
                                                     Goal::Furnish,
                                                     1,
                                                     1,
                                                     0,
                                                     false,
                                                     true},
                                           CountCase{"RestockOfTheFurnishTargetIdIsNoFurnish",
                                                     {1, Goal::Furnish, 7, 2, 250},
                                                     0,
                                                     Goal::Restock,
                                                     1,
                                                     7,
                                                     0,
                                                     false,
                                                     false},
                                           CountCase{"ACompleteMissionCountsNoMore",
                                                     {1, Goal::Checkout, 0, 3, 50},
                                                     3,
                                                     Goal::Checkout,
                                                     1,
                                                     0,
                                                     3,
                                                     true,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reports for a goal other than the current one are dropped, not saved up. The five sales are of
// product 2, the very target of the second mission, and would more than fill its goal of 3 if they
// were remembered.
TEST_F(MissionRules, SalesDuringARestockMissionDoNotCountTowardsALaterSellMission) {
    Start({{1, Goal::Restock, 2, 1, 100}, {2, Goal::Sell, 2, 3, 100}});
    for (int i = 0; i < 5; ++i)
        missions->UpdateMission(Goal::Sell, 1, 2);
    // One restock meets the goal of 1, so the advance that follows can collect and move on to
    // mission 2.
    missions->UpdateMission(Goal::Restock, 1, 2);
    missions->AdvanceMission();
    EXPECT_EQ(Current().MissionID, 2);
    EXPECT_EQ(Current().Progress, 0);
    EXPECT_FALSE(Current().IsComplete);
}

TEST_F(MissionRules, TheRewardIsPaidOnceOnCollectionAndBookedAsTheDaysRevenue) {
    Start({{1, Goal::Checkout, 0, 1, 500}, {2, Goal::Checkout, 0, 5, 75}});
    // Both figures are read first and compared as differences, so the test does not depend on the
    // money a new game starts with.
    const money::Decimal balance = data->PlayerMoney();
    const money::Decimal revenues = data->Data().CurrentSummary->TotalRevenues;

    missions->AdvanceMission();  // not complete yet: nothing
    missions->UpdateMission(Goal::Checkout, 1, 0);
    // Progress and payment are separate steps: the report completes the mission, but money,
    // message and sound wait for the collection.
    EXPECT_EQ(data->PlayerMoney(), balance);  // reaching the goal pays nothing
    EXPECT_TRUE(messages->shown.empty());

    missions->AdvanceMission();
    EXPECT_EQ(data->PlayerMoney() - balance, Cash("500"));
    EXPECT_EQ(data->Data().CurrentSummary->TotalRevenues - revenues, Cash("500"));
    // Comparing with a list of one also proves that the early call above showed nothing; the same
    // goes for the sound below.
    EXPECT_EQ(messages->shown, std::vector<std::string>{"Reward Collected!"});
    EXPECT_FALSE(messages->colored);
    EXPECT_FLOAT_EQ(messages->lastSeconds, 2.0f);
    EXPECT_EQ(sounds->played, std::vector<AudioID>{AudioID::Kaching});
    // The last report is about the mission that has just begun, with progress 0, and not about the
    // one collected.
    ASSERT_EQ(raised.back().missionId, 2);
    EXPECT_EQ(raised.back().data->Progress, 0);

    // Mission 2 now stands at 0 of 5, so neither call may do anything. Without the check for
    // completion they would pay its 75 as well and run off the end of the chain.
    missions->AdvanceMission();  // a second press of the key, a double tap
    missions->AdvanceMission();
    EXPECT_EQ(data->PlayerMoney() - balance, Cash("500"));
    EXPECT_EQ(Current().MissionID, 2);
    EXPECT_EQ(messages->shown.size(), 1u);
}

// The ids are given as 5, 1, 3, so neither the next place in the list nor the id plus one would
// lead through them. The expected path is 1, 3, 5.
TEST_F(MissionRules, CollectingMovesToTheNextHigherIdAndTheLastOneFinishesTheChain) {
    Start({{5, Goal::Checkout, 0, 1, 10},
           {1, Goal::Checkout, 0, 1, 10},
           {3, Goal::Checkout, 0, 1, 10}});
    std::vector<std::int32_t> seen;
    // Collecting the last mission sets the current one to null, and that is what ends this loop.
    // Each round reads the id first, because the advance replaces it.
    while (data->Data().CurrentMission) {
        seen.push_back(Current().MissionID);
        missions->UpdateMission(Goal::Checkout, 1, 0);
        missions->AdvanceMission();
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 3, 5}));
    EXPECT_EQ(missions->GetCurrentMission(), nullptr);
    // The end of the chain is itself reported, with null for both the mission and its progress, so
    // that listeners can show it.
    EXPECT_EQ(raised.back().missionId, 0);
    EXPECT_FALSE(raised.back().data.has_value());

    // Once the chain is finished, neither a report nor a collection may raise an event or move
    // money, though both can still be called.
    const std::size_t reports = raised.size();
    const money::Decimal balance = data->PlayerMoney();
    missions->UpdateMission(Goal::Checkout, 1, 0);
    missions->AdvanceMission();
    EXPECT_EQ(raised.size(), reports);
    EXPECT_EQ(data->PlayerMoney(), balance);
}

// Saved progress of 8 against a goal that is now 5 is cut to 5 and marked complete while the
// manager starts. Otherwise the player would need one more sale to get a reward already earned.
TEST_F(MissionRules, ASavedProgressThatReachesALoweredGoalOffersTheRewardAtOnce) {
    MissionData saved(1);
    saved.Progress = 8;  // the goal was 10 when it was saved
    Start({{1, Goal::Sell, 4, 5, 100}}, saved);
    EXPECT_TRUE(Current().IsComplete);
    EXPECT_EQ(Current().Progress, 5);
    // No report was made by the test, so this one event comes from the start itself; it tells
    // listeners that the reward is ready.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(raised[0].data->IsComplete);
}

// The save names mission 9 but the chain holds only mission 1. The manager then has no current
// mission, while the saved record stays where it is.
TEST_F(MissionRules, AMissionTheCatalogLacksIsNoneWithAWarning) {
    Start({{1, Goal::Checkout, 0, 1, 10}}, MissionData(9));
    EXPECT_EQ(missions->GetCurrentMission(), nullptr);
    EXPECT_TRUE(game.Log().Contains(engine::LogLevel::Warning, "Mission with ID 9 not found."));
    missions->UpdateMission(Goal::Checkout, 1, 0);
    // The saved record can still be read here, because an unknown id does not clear it as the end
    // of the chain does. The report leaves it untouched and raises nothing.
    EXPECT_EQ(Current().Progress, 0);
    EXPECT_TRUE(raised.empty());
}

// ---------------------------------------------------------------- the tracker's card

class MissionCard : public MissionRules {
protected:
    // A tracker on widgets of its own, drawn for the current mission.
    void Track(MissionList chain, const MissionData current, const char* language) {
        // Replaces the English chosen in SetUp, before anything is built, so that the first
        // drawing is already in the wanted language.
        engine::Settings::SetString("Language", language);
        // Has to come before the tracker is set up, since it creates the mission manager that the
        // tracker is linked to.
        Start(std::move(chain), current);
        engine::Canvas& canvas = engine::CreateCanvas(game.Scene(), "Canvas");
        text = &engine::CreateText(canvas.GetTransform(), "MissionText", "");
        button = &engine::CreateButton(canvas.GetTransform(), "RewardButton", "");
        rewardText = &engine::CreateText(button->GetTransform(), "RewardText", "");
        MissionTracker::Setup setup;
        setup.missionText = text;
        setup.rewardButton = button;
        setup.rewardText = rewardText;
        setup.missions = missions;
        game.Scene()
            .CreateObject("Tracker", &canvas.GetTransform())
            .AddComponent<MissionTracker>(std::move(setup));
        // Start made its step before the tracker existed, so the tracker needs this second one to
        // draw its first card.
        game.Step(1);
    }
    bool ButtonShown() const { return button->GetSceneObject().ActiveSelf(); }

    // Null until Track has run, and owned by the scene like the pointers of the base fixture.
    engine::Text* text = nullptr;
    engine::Button* button = nullptr;
    engine::Text* rewardText = nullptr;
};

// A mission with its saved progress and the exact text expected for it, markup and line breaks
// included.
struct CardCase {
    const char* name;
    const char* language;
    Mission mission;
    std::int32_t progress;
    const char* card;
    const char* reward;  // on the button; null: the button is hidden
};

class MissionCards : public MissionCard, public ::testing::WithParamInterface<CardCase> {};

TEST_P(MissionCards, ShowTheMissionItsTargetAndProgress) {
    const CardCase& c = GetParam();
    MissionData current(c.mission.missionId);
    current.Progress = c.progress;
    // Kept in agreement with the progress, so the card is drawn from the state given in the case
    // and not from one corrected at the start.
    current.IsComplete = c.progress >= c.mission.goalAmount;
    Track({c.mission}, current, c.language);
    EXPECT_EQ(text->GetText(), c.card);
    // A null reward text stands for a hidden button, so one field of the case settles both this
    // check and the next.
    EXPECT_EQ(ButtonShown(), c.reward != nullptr);
    if (c.reward)
        EXPECT_EQ(rewardText->GetText(), c.reward);
}

// Ids are padded to three digits, so 4 reads #004. Revenue goals and progress are in cents, 123456
// giving $1,234.56, but rewards are in whole dollars, 500 giving $500.00; the other goals show
// plain counts. A complete mission adds the reward line and shows the button. Names from the
// catalog are not translated, hence Small Shelf on a Turkish card, and an id that the catalog
// lacks appears as the word for its kind and the number.
INSTANTIATE_TEST_SUITE_P(
    Cards, MissionCards,
    ::testing::Values(
        CardCase{
            "SellInEnglish",
            "English",
            {4, Goal::Sell, 4, 10, 120},
            3,
            "<u>Mission #004</u>\n<align=left>Sell Product:\nCorn Flakes\n<align=center>3 / 10",
            nullptr},
        CardCase{"RevenueCompleteInTurkish",
                 "Turkish",
                 {12, Goal::Revenue, 0, 50000, 500},
                 50000,
                 "<u>Görev #012</u>\n<align=left>Gelir Topla:\n<align=center>$500.00 / "
                 "$500.00\n<align=left>Ödülü Al:",
                 "$500.00"},
        CardCase{"RevenueInCentsInEnglish",
                 "English",
                 {7, Goal::Revenue, 0, 1500000, 500},
                 123456,
                 "<u>Mission #007</u>\n<align=left>Collect Revenue:\n<align=center>$1,234.56 / "
                 "$15,000.00",
                 nullptr},
        CardCase{"RestockCompleteInEnglish",
                 "English",
                 {3, Goal::Restock, 2, 1, 100},
                 1,
                 "<u>Mission #003</u>\n<align=left>Restock Product:\nCola\n<align=center>1 / "
                 "1\n<align=left>Collect Reward:",
                 "$100.00"},
        CardCase{"FurnishInTurkish",
                 "Turkish",
                 {10, Goal::Furnish, 1, 1, 200},
                 0,
                 "<u>Görev #010</u>\n<align=left>Mağazayı Döşe:\nSmall Shelf\n<align=center>0 / 1",
                 nullptr},
        CardCase{"CheckoutInTurkish",
                 "Turkish",
                 {1, Goal::Checkout, 0, 3, 50},
                 1,
                 "<u>Görev #001</u>\n<align=left>Ödeme Gerçekleştir:\n<align=center>1 / 3",
                 nullptr},
        CardCase{"FurnitureTheCatalogLacks",
                 "English",
                 {2, Goal::Furnish, 99, 1, 200},
                 0,
                 "<u>Mission #002</u>\n<align=left>Furnish The Store:\nFurniture "
                 "#99\n<align=center>0 / 1",
                 nullptr},
        CardCase{"ProductTheCatalogLacks",
                 "Turkish",
                 {2, Goal::Sell, 999, 5, 200},
                 0,
                 "<u>Görev #002</u>\n<align=left>Ürün Sat:\nÜrün #999\n<align=center>0 / 5",
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The card falls back to the bare number for this target, and the log names the id as well, as
// information and not as an error.
TEST_F(MissionCard, AFurnitureTargetTheCatalogLacksIsNamedInTheLog) {
    Track({{2, Goal::Furnish, 99, 1, 200}}, MissionData(2), "English");
    EXPECT_TRUE(game.Log().Contains(engine::LogLevel::Info, "Furniture ID: 99"));
}

// Goes through the whole end of a chain of one mission: the button appears when the goal is met,
// pressing it collects, and the card changes to the closing text with the button hidden.
TEST_F(MissionCard, TheFinishedChainSaysSoInEitherLanguageWithoutAButton) {
    Track({{1, Goal::Checkout, 0, 1, 10}}, MissionData(1), "English");
    missions->UpdateMission(Goal::Checkout, 1, 0);
    EXPECT_TRUE(ButtonShown());
    // Pressing the button has the same effect as advancing the mission directly. As there is no
    // higher id, the current mission becomes null.
    button->Press();  // the button collects
    EXPECT_EQ(data->Data().CurrentMission, nullptr);
    EXPECT_EQ(text->GetText(),
              "<u>Missions</u>\n<align=left>All missions complete!\nMore are on the way.");
    EXPECT_FALSE(ButtonShown());

    engine::Settings::SetString("Language", "Turkish");
    missions->UpdateMission(Goal::Checkout, 1, 0);  // reports after the end do nothing
    EXPECT_FALSE(ButtonShown());
    // The change of language does not redraw the card by itself, and the report above raised
    // nothing. Raising the end-of-chain event by hand, with the two nulls the manager would send,
    // makes the tracker write its text again, now in Turkish.
    missions->OnMissionUpdated.Raise(nullptr, nullptr);
    EXPECT_EQ(text->GetText(),
              "<u>Görevler</u>\n<align=left>Tüm görevleri tamamladın!\nYenileri yolda.");
}

// Unlike a finished chain, the save still has a mission here, id 4, but the chain lacks it, so a
// different text is shown. That text is expected in English even though the language is Turkish.
TEST_F(MissionCard, AMissionTheCatalogLacksReadsNotAvailable) {
    Track({{1, Goal::Checkout, 0, 1, 10}}, MissionData(4), "Turkish");
    EXPECT_EQ(text->GetText(), "<align=left>Mission not available.\nPlease wait for new update!");
    EXPECT_FALSE(ButtonShown());
}

// There is no step between a report and the check after it: the card is redrawn within the report
// through the event, not on the next frame.
TEST_F(MissionCard, TheCardFollowsEveryReport) {
    Track({{1, Goal::Sell, 4, 2, 10}}, MissionData(1), "English");
    missions->UpdateMission(Goal::Sell, 1, 4);
    // Looks just for the progress part, as the exact layout of the card is checked by the table of
    // cards.
    EXPECT_NE(text->GetText().find("1 / 2"), std::string::npos);
    EXPECT_FALSE(ButtonShown());
    missions->UpdateMission(Goal::Sell, 1, 4);
    // The second sale reaches the goal of 2, so the line offering the reward has to follow the
    // count directly.
    EXPECT_NE(text->GetText().find("2 / 2\n<align=left>Collect Reward:"), std::string::npos);
    EXPECT_TRUE(ButtonShown());
}

// The last row casts 7, a value outside the five goals listed above it, and expects an empty name
// in both languages instead of a failure.
TEST(MissionGoalNames, AreThoseOfTheLanguageAndEmptyForAnUnknownGoal) {
    struct Name {
        Goal goal;
        const char* turkish;
        const char* english;
    };
    const std::vector<Name> names = {
        {Goal::Checkout, "Ödeme Gerçekleştir", "Perform Checkout"},
        {Goal::Revenue, "Gelir Topla", "Collect Revenue"},
        {Goal::Sell, "Ürün Sat", "Sell Product"},
        {Goal::Restock, "Ürünü Yeniden Stokla", "Restock Product"},
        {Goal::Furnish, "Mağazayı Döşe", "Furnish The Store"},
        {static_cast<Goal>(7), "", ""},
    };
    testing_support::HeadlessGame game;
    for (const Name& name : names) {
        // The language is switched twice in each round, so a name remembered from an earlier call
        // would show up as a mismatch.
        engine::Settings::SetString("Language", "Turkish");
        EXPECT_EQ(MissionTracker::GetFormattedGoal(name.goal), name.turkish);
        engine::Settings::SetString("Language", "English");
        EXPECT_EQ(MissionTracker::GetFormattedGoal(name.goal), name.english);
    }
}

// The sample's lines end in a carriage return and a line feed, while the tracker's cards use a
// line feed alone, so the two sets of expected texts cannot be swapped.
TEST(MissionSampleCard, ShowsTheSampleInTheLanguage) {
    for (const auto& [language, card] : std::vector<std::pair<std::string, std::string>>{
             {"Turkish",
              "<u>Görev #001</u>\r\n<align=left>Hedef Türü:\r\nUzun Hedef "
              "Adı\r\n<align=center>0 / 5\r\n<align=left>Toplanan Ödül:"},
             {"English",
              "<u>Mission #001</u>\r\n<align=left>Goal Type:\r\nLong Target "
              "Name\r\n<align=center>0 / 5\r\n<align=left>Collect Reward:"}}) {
        // A new game for each language, with the language set before the component is added, so
        // the sample is written fresh each time and not left over from the round before.
        testing_support::HeadlessGame game;
        engine::Settings::SetString("Language", language);
        engine::Canvas& canvas = engine::CreateCanvas(game.Scene(), "Canvas");
        engine::Text& text = engine::CreateText(canvas.GetTransform(), "Sample", "");
        // The component is given no link to a text; it sits on the same object as the text it
        // fills, which starts out empty.
        text.GetSceneObject().AddComponent<MissionText>();
        game.Step(1);
        EXPECT_EQ(text.GetText(), card) << language;
    }
}

}  // namespace
}  // namespace game::mission_manager_tests
