// Image: an RGBA picture in memory (8 bits a channel, rows from the top), as screenshots
// and offscreen renders hand it back and the PNG writer takes it.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

struct Image {
    int width = 0;                     // [pixels]
    int height = 0;                    // [pixels]
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, R G B A, top row first

    Image() = default;
    Image(int width, int height)
        : width(width), height(height), pixels(std::size_t(width) * height * 4) {}

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y from the top [Limit: inside the image].
    glm::u8vec4 At(int x, int y) const {
        const std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, glm::u8vec4 colour) {
        std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
        p[3] = colour.a;
    }
};

}  // namespace engine
