/*
 * Places the active children of a container and leaves hidden ones out, so positions depend only
 * on what is shown. ArrangeChildren collects them in child order and hands the list to one of two
 * layouts, which read each child's SizeDelta and write it back unchanged with a new position.
 */
#include "game/ui/action_row.h"

#include <vector>

#include <glm/common.hpp>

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
    if (direction == Direction::Horizontal)
        ArrangeAcross(shown);
    else
        ArrangeUpwards(shown);
}

void ActionRow::ArrangeAcross(const std::vector<engine::RectTransform*>& shown) const {
    float total = 0.0f;
    for (const engine::RectTransform* rect : shown)
        total += rect->SizeDelta().x;
    // Guarded because size() - 1 on an empty list would wrap round to a huge unsigned number.
    if (!shown.empty())
        total += spacing * static_cast<float>(shown.size() - 1);

    // Two prompts 240 wide with spacing 14 make 494 in total, so the run starts at -247 and their
    // centres land at -127 and 127.
    float at = -total * 0.5f;
    for (engine::RectTransform* rect : shown) {
        const glm::vec2 size = rect->SizeDelta();
        rect->Place({0.5f, 0.5f}, size, {at + size.x * 0.5f, 0.0f});
        at += size.x + spacing;
    }
}

// Cells as large as the largest control, the columns centred in the container.
void ActionRow::ArrangeUpwards(const std::vector<engine::RectTransform*>& shown) const {
    glm::vec2 cell(0.0f);
    for (const engine::RectTransform* rect : shown)
        cell = glm::max(cell, rect->SizeDelta());
    const float middle = static_cast<float>(columns - 1) * 0.5f;

    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // Column 0 is the rightmost. With two columns, cells of 150 and spacing 18, middle is 0.5
        // and the columns sit at 84 and -84.
        const float x = (middle - static_cast<float>(column)) * (cell.x + spacing);
        const float y = static_cast<float>(row) * (cell.y + spacing);
        shown[i]->Place({0.5f, 0.0f}, shown[i]->SizeDelta(), {x, y});
    }
}

}  // namespace game
