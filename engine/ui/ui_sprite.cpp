/*
 * Measures a sprite's region in texels and cuts a texture into grid cells that all share it.
 */
#include "engine/ui/ui_sprite.h"

#include "engine/render/texture.h"

namespace engine {

float UiSprite::Aspect() const {
    if (!texture)
        return 1.0f;
    const float width = static_cast<float>(texture->Width()) * (uvMax.x - uvMin.x);
    const float height = static_cast<float>(texture->Height()) * (uvMax.y - uvMin.y);
    // A region with no height, or a flipped one, counts as square, which also avoids dividing by
    // zero.
    return height > 0.0f ? width / height : 1.0f;
}

UiSpriteSheet MakeSpriteGrid(std::shared_ptr<const Texture> texture, const int columns,
                             const int rows) {
    UiSpriteSheet sheet;
    if (!texture || columns <= 0 || rows <= 0)
        return sheet;
    // With 4 columns and 2 rows a cell is 0.25 x 0.5, so index 5 (row 1, column 1) covers 0.25,
    // 0.5 to 0.5, 1.
    const glm::vec2 cell(1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const glm::vec2 min = cell * glm::vec2(column, row);
            sheet.push_back({texture, min, min + cell});
        }
    }
    return sheet;
}

}  // namespace engine
