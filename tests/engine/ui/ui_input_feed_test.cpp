/*
 * Runs scripted mouse, keyboard and touch input through the frame loop and checks what reaches the
 * widgets. A test writes events for numbered frames and then runs those frames; the input system
 * plays them back and the feed hands them to the event system, which drives the button, the field
 * or a list. Some tests also read the game's side of the input, to see what the interface leaves
 * for it.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_feed.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

class UiInputFeedTest : public WidgetTest {
protected:
    UiInputFeedTest() {
        Place(button, {500.0f, 500.0f}, {240.0f, 64.0f});
        button.OnClick().AddListener([this] { ++clicks; });
        Place(field, {1200.0f, 500.0f}, {420.0f, 64.0f});
    }
    // Frame numbers in a script keep counting across calls: after Frames(2), the next frame run is
    // number 3.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            loop.RunFrame(1.0f / 60.0f);
    }

    FrameLoop loop{scene};
    // Members are initialised in this order, so the script exists before the input system takes
    // ownership of it. The raw pointer is for adding events and must not be deleted here.
    ScriptedInputBackend* script = new ScriptedInputBackend();
    InputSystem input{loop, std::unique_ptr<InputBackend>(script)};
    UiInputFeed feed{loop, events};
    Button& button = CreateButton(Root(), "Button", "Satın Al");
    InputField& field = CreateInputField(Root(), "Field", "Name");
    int clicks = 0;
};

TEST_F(UiInputFeedTest, AMouseClickFromTheInputReachesTheButton) {
    // Moving, pressing and releasing fall in separate frames, so the button sees each step by
    // itself.
    script->AtFrame(1).PointerAt(CentreOf(button)).AtFrame(2).KeyDown(KeyCode::Mouse0);
    script->AtFrame(3).KeyUp(KeyCode::Mouse0);
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputFeedTest, TypedTextAndEditingKeysReachTheSelectedField) {
    script->AtFrame(1).PointerAt(CentreOf(field)).KeyDown(KeyCode::Mouse0);
    script->AtFrame(2).KeyUp(KeyCode::Mouse0).Type("Ayşe");
    // Removes one character from the text typed a frame earlier.
    script->AtFrame(3).KeyDown(KeyCode::Backspace);
    Frames(3);
    EXPECT_EQ(field.GetText(), "Ayş");
}

TEST_F(UiInputFeedTest, AFingerOnAButtonTapsItWithoutTurningTheView) {
    const glm::vec2 at = CentreOf(button);
    script->AtFrame(1).TouchBegin(0, at);
    // The button is 240 wide and the touch starts at its middle, so 40 sideways stays inside: the
    // release still counts as a tap.
    script->AtFrame(2).TouchMove(0, at + glm::vec2(40.0f, 0.0f));
    Frames(2);
    // The finger moved, yet the look axis stays at zero because the touch began on a widget.
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 0.0f);
    script->AtFrame(3).TouchEnd(0, at + glm::vec2(40.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputFeedTest, TheMouseWheelScrollsTheListUnderThePointer) {
    ScrollList& list = CreateScrollList(Root(), "List");
    Place(list, {960.0f, 200.0f}, {600.0f, 200.0f});
    list.SetSpacing(0.0f);
    list.SetScrollSensitivity(100.0f);
    for (int i = 0; i < 5; ++i) {
        UiImage& row = CreateImage(list.Content()->GetTransform(), "Row", glm::vec4(1.0f));
        RectTransform::Of(row.GetSceneObject()).SetSizeDelta({0.0f, 100.0f});
    }
    // Two notches of 100 give 200, below the limit of 5 x 100 - 200 = 300, so clamping plays no
    // part.
    script->AtFrame(1).PointerAt(CentreOf(list)).Scroll({0.0f, -2.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 200.0f);
    // Scrolling the list does not use up the delta; game code can still read it in the same frame,
    // and it is gone in the next.
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0.0f, -2.0f));
    Frames(1);
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0.0f));
}

TEST_F(UiInputFeedTest, ALockedCursorPressesNothing) {
    // The pointer is placed right on the button, so the lock alone keeps the click from counting.
    Input::SetCursorLocked(true);
    script->AtFrame(1).PointerAt(CentreOf(button)).KeyDown(KeyCode::Mouse0);
    script->AtFrame(2).KeyUp(KeyCode::Mouse0);
    Frames(2);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
