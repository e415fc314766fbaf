// Touch: one finger on the screen this frame, in pixels from the top-left corner.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;  // stays the same from Began to Ended
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // movement this frame [pixels]
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
