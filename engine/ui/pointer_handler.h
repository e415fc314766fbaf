// PointerHandler: the mark of a component that takes pointer events. The event system
// finds the topmost widget under the pointer and hands each kind of event to the first
// object, from that widget up through its parents, with a component that takes that kind
// (so a click on a button's label reaches the button). Enter and exit go to every object
// the pointer comes onto or leaves. A component without this mark gets no pointer hooks.
#pragma once

#include "engine/ui/pointer_event.h"

namespace engine {

// Bits of the events a handler takes.
struct PointerEvents {
    static constexpr unsigned Enter = 1u << 0;
    static constexpr unsigned Exit = 1u << 1;
    static constexpr unsigned Down = 1u << 2;
    static constexpr unsigned Up = 1u << 3;
    static constexpr unsigned Click = 1u << 4;
    static constexpr unsigned Drag = 1u << 5;  // begin, move and end of a drag
    static constexpr unsigned Scroll = 1u << 6;
    static constexpr unsigned Press = Enter | Exit | Down | Up | Click;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Which events it takes [PointerEvents bits; default Press]. The Component hooks
    // OnPointerEnter/Exit/Down/Up/Click receive the press events.
    virtual unsigned HandledPointerEvents() const { return PointerEvents::Press; }

    // False: a drag starts with the first movement of a press (sliders follow the
    // pointer at once) instead of after the event system's drag threshold.
    virtual bool UsesDragThreshold() const { return true; }

    // A press moved past the drag threshold; a drag handler takes the pointer from the
    // widget that was pressed (which gets its pointer up and no click).
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
    virtual void OnScroll(const PointerEvent& /*event*/) {}
};

}  // namespace engine
