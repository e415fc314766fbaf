// A scene with one screen-space canvas on a 1920 x 1080 screen (canvas units are screen
// pixels, y flipped) and an event system, for widget tests that click and drag.
#pragma once

#include <gtest/gtest.h>

#include "engine/platform/time.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_factory.h"

namespace engine {

class WidgetTest : public testing::Test {
protected:
    WidgetTest() {
        Screen::SetSize(1920, 1080);
        Time::Reset();
    }

    Transform& Root() { return canvas.GetTransform(); }

    // Where a widget's centre is on the screen [px from the top-left].
    static glm::vec2 CentreOf(const Component& widget) {
        return RectTransform::Of(widget.GetSceneObject()).ScreenRect().Center();
    }
    // A canvas point (y up) on the screen, for this fixture's 1920 x 1080.
    static glm::vec2 Screen(float x, float y) { return {x, 1080.0f - y}; }

    static void Place(Component& widget, glm::vec2 centre, glm::vec2 size) {
        RectTransform& rect = RectTransform::Of(widget.GetSceneObject());
        rect.Place({0.0f, 0.0f}, size, centre);
        rect.SetPivot({0.5f, 0.5f});
    }

    Scene scene;
    EventSystem events;
    Canvas& canvas = CreateCanvas(scene, "Canvas");
};

}  // namespace engine
