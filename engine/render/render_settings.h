// RenderSettings: the environment of the scene being drawn — the sun the sky follows,
// ambient light, and fog. The fog colour may be set every frame (a tween fades it).
// Reset() brings back the defaults (a new scene or a test).
#pragma once

#include <glm/vec4.hpp>

namespace engine {

class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    // The environment's sun: the sky's colours and the ambient light follow its elevation.
    // Null leaves a fixed daytime sky.
    static Light* Sun();
    static void SetSun(Light* light);

    // Scales the sky-coloured ambient light [>= 0; default 1].
    static float AmbientIntensity() { return ambientIntensity; }
    static void SetAmbientIntensity(float value) { ambientIntensity = value < 0.0f ? 0.0f : value; }
    // Light added everywhere on top of the sky's [0..1 each, rgb; default black].
    static const glm::vec4& AmbientLight() { return ambientLight; }
    static void SetAmbientLight(const glm::vec4& color) { ambientLight = color; }

    static bool Fog() { return fog; }
    static void SetFog(bool enabled) { fog = enabled; }
    static FogMode GetFogMode() { return fogMode; }
    static void SetFogMode(FogMode mode) { fogMode = mode; }
    // [0..1 each; alpha unused]
    static const glm::vec4& FogColor() { return fogColor; }
    static void SetFogColor(const glm::vec4& color) { fogColor = color; }
    // Exponential modes [per metre, >= 0].
    static float FogDensity() { return fogDensity; }
    static void SetFogDensity(float density) { fogDensity = density < 0.0f ? 0.0f : density; }
    // Linear mode: no fog nearer than start, full fog from end on [m].
    static float FogStartDistance() { return fogStart; }
    static void SetFogStartDistance(float distance) { fogStart = distance; }
    static float FogEndDistance() { return fogEnd; }
    static void SetFogEndDistance(float distance) { fogEnd = distance; }

    static void Reset();

private:
    static inline float ambientIntensity = 1.0f;
    static inline glm::vec4 ambientLight{0.0f, 0.0f, 0.0f, 1.0f};
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Exponential;
    static inline glm::vec4 fogColor{0.62f, 0.72f, 0.82f, 1.0f};
    static inline float fogDensity = 0.01f;
    static inline float fogStart = 0.0f;
    static inline float fogEnd = 300.0f;
};

}  // namespace engine
