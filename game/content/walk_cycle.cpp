/*
 * Reads the agent's velocity each frame and hands the animator a clamped playback rate; without
 * either component the update does nothing.
 */
#include "game/content/walk_cycle.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "game/content/humanoid_clips.h"

namespace game {
namespace {

// Below this a shuffle still moves the legs; above it strides would look frantic.
constexpr float slowestPace = 0.3f;
constexpr float fastestPace = 2.5f;

}  // namespace

// The floor of 0.01 keeps the division in OnUpdate away from zero.
WalkCycle::WalkCycle(const float clipSpeed) : clipSpeed(std::max(clipSpeed, 0.01f)) {}

void WalkCycle::OnCreate() {
    agent = GetSceneObject().GetComponent<engine::NavMeshAgent>();
    animator = GetSceneObject().GetComponent<engine::Animator>();
}

void WalkCycle::OnUpdate() {
    if (!agent || !animator)
        return;
    glm::vec3 velocity = agent->Velocity();
    velocity.y = 0.0f;
    // With a clip speed of 1.2, walking at 1.5 gives 1.25; standing still gives 0.3, not 0.
    const float pace = std::clamp(glm::length(velocity) / clipSpeed, slowestPace, fastestPace);
    animator->SetFloat(customer_animation::walkSpeed, pace);
}

}  // namespace game
