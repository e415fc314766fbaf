/*
 * Keeps one index buffer long enough for the largest quad count asked for so far, rebuilding it
 * whole when it must grow.
 */
#include "engine/render/gl_quad_indices.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::gl {

QuadIndices::QuadIndices() {
    glGenBuffers(1, &buffer);
}

QuadIndices::~QuadIndices() {
    glDeleteBuffers(1, &buffer);
}

void QuadIndices::BindFor(const std::size_t quads) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    if (quads <= covered)
        return;
    covered = std::max(quads, covered * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(covered * 6);
    // Quad 2 owns vertices 8 to 11 and gets the indices 8 9 10, 10 11 8.
    for (std::uint32_t quad = 0; quad < covered; ++quad) {
        for (const std::uint32_t corner : {0u, 1u, 2u, 2u, 3u, 0u})
            indices.push_back(quad * 4 + corner);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

}  // namespace engine::gl
