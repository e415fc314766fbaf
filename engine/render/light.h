// Light: a directional light (the sun: shines along its object's forward axis) or a point
// light (a lamp: a sphere of light of some range). Lights reach the layers of their
// culling mask. A handful of point lights, the nearest to the camera, are drawn per frame.
#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    explicit Light(LightType type = LightType::Directional) : type(type) {}
    ~Light() override;

    LightType Type() const { return type; }
    void SetType(LightType newType) { type = newType; }
    // [0..1 each, rgb]
    const glm::vec4& Color() const { return color; }
    void SetColor(const glm::vec4& newColor) { color = newColor; }
    // Multiplies the colour [>= 0; default 1].
    float Intensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value < 0.0f ? 0.0f : value; }
    // Reach of a point light [m, > 0; default 10].
    float Range() const { return range; }
    void SetRange(float value) { range = value > 0.0f ? value : range; }
    // The layers this light lights: bit n for layer n [default: all; 0 lights nothing].
    std::uint32_t CullingMask() const { return cullingMask; }
    void SetCullingMask(std::uint32_t mask) { cullingMask = mask; }

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type;
    glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
};

}  // namespace engine
