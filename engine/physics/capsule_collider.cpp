/*
 * Keeps a capsule's measures, tells the base collider of each change and copies them into a
 * ColliderShape on request.
 */
#include "engine/physics/capsule_collider.h"

#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const glm::vec3& localCenter) {
    center = localCenter;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(const float localRadius) {
    radius = std::abs(localRadius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(const float localHeight) {
    // Not raised to two radii here, so radius and height can be set in either order; the shape
    // builder settles a short height.
    height = std::abs(localHeight);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(const Direction axis) {
    direction = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    // The enumerator values double as the axis index the shape expects.
    shape.axis = static_cast<int>(direction);
    return shape;
}

}  // namespace engine
