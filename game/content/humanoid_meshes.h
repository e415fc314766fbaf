// HumanoidMeshes: the rigid parts of a jointed figure of one look, each modelled around
// the joint it turns about (a limb hangs down its -Y axis from the origin, the way an
// arm hangs from the shoulder), so that a clip turning a part bends the figure at the
// joint and rounded ends keep the joints closed. Built once per look and shared.
#pragma once

#include "engine/render/mesh.h"

namespace game {

struct HumanoidLook;
struct HumanoidProportions;

struct HumanoidMeshes {
    engine::MeshPtr hips;      // pelvis, about the point between the hip joints
    engine::MeshPtr torso;     // chest and shoulders, up from the hips
    engine::MeshPtr head;      // neck, face and hair, up from the base of the neck
    engine::MeshPtr upperArm;  // either side (the parts are symmetric)
    engine::MeshPtr forearm;
    engine::MeshPtr hand;
    engine::MeshPtr thigh;
    engine::MeshPtr shin;
    engine::MeshPtr foot;
    engine::MeshPtr banknote;  // held in the grip; faces along the hand's -Y
    engine::MeshPtr card;

    static HumanoidMeshes Make(const HumanoidLook& look, const HumanoidProportions& size);
};

// Sizes of the payment objects [m]: a banknote and a bank card.
inline constexpr float banknoteWidth = 0.07f, banknoteLength = 0.14f;
inline constexpr float cardWidth = 0.054f, cardLength = 0.086f;

}  // namespace game
