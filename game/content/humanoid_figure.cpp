/*
 * Assembles a figure as a tree of scene objects, each placed at its joint relative to its parent,
 * so that turning one part carries along whatever hangs from it. BuildHumanoid makes the trunk
 * first, then hangs the arms from the torso and the legs from the hips. The object names have to
 * agree with the steps of the paths in humanoid_path, since clips find the parts by them. The
 * right arm alone fills in the HumanoidFigure, whose plain pointers lead into the tree under root
 * and are good only while those objects live.
 */
#include "game/content/humanoid_figure.h"

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/content/humanoid_look.h"
#include "game/content/humanoid_meshes.h"
#include "game/content/template_parts.h"

namespace game {
namespace {

engine::SceneObject& AddPart(engine::SceneObject& parent, const char* name, const glm::vec3& joint,
                             const engine::MeshPtr& mesh, const engine::MaterialPtr& material) {
    engine::SceneObject& part = AddChild(parent, name, joint);
    // Without a mesh the part is still made, as a bare joint that can carry children.
    if (mesh)
        AddRenderer(part, mesh, material);
    return part;
}

// A held payment object: tappable (its collider is what the player's tap finds) and hidden.
engine::SceneObject& AddPaymentObject(engine::SceneObject& grip, const char* name,
                                      const engine::MeshPtr& mesh,
                                      const engine::MaterialPtr& material, const glm::vec2& size) {
    engine::SceneObject& held = AddPart(grip, name, glm::vec3(0.0f), mesh, material);
    auto& collider = held.AddComponent<engine::BoxCollider>();
    collider.SetIsTrigger(true);
    // The banknote's mesh starts 2 cm behind the grip and runs along +Z; with this centre the box
    // does the same, from -0.02 to size.y - 0.02. The box is 2 cm thick against the note's 4 mm,
    // which leaves more to hit when it is seen edge-on.
    collider.SetCenter({0.0f, 0.0f, size.y * 0.5f - 0.02f});
    collider.SetSize({size.x, 0.02f, size.y});
    held.SetActive(false);
    return held;
}

void AddArm(engine::SceneObject& torso, const float side, const HumanoidProportions& p,
            const HumanoidMeshes& meshes, const engine::MaterialPtr& material,
            HumanoidFigure* figure) {
    const bool right = side > 0.0f;
    engine::SceneObject& upper =
        AddPart(torso, right ? "Upper Arm R" : "Upper Arm L",
                {side * p.shoulderHalf, p.shoulder, 0.0f}, meshes.upperArm, material);
    engine::SceneObject& lower = AddPart(upper, right ? "Lower Arm R" : "Lower Arm L",
                                         {0.0f, -p.upperArm, 0.0f}, meshes.forearm, material);
    engine::SceneObject& hand = AddPart(lower, right ? "Hand R" : "Hand L",
                                        {0.0f, -p.forearm, 0.0f}, meshes.hand, material);
    // The left arm passes no figure and ends here, so a person has one grip and one set of payment
    // objects.
    if (figure == nullptr)
        return;
    engine::SceneObject& grip =
        AddChild(hand, humanoidGripName, {0.0f, -p.hand * 0.55f, 0.012f * p.height});
    figure->grip = &grip;
    figure->cash = &AddPaymentObject(grip, humanoidCashName, meshes.banknote, material,
                                     {banknoteWidth, banknoteLength});
    figure->card =
        &AddPaymentObject(grip, humanoidCardName, meshes.card, material, {cardWidth, cardLength});
}

void AddLeg(engine::SceneObject& hips, const float side, const HumanoidProportions& p,
            const HumanoidMeshes& meshes, const engine::MaterialPtr& material) {
    const bool right = side > 0.0f;
    engine::SceneObject& upper = AddPart(hips, right ? "Upper Leg R" : "Upper Leg L",
                                         {side * p.hipHalf, 0.0f, 0.0f}, meshes.thigh, material);
    engine::SceneObject& lower = AddPart(upper, right ? "Lower Leg R" : "Lower Leg L",
                                         {0.0f, -p.thigh, 0.0f}, meshes.shin, material);
    AddPart(lower, right ? "Foot R" : "Foot L", {0.0f, -p.shin, 0.0f}, meshes.foot, material);
}

}  // namespace

HumanoidFigure BuildHumanoid(engine::SceneObject& root, const HumanoidProportions& size,
                             const HumanoidMeshes& meshes, const engine::MaterialPtr& material) {
    HumanoidFigure figure;
    // Thigh, shin and ankle add up to hipHeight, so with straight legs the soles rest at the
    // root's y = 0.
    engine::SceneObject& body = AddChild(root, "Body", {0.0f, size.hipHeight, 0.0f});
    engine::SceneObject& hips = AddPart(body, "Hips", glm::vec3(0.0f), meshes.hips, material);
    // Torso and hips pivot at the same point, but the legs hang from the hips: turning the torso
    // bends the trunk alone, turning the hips swings the legs too.
    engine::SceneObject& torso = AddPart(hips, "Torso", glm::vec3(0.0f), meshes.torso, material);
    AddPart(torso, "Head", {0.0f, size.neck, 0.0f}, meshes.head, material);
    AddArm(torso, -1.0f, size, meshes, material, nullptr);
    AddArm(torso, 1.0f, size, meshes, material, &figure);
    AddLeg(hips, -1.0f, size, meshes, material);
    AddLeg(hips, 1.0f, size, meshes, material);
    return figure;
}

}  // namespace game
