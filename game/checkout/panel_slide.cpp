/*
 * Moves the panel at constant speed: hidden at -600, it covers 1200 units a second.
 */
#include "game/checkout/panel_slide.h"

#include <cmath>

namespace game {

bool PanelSlide::Tick(const float dt) {
    if (posY == target)
        return false;
    const float speed = std::abs(originalPosY) / slideSeconds;
    const float step = speed * dt;
    // Landing exactly on the target prevents overshoot and makes the equality tests reliable.
    if (std::abs(target - posY) <= step)
        posY = target;
    else
        posY += target > posY ? step : -step;
    return posY == 0.0f && target == 0.0f;
}

}  // namespace game
