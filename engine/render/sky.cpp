/*
 * Turns the sun's elevation into sky, ground and ambient colours by blending three fixed palettes.
 * SunElevation converts a light's direction into the angle that SkyForSunElevation takes, and
 * smooth steps over different ranges of that angle drive each part.
 */
#include "engine/render/sky.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

struct Palette {
    glm::vec3 zenith;
    glm::vec3 horizon;
};

constexpr Palette day{{0.22f, 0.50f, 0.92f}, {0.66f, 0.83f, 0.98f}};
constexpr Palette dusk{{0.28f, 0.30f, 0.58f}, {1.00f, 0.56f, 0.26f}};
constexpr Palette night{{0.015f, 0.025f, 0.09f}, {0.05f, 0.08f, 0.20f}};

// Eases from 0 at edge0 to 1 at edge1 and is flat at both ends, so colours do not change pace
// abruptly. The edges must differ, as their difference is the divisor.
float SmoothStep(const float edge0, const float edge1, const float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Palette Mix(const Palette& a, const Palette& b, const float t) {
    return {glm::mix(a.zenith, b.zenith, t), glm::mix(a.horizon, b.horizon, t)};
}

}  // namespace

// Dusk is strongest with the sun on the horizon and gone by 20 degrees above or 14 below.
SkyColors SkyForSunElevation(const float elevationDegrees) {
    const float e = elevationDegrees;
    const Palette upper = Mix(dusk, day, SmoothStep(2.0f, 20.0f, e));
    const Palette lower = Mix(night, dusk, SmoothStep(-14.0f, -2.0f, e));
    // From -2 to 2 degrees the sky is pure dusk. Both blends also equal dusk at those edges, so
    // there is no jump. At 11 degrees the upper blend is (11 - 2) / 18 = 0.5, halfway to day.
    const Palette sky = e >= 2.0f ? upper : (e <= -2.0f ? lower : dusk);
    const float daylight = SmoothStep(-10.0f, 12.0f, e);

    SkyColors colors;
    colors.zenith = sky.zenith;
    colors.horizon = sky.horizon;
    colors.ground =
        glm::mix(glm::vec3(0.03f, 0.03f, 0.05f), glm::vec3(0.42f, 0.40f, 0.37f), daylight);
    // Mostly white: the sky tints the shade without turning grey shelves blue.
    colors.ambientSky =
        glm::mix(sky.zenith, glm::vec3(1.0f), 0.65f) * glm::mix(0.3f, 0.7f, daylight);
    colors.ambientEquator =
        glm::mix(sky.horizon, glm::vec3(1.0f), 0.6f) * glm::mix(0.22f, 0.55f, daylight);
    colors.ambientGround = colors.ground * 0.8f + glm::vec3(0.02f);
    // Direct sun fades out by -2 degrees, while daylight lasts until -10, so ambient light
    // outlives it at dusk.
    colors.sunlight = SmoothStep(-2.0f, 10.0f, e);
    return colors;
}

float SunElevation(const glm::vec3& lightDirection) {
    const glm::vec3 towardsSun = -glm::normalize(lightDirection);
    // Rounding can push a unit vector's y just past 1, where asin gives NaN; hence the clamp.
    return glm::degrees(std::asin(std::clamp(towardsSun.y, -1.0f, 1.0f)));
}

}  // namespace engine
