// UiInputFeed: hands what the player did this frame (engine/input) to the event system,
// in the frame loop's Input phase, after the input system has read the devices (make it
// after the InputSystem). The mouse is pointer 0 while the cursor is free (a locked
// cursor aims the crosshair and presses nothing on the interface); each finger is pointer
// 1 + its touch id, and a finger that lands on a widget is captured so that it does not
// turn the view. Typed text and the editing keys go to the selected widget.
#pragma once

#include <set>

#include "engine/scene/event.h"

namespace engine {

class EventSystem;
class FrameLoop;

class UiInputFeed {
public:
    UiInputFeed(FrameLoop& loop, EventSystem& events);
    UiInputFeed(const UiInputFeed&) = delete;
    UiInputFeed& operator=(const UiInputFeed&) = delete;

    // One frame's feed (the Input phase runs it).
    void Feed();

private:
    void FeedMouse();
    void FeedTouches();
    void FeedKeyboard();

    EventSystem* events;
    std::set<int> fingersDown;
    bool mouseKnown = false;
    Subscription work;
};

}  // namespace engine
