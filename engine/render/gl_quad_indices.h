// The index buffer of a list of quads (four corners each, two triangles: 0 1 2, 2 3 0),
// shared by every batch of quads a GL renderer draws from one vertex buffer.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>

namespace engine::gl {

class QuadIndices {
public:
    QuadIndices();
    ~QuadIndices();
    QuadIndices(const QuadIndices&) = delete;
    QuadIndices& operator=(const QuadIndices&) = delete;

    GLuint Buffer() const { return buffer; }
    // Binds the buffer as the element array (into the bound vertex array) and makes it
    // cover at least this many quads, growing by doubling.
    void BindFor(std::size_t quads);

private:
    GLuint buffer = 0;
    std::size_t covered = 0;  // quads
};

// Describes attribute `index` of the bound vertex buffer, whose corners are Vertex records;
// offset is the member's offset in the record [bytes].
template <class Vertex>
void VertexAttribute(const GLuint index, const GLint size, const GLenum type,
                     const GLboolean normalized, const std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, GLsizei(sizeof(Vertex)),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace engine::gl
