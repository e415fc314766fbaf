// NavScene: a headless game with a 20 × 20 m floor and a navigation surface over it, and
// helpers to place shelves and agents.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "tests/support/headless_game.h"

namespace nav_test {

class NavScene : public ::testing::Test {
protected:
    NavScene() {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        surface = &Scene().CreateObject("Surface").AddComponent<engine::NavigationSurface>();
    }

    engine::Scene& Scene() { return game.Scene(); }

    engine::SceneObject& Box(const std::string& name, const glm::vec3& position,
                             const glm::vec3& size, const int layer = 0) {
        engine::SceneObject& object = Scene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().SetSize(size);
        return object;
    }
    // A shelf 6 m wide (x), 1 m deep (z) and 2 m tall, standing on the floor.
    engine::SceneObject& Shelf(const glm::vec3& at = {0, 0, 0}) {
        return Box("Shelf", at + glm::vec3(0, 1, 0), {6, 2, 1});
    }
    engine::NavMeshAgent& Agent(const glm::vec3& at, const std::string& name = "Agent") {
        engine::SceneObject& object = Scene().CreateObject(name);
        object.GetTransform().SetPosition(at);
        return object.AddComponent<engine::NavMeshAgent>();
    }
    void Build() { ASSERT_EQ(surface->Build(), engine::NavigationSurface::BuildResult::Built); }

    // The customers' test of having arrived.
    static bool Arrived(const engine::NavMeshAgent& agent) {
        return !agent.PathPending() && agent.RemainingDistance() <= agent.StoppingDistance() &&
               (!agent.HasPath() || agent.Velocity() == glm::vec3(0.0f));
    }

    testing_support::HeadlessGame game;
    engine::NavigationSurface* surface = nullptr;
};

}  // namespace nav_test
