/*
 * Grows, tests and moves axis-aligned boxes. Growing goes through the corners and back to centre
 * and extents, while the tests compare centre distances with half sizes.
 */
#include "engine/render/bounds.h"

#include <glm/common.hpp>

namespace engine {

void Bounds::Encapsulate(const glm::vec3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(const glm::vec3& point) const {
    const glm::vec3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const glm::vec3 d = glm::abs(other.center - center);
    // Two boxes overlap on an axis when their centres are no farther apart than both half sizes
    // together, so boxes that merely touch count as intersecting.
    const glm::vec3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

// The extents of a moved box are the absolute matrix times the extents (Arvo's method).
Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    const glm::vec3 newCenter = glm::vec3(matrix * glm::vec4(center, 1.0f));
    glm::vec3 newExtents(0.0f);
    for (int column = 0; column < 3; ++column) {
        // Each column is a turned and scaled local axis. Extents (2, 1, 1) turned 90 degrees about
        // z become (1, 2, 1).
        newExtents += glm::abs(glm::vec3(matrix[column])) * extents[column];
    }
    return {newCenter, newExtents};
}

}  // namespace engine
