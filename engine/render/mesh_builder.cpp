/*
 * Collects vertices and indices, either one by one or as whole transformed meshes, and copies them
 * into a Mesh. Vertices come first: triangles refer to them by index, and AddTriangle reads their
 * positions and normals to settle the winding.
 */
#include "engine/render/mesh_builder.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

glm::u8vec4 ToVertexColor(const glm::vec4& color) {
    // Clamping first keeps colours above 1 from wrapping round in 8 bits; 0.5 becomes 127.5 and
    // rounds to 128.
    return glm::u8vec4(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
}

std::uint32_t MeshBuilder::AddVertex(const Vertex& vertex) {
    vertices.push_back(vertex);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshBuilder::AddTriangle(const std::uint32_t a, const std::uint32_t b, const std::uint32_t c) {
    const glm::vec3& pa = vertices[a].position;
    const glm::vec3& pb = vertices[b].position;
    const glm::vec3& pc = vertices[c].position;
    const glm::vec3 facing = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    // With normals up, a (0,0,0), b (0,0,1) and c (1,0,0) give a cross product of (0,-1,0), so b
    // and c are swapped.
    const bool clockwise = glm::dot(glm::cross(pc - pa, pb - pa), facing) >= 0.0f;
    indices.insert(indices.end(), {a, clockwise ? b : c, clockwise ? c : b});
}

void MeshBuilder::AddQuad(const std::uint32_t a, const std::uint32_t b, const std::uint32_t c,
                          const std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshBuilder::Append(const Mesh& part, const glm::mat4& transform, const glm::vec4& color) {
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling; it
    // needs a transform that can be inverted.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring pose turns every triangle over; swapping two corners turns it back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    // Taken before the part's vertices go in: with 24 already present, the part's index 0 becomes
    // 24.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vertex& source : part.Vertices()) {
        Vertex vertex = source;
        vertex.position = glm::vec3(transform * glm::vec4(source.position, 1.0f));
        vertex.normal = glm::normalize(normalMatrix * source.normal);
        vertex.color = ToVertexColor(glm::vec4(source.color) / 255.0f * color);
        vertices.push_back(vertex);
    }
    const std::vector<std::uint32_t>& partIndices = part.Indices();
    for (std::size_t i = 0; i + 2 < partIndices.size(); i += 3) {
        const std::uint32_t a = base + partIndices[i];
        const std::uint32_t b = base + partIndices[i + 1];
        const std::uint32_t c = base + partIndices[i + 2];
        indices.insert(indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
}

MeshPtr MeshBuilder::Build() const {
    return std::make_shared<const Mesh>(vertices, indices);
}

}  // namespace engine
