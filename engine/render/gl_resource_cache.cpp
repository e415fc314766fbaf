/*
 * Uploads meshes and textures the first time they are asked for and afterwards returns the stored
 * GL objects. Each lookup stamps its entry with the current frame, and BeginFrame uses those
 * stamps to delete entries left idle. Every mesh's vertex array also reads the shared instance
 * buffer, which the cache does not own; BindInstances then picks the slice for a draw.
 */
#include "engine/render/gl_resource_cache.h"

#include <cstddef>
#include <iterator>

#include <glm/mat4x4.hpp>

#include "engine/render/gl_texture.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {
namespace {

constexpr std::int64_t keepUnusedFrames = 600;
// Sweeps are spaced out, so an entry can outstay the limit. One last used at frame 100 is kept at
// 600 (500 idle) and dropped at 720 (620 idle).
constexpr std::int64_t sweepEveryFrames = 120;
// A matrix takes four attributes, one per column: locations 4 to 7, after the four vertex
// attributes and matching aModel0 to aModel3 in the lit shader.
constexpr GLuint firstInstanceAttribute = 4;

const void* Offset(const std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void SetVertexAttributes() {
    constexpr auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex, color)));
}

template <class Map, class Release>
void DropUnused(Map& map, const std::int64_t now, Release release) {
    for (auto it = map.begin(); it != map.end();) {
        if (now - it->second.lastUsed > keepUnusedFrames) {
            release(it->second);
            // erase returns the next entry, so the loop must not advance the iterator as well.
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

void Release(const GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
}

void Release(const GpuTexture& texture) {
    glDeleteTextures(1, &texture.texture);
}

}  // namespace

// GLES 3.0 has no base instance, so each batch re-points the attributes at its slice.
void BindInstances(const std::uint32_t firstInstance) {
    constexpr auto stride = GLsizei(sizeof(glm::mat4));
    // Matrices are 64 bytes each and columns 16: instance 5 starts at byte 320 and its column 2 at
    // 352. The vertex array and the instance buffer must both be bound already.
    const std::size_t base = std::size_t(firstInstance) * sizeof(glm::mat4);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(firstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + column * sizeof(glm::vec4)));
    }
}

ResourceCache::~ResourceCache() {
    for (const auto& [id, mesh] : meshes)
        Release(mesh);
    for (const auto& [id, texture] : textures)
        Release(texture);
}

void ResourceCache::BeginFrame() {
    ++frame;
    if (frame % sweepEveryFrames != 0)
        return;
    DropUnused(meshes, frame, [](const GpuMesh& mesh) { Release(mesh); });
    DropUnused(textures, frame, [](const GpuTexture& texture) { Release(texture); });
}

// The reference outlives later uploads, since unordered_map does not move its elements, but a
// sweep in BeginFrame may end it.
const GpuMesh& ResourceCache::MeshFor(const Mesh& mesh) {
    auto found = meshes.find(mesh.Id());
    if (found == meshes.end())
        found = meshes.emplace(mesh.Id(), Upload(mesh)).first;
    found->second.lastUsed = frame;
    return found->second;
}

GLuint ResourceCache::TextureFor(const Texture& texture) {
    auto found = textures.find(texture.Id());
    if (found == textures.end())
        found = textures.emplace(texture.Id(), GpuTexture{Upload(texture), 0}).first;
    found->second.lastUsed = frame;
    return found->second.texture;
}

GpuMesh ResourceCache::Upload(const Mesh& mesh) const {
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.Vertices().size() * sizeof(Vertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    SetVertexAttributes();
    glGenBuffers(1, &gpu.indices);
    // The vertex array records this binding, so drawing needs no separate bind of the index
    // buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    gpu.indexCount = GLsizei(mesh.Indices().size());

    // The divisor of 1 advances these attributes once per instance instead of once per vertex.
    // Both settings stay in the vertex array, so BindInstances later changes only the pointers.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(firstInstanceAttribute + column);
        glVertexAttribDivisor(firstInstanceAttribute + column, 1);
    }
    BindInstances(0);
    glBindVertexArray(0);
    return gpu;
}

GLuint ResourceCache::Upload(const Texture& texture) {
    return MakeRgbaTexture(texture.Pixels(), texture.GetFilter() == Texture::Filter::Nearest
                                                 ? Sampling::Nearest
                                                 : Sampling::Mipmapped);
}

}  // namespace engine::gl
