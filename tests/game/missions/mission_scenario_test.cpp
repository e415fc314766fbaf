// The missions in the store as a start of the game assembles it: the counter's reports
// reach the chain, the reward is collected with the M key on the desktop and with a tap of
// the reward button on touch, and the chain's progress survives quitting and starting again.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/key_code.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_input_feed.h"
#include "game/checkout/checkout_counter.h"
#include "game/checkout/checkout_item.h"
#include "game/content/store_layout.h"
#include "game/core/data_manager.h"
#include "game/missions/mission_manager.h"
#include "game/missions/mission_tracker.h"
#include "game/player/player_controller.h"
#include "game/services/audio_manager.h"
#include "game/ui/message.h"
#include "game/ui/ui_manager.h"
#include "tests/support/store_harness.h"

namespace game::mission_scenario_tests {
namespace {

using Goal = Mission::Goal;

// Plays the mission chain in the complete store and checks the tracker's card, the money and the
// saved progress. Start loads the store and looks up the managers and the tracker; the tests then
// either serve a customer at the counter or report progress directly to the mission manager, and
// collect the reward with a scripted key or touch. Restart quits, clears the scene and runs Start
// again, so the pointers held by the fixture are replaced and references taken earlier from the
// old scene must not be used.
money::Decimal Cash(const char* text) {
    return *money::Decimal::Parse(text);
}

class StoreMissions : public testing_support::StoreHarness {
protected:
    void Start(const std::optional<ControlMode> mode = std::nullopt) {
        StoreGameOptions options;
        options.controlMode = mode;
        InstallOnce(std::move(options));
        // Written before the scene loads, because the panels decide at their start whether to
        // show.
        engine::Settings::SetInt("Login", 1);  // signed up: no first-run panel over the HUD
        game.Scene().LoadScene(storeSceneBuildIndex);
        game.Advance(1.2f);  // past the store's fade from black, which takes every tap
        // The lookups come after the scene has loaded and are repeated at each start, as a restart
        // builds new managers and a new tracker.
        data = DataManager::Instance();
        missions = MissionManager::Instance();
        ASSERT_NE(data, nullptr);
        ASSERT_NE(missions, nullptr);
        tracker = game.Scene().FindObjectOfType<MissionTracker>();
        ASSERT_NE(tracker, nullptr);
    }
    // The quit notice has to come before the scene is cleared: it makes the game save, and that
    // needs the managers still in place.
    void Restart() {
        game.Scene().NotifyQuit();
        game.Scene().Clear();
        Start();
    }

    const MissionData& Current() const { return *data->Data().CurrentMission; }
    // A widget of the tracker's, by name, at any depth.
    engine::SceneObject& Part(const std::string& name) const {
        engine::Transform* part = FindIn(tracker->GetTransform(), name);
        // EXPECT is used because ASSERT works only in functions that return nothing. If the name
        // is missing, the test is marked as failed and goes on with the tracker's own object
        // instead of a null one.
        EXPECT_NE(part, nullptr) << name;
        return part ? part->GetSceneObject() : tracker->GetSceneObject();
    }
    // Searches depth first: a child's own name is checked before its descendants, and these before
    // the next sibling, so the first match in that order wins if a name occurs twice. The parent
    // passed in is not checked itself. Returns null when nothing matches.
    static engine::Transform* FindIn(engine::Transform& parent, const std::string& name) {
        for (engine::Transform* child : parent.Children()) {
            if (child->GetSceneObject().Name() == name)
                return child;
            if (engine::Transform* found = FindIn(*child, name))
                return found;
        }
        return nullptr;
    }
    // The raw text, with its layout tags, so the tests compare the markup as well.
    std::string Card() const { return Part("MissionText").GetComponent<engine::Text>()->GetText(); }
    // False also when the button itself is on but something above it is off, which ActiveSelf
    // would not tell.
    bool RewardShown() const { return Part("RewardButton").ActiveInHierarchy(); }
    // Press and release fall on two successive frames, so the game sees both edges. Of the three
    // frames stepped, the last leaves room for the effects to settle.
    void PressKey(const engine::KeyCode key) {
        script->AtFrame(script->Frame() + 1).KeyDown(key);
        script->AtFrame(script->Frame() + 2).KeyUp(key);
        game.Step(3);
    }
    // A finger on the widget's centre, lifted on the next frame.
    void TapOn(engine::SceneObject& widget) {
        engine::UiDrawList list;
        // The list itself is thrown away; building it brings the widgets' rectangles up to date,
        // so the centre read next is where the widget really is.
        engine::BuildUiDrawList(list);  // laid out as drawing would
        const glm::vec2 at = engine::RectTransform::Of(widget).ScreenRect().Center();
        script->AtFrame(script->Frame() + 1).TouchBegin(1, at);
        script->AtFrame(script->Frame() + 2).TouchEnd(1, at);
        game.Step(3);
    }
    // The message line without its colour tag.
    std::string Line() const {
        // "<color=#FF0000>Some text" gives "Some text": everything up to the first '>' is cut. A
        // line that does not begin with the tag, or in which the tag is never closed, is returned
        // whole.
        const std::string text = UIManager::Instance()->Message()->Text();
        const std::size_t end = text.find('>');
        return text.rfind("<color=", 0) == 0 && end != std::string::npos ? text.substr(end + 1)
                                                                         : text;
    }

    // Carries the scripted touches to the interface's events. It is built from the harness's game
    // and events, which exist earlier because base class members are constructed first.
    engine::UiInputFeed feed{game.Loop(), events};
    DataManager* data = nullptr;
    MissionManager* missions = nullptr;
    MissionTracker* tracker = nullptr;
};

TEST_F(StoreMissions, ANewGameStartsAtTheFirstMissionWithItsCard) {
    Start(ControlMode::PC);
    EXPECT_EQ(Current().MissionID, 1);
    EXPECT_EQ(Card(), "<u>Mission #001</u>\n<align=left>Perform Checkout:\n<align=center>0 / 1");
    EXPECT_FALSE(RewardShown());
    // The key icon belongs to the desktop and the tab to touch; the touch test checks the reverse.
    EXPECT_TRUE(Part("KeyIcon").ActiveSelf());
    EXPECT_FALSE(Part("MissionTab").ActiveSelf());
}

// Goes through the counter itself and not through UpdateMission, so it also proves that the
// store's assembly linked the counter to the mission manager.
TEST_F(StoreMissions, APaymentThePlayerTakesAtTheCounterCompletesTheFirstMission) {
    Start(ControlMode::PC);
    CheckoutCounter* counter = store.checkout.counter->GetComponent<CheckoutCounter>();
    ASSERT_NE(counter, nullptr);
    counter->StartRoutine(counter->LayOut({data->GetProductById(2)}));
    ASSERT_TRUE(game.StepUntil(
        [&] { return counter->CurrentState() == CheckoutCounter::State::Scanning; }));
    counter->ScanItem(*counter->FirstItem());
    counter->StartRoutine(counter->TakePayment(false));
    game.Advance(0.6f);
    counter->CheckEnteredAmount(counter->TotalPrice());
    // Gives the tracker frames in which to show the finished mission.
    game.Step(2);
    EXPECT_TRUE(Current().IsComplete);
    EXPECT_TRUE(RewardShown());
    EXPECT_NE(Card().find("1 / 1\n<align=left>Collect Reward:"), std::string::npos);
}

TEST_F(StoreMissions, TheMKeyCollectsTheRewardOnceAndOnlyWhileItIsOffered) {
    Start(ControlMode::PC);
    const money::Decimal balance = data->PlayerMoney();
    PressKey(engine::KeyCode::M);  // nothing to collect yet
    EXPECT_EQ(Current().MissionID, 1);

    // Mission 1 asks for one checkout, so a single report completes it and puts the reward on
    // offer.
    missions->UpdateMission(Goal::Checkout, 1, 0);
    // Taken after the report and just before the key, so the difference below is the reward alone.
    const money::Decimal revenues = data->Data().CurrentSummary->TotalRevenues;
    PressKey(engine::KeyCode::M);
    EXPECT_EQ(data->PlayerMoney() - balance, Cash("50"));
    EXPECT_EQ(data->Data().CurrentSummary->TotalRevenues - revenues, Cash("50"));
    EXPECT_EQ(Current().MissionID, 2);
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(Line(), "Reward Collected!");
    // A count of 1 also shows that the first press, with nothing to collect, made no sound.
    EXPECT_EQ(AudioManager::Instance()->TimesPlayed(AudioID::Kaching), 1);

    // Mission 2 has only begun and offers nothing. If the key paid the old reward again, the
    // balance would be up by 100 instead of 50.
    PressKey(engine::KeyCode::M);
    EXPECT_EQ(data->PlayerMoney() - balance, Cash("50"));
    EXPECT_EQ(Current().MissionID, 2);
}

TEST_F(StoreMissions, OnTouchATapOnTheRewardButtonCollects) {
    Start(ControlMode::Mobile);
    EXPECT_FALSE(Part("KeyIcon").ActiveSelf());
    EXPECT_TRUE(Part("MissionTab").ActiveSelf());
    const money::Decimal balance = data->PlayerMoney();
    missions->UpdateMission(Goal::Checkout, 1, 0);
    // An assertion, because a tap on a hidden button would tell nothing about collecting.
    ASSERT_TRUE(RewardShown());
    EXPECT_EQ(Part("RewardButton")
                  .GetTransform()
                  .Find("Label")
                  ->GetSceneObject()
                  .GetComponent<engine::Text>()
                  ->GetText(),
              "$50.00");
    // TapOn works out the position anew, so it fits the layout after the button has appeared.
    TapOn(Part("RewardButton"));
    EXPECT_EQ(data->PlayerMoney() - balance, Cash("50"));
    EXPECT_EQ(Current().MissionID, 2);
    EXPECT_FALSE(RewardShown());
}

TEST_F(StoreMissions, OnTouchTheTabSlidesTheTrackerOffTheScreenAndBack) {
    Start(ControlMode::Mobile);
    engine::RectTransform& panel = engine::RectTransform::Of(tracker->GetSceneObject());
    // Copied before the first tap, because the panel's own position changes as it slides.
    const glm::vec2 rest = panel.AnchoredPosition();
    TapOn(Part("MissionTab"));
    game.Advance(0.6f);
    EXPECT_GT(panel.AnchoredPosition().x, rest.x + 400.0f);  // off the right edge
    // The tab has moved along with the panel, so its place is looked up again for the second tap.
    // It has to stay within reach, or the player could not bring the tracker back.
    TapOn(Part("MissionTab"));
    game.Advance(0.6f);
    // The slide ends on a computed float, hence a tolerance of half a unit instead of equality.
    EXPECT_NEAR(panel.AnchoredPosition().x, rest.x, 0.5f);
}

TEST_F(StoreMissions, TheChainAndItsProgressSurviveQuittingMidMission) {
    Start(ControlMode::PC);
    missions->UpdateMission(Goal::Checkout, 1, 0);
    PressKey(engine::KeyCode::M);  // mission 2: three checkouts
    missions->UpdateMission(Goal::Checkout, 1, 0);
    // 900 would far exceed the three checkouts wanted, so a mix-up of the goals would show as a
    // finished mission after the restart.
    missions->UpdateMission(Goal::Revenue, 900, 0);  // not this mission's goal
    // Already includes the reward of mission 1 and is copied by value, so it stays valid when the
    // old data manager is gone.
    const money::Decimal balance = data->PlayerMoney();

    Restart();
    EXPECT_EQ(Current().MissionID, 2);
    EXPECT_EQ(Current().Progress, 1);
    EXPECT_FALSE(Current().IsComplete);
    EXPECT_EQ(data->PlayerMoney(), balance);  // the reward was saved with the balance
    EXPECT_EQ(Card(), "<u>Mission #002</u>\n<align=left>Perform Checkout:\n<align=center>1 / 3");

    // One checkout was saved, and two more make the three that complete the mission.
    missions->UpdateMission(Goal::Checkout, 2, 0);
    Restart();  // complete, not yet collected: still offered
    EXPECT_TRUE(Current().IsComplete);
    EXPECT_TRUE(RewardShown());
}

TEST_F(StoreMissions, AtTheCounterTheTrackerStepsAsideAndComesBackWithItsReward) {
    Start(ControlMode::PC);
    missions->UpdateMission(Goal::Checkout, 1, 0);
    auto* group = tracker->GetSceneObject().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

    PlayerController* player = store.player.body->GetComponent<PlayerController>();
    // Calls the interaction directly, without aiming the player at the counter first.
    store.checkout.counter->GetComponent<CheckoutCounter>()->Interact(*player);
    game.Step(2);
    ASSERT_EQ(player->CurrentState(), PlayerController::State::Working);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);  // the counter's monitor shows where it stands
    // The reward is still due but cannot be collected while the tracker is hidden: the mission
    // stays at 1.
    PressKey(engine::KeyCode::M);
    EXPECT_EQ(Current().MissionID, 1);

    PressKey(engine::KeyCode::Q);  // leaves the counter
    // Leaving takes time, so the state and the visibility are checked a second later.
    game.Advance(1.0f);
    ASSERT_EQ(player->CurrentState(), PlayerController::State::Free);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // The press made at the counter was not stored up and did not use up the reward; a new one is
    // needed and works.
    PressKey(engine::KeyCode::M);
    EXPECT_EQ(Current().MissionID, 2);
}

TEST_F(StoreMissions, TheRewardKeyIsALetterWhileTheStoresNameIsTyped) {
    Start(ControlMode::PC);
    missions->UpdateMission(Goal::Checkout, 1, 0);
    engine::SceneObject* keyboard =
        UIManager::Instance()->ScreenAs<engine::SceneObject>(UIManager::Screen::VirtualKeyboard);
    ASSERT_NE(keyboard, nullptr);
    // Switching the screen object on is enough to make the key count as typing; no letter field is
    // selected here.
    keyboard->SetActive(true);
    PressKey(engine::KeyCode::M);
    EXPECT_EQ(Current().MissionID, 1);
    keyboard->SetActive(false);
    PressKey(engine::KeyCode::M);
    EXPECT_EQ(Current().MissionID, 2);
}

// A field of a panel that has closed (the first run's sign-up) keeps the selection, but no
// longer takes letters: the key collects again.
TEST_F(StoreMissions, AClosedPanelsSelectedFieldLeavesTheRewardKeyFree) {
    Start(ControlMode::PC);
    missions->UpdateMission(Goal::Checkout, 1, 0);
    engine::SceneObject& panel = game.Scene().CreateObject("ClosedPanel");
    engine::SceneObject& field = game.Scene().CreateObject("Field");
    // The field hangs below the panel, so switching the panel off hides it while its own active
    // flag and the selection stay untouched.
    field.GetTransform().SetParent(&panel.GetTransform());
    field.AddComponent<engine::InputField>();
    // Selects the field directly, as a click on it would.
    events.SetSelected(&field);
    PressKey(engine::KeyCode::M);
    EXPECT_EQ(Current().MissionID, 1) << "a letter while the field shows";
    // Nothing clears the selection here, so the key must depend on whether the selected field is
    // still showing and not merely on there being one.
    panel.SetActive(false);
    PressKey(engine::KeyCode::M);
    EXPECT_EQ(Current().MissionID, 2);
}

}  // namespace
}  // namespace game::mission_scenario_tests
