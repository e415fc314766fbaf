/*
 * Keeps the frame clock in static state: the frame's real length, floored at zero, is scaled into
 * game time, and both lengths add to running totals.
 */
#include "engine/platform/time.h"

#include <algorithm>

namespace engine {

void Time::SetTimeScale(const float scale) {
    timeScale = std::max(0.0f, scale);
}

void Time::BeginFrame(const float unscaledSeconds) {
    unscaledDeltaTime = std::max(0.0f, unscaledSeconds);
    // The current scale applies to the whole frame; at scale 0 game time stands still while real
    // time and the frame count go on.
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    gameTime += deltaTime;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    gameTime = 0.0;
    unscaledTime = 0.0;
    frameCount = 0;
    timeScale = 1.0f;
}

}  // namespace engine
