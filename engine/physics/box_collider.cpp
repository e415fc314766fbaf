/*
 * Keeps a box's centre and size, tells the base collider of each change and copies both into a
 * ColliderShape on request.
 */
#include "engine/physics/box_collider.h"

#include <glm/common.hpp>

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& localCenter) {
    center = localCenter;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& localSize) {
    size = glm::abs(localSize);
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

}  // namespace engine
