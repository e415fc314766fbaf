// AudioListener: the ears of the device, where 3D sources are heard from. The game moves
// it with the camera once a frame; the device reads it in Update.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class AudioListener {
public:
    // World position [m].
    const glm::vec3& Position() const { return position; }
    void SetPosition(const glm::vec3& value) { position = value; }

    // Unit vectors the listener faces and holds as up; defaults look down -z with +y up.
    const glm::vec3& Forward() const { return forward; }
    const glm::vec3& Up() const { return up; }
    // Sets both [forward and up non-zero, not parallel]; a degenerate pair is ignored.
    void SetOrientation(const glm::vec3& forward, const glm::vec3& up);

private:
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

}  // namespace engine
