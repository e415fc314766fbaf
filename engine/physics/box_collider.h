// BoxCollider: a box volume, centred at center in its object's local frame.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& localCenter);  // [m, local]
    const glm::vec3& Size() const { return size; }
    // Full edge lengths [m, local; negative values count as their size].
    void SetSize(const glm::vec3& localSize);

    ColliderShape Shape() const override;

private:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

}  // namespace engine
