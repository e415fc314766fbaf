// The sky's colours for a sun elevation: blue by day, orange at dusk and dawn, dark blue
// at night; the ambient light is taken from the same colours so the scene matches it.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct SkyColors {
    glm::vec3 zenith;
    glm::vec3 horizon;
    glm::vec3 ground;          // below the horizon
    glm::vec3 ambientSky;      // ambient light from above
    glm::vec3 ambientEquator;  // from the sides
    glm::vec3 ambientGround;   // from below
    float sunlight;            // how much of the sun's own light reaches the ground [0..1]
};

// [degrees: 90 overhead, 0 on the horizon, -90 straight below]
SkyColors SkyForSunElevation(float elevationDegrees);
// The elevation of a light shining along this direction [degrees].
float SunElevation(const glm::vec3& lightDirection);

}  // namespace engine
