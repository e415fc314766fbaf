/*
 * Solves rays against a box, a sphere and a capsule centred at the origin, giving the distance at
 * which the ray enters and the outward normal there. The box narrows an interval axis by axis, the
 * sphere solves a quadratic, and the capsule combines a cylinder test with RaySphere at both ends.
 * RaySphere leaves the squared length of the direction out of its quadratic, so it holds for unit
 * directions only.
 */
#include "engine/physics/ray_primitives.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine::detail {
namespace {

constexpr float epsilon = 1e-7f;

std::optional<PrimitiveHit> Within(const float distance, const float maxDistance,
                                   const glm::vec3& normal) {
    if (distance < 0.0f || distance > maxDistance)
        return std::nullopt;
    return PrimitiveHit{distance, normal};
}

}  // namespace

std::optional<PrimitiveHit> RayBox(const glm::vec3& origin, const glm::vec3& direction,
                                   const float maxDistance, const glm::vec3& halfExtents) {
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    // Each axis gives the stretch of the ray between two opposite faces; the box is hit where all
    // three stretches overlap. From (-3, 0, 0) along +x with half extents 1, x gives 2 to 4, y and
    // z are parallel and inside, so the hit is at 2 with normal (-1, 0, 0).
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        const float h = halfExtents[axis];
        // A parallel ray never crosses these faces and only has to lie between them; dividing by a
        // zero d could give 0 / 0.
        if (std::abs(d) < epsilon) {
            if (o < -h || o > h)
                return std::nullopt;
            continue;
        }
        float t0 = (-h - o) / d;
        float t1 = (h - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        // The last face entered is the one hit. On an exact edge the comparison is false, so the
        // earlier axis keeps the normal.
        if (t0 > tNear) {
            tNear = t0;
            nearAxis = axis;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar)
            return std::nullopt;
    }
    // Starting inside (or a degenerate direction) is no hit.
    if (nearAxis < 0 || tNear < 0.0f)
        return std::nullopt;
    glm::vec3 normal(0.0f);
    normal[nearAxis] = direction[nearAxis] > 0.0f ? -1.0f : 1.0f;
    return Within(tNear, maxDistance, normal);
}

std::optional<PrimitiveHit> RaySphere(const glm::vec3& origin, const glm::vec3& direction,
                                      const float maxDistance, const float radius) {
    const float c = glm::dot(origin, origin) - radius * radius;
    // Zero or less means the ray starts inside or on the surface.
    if (c <= 0.0f)
        return std::nullopt;
    const float b = glm::dot(origin, direction);
    if (b > 0.0f)
        return std::nullopt;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return std::nullopt;
    // The smaller root is the entry. From (0, 0, -5) along +z with radius 1: c = 24, b = -5, the
    // discriminant is 1 and t = 5 - 1 = 4.
    const float t = -b - std::sqrt(discriminant);
    return Within(t, maxDistance, glm::normalize(origin + direction * t));
}

std::optional<PrimitiveHit> RayCapsule(const glm::vec3& origin, const glm::vec3& direction,
                                       const float maxDistance, const float radius,
                                       const float halfSegment, const int axis) {
    // Inside: closer to the segment than the radius.
    const float along = std::clamp(origin[axis], -halfSegment, halfSegment);
    glm::vec3 nearest(0.0f);
    nearest[axis] = along;
    if (glm::dot(origin - nearest, origin - nearest) <= radius * radius)
        return std::nullopt;

    std::optional<PrimitiveHit> best;
    // The side: an infinite cylinder about the axis, kept where it lies within the segment.
    glm::vec3 o = origin;
    glm::vec3 d = direction;
    o[axis] = 0.0f;
    d[axis] = 0.0f;
    const float a = glm::dot(d, d);
    // The flattened direction is no longer unit length, so a stays in the quadratic. Nearly along
    // the axis it approaches 0, and the caps alone decide.
    if (a > epsilon) {
        const float b = glm::dot(o, d);
        const float c = glm::dot(o, o) - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float at = origin[axis] + direction[axis] * t;
            if (t >= 0.0f && std::abs(at) <= halfSegment) {
                best = Within(t, maxDistance, glm::normalize(o + d * t));
            }
        }
    }
    // The caps: balls at both ends of the segment.
    for (const float end : {-halfSegment, halfSegment}) {
        glm::vec3 cap(0.0f);
        cap[axis] = end;
        const auto hit = RaySphere(origin - cap, direction, maxDistance, radius);
        // The inner half of each ball lies within the cylinder, so a ray coming through the side
        // meets it later and the nearer hit wins.
        if (hit && (!best || hit->distance < best->distance))
            best = hit;
    }
    return best;
}

}  // namespace engine::detail
