/*
 * Turns a ColliderShape and a scale into a Bullet shape together with the scaled measures.
 * BuildBulletShape chooses the scale and passes it to the builder for the kind, which fills in the
 * fields of that kind and leaves the others at their defaults. The centre offset is not applied
 * here, so whoever places the shape must add it. A mesh result points into the TriangleMesh's own
 * arrays, which must therefore outlive it.
 */
#include "engine/physics/bullet_shape.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <glm/common.hpp>

#include "engine/physics/bullet_math.h"

namespace engine::detail {
namespace {

// Bullet cannot take a volume of zero size (a box shrinking into the trash can).
constexpr float minimumExtent = 1e-4f;
// Bullet's usual rounding of box corners, kept small against small boxes.
constexpr float boxMargin = 0.04f;

float LargestOf(const float a, const float b) {
    return std::max(std::abs(a), std::abs(b));
}

void BuildBox(const ColliderShape& description, const glm::vec3& scale, BulletShape& built) {
    // Bullet takes half lengths: a size of 2 at scale -3 gives 3.
    built.halfExtents =
        glm::max(glm::abs(description.size * scale) * 0.5f, glm::vec3(minimumExtent));
    auto box = std::make_unique<btBoxShape>(ToBullet(built.halfExtents));
    const float smallest =
        std::min({built.halfExtents.x, built.halfExtents.y, built.halfExtents.z});
    // A quarter of the smallest half extent at most: 0.1 gives a margin of 0.025, and from 0.16
    // upwards the full 0.04 applies.
    box->setMargin(std::min(boxMargin, smallest * 0.25f));
    built.shape = std::move(box);
}

void BuildSphere(const ColliderShape& description, const glm::vec3& scale, BulletShape& built) {
    // A ball must stay round, so the largest factor counts on every axis: scale (1, -3, 2)
    // multiplies the radius by 3.
    const float factor = std::max(LargestOf(scale.x, scale.y), std::abs(scale.z));
    built.radius = std::max(description.radius * factor, minimumExtent);
    built.shape = std::make_unique<btSphereShape>(built.radius);
}

void BuildCapsule(const ColliderShape& description, const glm::vec3& scale, BulletShape& built) {
    // The axis indexes the scale vector below, so a value out of range is pulled to the nearest
    // valid one.
    const int axis = std::clamp(description.axis, 0, 2);
    // The modulo picks the two other axes: for axis 1 these are 2 and 0.
    const float across = LargestOf(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    built.axis = axis;
    built.radius = std::max(description.radius * across, minimumExtent);
    const float length = description.height * std::abs(scale[axis]);
    // Height includes the caps while Bullet wants the cylinder between them. Height 2 with radius
    // 0.5 leaves a half segment of 0.5 and a cylinder of 1; height 0.8 would go negative and
    // becomes 0, a ball.
    built.halfSegment = std::max(length * 0.5f - built.radius, 0.0f);
    const float cylinder = built.halfSegment * 2.0f;
    if (axis == 0) {
        built.shape = std::make_unique<btCapsuleShapeX>(built.radius, cylinder);
    } else if (axis == 2) {
        built.shape = std::make_unique<btCapsuleShapeZ>(built.radius, cylinder);
    } else {
        built.shape = std::make_unique<btCapsuleShape>(built.radius, cylinder);
    }
}

void BuildMesh(const ColliderShape& description, const glm::vec3& scale, BulletShape& built) {
    const TriangleMesh* mesh = description.mesh.get();
    // Leaves built.shape null, which callers must expect.
    if (!mesh || mesh->indices.empty())
        return;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
    // Bullet keeps these pointers and strides and reads the arrays in place; it makes no copy of
    // the vertices or indices.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    built.triangles = std::make_unique<btTriangleIndexVertexArray>();
    built.triangles->addIndexedMesh(part, PHY_INTEGER);
    built.unscaledMesh = std::make_unique<btBvhTriangleMeshShape>(built.triangles.get(), true);
    // The sign is kept so that a mirrored mesh stays mirrored, while the size is held off zero.
    // The small addition makes the sign of 0 come out as 1, where a plain sign would bring the
    // zero back: scale (-2, 0, 1) becomes (-2, 0.0001, 1).
    const glm::vec3 safeScale =
        glm::max(glm::abs(scale), glm::vec3(minimumExtent)) * glm::sign(scale + 1e-30f);
    built.shape = std::make_unique<btScaledBvhTriangleMeshShape>(built.unscaledMesh.get(),
                                                                 ToBullet(safeScale));
}

}  // namespace

// These are defined here because the unique_ptr members need the complete Bullet types, which the
// header only declares.
BulletShape::BulletShape() = default;
BulletShape::~BulletShape() = default;
BulletShape::BulletShape(BulletShape&&) noexcept = default;
BulletShape& BulletShape::operator=(BulletShape&&) noexcept = default;

BulletShape BuildBulletShape(const ColliderShape& description, const glm::vec3& scale) {
    BulletShape built;
    built.kind = description.kind;
    // An upright volume ignores its object's scale, so its measures are used as given.
    const glm::vec3 used = description.upright ? glm::vec3(1.0f) : scale;
    switch (description.kind) {
        case ColliderShape::Kind::Box:
            BuildBox(description, used, built);
            break;
        case ColliderShape::Kind::Sphere:
            BuildSphere(description, used, built);
            break;
        case ColliderShape::Kind::Capsule:
            BuildCapsule(description, used, built);
            break;
        case ColliderShape::Kind::Mesh:
            BuildMesh(description, used, built);
            break;
    }
    return built;
}

}  // namespace engine::detail
