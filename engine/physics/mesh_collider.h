// MeshCollider: static triangle geometry (floors, walls, counters), in its object's
// local frame. Never the shape of a rigid body: under one it moves along with the body's
// objects like any other attached collider. Triangles are solid from both sides.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    // Takes the triangles [vertices in local m; three indices per triangle]. Refused,
    // with an error in the log and the previous mesh kept, when the index count is not
    // a multiple of three, an index is out of range or a vertex is not finite.
    [[nodiscard]] bool SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    // The triangles, or null before a mesh was set.
    const std::shared_ptr<const TriangleMesh>& Mesh() const { return mesh; }

    ColliderShape Shape() const override;

private:
    std::shared_ptr<const TriangleMesh> mesh;
};

}  // namespace engine
