// BulletShape: a collider's volume built for Bullet at one lossy scale, with the scaled
// measures the exact ray tests use. Internal to the physics module.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/physics/collider_shape.h"

class btBvhTriangleMeshShape;
class btCollisionShape;
class btTriangleIndexVertexArray;

namespace engine::detail {

struct BulletShape {
    BulletShape();
    ~BulletShape();
    BulletShape(BulletShape&&) noexcept;
    BulletShape& operator=(BulletShape&&) noexcept;

    // Declared in the order they depend on each other, so that they go in reverse.
    std::unique_ptr<btTriangleIndexVertexArray> triangles;  // a mesh's triangles
    std::unique_ptr<btBvhTriangleMeshShape> unscaledMesh;   // a mesh before scaling
    // Null when the volume is empty (a mesh without triangles).
    std::unique_ptr<btCollisionShape> shape;

    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    glm::vec3 halfExtents{0.5f};  // box [m]
    float radius = 0.5f;          // sphere, capsule [m]
    float halfSegment = 0.0f;     // capsule: half the length between the caps' centres [m]
    int axis = 1;                 // capsule
};

// Builds the volume at a lossy scale (sign ignored except for meshes).
BulletShape BuildBulletShape(const ColliderShape& description, const glm::vec3& scale);

}  // namespace engine::detail
