/*
 * Makes immutable textures, each with its own id, and replaces an unusable image with a white
 * pixel so that a texture is never empty.
 */
#include "engine/render/texture.h"

#include <atomic>

#include <glm/common.hpp>

namespace engine {
namespace {

// Atomic, so textures made on several threads still get distinct ids.
std::atomic<std::uint64_t> nextTextureId{1};
constexpr int maxSide = 8192;

bool IsUsable(const Image& image) {
    // The buffer must also hold exactly four bytes a pixel.
    return !image.IsEmpty() && image.width <= maxSide && image.height <= maxSide &&
           image.pixels.size() == std::size_t(image.width) * image.height * 4;
}

Image White() {
    Image image(1, 1);
    image.Set(0, 0, {255, 255, 255, 255});
    return image;
}

}  // namespace

Texture::Texture(Image image, const Filter filter)
    : image(IsUsable(image) ? std::move(image) : White()), filter(filter), id(nextTextureId++) {}

std::shared_ptr<const Texture> Texture::Solid(const glm::vec4& color) {
    Image image(1, 1);
    // Rounds rather than truncates: 0.25 * 255 = 63.75 becomes 64.
    image.Set(0, 0, glm::u8vec4(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f)));
    return std::make_shared<const Texture>(std::move(image), Filter::Nearest);
}

}  // namespace engine
