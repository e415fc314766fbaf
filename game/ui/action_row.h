// ActionRow: lays out the shown action controls of a container side by side (the key
// prompts along the bottom edge) or stacked upwards (the touch buttons by the thumb),
// closing the gaps of the hidden ones, so that whatever is offered reads at a glance.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/layout_group.h"

namespace game {

class ActionRow : public engine::Component, public engine::LayoutGroup {
public:
    enum class Direction {
        Horizontal,  // centred in the row, in child order from the left
        Upwards,     // from the bottom edge up, in child order, centred across
    };

    ActionRow() = default;
    ActionRow(Direction direction, float spacing) : direction(direction), spacing(spacing) {}

    // Each active child keeps its own size.
    void ArrangeChildren(const engine::RectPlacement& own) override;

private:
    Direction direction = Direction::Horizontal;
    float spacing = 16.0f;  // [canvas units]
};

}  // namespace game
