/*
 * Registers renderers for drawing while they are enabled, and caches their world boxes. The
 * registry is given the same slot member on adding and on removing, so the slot must not be
 * changed in between.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/render_registry.h"
#include "engine/scene/transform.h"

namespace engine {

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material)
    : mesh(std::move(mesh)), material(std::move(material)) {}

MeshRenderer::~MeshRenderer() {
    RenderRegistry::Instance().meshRenderers.Remove(registrySlot);
}

void MeshRenderer::SetSharedMesh(MeshPtr newMesh) {
    mesh = std::move(newMesh);
}

// Transform::Version changes with every move, so shelves full of resting items pay for
// their bounds once.
Bounds MeshRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    // Mesh ids start at 1, so 0 marks a renderer without a mesh. Such a renderer never uses the
    // cache and follows its object's position afresh on each call. Swapping the mesh changes the
    // id, which is why SetSharedMesh need not reset anything.
    const std::uint64_t meshId = mesh ? mesh->Id() : 0;
    if (cachedMeshId == meshId && cachedVersion == transform.Version() && meshId != 0) {
        return cachedBounds;
    }
    cachedBounds = mesh ? mesh->LocalBounds().Transformed(transform.LocalToWorldMatrix())
                        : Bounds{transform.Position(), glm::vec3(0.0f)};
    cachedVersion = transform.Version();
    cachedMeshId = meshId;
    return cachedBounds;
}

void MeshRenderer::OnEnable() {
    RenderRegistry::Instance().meshRenderers.Add(*this, registrySlot);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Instance().meshRenderers.Remove(registrySlot);
}

}  // namespace engine
