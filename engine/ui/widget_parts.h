// WidgetParts: the interface components of one widget's object, sorted by what they do,
// so that the widget walk, which visits every widget every frame, need not look through
// the components again. It notices when the object's components change (added, removed,
// or one replaced by another at the same address) and sorts them anew.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class CanvasGroup;
class Component;
class Graphic;
class LayoutGroup;
class RectMask;
class SceneObject;
class Selectable;

struct WidgetParts {
    std::vector<CanvasGroup*> groups;
    std::vector<std::pair<Component*, LayoutGroup*>> layoutGroups;
    std::vector<RectMask*> masks;
    std::vector<Graphic*> graphics;  // in the order they draw
    std::vector<Selectable*> selectables;

    // Sorts the object's components when they are not the ones sorted last time.
    void Refresh(const SceneObject& object);

private:
    std::vector<std::pair<const Component*, std::weak_ptr<const void>>> seen;
};

}  // namespace engine
