/*
 * Sends pointer input at screen positions and checks which button reacts, in what state it ends up
 * and what is drawn. A position is resolved to the topmost widget that accepts the pointer, the
 * event goes to the button that widget belongs to, and a click needs press and release on the same
 * button. Each button made here adds its name to one shared list, so the list shows both who was
 * clicked and in what order. Destroyed objects leave the scene in RunCleanup, which the tests call
 * themselves.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

class EventSystemTest : public WidgetTest {
protected:
    // Without a parent the button goes on the root of the fixture's canvas. The listener copies
    // the name, because the argument may be gone by the time of the click. Each button is 200 by
    // 80, so one centred at 500 covers x from 400 to 600.
    Button& MakeButton(const std::string& name, glm::vec2 centre, Transform* parent = nullptr) {
        Button& button = CreateButton(parent ? *parent : Root(), name, name);
        Place(button, centre, {200.0f, 80.0f});
        button.OnClick().AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    std::vector<std::string> clicks;
};

// The lower button covers x from 400 to 600 and the upper one from 460 to 660. The click at 530
// hits both and must go to the upper one, while the click at 420 hits only the lower.
TEST_F(EventSystemTest, AScriptedClickPressesTheTopmostButtonOnly) {
    MakeButton("below", {500.0f, 500.0f});
    MakeButton("above", {560.0f, 500.0f});  // a later sibling draws on top
    MakeButton("aside", {900.0f, 500.0f});

    events.Click(Screen(530.0f, 500.0f));  // where both overlap
    events.Click(Screen(420.0f, 500.0f));  // the lower one's uncovered part
    EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below"}));
}

// Canvas order comes before creation order: the popup's 10 wins although the other button is
// newer.
TEST_F(EventSystemTest, AButtonOnAHigherCanvasCoversOneBelow) {
    Canvas& popup = CreateCanvas(scene, "Popup", 10);
    MakeButton("popup", {500.0f, 500.0f}, &popup.GetTransform());
    MakeButton("hud", {500.0f, 500.0f});  // created later, but on the lower canvas

    events.Click(Screen(500.0f, 500.0f));
    EXPECT_EQ(clicks, (std::vector<std::string>{"popup"}));
}

// The label has no click handler of its own, so the hit has to be passed up to the button above it
// in the hierarchy.
TEST_F(EventSystemTest, AClickOnTheLabelReachesItsButton) {
    Button& button = MakeButton("button", {500.0f, 500.0f});
    Text& label = *button.GetSceneObject().GetComponentInChildren<Text>();
    label.SetRaycastTarget(true);  // the label is hit, not the button's own image

    events.Click(Screen(500.0f, 500.0f));
    EXPECT_EQ(clicks, (std::vector<std::string>{"button"}));
}

TEST_F(EventSystemTest, APressThatSlidesOffTheButtonDoesNotClick) {
    Button& button = MakeButton("button", {500.0f, 500.0f});
    MakeButton("other", {900.0f, 500.0f});
    int exits = 0;
    button.OnExit().AddListener([&exits](const PointerEvent&) { ++exits; });

    events.PointerDown(Screen(500.0f, 500.0f));
    EXPECT_EQ(button.CurrentState(), Selectable::State::Pressed);
    // 700 lies outside the button's 400 to 600. Leaving ends the pressed look at once, before the
    // release.
    events.PointerMove(Screen(700.0f, 500.0f));
    EXPECT_EQ(button.CurrentState(), Selectable::State::Normal);
    events.PointerUp(Screen(700.0f, 500.0f));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(exits, 1);

    // Released over another button: that one did not get the down, so it does not click.
    events.PointerDown(Screen(500.0f, 500.0f));
    // No move is sent between press and release, so the release has to find what lies under its
    // own position and not rely on the last hover.
    events.PointerUp(Screen(900.0f, 500.0f));
    EXPECT_TRUE(clicks.empty());

    // Sliding off and back on before the release still clicks.
    events.PointerDown(Screen(500.0f, 500.0f));
    events.PointerMove(Screen(700.0f, 500.0f));
    events.PointerMove(Screen(520.0f, 500.0f));
    events.PointerUp(Screen(520.0f, 500.0f));
    EXPECT_EQ(clicks, (std::vector<std::string>{"button"}));
}

// Leaving has to release the button as well, or it would stay pressed with no finger on it. The up
// event is raised but no click follows.
TEST_F(EventSystemTest, AFingerLiftedAwayEndsThePressWithoutAClick) {
    Button& button = MakeButton("button", {500.0f, 500.0f});
    int ups = 0;
    button.OnUp().AddListener([&ups](const PointerEvent&) { ++ups; });

    events.PointerDown(Screen(500.0f, 500.0f), 1);
    events.PointerLeave(1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(button.CurrentState(), Selectable::State::Normal);
}

TEST_F(EventSystemTest, AButtonThatCannotBeUsedNeitherClicksNorRaisesItsPointerEvents) {
    Button& own = MakeButton("own", {300.0f, 500.0f});
    own.SetInteractable(false);
    UiImage& panel = CreatePanel(Root(), "Panel");
    Place(panel, {800.0f, 500.0f}, {400.0f, 300.0f});
    panel.GetSceneObject().AddComponent<CanvasGroup>().SetInteractable(false);
    // The position (200, 150) is half the panel's size. Measured from the panel's corner, that
    // puts the button at the panel's centre, (800, 500), where the second click lands.
    Button& grouped = MakeButton("grouped", {200.0f, 150.0f}, &panel.GetTransform());
    int downs = 0;
    grouped.OnDown().AddListener([&downs](const PointerEvent&) { ++downs; });

    events.Click(Screen(300.0f, 500.0f));
    events.Click(Screen(800.0f, 500.0f));
    // A press from code is refused too, so a disabled button cannot be triggered without the
    // pointer.
    grouped.Press();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(own.CurrentState(), Selectable::State::Disabled);
    EXPECT_EQ(grouped.CurrentState(), Selectable::State::Disabled);
}

// The cover is larger than the button and hides it completely. Turning off its raycasts leaves it
// in place but lets the same click pass through to the button.
TEST_F(EventSystemTest, AGroupThatLetsThePointerThroughUncoversTheButtonBelow) {
    MakeButton("below", {500.0f, 500.0f});
    UiImage& cover = CreatePanel(Root(), "Cover");
    Place(cover, {500.0f, 500.0f}, {600.0f, 400.0f});
    CanvasGroup& group = cover.GetSceneObject().AddComponent<CanvasGroup>();

    events.Click(Screen(500.0f, 500.0f));
    EXPECT_TRUE(clicks.empty());  // the panel catches it
    EXPECT_TRUE(events.IsPointerOverWidget());

    group.SetBlocksRaycasts(false);
    events.Click(Screen(500.0f, 500.0f));
    EXPECT_EQ(clicks, (std::vector<std::string>{"below"}));
}

// The outer panel draws at 0.8 * 0.5 = 0.4. The inner image gets 1 * 0.5 * 0.5 = 0.25: group
// alphas pass down to children, but the panel's own 0.8 does not. An outer alpha of 0 removes both
// quads.
TEST_F(EventSystemTest, GroupAlphasMultiplyIntoWhatIsDrawn) {
    UiImage& outer = CreatePanel(Root(), "Outer", glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
    outer.GetSceneObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    UiImage& inner = CreateImage(outer.GetTransform(), "Inner", glm::vec4(1.0f));
    inner.GetSceneObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);

    UiDrawList list;
    BuildUiDrawList(list);
    ASSERT_EQ(list.Quads().size(), 2u);
    EXPECT_FLOAT_EQ(list.Quads()[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list.Quads()[1].color.a, 0.25f);

    outer.GetSceneObject().GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    BuildUiDrawList(list);
    EXPECT_TRUE(list.Quads().empty());
}

TEST_F(EventSystemTest, HoverTintsTheButtonAndLeavingRestoresIt) {
    Button& button = MakeButton("button", {500.0f, 500.0f});
    // This is a reference to the live graphic, so both tint checks below read its current state.
    const Graphic& background = *button.TargetGraphic();
    events.PointerMove(Screen(500.0f, 500.0f));
    EXPECT_EQ(button.CurrentState(), Selectable::State::Highlighted);
    EXPECT_EQ(background.Tint(), button.Colors().highlighted);
    events.PointerMove(Screen(1500.0f, 500.0f));
    EXPECT_EQ(background.Tint(), button.Colors().normal);
}

// In the first click the button's own listener runs, then the next one clears the list. The third
// is skipped although the click is still under way, and the replacement waits for the second
// click, so neither an old nor a new handler runs out of turn.
TEST_F(EventSystemTest, ReplacingAButtonsHandlersInsideAClickRunsOnlyTheNewOnesNextTime) {
    Button& button = MakeButton("button", {500.0f, 500.0f});
    button.OnClick().AddListener([&button, this] {
        button.OnClick().RemoveAllListeners();
        button.OnClick().AddListener([this] { clicks.push_back("replacement"); });
    });
    button.OnClick().AddListener([this] { clicks.push_back("removed before its turn"); });

    events.Click(Screen(500.0f, 500.0f));
    events.Click(Screen(500.0f, 500.0f));
    EXPECT_EQ(clicks, (std::vector<std::string>{"button", "replacement"}));
}

// The button is gone between press and release, so the release must not reach the pressed object
// the event system had remembered. The hover state has to forget it as well.
TEST_F(EventSystemTest, ADestroyedButtonGetsNothingMoreFromAPressUnderWay) {
    Button& button = MakeButton("button", {500.0f, 500.0f});
    events.PointerDown(Screen(500.0f, 500.0f));
    scene.Destroy(button.GetSceneObject());
    scene.RunCleanup();
    events.PointerUp(Screen(500.0f, 500.0f));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(events.IsPointerOverWidget());
}

}  // namespace
}  // namespace engine
