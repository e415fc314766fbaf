// UiRect: an axis-aligned rectangle of the interface, as min and max corners. Layout and
// hit testing use it in canvas space (canvas units, origin bottom-left, +y up); the
// pointer and the screen helpers use it in screen space (pixels, origin top-left, +y down).
#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static UiRect FromPositionSize(const glm::vec2 position, const glm::vec2 size) {
        return {position, position + size};
    }

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }

    // Edges included, so that a point on the border of two touching rects hits both.
    bool Contains(const glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool Overlaps(const UiRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
               other.min.y < max.y;
    }
    // The common part; empty (max <= min) when they do not overlap.
    UiRect Intersect(const UiRect& other) const {
        return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    }

    bool operator==(const UiRect&) const = default;
};

// A clip that clips nothing [canvas units].
inline constexpr UiRect noUiClip{{-1.0e9f, -1.0e9f}, {1.0e9f, 1.0e9f}};

}  // namespace engine
