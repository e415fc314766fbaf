// Mesh: triangles with normals, texture coordinates and per-vertex colours, and their
// local bounds. Meshes are immutable once built and shared (std::shared_ptr<const Mesh>)
// by every renderer that shows them; the GPU copy is made and dropped by the backend.
//
// Winding: seen from the side a normal points to, a triangle's corners run clockwise
// (the scene's left-handed frame); cross(c - a, b - a) points along the normal.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/bounds.h"

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255, 255, 255, 255};  // multiplies the material colour
};

class Mesh {
public:
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    // The box around every vertex, in the mesh's own space.
    const Bounds& LocalBounds() const { return bounds; }
    // Unique for the life of the process (never reused), for batching and GPU caches.
    std::uint64_t Id() const { return id; }

private:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Bounds bounds;
    std::uint64_t id;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
