/*
 * Builds the templates for people, a walking customer and a cashier who stays put, in two stages.
 * Proportions, meshes and animator controller are worked out once into a Figure, proportions first
 * because the other two are made from them. The template's callback then assembles one person on
 * the root it is given. It holds the Figure through a shared pointer, so the shared data lives as
 * long as the callback does.
 */
#include "game/content/customer_template.h"

#include "game/content/contact_shadow.h"

#include <memory>

#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "game/content/humanoid_clips.h"
#include "game/content/humanoid_figure.h"
#include "game/content/humanoid_look.h"
#include "game/content/humanoid_meshes.h"
#include "game/content/walk_cycle.h"

namespace game {
namespace {

// What every instance of one look shares.
struct Figure {
    HumanoidProportions size;
    HumanoidMeshes meshes;
    std::shared_ptr<const engine::AnimatorController> controller;
};

// Only the height depends on the look. At 100 m/s² the agent reaches 1.5 m/s in 0.015 s, and at
// 3600 degrees/s a half turn takes 0.05 s, so starts and turns look immediate.
void AddAgent(engine::SceneObject& root, const HumanoidProportions& size) {
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.SetSpeed(customerAgentSpeed);
    agent.SetAngularSpeed(customerAgentAngularSpeed);
    agent.SetAcceleration(customerAgentAcceleration);
    agent.SetObstacleAvoidance(false);
    agent.SetRadius(customerAgentRadius);
    agent.SetStoppingDistance(customerAgentStoppingDistance);
    agent.SetHeight(size.height);
}

// The patch under a person: a little wider than the shoulders, shallower front to back [m].
glm::vec2 Footprint(const HumanoidProportions& size) {
    // Full width and depth, not half sizes: a shoulderHalf of 0.2 m gives a patch of 0.52 by 0.34
    // m under shoulders 0.4 m wide.
    return {size.shoulderHalf * 2.6f, size.shoulderHalf * 1.7f};
}

}  // namespace

engine::Template MakeCustomerTemplate(const HumanoidLook& look, const engine::MaterialPtr& material,
                                      const engine::MaterialPtr& shadow) {
    auto figure = std::make_shared<Figure>();
    figure->size = HumanoidProportions::Of(look.height, look.build);
    figure->meshes = HumanoidMeshes::Make(look, figure->size);
    figure->controller = MakeCustomerController(figure->size);
    // The name is copied out of the look here and the callback does not capture the look itself.
    return engine::Template("Customer " + look.name,
                            [figure, material, shadow](engine::SceneObject& root) {
                                BuildHumanoid(root, figure->size, figure->meshes, material);
                                AddContactShadow(root, shadow, Footprint(figure->size));
                                AddAgent(root, figure->size);
                                root.AddComponent<engine::Animator>(figure->controller);
                                root.AddComponent<engine::AnimationEvents>();
                                // The ground speed that fits the walk clip at its normal rate, 1.5
                                // times the hip height per second: 1.35 m/s for hips at 0.9 m.
                                root.AddComponent<WalkCycle>(WalkClipSpeed(figure->size));
                            });
}

// The name is fixed, so templates made from different looks share it.
engine::Template MakeCashierTemplate(const HumanoidLook& look, const engine::MaterialPtr& material,
                                     const engine::MaterialPtr& shadow) {
    auto figure = std::make_shared<Figure>();
    figure->size = HumanoidProportions::Of(look.height, look.build);
    figure->meshes = HumanoidMeshes::Make(look, figure->size);
    figure->controller = MakeCashierController(figure->size);
    return engine::Template("Cashier", [figure, material, shadow](engine::SceneObject& root) {
        BuildHumanoid(root, figure->size, figure->meshes, material);
        AddContactShadow(root, shadow, Footprint(figure->size));
        root.AddComponent<engine::Animator>(figure->controller);
        root.AddComponent<engine::AnimationEvents>();
    });
}

}  // namespace game
