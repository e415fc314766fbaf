// A store-sized scene for the physics and navigation benchmarks: a 40 × 30 m floor inside
// four walls, 60 pieces of furniture in rows (each with five shelf colliders on their own
// layer) and 60 boxes lying about.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace store_bench {

constexpr float width = 40.0f;  // along x [m]
constexpr float depth = 30.0f;  // along z [m]
constexpr int shelfLayer = 8;
constexpr int boxLayer = 9;

inline engine::SceneObject& AddBox(engine::Scene& scene, const glm::vec3& at, const glm::vec3& size,
                                   const int layer = 0, engine::Transform* parent = nullptr) {
    engine::SceneObject& object = scene.CreateObject("Box", parent);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(at);
    object.AddComponent<engine::BoxCollider>().SetSize(size);
    return object;
}

// The furniture's footprint centres, for the navigation benchmark's destinations too.
inline std::vector<glm::vec3> FurnitureSpots() {
    std::vector<glm::vec3> spots;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 10; ++column) {
            spots.emplace_back(-width / 2 + 3.0f + column * 3.6f, 0.0f,
                               -depth / 2 + 4.0f + row * 4.4f);
        }
    }
    return spots;
}

inline void BuildStore(engine::Scene& scene, const bool withBoxes) {
    AddBox(scene, {0, -0.5f, 0}, {width, 1, depth});
    AddBox(scene, {0, 1.5f, -depth / 2}, {width, 3, 0.2f});
    AddBox(scene, {0, 1.5f, depth / 2}, {width, 3, 0.2f});
    AddBox(scene, {-width / 2, 1.5f, 0}, {0.2f, 3, depth});
    AddBox(scene, {width / 2, 1.5f, 0}, {0.2f, 3, depth});
    for (const glm::vec3& spot : FurnitureSpots()) {
        engine::SceneObject& unit = AddBox(scene, spot + glm::vec3(0, 1, 0), {2, 2, 1});
        for (int shelf = 0; shelf < 5; ++shelf) {
            AddBox(scene, spot + glm::vec3(0, 0.2f + 0.4f * shelf, 0.3f), {1.9f, 0.35f, 0.4f},
                   shelfLayer, &unit.GetTransform())
                .GetComponent<engine::BoxCollider>()
                ->SetIsTrigger(true);
        }
    }
    if (!withBoxes)
        return;
    for (int i = 0; i < 60; ++i) {
        const glm::vec3 at(-width / 2 + 1.5f + (i % 20) * 1.9f, 0.2f,
                           (i / 20) * 4.4f - depth / 2 + 6.2f);
        AddBox(scene, at, {0.4f, 0.4f, 0.4f}, boxLayer).AddComponent<engine::Rigidbody>();
    }
}

}  // namespace store_bench
