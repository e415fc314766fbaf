/*
 * Keeps the sprite in the render registry while it is enabled and works out its world bounds.
 * Disabling and destruction may both remove it, because the slot is -1 after the first removal.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/render_registry.h"
#include "engine/scene/transform.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() {
    RenderRegistry::Instance().spriteRenderers.Remove(registrySlot);
}

Bounds SpriteRenderer::WorldBounds() const {
    // Half the size, as the quad is centred on the object; it has no depth.
    const Bounds local{glm::vec3(0.0f), glm::vec3(size * 0.5f, 0.0f)};
    return local.Transformed(GetTransform().LocalToWorldMatrix());
}

void SpriteRenderer::OnEnable() {
    RenderRegistry::Instance().spriteRenderers.Add(*this, registrySlot);
}

void SpriteRenderer::OnDisable() {
    RenderRegistry::Instance().spriteRenderers.Remove(registrySlot);
}

}  // namespace engine
