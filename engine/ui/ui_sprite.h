// UiSprite: a picture for images and inline text icons — a texture and the region of it
// to show. A sprite sheet is a list of them, addressed by index (<sprite=N>).
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Texture;

struct UiSprite {
    std::shared_ptr<const Texture> texture;
    glm::vec2 uvMin{0.0f};  // top-left of the region [0..1 of the texture]
    glm::vec2 uvMax{1.0f};  // bottom-right

    explicit operator bool() const { return texture != nullptr; }
    // Width over height of the region in texels (1 without a texture).
    float Aspect() const;
};

using UiSpriteSheet = std::vector<UiSprite>;

// The sprites of a sheet cut into columns x rows equal cells, row by row from the top-left.
UiSpriteSheet MakeSpriteGrid(std::shared_ptr<const Texture> texture, int columns, int rows);

}  // namespace engine
