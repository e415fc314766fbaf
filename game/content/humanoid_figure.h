// HumanoidFigure: a jointed person built from rigid parts under its root, standing on the
// root's origin and facing its +Z. Each part is an object pivoting at its joint:
//
//   Body (at hip height) / Hips / Torso / Head
//                               / Torso / Upper Arm L|R / Lower Arm L|R / Hand L|R
//                        / Hips / Upper Leg L|R / Lower Leg L|R / Foot L|R
//
// The right hand holds the "Grip" where a picked item goes, and in it the banknote
// ("Cash") and the card ("Card"), both hidden until the customer pays. Clips animate the
// parts by the paths below (relative to the root).
#pragma once

#include "engine/render/material.h"

namespace engine {
class SceneObject;
}

namespace game {

struct HumanoidLook;
struct HumanoidMeshes;
struct HumanoidProportions;

namespace humanoid_path {
inline constexpr const char* hips = "Body/Hips";
inline constexpr const char* torso = "Body/Hips/Torso";
inline constexpr const char* head = "Body/Hips/Torso/Head";
inline constexpr const char* upperArmL = "Body/Hips/Torso/Upper Arm L";
inline constexpr const char* upperArmR = "Body/Hips/Torso/Upper Arm R";
inline constexpr const char* lowerArmL = "Body/Hips/Torso/Upper Arm L/Lower Arm L";
inline constexpr const char* lowerArmR = "Body/Hips/Torso/Upper Arm R/Lower Arm R";
inline constexpr const char* handL = "Body/Hips/Torso/Upper Arm L/Lower Arm L/Hand L";
inline constexpr const char* handR = "Body/Hips/Torso/Upper Arm R/Lower Arm R/Hand R";
inline constexpr const char* upperLegL = "Body/Hips/Upper Leg L";
inline constexpr const char* upperLegR = "Body/Hips/Upper Leg R";
inline constexpr const char* lowerLegL = "Body/Hips/Upper Leg L/Lower Leg L";
inline constexpr const char* lowerLegR = "Body/Hips/Upper Leg R/Lower Leg R";
inline constexpr const char* footL = "Body/Hips/Upper Leg L/Lower Leg L/Foot L";
inline constexpr const char* footR = "Body/Hips/Upper Leg R/Lower Leg R/Foot R";
}  // namespace humanoid_path

// The names of the hand's attachment points, children of "Hand R" and of its grip.
inline constexpr const char* humanoidGripName = "Grip";
inline constexpr const char* humanoidCashName = "Cash";
inline constexpr const char* humanoidCardName = "Card";

struct HumanoidFigure {
    engine::SceneObject* grip = nullptr;  // where a picked item is held
    engine::SceneObject* cash = nullptr;  // the banknote, hidden
    engine::SceneObject* card = nullptr;  // the card, hidden
};

// Builds the parts under root (which keeps its own pose) with one shared material that
// shows the meshes' vertex colours.
HumanoidFigure BuildHumanoid(engine::SceneObject& root, const HumanoidProportions& size,
                             const HumanoidMeshes& meshes, const engine::MaterialPtr& material);

}  // namespace game
