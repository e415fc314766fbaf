/*
 * Walks a canvas's widgets depth first, working out each one's placement, clip, alpha and input
 * flags from its parent's on the way down. Enter does that work for both walks, so drawing order
 * and hit order see the same values. One walk visits a parent before its children; the other goes
 * through them in reverse and stops at the first visit that returns true.
 */
#include "engine/ui/widget_tree.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_parts.h"

namespace engine {
namespace {

// The defaults are what a canvas's root starts from: unclipped, opaque and open to input.
struct Inherited {
    UiRect clip = noUiClip;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// What a widget's children inherit, its own settings included.
struct Node {
    RectTransform* rect = nullptr;
    const WidgetParts* parts = nullptr;
    RectPlacement placement;
    Inherited own;       // for the widget itself
    Inherited children;  // for what is under it
};

// Returns false for an inactive object or one without a RectTransform, and the callers then skip
// its whole subtree.
bool Enter(SceneObject& object, const RectPlacement* parent, const Canvas& canvas,
           const Inherited& above, Node& node) {
    if (!object.ActiveInHierarchy())
        return false;
    node.rect = object.GetComponent<RectTransform>();
    if (node.rect == nullptr)
        return false;

    if (parent == nullptr) {
        node.placement = canvas.RootPlacement();
    } else {
        RectLayout layout = node.rect->Layout();
        // The scale lives in the Transform, not in the rectangle's layout, so it is copied in
        // before placing.
        layout.localScale = glm::vec2(object.GetTransform().LocalScale());
        node.placement = layout.PlaceIn(*parent);
    }

    node.own = above;
    node.parts = &node.rect->Parts();
    for (const CanvasGroup* group : node.parts->groups) {
        if (!group->IsActiveAndEnabled())
            continue;
        // Alphas multiply, so a group at 0.5 inside another at 0.5 gives 0.25. The two flags can
        // only be turned off on the way down: a child group cannot re-enable what a parent
        // disabled.
        node.own.alpha *= group->Alpha();
        node.own.interactable = node.own.interactable && group->Interactable();
        node.own.blocksRaycasts = node.own.blocksRaycasts && group->BlocksRaycasts();
    }
    bool clipsChildren = false;
    for (const auto& [component, layoutGroup] : node.parts->layoutGroups) {
        if (!component->IsActiveAndEnabled())
            continue;
        // Runs before the walk reaches the children, so their layouts are read after being
        // arranged, in the same walk.
        layoutGroup->ArrangeChildren(node.placement);
        clipsChildren = clipsChildren || layoutGroup->ClipsChildren();
    }
    for (const RectMask* mask : node.parts->masks) {
        clipsChildren = clipsChildren || mask->IsActiveAndEnabled();
    }

    node.children = node.own;
    // Only the children's clip shrinks; the masking widget itself keeps the one it inherited.
    // Nested masks intersect: 0 to 100 and 60 to 200 leave 60 to 100.
    if (clipsChildren)
        node.children.clip = node.own.clip.Intersect(node.placement.CanvasRect());
    return true;
}

WidgetVisit VisitOf(SceneObject& object, const Node& node, const Canvas& canvas) {
    return {object,        *node.rect,     *node.parts,           node.placement,
            node.own.clip, node.own.alpha, node.own.interactable, node.own.blocksRaycasts,
            canvas};
}

void Walk(SceneObject& object, const RectPlacement* parent, const Canvas& canvas,
          const Inherited& above, const std::function<void(const WidgetVisit&)>& visit) {
    Node node;
    if (!Enter(object, parent, canvas, above, node))
        return;
    visit(VisitOf(object, node, canvas));
    // By index: a visit may add children (a list filling itself).
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        Walk(transform.GetChild(i).GetSceneObject(), &node.placement, canvas, node.children, visit);
    }
}

bool WalkTopFirst(SceneObject& object, const RectPlacement* parent, const Canvas& canvas,
                  const Inherited& above, const glm::vec2 point,
                  const std::function<bool(const WidgetVisit&)>& visit) {
    Node node;
    if (!Enter(object, parent, canvas, above, node))
        return false;
    // Nothing under a mask that the point is outside can be hit.
    if (!node.own.clip.Contains(point))
        return false;
    const Transform& transform = object.GetTransform();
    // Later children are visited later by Walk and so lie on top, which is why they are asked
    // first here.
    for (int i = transform.ChildCount() - 1; i >= 0; --i) {
        if (WalkTopFirst(transform.GetChild(i).GetSceneObject(), &node.placement, canvas,
                         node.children, point, visit)) {
            return true;
        }
    }
    // The widget comes after its children because it lies beneath them; its result tells the
    // callers above whether to stop.
    return visit(VisitOf(object, node, canvas));
}

}  // namespace

void WalkWidgets(Canvas& canvas, const std::function<void(const WidgetVisit&)>& visit) {
    Walk(canvas.GetSceneObject(), nullptr, canvas, Inherited{}, visit);
}

void WalkWidgetsTopFirst(Canvas& canvas, const glm::vec2 canvasPoint,
                         const std::function<bool(const WidgetVisit&)>& visit) {
    WalkTopFirst(canvas.GetSceneObject(), nullptr, canvas, Inherited{}, canvasPoint, visit);
}

}  // namespace engine
