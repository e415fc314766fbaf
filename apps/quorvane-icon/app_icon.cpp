#include "apps/quorvane-icon/app_icon.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace game {
namespace {

// The game's own colours: the till's blue, the money-in green, white.
constexpr glm::vec4 blue{0.0f, 0.643f, 1.0f, 1.0f};
constexpr glm::vec4 deepBlue{0.0f, 0.42f, 0.72f, 1.0f};
constexpr glm::vec4 green{0.20f, 0.80f, 0.36f, 1.0f};
constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 clear{0.0f, 0.0f, 0.0f, 0.0f};

// Samples a pixel is split into, each way.
constexpr int samplesPerSide = 8;

// An axis-aligned box in pixels.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool Contains(const glm::vec2 p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    float Width() const { return right - left; }
};

bool InRoundedBox(const glm::vec2 p, const Box& box, const float radius) {
    if (!box.Contains(p))
        return false;
    const glm::vec2 corner{std::clamp(p.x, box.left + radius, box.right - radius),
                           std::clamp(p.y, box.top + radius, box.bottom - radius)};
    return glm::distance(p, corner) <= radius;
}

// The shapes at one size. Straight edges sit on whole pixels so that small icons stay sharp.
struct Layout {
    Box tile;
    float tileRadius = 0;
    Box awning;
    int stripes = 0;
    Box front;
    Box door;
    Box windows[2];
    bool windowBars = false;  // cross bars in the windows, where there is room for them
};

Layout LayoutFor(const int size) {
    const auto at = [size](const float fraction) { return std::round(fraction * size); };
    const auto box = [&at](float left, float top, float right, float bottom) {
        return Box{at(left), at(top), at(right), at(bottom)};
    };
    Layout layout;
    layout.tile = box(0.04f, 0.04f, 0.96f, 0.96f);
    layout.tileRadius = 0.18f * size;
    layout.awning = box(0.14f, 0.16f, 0.86f, 0.36f);
    layout.stripes = size < 32 ? 3 : 5;
    layout.front = box(0.21f, 0.36f, 0.79f, 0.84f);
    layout.door = box(0.42f, 0.55f, 0.58f, 0.84f);
    layout.windows[0] = box(0.27f, 0.52f, 0.37f, 0.70f);
    layout.windows[1] = box(0.63f, 0.52f, 0.73f, 0.70f);
    layout.windowBars = size >= 48;
    return layout;
}

// The awning's stripes, each ending below in a half circle; nothing outside them.
glm::vec4 AwningAt(const glm::vec2 p, const Layout& layout) {
    const Box& awning = layout.awning;
    const float stripe = awning.Width() / layout.stripes;
    if (p.x < awning.left || p.x >= awning.right)
        return clear;
    const int index = std::min(int((p.x - awning.left) / stripe), layout.stripes - 1);
    const glm::vec4 colour = index % 2 == 0 ? green : white;
    if (p.y >= awning.top && p.y < awning.bottom)
        return colour;
    const glm::vec2 centre{awning.left + (index + 0.5f) * stripe, awning.bottom};
    return p.y >= awning.bottom && glm::distance(p, centre) <= stripe * 0.5f ? colour : clear;
}

bool InWindowBar(const glm::vec2 p, const Box& window, const float size) {
    const float half = std::max(1.0f, 0.012f * size) * 0.5f;
    const glm::vec2 middle{(window.left + window.right) * 0.5f,
                           (window.top + window.bottom) * 0.5f};
    return window.Contains(p) &&
           (std::abs(p.x - middle.x) < half || std::abs(p.y - middle.y) < half);
}

// The colour of the topmost shape under p [pixels].
glm::vec4 ColourAt(const glm::vec2 p, const Layout& layout, const int size) {
    if (const glm::vec4 awning = AwningAt(p, layout); awning.a > 0)
        return awning;
    for (const Box& window : layout.windows) {
        if (window.Contains(p))
            return layout.windowBars && InWindowBar(p, window, float(size)) ? white : deepBlue;
    }
    if (layout.door.Contains(p))
        return deepBlue;
    if (layout.front.Contains(p)) {
        // The awning's shadow on the front, so that its white stripes stand out from it.
        const glm::vec2 above{p.x, p.y - std::max(1.0f, 0.035f * size)};
        return AwningAt(above, layout).a > 0 ? glm::mix(white, deepBlue, 0.3f) : white;
    }
    if (InRoundedBox(p, layout.tile, layout.tileRadius)) {
        // Lit from above: a touch lighter at the top, deeper at the bottom.
        const float depth = (p.y - layout.tile.top) / (layout.tile.bottom - layout.tile.top);
        return glm::mix(blue * glm::vec4(1.0f, 1.08f, 1.0f, 1.0f), deepBlue, depth * 0.45f);
    }
    return clear;
}

}  // namespace

engine::Image DrawAppIcon(const int size) {
    const Layout layout = LayoutFor(size);
    engine::Image image(size, size);
    constexpr float sampleCount = samplesPerSide * samplesPerSide;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Averaged with premultiplied alpha, so that edges against the clear border
            // keep their colour instead of darkening.
            glm::vec4 sum{0.0f};
            for (int sy = 0; sy < samplesPerSide; ++sy) {
                for (int sx = 0; sx < samplesPerSide; ++sx) {
                    const glm::vec2 p{x + (sx + 0.5f) / samplesPerSide,
                                      y + (sy + 0.5f) / samplesPerSide};
                    const glm::vec4 colour = ColourAt(p, layout, size);
                    sum += glm::vec4(glm::vec3(colour) * colour.a, colour.a);
                }
            }
            const float alpha = sum.a / sampleCount;
            const glm::vec3 straight = alpha > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            const auto byte = [](const float v) {
                return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            image.Set(x, y, {byte(straight.r), byte(straight.g), byte(straight.b), byte(alpha)});
        }
    }
    return image;
}

}  // namespace game
