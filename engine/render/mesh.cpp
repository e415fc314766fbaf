/*
 * Turns raw vertices and indices into a mesh whose triangles all have valid corners, then measures
 * its box. The box covers every vertex, including those no triangle uses.
 */
#include "engine/render/mesh.h"

#include <atomic>

#include <glm/common.hpp>

namespace engine {
namespace {

// Starts at 1, which leaves 0 free for MeshRenderer to mean "no mesh".
std::atomic<std::uint64_t> nextMeshId{1};

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : vertices(std::move(vertices)), indices(std::move(indices)), id(nextMeshId++) {
    // A triangle with an index past the vertices would read outside the GPU buffer: dropped.
    const std::size_t count = this->vertices.size();
    std::vector<std::uint32_t> kept;
    kept.reserve(this->indices.size());
    // One or two indices left over at the end are dropped: 7 indices give at most two triangles.
    for (std::size_t i = 0; i + 2 < this->indices.size(); i += 3) {
        const std::uint32_t* corner = &this->indices[i];
        if (corner[0] < count && corner[1] < count && corner[2] < count) {
            kept.insert(kept.end(), corner, corner + 3);
        }
    }
    this->indices = std::move(kept);
    if (this->vertices.empty())
        return;
    // Starting from a real vertex, not from zero, keeps the origin out of the box.
    glm::vec3 min = this->vertices.front().position;
    glm::vec3 max = min;
    for (const Vertex& vertex : this->vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    bounds = Bounds::FromMinMax(min, max);
}

}  // namespace engine
