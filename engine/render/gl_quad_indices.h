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

}  // namespace engine::gl
