/*
 * Compares an object's components, in order, with those recorded last time and rebuilds every list
 * only on a difference. The lists hold plain pointers, so Refresh has to run before they are used
 * again after a component may have gone.
 */
#include "engine/ui/widget_parts.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/selectable.h"

namespace engine {

void WidgetParts::Refresh(const SceneObject& object) {
    const auto& components = object.Components();
    // Equal sizes also make it valid to index both lists in the loop.
    bool same = seen.size() == components.size();
    for (std::size_t i = 0; same && i < components.size(); ++i) {
        // An expired token: the component there now is another one at the same address.
        same = seen[i].first == components[i].get() && !seen[i].second.expired();
    }
    if (same)
        return;

    seen.clear();
    groups.clear();
    layoutGroups.clear();
    masks.clear();
    graphics.clear();
    selectables.clear();
    for (const auto& held : components) {
        Component* component = held.get();
        // The token is held weakly, so recording a component does not prolong its life.
        seen.emplace_back(component, component->LifetimeToken());
        if (auto* group = dynamic_cast<CanvasGroup*>(component))
            groups.push_back(group);
        // The component is kept beside its layout interface because the widget walk asks it
        // whether it is enabled.
        if (auto* layout = dynamic_cast<LayoutGroup*>(component))
            layoutGroups.emplace_back(component, layout);
        if (auto* mask = dynamic_cast<RectMask*>(component))
            masks.push_back(mask);
        if (auto* graphic = dynamic_cast<Graphic*>(component))
            graphics.push_back(graphic);
        if (auto* selectable = dynamic_cast<Selectable*>(component))
            selectables.push_back(selectable);
    }
}

}  // namespace engine
