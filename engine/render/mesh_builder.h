// MeshBuilder: gathers vertices and triangles into a Mesh. Compound meshes (a bottle from
// a cylinder, a cone and a cap) are merged from parts, each with its own colour and pose,
// so that one product model is one mesh and draws in one call.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace engine {

class MeshBuilder {
public:
    // Adds a vertex and returns its index.
    std::uint32_t AddVertex(const Vertex& vertex);
    // Adds a triangle, turned so that it faces the way its vertex normals point.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Adds the two triangles of the quad a-b-c-d (corners in order around it).
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // Appends a part moved by transform, its colours multiplied by color [0..1 each].
    void Append(const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f),
                const glm::vec4& color = glm::vec4(1.0f));

    std::size_t VertexCount() const { return vertices.size(); }
    MeshPtr Build() const;

private:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// A colour [0..1 each] as the 8-bit vertex colour.
glm::u8vec4 ToVertexColor(const glm::vec4& color);

}  // namespace engine
