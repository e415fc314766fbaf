/*
 * Finds what lies under a screen point by searching against the drawing order, so that the first
 * match is the topmost. RaycastUi takes the canvases from last to first, converts the point to
 * each one's units and walks its widgets, and TopGraphicOf gives the verdict on each widget.
 */
#include "engine/ui/ui_raycast.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widget_parts.h"
#include "engine/ui/widget_tree.h"

namespace engine {
namespace {

Graphic* TopGraphicOf(const WidgetVisit& at, const glm::vec2 canvasPoint) {
    if (!at.blocksRaycasts || !at.placement.CanvasRect().Contains(canvasPoint))
        return nullptr;
    // The last graphic of an object draws on top of the others.
    const std::vector<Graphic*>& graphics = at.parts.graphics;
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if ((*it)->IsActiveAndEnabled() && (*it)->RaycastTarget())
            return *it;
    }
    return nullptr;
}

}  // namespace

UiRaycastHit RaycastUi(const glm::vec2 screenPoint) {
    const std::vector<Canvas*> canvases = Canvas::ActiveRootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        if (canvas.GetRenderMode() != Canvas::RenderMode::ScreenSpace)
            continue;
        const glm::vec2 canvasPoint = canvas.ScreenToCanvas(screenPoint);
        UiRaycastHit hit;
        // Each visit overwrites hit.graphic, so the lambda reports a match with true and that
        // visit has to be the last.
        WalkWidgetsTopFirst(canvas, canvasPoint, [&](const WidgetVisit& at) {
            hit.graphic = TopGraphicOf(at, canvasPoint);
            return hit.graphic != nullptr;
        });
        // A canvas without a hit lets the next one below it be tried.
        if (hit) {
            hit.canvas = &canvas;
            return hit;
        }
    }
    return {};
}

}  // namespace engine
