// ScrollList: a vertical list that scrolls. It sits on the viewport (whose rectangle
// clips what is under it, for drawing and for the pointer) and stacks the active
// children of its content from the top down, each as tall as its own height and as
// wide as the viewport less the padding. Dragging moves the content with the pointer
// (a drag that starts on a button in the list scrolls instead of clicking); the wheel
// scrolls by ScrollSensitivity per notch. The offset stays between the top and the
// bottom of the content.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollList : public Component, public PointerHandler, public LayoutGroup {
public:
    struct Padding {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };

    // The content rectangle, a child of the list's object.
    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* rect) { content = Ref<RectTransform>(rect); }
    // Between items [canvas units, >= 0].
    float Spacing() const { return spacing; }
    void SetSpacing(float value);
    const Padding& GetPadding() const { return padding; }
    void SetPadding(const Padding& value) { padding = value; }
    // [canvas units per wheel notch; default 60]
    float ScrollSensitivity() const { return sensitivity; }
    void SetScrollSensitivity(float value) { sensitivity = value; }

    // How far the content is scrolled down from its top [canvas units, 0..MaxScroll()].
    float ScrollOffset() const { return offset; }
    void SetScrollOffset(float value);
    // The content's height above the viewport's, as last arranged [canvas units, >= 0].
    float MaxScroll() const { return maxScroll; }
    // The height of the content as last arranged [canvas units].
    float ContentHeight() const { return contentHeight; }

    unsigned HandledPointerEvents() const override;
    void OnDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;
    void ArrangeChildren(const RectPlacement& own) override;
    bool ClipsChildren() const override { return true; }

private:
    float CanvasUnitsPerPixel() const;

    Ref<RectTransform> content;
    float spacing = 0.0f;
    Padding padding;
    float sensitivity = 60.0f;
    float offset = 0.0f;
    float maxScroll = 0.0f;
    float contentHeight = 0.0f;
    bool arranged = false;
};

}  // namespace engine
