// SphereCollider: a ball, centred at center in its object's local frame. Under a
// non-uniform scale it takes the largest scale factor, so that it still covers the object.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& localCenter);  // [m, local]
    float Radius() const { return radius; }
    void SetRadius(float localRadius);  // [m, local; >= 0]

    ColliderShape Shape() const override;

private:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

}  // namespace engine
