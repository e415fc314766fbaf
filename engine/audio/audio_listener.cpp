/*
 * Changes facing and up only as a pair: a zero, parallel or non-finite input fails the cross
 * product test first, and both old vectors stay.
 */
#include "engine/audio/audio_listener.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

void AudioListener::SetOrientation(const glm::vec3& newForward, const glm::vec3& newUp) {
    const float across = glm::length(glm::cross(newForward, newUp));
    if (!std::isfinite(across) || across < 1e-6f) {
        return;
    }
    forward = glm::normalize(newForward);
    up = glm::normalize(newUp);
}

}  // namespace engine
