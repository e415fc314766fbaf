// MeshRenderer: shows a mesh with a material at its object's pose while it is active and
// enabled. Its world bounds are known without any backend, so that game code can measure
// models headless.
#pragma once

#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material);
    ~MeshRenderer() override;

    const MeshPtr& SharedMesh() const { return mesh; }
    void SetSharedMesh(MeshPtr newMesh);
    // The material, shared with every renderer given the same one.
    const MaterialPtr& SharedMaterial() const { return material; }
    void SetSharedMaterial(MaterialPtr newMaterial) { material = std::move(newMaterial); }

    // The world-space box around the mesh at the object's pose; without a mesh, a box of
    // no size at the object's position.
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class FrameBuilder;

    MeshPtr mesh;
    MaterialPtr material;
    int registrySlot = -1;
    mutable Bounds cachedBounds;
    mutable unsigned cachedVersion = 0;
    mutable std::uint64_t cachedMeshId = 0;
};

}  // namespace engine
