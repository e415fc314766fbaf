// CapsuleCollider: a cylinder with half-ball caps, lying along one local axis (Y unless
// told), centred at center. Height counts end to end, caps included; a height below two
// radii makes a ball. Scaled like a ball across the axis and by the axis' own factor along it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& localCenter);  // [m, local]
    float Radius() const { return radius; }
    void SetRadius(float localRadius);  // [m, local; >= 0]
    float Height() const { return height; }
    void SetHeight(float localHeight);  // [m, local; >= 0]
    Direction GetDirection() const { return direction; }
    void SetDirection(Direction axis);

    ColliderShape Shape() const override;

private:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    Direction direction = Direction::Y;
};

}  // namespace engine
