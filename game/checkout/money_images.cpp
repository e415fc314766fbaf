/*
 * Paints a note or a coin pixel by pixel and returns the picture as a sprite. The value picks the
 * painter, which measures each pixel's signed distance to the shapes, turns the distances into
 * coverage from 0 to 1 and blends colours by it, so a later shape covers an earlier one. The outer
 * shape's coverage becomes the alpha, which leaves the surroundings transparent.
 */
#include "game/checkout/money_images.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/platform/image.h"
#include "engine/render/texture.h"

namespace game {
namespace {

constexpr int noteWidth = 256;  // [pixels]
constexpr int noteHeight = 128;
constexpr int coinImageSize = 128;

// The 1.00 note has no case of its own and takes the default green, as would any unlisted amount.
glm::vec3 NoteColour(const std::int32_t cents) {
    switch (cents) {
        case 5000:
            return {0.70f, 0.30f, 0.26f};
        case 2000:
            return {0.50f, 0.38f, 0.64f};
        case 1000:
            return {0.84f, 0.56f, 0.24f};
        case 500:
            return {0.28f, 0.48f, 0.74f};
        default:
            return {0.34f, 0.60f, 0.38f};
    }
}

glm::vec3 CoinMetal(const std::int32_t cents) {
    if (cents >= 50)
        return {0.90f, 0.74f, 0.30f};  // brass
    if (cents == 1)
        return {0.78f, 0.47f, 0.28f};  // copper
    return {0.80f, 0.82f, 0.84f};      // nickel
}

// Signed distance to a rounded rectangle centred on the origin [pixels, < 0 inside].
float RoundedBox(const glm::vec2 p, const glm::vec2 half, const float radius) {
    // For a note, half is (126, 62) and radius 10. At p = (126, 0), q is (10, -52) and the result
    // 10 + 0 - 10 = 0, on the edge; at the centre, q is (-116, -52) and the result 0 - 52 - 10 =
    // -62.
    const glm::vec2 q = glm::abs(p) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Coverage of a shape edge at a signed distance, smoothed over a pixel.
float Inside(const float distance) {
    // Distance 0 gives 0.5; half a pixel inside gives 1 and half a pixel outside gives 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}
// Coverage of a line centred on the edge: with width 2 it is 1 at distance 0, 0.5 at distance 1
// and 0 from 1.5 on.
float OnLine(const float distance, const float width) {
    return std::clamp(width * 0.5f - std::abs(distance) + 0.5f, 0.0f, 1.0f);
}

glm::u8vec4 Pixel(const glm::vec3 colour, const float alpha) {
    // The clamp keeps the byte casts in range. In a brass coin's top left corner the shading lifts
    // red to about 1.07, or 273 of 255, which would wrap to 17.
    const glm::vec3 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f;
    return {static_cast<std::uint8_t>(std::lround(c.r)),
            static_cast<std::uint8_t>(std::lround(c.g)),
            static_cast<std::uint8_t>(std::lround(c.b)),
            static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f))};
}

// A note: paper in the value's colour, a fine wave pattern, a light frame, a portrait
// medallion on the left and a seal on the right.
engine::Image DrawNote(const std::int32_t cents) {
    const glm::vec3 paper = NoteColour(cents);
    const glm::vec3 light = glm::mix(paper, glm::vec3(1.0f), 0.55f);
    const glm::vec3 dark = paper * 0.55f;
    engine::Image image(noteWidth, noteHeight);
    // The two-pixel margin leaves room for the smoothed edge inside the image.
    const glm::vec2 half(noteWidth * 0.5f - 2.0f, noteHeight * 0.5f - 2.0f);
    for (int y = 0; y < noteHeight; ++y) {
        for (int x = 0; x < noteWidth; ++x) {
            // Half a pixel is added to measure from pixel centres; the origin is the middle of the
            // note and y grows downward.
            const glm::vec2 p(x + 0.5f - noteWidth * 0.5f, y + 0.5f - noteHeight * 0.5f);
            const float body = RoundedBox(p, half, 10.0f);
            // The inner sine shifts the phase of the vertical stripes as y changes, which bends
            // them into waves; the blend stays within 12 percent.
            glm::vec3 colour = glm::mix(
                paper, light,
                0.12f * (0.5f + 0.5f * std::sin(p.x * 0.35f + 6.0f * std::sin(p.y * 0.08f))));
            colour = glm::mix(colour, light, OnLine(RoundedBox(p, half - 9.0f, 6.0f), 2.5f));
            colour = glm::mix(colour, dark, OnLine(body, 2.0f) * 0.8f);
            const glm::vec2 medallion = (p - glm::vec2(-72.0f, 0.0f)) / glm::vec2(34.0f, 40.0f);
            // The ellipse has half axes 34 and 40, so length - 1 is a ratio; 36, a value between
            // the two, turns it into roughly pixels for the edge functions.
            const float m = (glm::length(medallion) - 1.0f) * 36.0f;
            colour = glm::mix(colour, light, Inside(m) * 0.75f);
            colour = glm::mix(colour, dark, OnLine(m, 2.5f));
            // A head and shoulders in the medallion.
            const float head = glm::length(p - glm::vec2(-72.0f, -10.0f)) - 11.0f;
            const float shoulders =
                glm::length((p - glm::vec2(-72.0f, 26.0f)) / glm::vec2(1.0f, 0.7f)) - 20.0f;
            // max keeps only the part of the shoulders inside the medallion, and min joins the
            // head to it.
            colour = glm::mix(colour, dark, Inside(std::min(head, std::max(shoulders, m))) * 0.7f);
            const float seal = glm::length(p - glm::vec2(96.0f, -26.0f)) - 13.0f;
            colour = glm::mix(colour, dark, OnLine(seal, 2.0f) * 0.8f);
            image.Set(x, y, Pixel(colour, Inside(body)));
        }
    }
    return image;
}

// A coin: a shaded metal disc with a milled rim and an inner ring.
engine::Image DrawCoin(const std::int32_t cents) {
    const glm::vec3 metal = CoinMetal(cents);
    engine::Image image(coinImageSize, coinImageSize);
    const float radius = coinImageSize * 0.5f - 2.0f;
    for (int y = 0; y < coinImageSize; ++y) {
        for (int x = 0; x < coinImageSize; ++x) {
            const glm::vec2 p(x + 0.5f - coinImageSize * 0.5f, y + 0.5f - coinImageSize * 0.5f);
            const float r = glm::length(p);
            // Light from the top left.
            const float shade = 0.85f + 0.3f * glm::dot(p / radius, glm::vec2(-0.5f, -0.6f));
            glm::vec3 colour = metal * shade;
            const float angle = std::atan2(p.y, p.x);
            // A whole number of ridges, 60 per turn, lets the pattern meet itself where atan2
            // jumps from pi to -pi.
            const float milling = 0.5f + 0.5f * std::sin(angle * 60.0f);
            if (r > radius - 7.0f)
                colour = glm::mix(colour, metal * 0.6f, 0.35f * milling);
            colour = glm::mix(colour, metal * 0.55f, OnLine(r - (radius - 12.0f), 2.0f) * 0.7f);
            colour = glm::mix(colour, metal * 0.45f, OnLine(r - radius, 2.0f));
            image.Set(x, y, Pixel(colour, Inside(r - radius)));
        }
    }
    return image;
}

}  // namespace

engine::UiSprite MoneyImages::For(const std::int32_t cents) {
    engine::Image image = IsNote(cents) ? DrawNote(cents) : DrawCoin(cents);
    return {std::make_shared<engine::Texture>(std::move(image))};
}

glm::vec4 MoneyImages::InkFor(const std::int32_t cents) {
    if (IsNote(cents))
        return {1.0f, 1.0f, 1.0f, 1.0f};
    // The coin's own metal darkened to 32 percent, so the ink follows any change to CoinMetal.
    const glm::vec3 ink = CoinMetal(cents) * 0.32f;
    return {ink, 1.0f};
}

}  // namespace game
