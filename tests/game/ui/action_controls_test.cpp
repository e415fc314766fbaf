// The context actions as a player uses them: key prompts on the desktop, touch buttons
// on mobile, bound by gameplay through the HUD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/ui/action_bindings.h"
#include "game/ui/action_button.h"
#include "game/ui/action_prompt.h"
#include "game/ui/action_ui.h"
#include "tests/game/ui/hud_fixture.h"

namespace game {
namespace {

using engine::KeyCode;
using testing::HudFixture;

class DesktopActionsTest : public HudFixture {
protected:
    void SetUp() override { StartHud(ControlMode::PC); }
};

// Binding an action again replaces the earlier callback instead of adding to it, so a single press
// runs "b" alone.
TEST_F(DesktopActionsTest, LastBindingOfAnActionWins) {
    std::vector<std::string> ran;
    hud->ToggleActionUI(ActionType::Place, true, [&ran] { ran.push_back("a"); });
    hud->ToggleActionUI(ActionType::Place, true, [&ran] { ran.push_back("b"); });
    game.Step(1);

    Press(KeyCode::Mouse0);

    EXPECT_EQ(ran, std::vector<std::string>{"b"});
}

TEST_F(DesktopActionsTest, HiddenPromptTakesNoKeyAndOneShownWithoutActionDoesNothing) {
    int taken = 0;
    hud->ToggleActionUI(ActionType::Take, true, [&taken] { ++taken; });
    hud->ToggleActionUI(ActionType::Take, false, nullptr);
    game.Step(1);
    Press(KeyCode::Mouse1);
    // Hiding the prompt also drops its callback. That is why showing it again with a null action,
    // as below, cannot bring the old one back.
    EXPECT_FALSE(hud->ActionUI(ActionType::Take)->OnClick().HasListeners());

    hud->ToggleActionUI(ActionType::Take, true, nullptr);
    game.Step(1);
    Press(KeyCode::Mouse1);
    EXPECT_EQ(taken, 0);
}

TEST_F(DesktopActionsTest, ReturnPromptDoesNothingWhileAWindowBlocksActions) {
    bool blocking = true;
    // The source captures the flag by reference and is asked again at each press, so changing the
    // local variable is enough to lift the block.
    ActionBlocking::SetSource([&blocking] { return blocking; });
    int returned = 0;
    hud->ToggleActionUI(ActionType::Return, true, [&returned] { ++returned; });
    game.Step(1);

    Press(KeyCode::Q);
    EXPECT_EQ(returned, 0);

    blocking = false;
    Press(KeyCode::Q);
    EXPECT_EQ(returned, 1);
}

// Counterpart to the test before: with the block permanently on, the throw prompt still answers
// its key.
TEST_F(DesktopActionsTest, BlockingStopsOnlyTheReturnPrompt) {
    ActionBlocking::SetSource([] { return true; });
    int thrown = 0;
    hud->ToggleActionUI(ActionType::Throw, true, [&thrown] { ++thrown; });
    game.Step(1);
    Press(KeyCode::G);
    EXPECT_EQ(thrown, 1);
}

TEST_F(DesktopActionsTest, OnePressOfASharedKeyIsTakenByThePromptThatWasShown) {
    std::vector<std::string> ran;
    hud->ToggleActionUI(ActionType::Close, true, [&ran] { ran.push_back("close"); });
    hud->ToggleActionUI(ActionType::Open, true, [&ran] { ran.push_back("open"); });
    // Leaves Open as the only prompt shown for the shared key, after Close had been shown first.
    // An order of prompts left over from that must not decide who gets the press.
    hud->ToggleActionUI(ActionType::Close, false, nullptr);
    // Opening the lids offers closing them, on the same key.
    hud->ToggleActionUI(ActionType::Open, true, [this, &ran] {
        ran.push_back("open");
        hud->ToggleActionUI(ActionType::Open, false, nullptr);
        hud->ToggleActionUI(ActionType::Close, true, [&ran] { ran.push_back("close"); });
    });
    game.Step(1);

    Press(KeyCode::E);
    EXPECT_EQ(ran, std::vector<std::string>{"open"});
    Press(KeyCode::E);
    EXPECT_EQ(ran, (std::vector<std::string>{"open", "close"}));
}

// Seconds between firings while a key or a finger stays down, with the defaults.
const std::vector<float> holdIntervals = {0.5f, 0.45f, 0.4f, 0.35f, 0.3f, 0.25f,
                                          0.2f, 0.15f, 0.1f, 0.1f,  0.1f};
// Frame length for the hold tests. The intervals above shrink by 0.05 down to a floor of 0.1, so a
// frame of 0.01 is fine enough to tell neighbouring ones apart.
constexpr float holdFrame = 0.01f;

// Each firing comes in the first frame at or after its interval from the last one.
void ExpectHoldIntervals(const std::vector<double>& firings) {
    // Eleven intervals lie between twelve firings. The exact count also keeps firings[i + 1]
    // inside the list.
    ASSERT_EQ(firings.size(), holdIntervals.size() + 1);
    for (std::size_t i = 0; i < holdIntervals.size(); ++i) {
        const double interval = firings[i + 1] - firings[i];
        // For the first interval of 0.5, times from 0.4999 to 0.5101 pass: never early, and at
        // most one frame late. The extra 1e-4 absorbs rounding.
        EXPECT_GE(interval, holdIntervals[i] - 1e-4) << "firing " << i + 1;
        EXPECT_LE(interval, holdIntervals[i] + holdFrame + 1e-4) << "firing " << i + 1;
    }
}

TEST_F(DesktopActionsTest, HeldKeyFiresAtOnceThenAtAShrinkingInterval) {
    std::vector<double> firings;
    hud->ToggleActionUI(ActionType::Place, true,
                        [&firings] { firings.push_back(engine::Time::GameTime()); });
    game.Step(1);

    KeyDown(KeyCode::Mouse0, holdFrame);
    const double pressed = engine::Time::GameTime();
    // The intervals add up to 2.9 seconds, and each may come a frame late. The limit of 400
    // frames, or 4 seconds, covers that and still ends the test if the repeats stop.
    game.StepUntil([&firings] { return firings.size() > holdIntervals.size(); }, 400, holdFrame);

    ASSERT_FALSE(firings.empty());
    EXPECT_EQ(firings.front(), pressed);
    ExpectHoldIntervals(firings);

    KeyUp(KeyCode::Mouse0, holdFrame);
    // Counted after the key is up, so a further second without a new firing proves that the
    // release ended the repeating.
    const std::size_t fired = firings.size();
    game.Advance(1.0f, holdFrame);
    EXPECT_EQ(firings.size(), fired);
}

TEST_F(DesktopActionsTest, PromptWithoutHoldFiresOncePerPress) {
    int rotated = 0;
    hud->ToggleActionUI(ActionType::Rotate, true, [&rotated] { ++rotated; });
    game.Step(1);
    KeyDown(KeyCode::R);
    // Two seconds would be enough for several repeats if this action allowed holding.
    game.Advance(2.0f);
    EXPECT_EQ(rotated, 1);
}

TEST_F(DesktopActionsTest, EveryActionHasAPromptShowingItsKey) {
    // Driven by the binding table itself, so a binding added there is checked without touching
    // this test. The key, the hold setting and the text on the key cap all have to agree with it.
    for (const ActionBinding& binding : DesktopBindings) {
        auto* prompt = dynamic_cast<ActionPrompt*>(hud->ActionUI(binding.type));
        ASSERT_NE(prompt, nullptr) << ActionTypeName(binding.type);
        EXPECT_EQ(prompt->Key(), binding.key);
        EXPECT_EQ(prompt->Hold().allowHold, binding.allowHold);
        const engine::Transform* cap = prompt->GetTransform().Find("KeyCap");
        ASSERT_NE(cap, nullptr);
        const engine::Transform* label = cap->Find("KeyLabel");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetSceneObject().GetComponent<engine::Text>()->GetText(),
                  KeyCapLabel(binding.key));
    }
}

struct KeyCapCase {
    KeyCode key;
    std::string label;
};

class KeyCapTest : public ::testing::TestWithParam<KeyCapCase> {};

TEST_P(KeyCapTest, KeyCapsNameTheKeyAsPlayersKnowIt) {
    EXPECT_EQ(KeyCapLabel(GetParam().key), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCapTest,
                         ::testing::Values(KeyCapCase{KeyCode::Mouse0, "LMB"},
                                           KeyCapCase{KeyCode::Mouse1, "RMB"},
                                           KeyCapCase{KeyCode::E, "E"},
                                           KeyCapCase{KeyCode::Escape, "Esc"}));

class TouchActionsTest : public HudFixture {
protected:
    void SetUp() override { StartHud(ControlMode::Mobile); }

    engine::SceneObject& ButtonOf(const ActionType type) {
        return dynamic_cast<ActionButton*>(hud->ActionUI(type))->GetSceneObject();
    }
};

TEST_F(TouchActionsTest, TapFiresOnceOnRelease) {
    int placed = 0;
    hud->ToggleActionUI(ActionType::Place, true, [&placed] { ++placed; });
    const glm::vec2 at = CentreOf(ButtonOf(ActionType::Place));

    events.PointerDown(at);
    // The finger stays down for a few frames so that a button firing on touch would be caught. The
    // release then counts at once, without another frame.
    game.Step(5);
    EXPECT_EQ(placed, 0);
    events.PointerUp(at);
    EXPECT_EQ(placed, 1);
}

TEST_F(TouchActionsTest, FingerSlidingOffCancelsTheTap) {
    int placed = 0;
    hud->ToggleActionUI(ActionType::Place, true, [&placed] { ++placed; });
    const glm::vec2 at = CentreOf(ButtonOf(ActionType::Place));

    events.PointerDown(at);
    // The finger is moved away before it is lifted, so the release happens outside the button
    // where the press began.
    events.PointerMove({960.0f, 540.0f});
    events.PointerUp({960.0f, 540.0f});
    EXPECT_EQ(placed, 0);
}

TEST_F(TouchActionsTest, HeldButtonFiresAfterTheFirstIntervalAndItsReleaseAddsNothing) {
    std::vector<double> firings;
    hud->ToggleActionUI(ActionType::Take, true,
                        [&firings] { firings.push_back(engine::Time::GameTime()); });
    const glm::vec2 at = CentreOf(ButtonOf(ActionType::Take));

    events.PointerDown(at);
    const double pressed = engine::Time::GameTime();
    // A held button, unlike a key, does not fire on the press itself. Putting the time of the
    // press in front gives the list the same shape as on the desktop, so the same check fits both.
    firings.insert(firings.begin(), pressed);  // the intervals count from the press
    game.StepUntil([&firings] { return firings.size() > holdIntervals.size(); }, 400, holdFrame);
    ExpectHoldIntervals(firings);

    const std::size_t fired = firings.size();
    events.PointerUp(at);
    // Lifting the finger would normally count as a tap. After a hold has fired it must not, or
    // each hold would end with one action too many.
    EXPECT_EQ(firings.size(), fired);
}

// The opposite of the desktop prompt: the touch button runs its action even while the source
// reports a block.
TEST_F(TouchActionsTest, ReturnButtonHasNoBlockingTest) {
    ActionBlocking::SetSource([] { return true; });
    int returned = 0;
    hud->ToggleActionUI(ActionType::Return, true, [&returned] { ++returned; });
    events.Click(CentreOf(ButtonOf(ActionType::Return)));
    EXPECT_EQ(returned, 1);
}

TEST_F(TouchActionsTest, EveryActionHasAThumbSizedButton) {
    for (const ActionType type : AllActionTypes) {
        auto* button = dynamic_cast<ActionButton*>(hud->ActionUI(type));
        ASSERT_NE(button, nullptr) << ActionTypeName(type);
        const glm::vec2 size = engine::RectTransform::Of(button->GetSceneObject()).Rect().Size();
        // At least 9 mm on a 6-inch phone held sideways (about 68 mm tall).
        EXPECT_GE(size.y / 1080.0f * 68.0f, 9.0f);
    }
}

TEST_F(TouchActionsTest, ShownButtonsFillTwoColumnsOverTheInteractButtonWithoutGaps) {
    hud->ToggleActionUI(ActionType::Rotate, true, nullptr);
    hud->ToggleActionUI(ActionType::Take, true, nullptr);
    hud->ToggleActionUI(ActionType::Throw, true, nullptr);
    // Positions are read only after all three buttons are shown, since each one that appears can
    // change the layout of the others.
    const glm::vec2 throwAt = CentreOf(ButtonOf(ActionType::Throw));
    const glm::vec2 takeAt = CentreOf(ButtonOf(ActionType::Take));
    const glm::vec2 rotateAt = CentreOf(ButtonOf(ActionType::Rotate));
    const glm::vec2 interactAt = CentreOf(*hud->Parts().interactButton);
    // Distance between neighbouring centres: a button of 150 plus a gap of 18, so 168.
    constexpr float pitch = 150.0f + 18.0f;

    EXPECT_NEAR(throwAt.x, interactAt.x, 0.5f);
    // Smaller y is higher up on the screen. The places do not follow the order of showing: Throw,
    // shown last, sits directly over the interact button, Take is one pitch to its left, and
    // Rotate, shown first, is one pitch above Throw.
    EXPECT_LT(throwAt.y, interactAt.y);
    EXPECT_NEAR(takeAt.x, throwAt.x - pitch, 0.5f);
    EXPECT_NEAR(takeAt.y, throwAt.y, 0.5f);
    EXPECT_NEAR(rotateAt.x, throwAt.x, 0.5f);
    EXPECT_NEAR(throwAt.y - rotateAt.y, pitch, 0.5f);
}

}  // namespace
}  // namespace game
