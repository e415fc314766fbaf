// SpriteRenderer: a flat picture in the world (a banknote on the counter, a label), drawn
// unlit and blended after the opaque scene. Sprites with a higher sorting order draw on
// top of lower ones; equal orders draw far to near. The quad lies in the object's local
// XY plane and shows from both sides.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/bounds.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(TexturePtr sprite) : sprite(std::move(sprite)) {}
    ~SpriteRenderer() override;

    // The picture; without one the quad shows its colour.
    const TexturePtr& Sprite() const { return sprite; }
    void SetSprite(TexturePtr newSprite) { sprite = std::move(newSprite); }
    // Tint and opacity [0..1 each].
    const glm::vec4& Color() const { return color; }
    void SetColor(const glm::vec4& newColor) { color = newColor; }
    // The quad's size before the object's scale [m; default 1 x 1].
    const glm::vec2& Size() const { return size; }
    void SetSize(const glm::vec2& newSize) { size = newSize; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    TexturePtr sprite;
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};
    int sortingOrder = 0;
    int registrySlot = -1;
};

}  // namespace engine
