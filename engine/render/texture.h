// Texture: an RGBA picture that materials and sprites show. Immutable once made and
// shared (std::shared_ptr<const Texture>); the backend keeps the GPU copy.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/platform/image.h"

namespace engine {

class Texture {
public:
    enum class Filter { Linear, Nearest };

    // From an image [each side 1..8192 pixels; an empty or oversized image gives a 1x1 white
    // texture].
    explicit Texture(Image image, Filter filter = Filter::Linear);
    // A 1x1 texture of one colour [0..1 each].
    static std::shared_ptr<const Texture> Solid(const glm::vec4& color);

    int Width() const { return image.width; }
    int Height() const { return image.height; }
    const Image& Pixels() const { return image; }
    Filter GetFilter() const { return filter; }
    // Unique for the life of the process (never reused), for GPU caches.
    std::uint64_t Id() const { return id; }

private:
    Image image;
    Filter filter;
    std::uint64_t id;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
