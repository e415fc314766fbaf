#include "game/ui/action_row.h"

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace game {
namespace {

std::vector<engine::RectTransform*> ShownChildren(const engine::SceneObject& row) {
    std::vector<engine::RectTransform*> shown;
    for (const engine::Transform* child : row.GetTransform().Children()) {
        engine::SceneObject& object = child->GetSceneObject();
        if (!object.ActiveSelf())
            continue;
        if (auto* rect = object.GetComponent<engine::RectTransform>())
            shown.push_back(rect);
    }
    return shown;
}

}  // namespace

void ActionRow::ArrangeChildren(const engine::RectPlacement& /*own*/) {
    const std::vector<engine::RectTransform*> shown = ShownChildren(GetSceneObject());
    const bool across = direction == Direction::Horizontal;

    float total = 0.0f;
    for (const engine::RectTransform* rect : shown)
        total += across ? rect->SizeDelta().x : rect->SizeDelta().y;
    if (!shown.empty())
        total += spacing * static_cast<float>(shown.size() - 1);

    float at = across ? -total * 0.5f : 0.0f;
    for (engine::RectTransform* rect : shown) {
        const glm::vec2 size = rect->SizeDelta();
        if (across) {
            rect->Place({0.5f, 0.5f}, size, {at + size.x * 0.5f, 0.0f});
            at += size.x + spacing;
        } else {
            rect->Place({0.5f, 0.0f}, size, {0.0f, at});
            at += size.y + spacing;
        }
    }
}

}  // namespace game
