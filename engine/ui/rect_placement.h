// RectPlacement: where a widget sits in its canvas — the canvas position of its pivot,
// the scale from its own units to canvas units, and its own rectangle around the pivot.
// Pure arithmetic, so that layout can be worked out and tested without a scene.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/ui_rect.h"

namespace engine {

struct RectPlacement {
    glm::vec2 pivotPosition{0.0f};  // in canvas space [canvas units]
    glm::vec2 scale{1.0f};          // own units to canvas units (the product of local scales)
    UiRect local;                   // own rectangle, the pivot at (0, 0) [own units]

    glm::vec2 ToCanvas(const glm::vec2 point) const { return pivotPosition + scale * point; }
    glm::vec2 ToLocal(const glm::vec2 point) const {
        return {scale.x != 0.0f ? (point.x - pivotPosition.x) / scale.x : 0.0f,
                scale.y != 0.0f ? (point.y - pivotPosition.y) / scale.y : 0.0f};
    }
    // The rectangle in canvas space (corners ordered even under a negative scale).
    UiRect CanvasRect() const;
};

// The anchored-rectangle model. The anchors are fractions of the parent's rectangle
// [0..1, (0, 0) bottom-left]; the size is the anchors' span plus sizeDelta; the pivot
// [0..1 of the own size] sits anchoredPosition away from the point of the anchors'
// span at the pivot's fractions; localScale scales the widget about its pivot.
struct RectLayout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 localScale{1.0f};

    // Where a widget with this layout sits inside parent.
    RectPlacement PlaceIn(const RectPlacement& parent) const;
};

// The placement of a root rectangle of the given size whose bottom-left corner is at
// the canvas origin.
RectPlacement RootPlacement(glm::vec2 size, glm::vec2 pivot);

}  // namespace engine
