// PointerEvent: what the event system hands to a widget's pointer hooks (mouse or touch).
// Positions are screen pixels from the top-left corner, +y downwards, as the pointer
// reports them.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct PointerEvent {
    enum class Button { Left, Right, Middle };

    int pointerId = 0;  // 0: the mouse; 1 and up: fingers (see ui_input_feed.h)
    Button button = Button::Left;
    glm::vec2 position{0.0f};       // [px]
    glm::vec2 delta{0.0f};          // since this pointer's last event [px]
    glm::vec2 pressPosition{0.0f};  // where the current press went down [px]
    glm::vec2 scrollDelta{0.0f};    // wheel notches; +y scrolls towards the top
    bool dragging = false;          // moved far enough since the press to count as a drag
};

}  // namespace engine
