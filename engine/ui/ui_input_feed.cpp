/*
 * Turns polled input into pointer, scroll, text and key events, once per run of the Input phase.
 * The feeds keep a little state between frames: mouseKnown lets the leave be sent once, and
 * fingersDown tells a finger's first frame from its later ones. A press goes to the event system
 * before IsPointerOverWidget is asked, and the touch is captured only on a yes.
 */
#include "engine/ui/ui_input_feed.h"

#include <array>
#include <utility>

#include "engine/input/input.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

constexpr int mousePointer = 0;

// Keeps fingers clear of the mouse's pointer 0: touch 0 becomes pointer 1.
int PointerOfFinger(const int touchId) {
    return 1 + touchId;
}

constexpr std::array<std::pair<KeyCode, UiKey>, 9> editingKeys{{
    {KeyCode::Backspace, UiKey::Backspace},
    {KeyCode::Delete, UiKey::Delete},
    {KeyCode::Return, UiKey::Enter},
    {KeyCode::KeypadEnter, UiKey::Enter},
    {KeyCode::Escape, UiKey::Escape},
    {KeyCode::LeftArrow, UiKey::Left},
    {KeyCode::RightArrow, UiKey::Right},
    {KeyCode::Home, UiKey::Home},
    {KeyCode::End, UiKey::End},
}};

}  // namespace

// The callback holds this, so the object must stay at its address while work is subscribed.
UiInputFeed::UiInputFeed(FrameLoop& loop, EventSystem& events)
    : events(&events), work(loop.AddWork(FramePhase::Input, [this](float) { Feed(); })) {}

void UiInputFeed::Feed() {
    FeedMouse();
    FeedTouches();
    FeedKeyboard();
}

void UiInputFeed::FeedMouse() {
    // The first locked frame sends the leave; later ones find mouseKnown false and send nothing.
    // Returning here also drops clicks and the wheel.
    if (Input::CursorLocked()) {
        if (mouseKnown)
            events->PointerLeave(mousePointer);
        mouseKnown = false;
        return;
    }
    mouseKnown = true;
    const glm::vec2 position = Input::MousePosition();
    events->PointerMove(position, mousePointer);
    // Down is checked before up, so a click that starts and ends within one frame arrives in the
    // right order.
    if (Input::GetMouseButtonDown(0)) {
        events->PointerDown(position, mousePointer);
        // With the mouse playing a finger, a press on a widget must not also turn the view.
        if (events->IsPointerOverWidget(mousePointer))
            Input::CaptureTouch(Input::MouseTouchId);
    }
    if (Input::GetMouseButtonUp(0))
        events->PointerUp(position, mousePointer);
    const glm::vec2 wheel = Input::MouseScrollDelta();
    if (wheel.x != 0.0f || wheel.y != 0.0f)
        events->Scroll(position, wheel, mousePointer);
}

void UiInputFeed::FeedTouches() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.id == Input::MouseTouchId)
            continue;  // the mouse, fed above
        const int pointer = PointerOfFinger(touch.id);
        const bool known = fingersDown.count(touch.id) > 0;
        // A finger missing from the set is new whatever its phase says, so a tap that is already
        // Ended still gets its press here and its release below.
        if (!known) {
            fingersDown.insert(touch.id);
            events->PointerDown(touch.position, pointer);
            if (events->IsPointerOverWidget(pointer))
                Input::CaptureTouch(touch.id);
        } else {
            events->PointerMove(touch.position, pointer);
        }
        if (touch.phase == TouchPhase::Ended) {
            events->PointerUp(touch.position, pointer);
            events->PointerLeave(pointer);
            // Forgetting the id lets a later touch that reuses it begin with a press again.
            fingersDown.erase(touch.id);
        }
    }
}

void UiInputFeed::FeedKeyboard() {
    if (!Input::InputString().empty())
        events->TextInput(Input::InputString());
    for (const auto& [key, uiKey] : editingKeys) {
        if (Input::GetKeyDown(key))
            events->KeyDown(uiKey);
    }
}

}  // namespace engine
