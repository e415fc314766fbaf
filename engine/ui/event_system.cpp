/*
 * Turns pointer positions and keys into calls on widget components, with one Pointer record per
 * pointer id and one selected object. PointerDown, PointerUp and Scroll run PointerMove first, so
 * hover and drag are current before they use the front of the hovered chain. PointerDown picks the
 * press and drag targets, UpdateDrag may end the press early in favour of a drag, and EndPress
 * sends what remains. Handlers can change the system's state while they run, so events are copied,
 * and state is mostly updated, before delivery.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_raycast.h"

namespace engine {
namespace {

EventSystem* current = nullptr;

// Two views of one component: enter, exit, down, up and click are called on the Component, drag
// and scroll on the PointerHandler.
struct Target {
    Component* component;
    PointerHandler* handler;
};

std::vector<Target> HandlersOf(const SceneObject& object, const unsigned kind) {
    std::vector<Target> found;
    for (const auto& held : object.Components()) {
        if (!held->IsActiveAndEnabled())
            continue;
        auto* handler = dynamic_cast<PointerHandler*>(held.get());
        // HandledPointerEvents is a bit mask, so one component can take several kinds of event.
        if (handler && (handler->HandledPointerEvents() & kind) != 0) {
            found.push_back({held.get(), handler});
        }
    }
    return found;
}

// The first object from `from` up with a component that takes kind.
SceneObject* FindHandler(SceneObject* from, const unsigned kind) {
    if (from == nullptr)
        return nullptr;
    for (Transform* at = &from->GetTransform(); at != nullptr; at = at->Parent()) {
        if (!HandlersOf(at->GetSceneObject(), kind).empty())
            return &at->GetSceneObject();
    }
    return nullptr;
}

// Hands an event to every component of the object that takes it; a handler may disable
// the ones after it.
template <class Call>
void Deliver(SceneObject* object, const unsigned kind, Call call) {
    // Null is accepted so that callers can pass a target that was not found or has been reset.
    if (object == nullptr)
        return;
    for (const Target& target : HandlersOf(*object, kind)) {
        if (target.component->IsActiveAndEnabled())
            call(*target.component, *target.handler);
    }
}

// Runs from the hit object up to the root, so front() is the hit itself and exits and enters go
// out from the inside outwards.
std::vector<Ref<SceneObject>> ChainFrom(SceneObject* hit) {
    std::vector<Ref<SceneObject>> chain;
    for (Transform* at = hit ? &hit->GetTransform() : nullptr; at != nullptr; at = at->Parent()) {
        chain.emplace_back(&at->GetSceneObject());
    }
    return chain;
}

bool Contains(const std::vector<Ref<SceneObject>>& chain, const Ref<SceneObject>& object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

SceneObject* HitObject(const glm::vec2 position) {
    const UiRaycastHit hit = RaycastUi(position);
    return hit ? &hit.graphic->GetSceneObject() : nullptr;
}

// Only the first active handler on an object gets the keys, unlike pointer events, which go to
// every component that takes them.
KeyboardHandler* KeyboardHandlerOf(const SceneObject& object) {
    for (const auto& held : object.Components()) {
        if (!held->IsActiveAndEnabled())
            continue;
        if (auto* handler = dynamic_cast<KeyboardHandler*>(held.get()))
            return handler;
    }
    return nullptr;
}

SceneObject* FindKeyboardHandler(SceneObject* from) {
    for (Transform* at = from ? &from->GetTransform() : nullptr; at != nullptr; at = at->Parent()) {
        if (KeyboardHandlerOf(at->GetSceneObject()))
            return &at->GetSceneObject();
    }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
    current = this;
}

EventSystem::~EventSystem() {
    // An older system that is destroyed after a newer one took over must not clear the newer one.
    if (current == this)
        current = nullptr;
}

EventSystem* EventSystem::Current() {
    return current;
}

void EventSystem::SetDragThreshold(const float pixels) {
    // std::max would return a NaN given as its first argument, so NaN is turned away beforehand.
    if (!std::isnan(pixels))
        dragThreshold = std::max(pixels, 0.0f);
}

EventSystem::Pointer& EventSystem::PointerOf(const int pointerId, const glm::vec2 position) {
    // The first event of a pointer creates its record. There is no earlier position then, so delta
    // is zero instead of a jump from the origin.
    auto [it, added] = pointers.try_emplace(pointerId);
    Pointer& pointer = it->second;
    pointer.event.pointerId = pointerId;
    pointer.event.delta = added ? glm::vec2(0.0f) : position - pointer.event.position;
    pointer.event.position = position;
    // The event is kept between calls; Scroll puts its notches on a copy, so other events carry no
    // scroll.
    pointer.event.scrollDelta = glm::vec2(0.0f);
    return pointer;
}

void EventSystem::UpdateHover(Pointer& pointer, SceneObject* hit) {
    std::vector<Ref<SceneObject>> now = ChainFrom(hit);
    // The new chain is stored before any handler runs, so Hovered already answers with the new
    // object. Ancestors in both chains get neither exit nor enter: moving between two buttons of
    // one panel does not leave the panel.
    const std::vector<Ref<SceneObject>> before = std::exchange(pointer.hovered, now);
    const PointerEvent event = pointer.event;
    for (const Ref<SceneObject>& left : before) {
        if (left && !Contains(now, left)) {
            Deliver(left.Get(), PointerEvents::Exit,
                    [&](Component& c, PointerHandler&) { c.OnPointerExit(event); });
        }
    }
    for (const Ref<SceneObject>& entered : now) {
        if (entered && !Contains(before, entered)) {
            Deliver(entered.Get(), PointerEvents::Enter,
                    [&](Component& c, PointerHandler&) { c.OnPointerEnter(event); });
        }
    }
}

void EventSystem::PointerMove(const glm::vec2 position, const int pointerId) {
    Pointer& pointer = PointerOf(pointerId, position);
    UpdateHover(pointer, HitObject(position));
    UpdateDrag(pointer);
}

void EventSystem::UpdateDrag(Pointer& pointer) {
    if (!pointer.pressed || !pointer.dragTarget)
        return;
    PointerEvent& event = pointer.event;
    if (!event.dragging) {
        const float moved = glm::length(event.position - event.pressPosition);
        // With the default threshold of 10, a move of (6, 8) has length 10 and starts the drag,
        // while (6, 7) does not. The distance is measured from the press position, so slow
        // movement adds up.
        const bool started = pointer.dragStartsAtOnce ? moved > 0.0f : moved >= dragThreshold;
        if (!started)
            return;
        // Set before the copy, so OnBeginDrag sees dragging as true, and it goes out once per
        // press.
        event.dragging = true;
        const PointerEvent begin = event;
        Deliver(pointer.dragTarget.Get(), PointerEvents::Drag,
                [&](Component&, PointerHandler& h) { h.OnBeginDrag(begin); });
        // The drag takes the pointer from a pressed widget that does not drag itself.
        if (pointer.pressTarget && pointer.pressTarget != pointer.dragTarget) {
            Deliver(pointer.pressTarget.Get(), PointerEvents::Up,
                    [&](Component& c, PointerHandler&) { c.OnPointerUp(begin); });
            // Without this reset EndPress would send a second up to the same widget. A widget that
            // is both pressed and dragged skips this block and can still click on release.
            pointer.pressTarget.Reset();
            pointer.eligibleForClick = false;
        }
    }
    // The move that starts a drag also delivers its first OnDrag.
    const PointerEvent drag = event;
    Deliver(pointer.dragTarget.Get(), PointerEvents::Drag,
            [&](Component&, PointerHandler& h) { h.OnDrag(drag); });
}

void EventSystem::PointerDown(const glm::vec2 position, const int pointerId,
                              const PointerEvent::Button button) {
    PointerMove(position, pointerId);
    Pointer& pointer = pointers[pointerId];
    if (pointer.pressed)
        return;  // one press per pointer at a time

    SceneObject* hit = pointer.hovered.empty() ? nullptr : pointer.hovered.front().Get();
    pointer.pressed = true;
    pointer.eligibleForClick = true;
    pointer.event.button = button;
    pointer.event.pressPosition = position;
    pointer.event.dragging = false;
    // A down handler is preferred, even when a click handler is nearer. The fallback lets a widget
    // that takes only clicks be the press target; Deliver then sends it no down.
    SceneObject* pressTarget = FindHandler(hit, PointerEvents::Down);
    pointer.pressTarget = pressTarget ? pressTarget : FindHandler(hit, PointerEvents::Click);
    pointer.dragTarget = FindHandler(hit, PointerEvents::Drag);
    pointer.dragStartsAtOnce = false;
    if (pointer.dragTarget) {
        for (const Target& target : HandlersOf(*pointer.dragTarget, PointerEvents::Drag)) {
            // One drag component that does without the threshold is enough to drop it for the
            // whole object.
            if (!target.handler->UsesDragThreshold())
                pointer.dragStartsAtOnce = true;
        }
    }

    // Selection changes before the down is delivered, so the old widget's OnDeselect runs before
    // the pressed widget's OnPointerDown. A press with no keyboard handler above it clears the
    // selection.
    SetSelected(FindKeyboardHandler(hit));
    const PointerEvent event = pointer.event;
    Deliver(pointer.pressTarget.Get(), PointerEvents::Down,
            [&](Component& c, PointerHandler&) { c.OnPointerDown(event); });
}

void EventSystem::PointerUp(const glm::vec2 position, const int pointerId) {
    PointerMove(position, pointerId);
    Pointer& pointer = pointers[pointerId];
    if (!pointer.pressed)
        return;
    EndPress(pointer, pointer.hovered.empty() ? nullptr : pointer.hovered.front().Get());
}

void EventSystem::EndPress(Pointer& pointer, SceneObject* releasedOver) {
    // Targets and flags are copied and then cleared before any delivery, so handlers find the
    // press already over. The copied event still has dragging set if a drag was under way.
    const PointerEvent event = pointer.event;
    const Ref<SceneObject> pressed = pointer.pressTarget;
    const Ref<SceneObject> dragged = pointer.dragTarget;
    const bool wasDragging = event.dragging;
    // The nearest click handler at the release point must be the pressed object itself. Releasing
    // over a label inside the button still clicks, since the search climbs from the label to the
    // button.
    const bool clicks = pointer.eligibleForClick && pressed &&
                        FindHandler(releasedOver, PointerEvents::Click) == pressed.Get();
    pointer.pressed = false;
    pointer.eligibleForClick = false;
    pointer.event.dragging = false;
    pointer.pressTarget.Reset();
    pointer.dragTarget.Reset();

    Deliver(pressed.Get(), PointerEvents::Up,
            [&](Component& c, PointerHandler&) { c.OnPointerUp(event); });
    if (clicks) {
        Deliver(pressed.Get(), PointerEvents::Click,
                [&](Component& c, PointerHandler&) { c.OnPointerClick(event); });
    }
    if (wasDragging) {
        Deliver(dragged.Get(), PointerEvents::Drag,
                [&](Component&, PointerHandler& h) { h.OnEndDrag(event); });
    }
}

void EventSystem::PointerLeave(const int pointerId) {
    const auto it = pointers.find(pointerId);
    if (it == pointers.end())
        return;
    // With null as the release point no click handler is found, so the press ends with an up, and
    // an end of drag if one was running, but no click.
    if (it->second.pressed)
        EndPress(it->second, nullptr);
    // A null hit gives an empty chain, so each hovered object still alive gets its exit before the
    // record is erased.
    UpdateHover(it->second, nullptr);
    pointers.erase(pointerId);
}

void EventSystem::Scroll(const glm::vec2 position, const glm::vec2 notches, const int pointerId) {
    PointerMove(position, pointerId);
    Pointer& pointer = pointers[pointerId];
    SceneObject* hit = pointer.hovered.empty() ? nullptr : pointer.hovered.front().Get();
    PointerEvent event = pointer.event;
    event.scrollDelta = notches;
    Deliver(FindHandler(hit, PointerEvents::Scroll), PointerEvents::Scroll,
            [&](Component&, PointerHandler& h) { h.OnScroll(event); });
}

void EventSystem::Click(const glm::vec2 position, const int pointerId) {
    PointerDown(position, pointerId);
    PointerUp(position, pointerId);
}

KeyboardHandler* EventSystem::SelectedHandler() const {
    const SceneObject* object = selected.Get();
    // Looked up on each call, so a handler disabled since it was selected gets no keys.
    return object ? KeyboardHandlerOf(*object) : nullptr;
}

void EventSystem::SetSelected(SceneObject* object) {
    if (selected == object && selected)
        return;
    if (!selected && object == nullptr)
        return;
    // The old handler must be found before selected changes, because SelectedHandler reads it.
    // OnDeselect then runs with the new selection in place.
    KeyboardHandler* previous = SelectedHandler();
    selected = Ref<SceneObject>(object);
    if (previous)
        previous->OnDeselect();
    // Looked up after OnDeselect, so a selection changed in there is respected.
    if (KeyboardHandler* next = SelectedHandler())
        next->OnSelect();
}

void EventSystem::TextInput(const std::string_view utf8) {
    if (KeyboardHandler* handler = SelectedHandler())
        handler->OnTextInput(utf8);
}

void EventSystem::KeyDown(const UiKey key) {
    if (KeyboardHandler* handler = SelectedHandler())
        handler->OnKey(key);
}

bool EventSystem::IsPointerOverWidget(const int pointerId) const {
    const auto it = pointers.find(pointerId);
    // Casts again at the last known position, so widgets shown or hidden since the last move
    // count; Hovered returns the result stored by that move.
    return it != pointers.end() && static_cast<bool>(RaycastUi(it->second.event.position));
}

SceneObject* EventSystem::Hovered(const int pointerId) const {
    const auto it = pointers.find(pointerId);
    if (it == pointers.end() || it->second.hovered.empty())
        return nullptr;
    return it->second.hovered.front().Get();
}

}  // namespace engine
