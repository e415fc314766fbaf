// GPU copies of meshes and textures, made on first use and dropped when unused for a
// while (GL backend only). Keyed by the never-reused ids, so a freed mesh can never be
// mistaken for a new one at the same address.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

namespace engine::gl {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    std::int64_t lastUsed = 0;
};

struct GpuTexture {
    GLuint texture = 0;
    std::int64_t lastUsed = 0;
};

class ResourceCache {
public:
    explicit ResourceCache(GLuint instanceBuffer) : instanceBuffer(instanceBuffer) {}
    ~ResourceCache();
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    // The mesh's vertex array, its instance attributes reading the shared instance buffer.
    const GpuMesh& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Texture& texture);
    // Starts a frame; now and then drops what has not been used for a few seconds.
    void BeginFrame();

private:
    GpuMesh Upload(const Mesh& mesh) const;
    static GLuint Upload(const Texture& texture);

    GLuint instanceBuffer;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    std::int64_t frame = 0;
};

// Points the instance attributes of the bound vertex array at this instance [index].
void BindInstances(std::uint32_t firstInstance);

}  // namespace engine::gl
