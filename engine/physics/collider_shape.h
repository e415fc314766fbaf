// ColliderShape: the plain description of a collider's volume in its object's local
// frame (unscaled), which the physics world turns into the simulation's own shapes.
// TriangleMesh: the vertices and triangle indices a mesh collider is made of.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

struct TriangleMesh {
    std::vector<glm::vec3> vertices;     // local positions [m]
    std::vector<std::uint32_t> indices;  // three per triangle, into vertices
};

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};  // local offset of the volume's centre [m]
    glm::vec3 size{1.0f};    // box: full edge lengths [m]
    float radius = 0.5f;     // sphere and capsule [m]
    float height = 2.0f;     // capsule: end to end, caps included [m]
    int axis = 1;            // capsule: the local axis it lies along (0 x, 1 y, 2 z)
    std::shared_ptr<const TriangleMesh> mesh;  // mesh: null or empty for none
    // Stands upright at the object's position plus center, whatever the object's
    // rotation and scale (the character controller's capsule).
    bool upright = false;
};

}  // namespace engine
