// Walking a canvas's widgets in drawing order (parents before children, later siblings
// on top), with what each inherits from above: its rectangle in canvas space, the clip of
// the masks above it, the alpha and the interactable and raycast settings of its canvas
// groups. Drawing walks front to back; hit testing back to front and stops at the first
// hit. Inactive objects and objects without a RectTransform are skipped with their children.
#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/ui/rect_placement.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class RectTransform;
class SceneObject;
struct WidgetParts;

struct WidgetVisit {
    SceneObject& object;
    RectTransform& rect;
    const WidgetParts& parts;  // its interface components
    const RectPlacement& placement;
    UiRect clip;          // [canvas units] what of this widget may show
    float alpha;          // product of the canvas groups' alphas
    bool interactable;    // no canvas group above (or on) it forbids use
    bool blocksRaycasts;  // no canvas group above (or on) it lets the pointer through
    const Canvas& canvas;
};

// Calls visit for every widget of the canvas, parents first.
void WalkWidgets(Canvas& canvas, const std::function<void(const WidgetVisit&)>& visit);

// Calls visit for the widgets whose clip contains canvasPoint, topmost first (children
// before their parent, later siblings first), until visit returns true.
void WalkWidgetsTopFirst(Canvas& canvas, glm::vec2 canvasPoint,
                         const std::function<bool(const WidgetVisit&)>& visit);

}  // namespace engine
