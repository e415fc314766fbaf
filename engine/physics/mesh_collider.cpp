/*
 * Checks a triangle list before it replaces a collider's mesh, so a refused call leaves the
 * previous triangles in place. An accepted mesh is moved into shared storage, ShapeChanged is
 * called, and Shape() then passes on a pointer to that storage instead of copying the triangles.
 */
#include "engine/physics/mesh_collider.h"

#include <cmath>
#include <string>

#include "engine/physics/finite.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Empty when the triangles are sound, else what is wrong with them.
std::string FindFault(const std::vector<glm::vec3>& vertices,
                      const std::vector<std::uint32_t>& indices) {
    // An empty index list passes, since 0 % 3 is 0; 7 indices leave 1 over and are refused.
    if (indices.size() % 3 != 0) {
        return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    }
    for (const std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            return "index " + std::to_string(index) + " is beyond the " +
                   std::to_string(vertices.size()) + " vertices";
        }
    }
    for (const glm::vec3& vertex : vertices) {
        if (!IsFinite(vertex))
            return "a vertex is not a finite number";
    }
    return {};
}

}  // namespace

bool MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    const std::string fault = FindFault(vertices, indices);
    if (!fault.empty()) {
        Log::Error("Mesh collider on '" + GetSceneObject().Name() + "' refused: " + fault);
        return false;
    }
    auto triangles = std::make_shared<TriangleMesh>();
    triangles->vertices = std::move(vertices);
    triangles->indices = std::move(indices);
    // A new object replaces the old one rather than editing it, so whoever still holds the old
    // pointer keeps unchanged triangles.
    mesh = std::move(triangles);
    ShapeChanged();
    return true;
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.mesh = mesh;
    return shape;
}

}  // namespace engine
