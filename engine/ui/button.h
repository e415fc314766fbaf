// Button: a selectable that raises OnClick when a press on it is released over it (see
// event_system.h: a press that slides off does not click). It also passes on the raw
// pointer down, up and exit, for controls that act on holding (the touch action
// buttons). Only the left button (or a finger) counts; nothing is raised while it cannot
// be used.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/widget_event.h"

namespace engine {

class Button : public Selectable {
public:
    WidgetEvent<>& OnClick() { return onClick; }
    WidgetEvent<const PointerEvent&>& OnDown() { return onDown; }
    WidgetEvent<const PointerEvent&>& OnUp() { return onUp; }
    WidgetEvent<const PointerEvent&>& OnExit() { return onExit; }

    // Clicks it from code (keyboard shortcuts, tests), if it can be used.
    void Press();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    WidgetEvent<> onClick;
    WidgetEvent<const PointerEvent&> onDown;
    WidgetEvent<const PointerEvent&> onUp;
    WidgetEvent<const PointerEvent&> onExit;
};

}  // namespace engine
