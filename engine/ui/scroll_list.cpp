/*
 * Stacks the content's active children and turns drags and wheel steps into an offset that shifts
 * the content. ArrangeChildren measures the stack, sets the scroll range and writes the content's
 * rectangle. The pointer handlers only store a new offset through SetScrollOffset, so it takes
 * effect at the next arrangement.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

void ScrollList::SetSpacing(const float value) {
    if (!std::isnan(value))
        spacing = std::max(value, 0.0f);
}

void ScrollList::SetScrollOffset(const float value) {
    if (std::isnan(value))
        return;
    // Before the first arrangement the content's height is unknown; it clamps then.
    offset = arranged ? std::clamp(value, 0.0f, maxScroll) : std::max(value, 0.0f);
}

unsigned ScrollList::HandledPointerEvents() const {
    return PointerEvents::Drag | PointerEvents::Scroll;
}

float ScrollList::CanvasUnitsPerPixel() const {
    const RectTransform& own = RectTransform::Of(GetSceneObject());
    const Canvas* canvas = own.GetCanvas();
    const float scale = (canvas ? canvas->ScaleFactor() : 1.0f) * own.Placement().scale.y;
    // With a canvas scale of 2 and an own scale of 1, a 30 pixel drag moves 15 units. A zero scale
    // gives 0, so a drag then changes nothing.
    return scale != 0.0f ? 1.0f / scale : 0.0f;
}

void ScrollList::OnDrag(const PointerEvent& event) {
    // Screen y runs down: pulling the pointer down shows what is above.
    SetScrollOffset(offset - event.delta.y * CanvasUnitsPerPixel());
}

void ScrollList::OnScroll(const PointerEvent& event) {
    SetScrollOffset(offset - event.scrollDelta.y * sensitivity);
}

void ScrollList::ArrangeChildren(const RectPlacement& own) {
    RectTransform* list = content.Get();
    if (!list)
        return;

    float y = padding.top;
    bool first = true;
    const Transform& holder = list->GetTransform();
    for (int i = 0; i < holder.ChildCount(); ++i) {
        SceneObject& child = holder.GetChild(i).GetSceneObject();
        RectTransform* item = child.ActiveSelf() ? child.GetComponent<RectTransform>() : nullptr;
        if (!item)
            continue;
        // Skipped children add no gap: padding 10 above and below, spacing 5 and two items 40 high
        // make 105.
        if (!first)
            y += spacing;
        first = false;
        const float height = item->SizeDelta().y;
        item->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        item->SetPivot({0.5f, 1.0f});
        // The anchors span the content's width, so left 20 and right 10 make the item 30 narrower,
        // centred 5 to the right.
        item->SetSizeDelta({-(padding.left + padding.right), height});
        item->SetAnchoredPosition({(padding.left - padding.right) / 2.0f, -y});
        y += height;
    }
    contentHeight = y + padding.bottom;
    arranged = true;

    maxScroll = std::max(0.0f, contentHeight - own.local.Height());
    // The range may have shrunk since the offset was set, or not been known then.
    offset = std::clamp(offset, 0.0f, maxScroll);
    list->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    list->SetPivot({0.5f, 1.0f});
    list->SetSizeDelta({0.0f, contentHeight});
    list->SetAnchoredPosition({0.0f, offset});
}

}  // namespace engine
