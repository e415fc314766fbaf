/*
 * Rasterises line drawings into small textures. Each icon is a list of strokes in pixel
 * coordinates on a 64 by 64 square, and Draw gives every pixel an opacity from its distance to the
 * nearest stroke. Each call makes a new texture.
 */
#include "game/ui/hud_icons.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/platform/image.h"
#include "engine/render/texture.h"

namespace game {
namespace {

constexpr int iconSize = 64;

struct Stroke {
    glm::vec2 from;
    glm::vec2 to;
};

float DistanceToStroke(const glm::vec2 point, const Stroke& stroke) {
    const glm::vec2 along = stroke.to - stroke.from;
    // Projects the point onto the stroke and clamps it to the ends, which rounds them. A stroke of
    // zero length would divide by zero, so from and to must differ.
    const float t =
        std::clamp(glm::dot(point - stroke.from, along) / glm::dot(along, along), 0.0f, 1.0f);
    return glm::distance(point, stroke.from + along * t);
}

// White strokes of a width [pixels] on a clear square, their edges smoothed over a pixel.
engine::UiSprite Draw(const std::vector<Stroke>& strokes, const float width) {
    engine::Image image(iconSize, iconSize);
    for (int y = 0; y < iconSize; ++y) {
        for (int x = 0; x < iconSize; ++x) {
            const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float nearest = 1.0e9f;
            for (const Stroke& stroke : strokes)
                nearest = std::min(nearest, DistanceToStroke(centre, stroke));
            // For a width of 7, a pixel centre 3 away from the stroke is opaque, one 3.5 away is
            // half covered and one 4 away is clear.
            const float coverage = std::clamp(width * 0.5f - nearest + 0.5f, 0.0f, 1.0f);
            image.Set(x, y,
                      {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f))});
        }
    }
    return {std::make_shared<engine::Texture>(std::move(image))};
}

}  // namespace

engine::UiSprite HudIcons::Chevron(const bool pointsLeft) {
    // The tip lies left of the back ends for a left chevron, 22 against 40, and right of them for
    // the other, 42 against 24.
    const float tip = pointsLeft ? 22.0f : 42.0f;
    const float back = pointsLeft ? 40.0f : 24.0f;
    return Draw({{{back, 14.0f}, {tip, 32.0f}}, {{tip, 32.0f}, {back, 50.0f}}}, 7.0f);
}

engine::UiSprite HudIcons::EmptyBox() {
    // Rows run from the top: the lid's flaps open upwards over the body.
    return Draw({{{12, 28}, {52, 28}},
                 {{52, 28}, {52, 54}},
                 {{52, 54}, {12, 54}},
                 {{12, 54}, {12, 28}},
                 {{12, 28}, {4, 16}},
                 {{52, 28}, {60, 16}},
                 {{32, 28}, {32, 38}}},
                4.0f);
}

}  // namespace game
