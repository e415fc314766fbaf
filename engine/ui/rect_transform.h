// RectTransform: the rectangle of a widget, laid out in its parent's rectangle with
// anchors, pivot, anchored position and size delta (see rect_placement.h). Every widget
// has one; a canvas's own one is sized by the canvas. Its object's Transform supplies
// the hierarchy and, through its local scale (x, y), a scale about the pivot; the
// Transform's position and rotation play no part. Canvas space is canvas units from the
// canvas's bottom-left corner, +y up; screen space is pixels from the top-left, +y down.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/rect_placement.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
struct WidgetParts;

class RectTransform : public Component {
public:
    RectTransform();
    ~RectTransform() override;

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(SceneObject& object);
    // The RectTransform of the component's object.
    static RectTransform& Of(const Component& component);

    // --- layout (canvas units; anchors and pivot as fractions [0..1]) ---
    const RectLayout& Layout() const { return layout; }
    glm::vec2 AnchorMin() const { return layout.anchorMin; }
    void SetAnchorMin(glm::vec2 anchor) { layout.anchorMin = anchor; }
    glm::vec2 AnchorMax() const { return layout.anchorMax; }
    void SetAnchorMax(glm::vec2 anchor) { layout.anchorMax = anchor; }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return layout.pivot; }
    void SetPivot(glm::vec2 pivot) { layout.pivot = pivot; }
    glm::vec2 AnchoredPosition() const { return layout.anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 position) { layout.anchoredPosition = position; }
    glm::vec2 SizeDelta() const { return layout.sizeDelta; }
    void SetSizeDelta(glm::vec2 size) { layout.sizeDelta = size; }
    // Corners relative to their anchors: bottom-left from anchorMin, top-right from anchorMax.
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(glm::vec2 offset);
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(glm::vec2 offset);
    // Fills the parent, inset by margins (left, bottom, right, top) [canvas units].
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    // Anchors and pivot at one point of the parent (fractions), at a size, offset from it.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));

    // --- where it is (worked out now, from its canvas down) ---
    RectPlacement Placement() const;
    UiRect Rect() const { return Placement().local; }  // own units, the pivot at (0, 0)
    UiRect CanvasRect() const { return Placement().CanvasRect(); }
    // The canvas at the root of its tree (its own if it has one), or null.
    Canvas* GetCanvas() const;

    // --- the screen (screen-space canvases; pixels from the top-left) ---
    UiRect ScreenRect() const;
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // A screen point in its own units (the pivot at (0, 0)).
    glm::vec2 ScreenToLocalPoint(glm::vec2 screen) const;
    // Moves the anchored position so that the pivot lands on a screen point.
    void SetPivotScreenPosition(glm::vec2 screen);

    // The interface components of its object, brought up to date (for the widget walk).
    const WidgetParts& Parts() const;

private:
    RectLayout layout;
    mutable std::unique_ptr<WidgetParts> parts;
};

}  // namespace engine
