// ActionRow: lays out the shown action controls of a container side by side (the key
// prompts along the bottom edge) or in columns stacked upwards (the touch buttons by the
// right thumb, the first one nearest the edge), closing the gaps of the hidden ones, so
// that whatever is offered reads at a glance and stays in reach.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/layout_group.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class ActionRow : public engine::Component, public engine::LayoutGroup {
public:
    enum class Direction {
        Horizontal,  // centred in the row, in child order from the left
        Upwards,     // from the bottom edge up, row by row from the right, in child order
    };

    ActionRow() = default;
    // columns: for Upwards, how many controls share a row [>= 1].
    ActionRow(Direction direction, float spacing, int columns = 1)
        : direction(direction), spacing(spacing), columns(columns < 1 ? 1 : columns) {}

    // Each active child keeps its own size.
    void ArrangeChildren(const engine::RectPlacement& own) override;

private:
    void ArrangeAcross(const std::vector<engine::RectTransform*>& shown) const;
    void ArrangeUpwards(const std::vector<engine::RectTransform*>& shown) const;

    Direction direction = Direction::Horizontal;
    float spacing = 16.0f;  // [canvas units]
    int columns = 1;
};

}  // namespace game
