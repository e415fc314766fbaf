// WalkCycle: keeps a figure's walk in step with its navigation agent. Each frame it sets
// the animator's "WalkSpeed" to the agent's ground speed over the speed the walk clip was
// made for, so that feet neither slide nor stamp at any speed the agent walks.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

class WalkCycle : public engine::Component {
public:
    // clipSpeed: the ground speed at which the walk clip plays at its own pace [m/s, > 0].
    explicit WalkCycle(float clipSpeed);

    float ClipSpeed() const { return clipSpeed; }

    // Looks up the agent and the animator on its own object.
    void OnCreate() override;
    void OnUpdate() override;

private:
    float clipSpeed;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
