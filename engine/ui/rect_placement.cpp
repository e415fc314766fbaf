/*
 * Works out widget rectangles from anchors, pivot and scale, each placement building on its
 * parent's.
 */
#include "engine/ui/rect_placement.h"

#include <algorithm>

namespace engine {

UiRect RectPlacement::CanvasRect() const {
    const glm::vec2 a = ToCanvas(local.min);
    const glm::vec2 b = ToCanvas(local.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

RectPlacement RectLayout::PlaceIn(const RectPlacement& parent) const {
    const glm::vec2 parentSize = parent.local.Size();
    // Anchors from 0 to 1 in a parent 200 wide with a size delta of -20 give a width of 180.
    const glm::vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;

    const glm::vec2 anchorPoint =
        parent.local.min + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
    const glm::vec2 pivotInParent = anchorPoint + anchoredPosition;

    RectPlacement placed;
    placed.pivotPosition = parent.ToCanvas(pivotInParent);
    placed.scale = parent.scale * localScale;
    // The rectangle stays unscaled, since ToCanvas applies the scale; multiplying it in here would
    // count it twice.
    placed.local.min = -pivot * size;
    placed.local.max = placed.local.min + size;
    return placed;
}

RectPlacement RootPlacement(const glm::vec2 size, const glm::vec2 pivot) {
    RectPlacement root;
    root.pivotPosition = pivot * size;
    root.local.min = -pivot * size;
    root.local.max = root.local.min + size;
    return root;
}

}  // namespace engine
