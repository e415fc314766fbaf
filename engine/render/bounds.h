// Bounds: an axis-aligned box given by its centre and extents (half sizes), in metres.
// Renderers report their world bounds with it; game code measures models by it.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size on each axis [>= 0]

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }

    // Grows to take in the point (or box).
    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
    // Whether the point lies inside or on the faces.
    bool Contains(const glm::vec3& point) const;
    bool Intersects(const Bounds& other) const;
    // The smallest axis-aligned box around this box moved by the matrix.
    Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace engine
