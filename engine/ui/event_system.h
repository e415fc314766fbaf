// EventSystem: turns pointer and keyboard input into widget events. It finds the topmost
// widget under a pointer (ui_raycast.h) and hands each event to the first object from
// there up that takes it (pointer_handler.h):
//   enter / exit  as the pointer comes onto and leaves widgets;
//   down / up     to the widget pressed (up goes where down went, wherever it is released);
//   click         on release, only over the widget that got the down — a press that slides
//                 off and is released elsewhere does not click;
//   drag          once a press moves past the drag threshold, to the nearest drag handler;
//                 when that is not the pressed widget, the press ends there without a click;
//   scroll        to the nearest scroll handler under the pointer.
// A press also selects the keyboard handler above the pressed widget (or none); typed text
// and editing keys go to the selected one. The input layer (or a test) calls the pointer
// and keyboard functions; positions are screen pixels from the top-left, +y down.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/keyboard_handler.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class EventSystem {
public:
    // The new system becomes the current one.
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The live event system, or null.
    static EventSystem* Current();

    // --- pointers [screen px]; pointerId 0 is the mouse, fingers count from 1 ---
    void PointerMove(glm::vec2 position, int pointerId = 0);
    void PointerDown(glm::vec2 position, int pointerId = 0,
                     PointerEvent::Button button = PointerEvent::Button::Left);
    void PointerUp(glm::vec2 position, int pointerId = 0);
    // The pointer is gone (a finger lifted, the mouse left the window): a press under way
    // ends without a click, and the widgets under it get their exit.
    void PointerLeave(int pointerId = 0);
    // Wheel notches [+y towards the top] at a position.
    void Scroll(glm::vec2 position, glm::vec2 notches, int pointerId = 0);
    // Down and up at one point: a tap.
    void Click(glm::vec2 position, int pointerId = 0);

    // --- keyboard, to the selected widget ---
    void TextInput(std::string_view utf8);
    void KeyDown(UiKey key);
    // The selected object (its keyboard handler takes the keys), or null.
    SceneObject* Selected() const { return selected.Get(); }
    // Selects an object (null: none); the old one gets OnDeselect, the new one OnSelect.
    void SetSelected(SceneObject* object);

    // --- state ---
    // Whether a widget that catches the pointer is under it (so the game can ignore the
    // click in the world).
    bool IsPointerOverWidget(int pointerId = 0) const;
    // The object under the pointer that was hit (the graphic's), or null.
    SceneObject* Hovered(int pointerId = 0) const;
    // How far a press must move to become a drag [px, >= 0; default 10].
    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float pixels);

private:
    struct Pointer {
        PointerEvent event;
        std::vector<Ref<SceneObject>> hovered;  // the hit object, then its ancestors
        Ref<SceneObject> pressTarget;
        Ref<SceneObject> dragTarget;
        bool pressed = false;
        bool eligibleForClick = false;
        bool dragStartsAtOnce = false;
    };

    Pointer& PointerOf(int pointerId, glm::vec2 position);
    void UpdateHover(Pointer& pointer, SceneObject* hit);
    void UpdateDrag(Pointer& pointer);
    void EndPress(Pointer& pointer, SceneObject* releasedOver);
    KeyboardHandler* SelectedHandler() const;

    std::map<int, Pointer> pointers;
    Ref<SceneObject> selected;
    float dragThreshold = 10.0f;
};

}  // namespace engine
