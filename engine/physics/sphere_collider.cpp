/*
 * Stores a ball's local centre and radius, calls ShapeChanged after each change and describes the
 * ball as a ColliderShape.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const glm::vec3& localCenter) {
    center = localCenter;
    ShapeChanged();
}

void SphereCollider::SetRadius(const float localRadius) {
    // A negative radius counts by its size: -0.5 becomes 0.5.
    radius = std::abs(localRadius);
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

}  // namespace engine
