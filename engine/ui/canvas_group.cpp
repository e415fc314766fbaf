/*
 * Sets the group's alpha, ignoring NaN, which std::clamp would let through.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasGroup::SetAlpha(const float value) {
    if (!std::isnan(value))
        alpha = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace engine
