/*
 * Stores a widget's layout and answers where the widget is by walking up its parents on each call,
 * so a changed layout or scale shows in the next query. Placement is the base: the canvas and
 * screen queries start from it, and the canvas converts between canvas units and pixels. The
 * offset setters rewrite size delta and anchored position together, as the layout holds no corners
 * of its own.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget_parts.h"

namespace engine {
namespace {

const RectTransform* ParentRect(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent ? parent->GetSceneObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

RectTransform::RectTransform() : parts(std::make_unique<WidgetParts>()) {}

// Defined here because destroying the unique_ptr needs the complete WidgetParts, which the header
// only declares.
RectTransform::~RectTransform() = default;

// Refreshes on each call and returns the same object, so a reference kept from before sees the new
// contents.
const WidgetParts& RectTransform::Parts() const {
    parts->Refresh(GetSceneObject());
    return *parts;
}

RectTransform& RectTransform::Of(SceneObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>())
        return *existing;
    return object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Of(const Component& component) {
    return Of(component.GetSceneObject());
}

void RectTransform::SetAnchors(const glm::vec2 min, const glm::vec2 max) {
    layout.anchorMin = min;
    layout.anchorMax = max;
}

glm::vec2 RectTransform::OffsetMin() const {
    return layout.anchoredPosition - layout.sizeDelta * layout.pivot;
}

// Moves the bottom-left corner and leaves the top-right where it is. With size 100, pivot 0.5 and
// position 0, the offset is -50; setting -30 gives size 80 and position 10, and OffsetMax stays
// 50.
void RectTransform::SetOffsetMin(const glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMin();
    layout.sizeDelta -= change;
    layout.anchoredPosition += change * (glm::vec2(1.0f) - layout.pivot);
}

glm::vec2 RectTransform::OffsetMax() const {
    return layout.anchoredPosition + layout.sizeDelta * (glm::vec2(1.0f) - layout.pivot);
}

void RectTransform::SetOffsetMax(const glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMax();
    layout.sizeDelta += change;
    layout.anchoredPosition += change * layout.pivot;
}

void RectTransform::Stretch(const float left, const float bottom, const float right,
                            const float top) {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetOffsetMin({left, bottom});
    // Offsets point right and up, so an inset of 10 from the right or top is an offset of -10.
    SetOffsetMax({-right, -top});
}

void RectTransform::Place(const glm::vec2 anchor, const glm::vec2 size, const glm::vec2 position) {
    layout.anchorMin = anchor;
    layout.anchorMax = anchor;
    layout.pivot = anchor;
    layout.sizeDelta = size;
    layout.anchoredPosition = position;
}

RectPlacement RectTransform::Placement() const {
    const Canvas* canvas = GetSceneObject().GetComponent<Canvas>();
    if (canvas && canvas->IsRoot())
        return canvas->RootPlacement();

    // Works on a copy, since the scale comes from the Transform and not from the stored layout.
    RectLayout scaled = layout;
    scaled.localScale = glm::vec2(GetTransform().LocalScale());
    if (const RectTransform* parent = ParentRect(GetTransform())) {
        return scaled.PlaceIn(parent->Placement());
    }
    // Outside any canvas: a rectangle of its own size at the origin.
    return scaled.PlaceIn(engine::RootPlacement(glm::vec2(0.0f), glm::vec2(0.5f)));
}

// Keeps climbing after a match, so with nested canvases the outermost one wins.
Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* at = &GetTransform(); at != nullptr; at = at->Parent()) {
        if (Canvas* canvas = at->GetSceneObject().GetComponent<Canvas>())
            found = canvas;
    }
    return found;
}

UiRect RectTransform::ScreenRect() const {
    const Canvas* canvas = GetCanvas();
    const UiRect rect = CanvasRect();
    if (!canvas)
        return rect;
    const glm::vec2 a = canvas->CanvasToScreen(rect.min);
    const glm::vec2 b = canvas->CanvasToScreen(rect.max);
    // The y axis flips between the spaces: the canvas's lower corner has the larger screen y, so
    // the two y values swap to keep min above max on screen.
    return {{a.x, b.y}, {b.x, a.y}};
}

bool RectTransform::ContainsScreenPoint(const glm::vec2 screen) const {
    return ScreenRect().Contains(screen);
}

glm::vec2 RectTransform::ScreenToLocalPoint(const glm::vec2 screen) const {
    const Canvas* canvas = GetCanvas();
    const glm::vec2 canvasPoint = canvas ? canvas->ScreenToCanvas(screen) : screen;
    return Placement().ToLocal(canvasPoint);
}

void RectTransform::SetPivotScreenPosition(const glm::vec2 screen) {
    const Canvas* canvas = GetCanvas();
    const glm::vec2 target = canvas ? canvas->ScreenToCanvas(screen) : screen;
    const RectTransform* parent = ParentRect(GetTransform());
    // The parent's scale turns a canvas distance into the anchored position's units.
    const glm::vec2 parentScale = parent ? parent->Placement().scale : glm::vec2(1.0f);
    // The distance is in canvas units: under a parent scale of 2, a move of 30 adds 15 to the
    // anchored position. An axis with zero parent scale stays unchanged, which avoids a division
    // by zero.
    const glm::vec2 move = target - Placement().pivotPosition;
    layout.anchoredPosition += glm::vec2(parentScale.x != 0.0f ? move.x / parentScale.x : 0.0f,
                                         parentScale.y != 0.0f ? move.y / parentScale.y : 0.0f);
}

}  // namespace engine
