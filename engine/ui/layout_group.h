// LayoutGroup: a widget that places its children itself (a scroll list stacks its items).
// The widget walk asks it to arrange them each time, before their rectangles are worked out.
#pragma once

#include "engine/ui/rect_placement.h"

namespace engine {

class LayoutGroup {
public:
    virtual ~LayoutGroup() = default;
    // Sets the children's layouts for the widget's own placement this frame.
    virtual void ArrangeChildren(const RectPlacement& own) = 0;
    // Whether what is under it is clipped to its rectangle, as under a RectMask.
    virtual bool ClipsChildren() const { return false; }
};

}  // namespace engine
