#include "game/content/humanoid_clips.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include <glm/trigonometric.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "game/content/humanoid_figure.h"
#include "game/content/humanoid_look.h"

namespace game {
namespace {

namespace path = humanoid_path;
namespace names = customer_animation;
using Clip = std::shared_ptr<engine::AnimationClip>;

constexpr float walkCycle = 1.0f;     // [s] two strides
constexpr float strideShare = 0.75f;  // stride length per leg length

struct Key {
    float time;
    float degrees;
};

// Keys of one axis of a part's rotation (0 pitch, 1 yaw, 2 roll); the other two are held
// at the given angles.
void Turn(engine::AnimationClip& clip, const char* part, const int axis,
          std::initializer_list<Key> keys, const glm::vec3& others = glm::vec3(0.0f)) {
    for (const Key& key : keys) {
        glm::vec3 angles = others;
        angles[axis] = key.degrees;
        clip.AddEulerKey(part, key.time, angles);
    }
}

void Lift(engine::AnimationClip& clip, std::initializer_list<Key> keys) {
    // Here "degrees" carries metres: the hips' rise above their rest height.
    for (const Key& key : keys)
        clip.AddPositionKey(path::hips, key.time, {0.0f, key.degrees, 0.0f});
}

void TurnList(engine::AnimationClip& clip, const char* part, const int axis,
              const std::vector<Key>& keys, const glm::vec3& others = glm::vec3(0.0f)) {
    for (const Key& key : keys) {
        glm::vec3 angles = others;
        angles[axis] = key.degrees;
        clip.AddEulerKey(part, key.time, angles);
    }
}

// Keys of a whole cycle, and the same half a cycle later (the right side of a walk).
std::vector<Key> HalfCycleLater(const std::vector<Key>& keys) {
    std::vector<Key> shifted;
    for (const Key& key : keys) {
        const float t = std::fmod(key.time + walkCycle * 0.5f, walkCycle);
        shifted.push_back({t, key.degrees});
        if (t == 0.0f)
            shifted.push_back({walkCycle, key.degrees});
    }
    return shifted;
}

Clip MakeWalk(const HumanoidProportions& p) {
    auto clip = std::make_shared<engine::AnimationClip>(names::walk, walkCycle, true);
    // Left heel strikes at 0, the right at half the cycle.
    const std::vector<Key> thigh = {{0.0f, -23}, {0.25f, -2},   {0.5f, 20}, {0.625f, 16},
                                    {0.75f, -8}, {0.875f, -24}, {1.0f, -23}};
    const std::vector<Key> knee = {{0.0f, 3},    {0.125f, 12}, {0.25f, 5},   {0.5f, 10},
                                   {0.625f, 40}, {0.75f, 55},  {0.875f, 20}, {1.0f, 3}};
    // The foot against the leg: toe up at the strike, flat in stance, pushing off, clear in swing.
    const std::vector<Key> foot = {{0.0f, 10},   {0.25f, -3}, {0.5f, -20}, {0.625f, -26},
                                   {0.75f, -37}, {0.875f, 4}, {1.0f, 10}};
    TurnList(*clip, path::upperLegL, 0, thigh);
    TurnList(*clip, path::lowerLegL, 0, knee);
    TurnList(*clip, path::footL, 0, foot);
    TurnList(*clip, path::upperLegR, 0, HalfCycleLater(thigh));
    TurnList(*clip, path::lowerLegR, 0, HalfCycleLater(knee));
    TurnList(*clip, path::footR, 0, HalfCycleLater(foot));
    // Arms swing against the legs.
    const std::vector<Key> arm = {{0.0f, 16}, {0.25f, 0}, {0.5f, -16}, {0.75f, 0}, {1.0f, 16}};
    const std::vector<Key> forearm = {{0.0f, -8}, {0.5f, -24}, {1.0f, -8}};
    TurnList(*clip, path::upperArmL, 0, arm, {0, 0, -4});
    TurnList(*clip, path::lowerArmL, 0, forearm);
    TurnList(*clip, path::upperArmR, 0, HalfCycleLater(arm), {0, 0, 4});
    TurnList(*clip, path::lowerArmR, 0, HalfCycleLater(forearm));
    // The hips dip at each strike and twist with the leading leg; the chest twists back.
    const float bob = 0.007f * p.height;
    Lift(*clip, {{0.0f, -bob}, {0.25f, bob}, {0.5f, -bob}, {0.75f, bob}, {1.0f, -bob}});
    Turn(*clip, path::hips, 1, {{0.0f, 5}, {0.5f, -5}, {1.0f, 5}});
    Turn(*clip, path::torso, 1, {{0.0f, -7}, {0.5f, 7}, {1.0f, -7}}, {3, 0, 0});
    Turn(*clip, path::head, 1, {{0.0f, 2}, {0.5f, -2}, {1.0f, 2}}, {-3, 0, 0});
    return clip;
}

Clip MakeIdle() {
    auto clip = std::make_shared<engine::AnimationClip>(names::idle, 4.0f, true);
    Turn(*clip, path::torso, 0, {{0.0f, 1}, {2.0f, 2.5f}, {4.0f, 1}});
    Turn(*clip, path::upperArmL, 2, {{0.0f, -5}, {2.0f, -6.5f}, {4.0f, -5}}, {2, 0, 0});
    Turn(*clip, path::upperArmR, 2, {{0.0f, 5}, {2.0f, 6.5f}, {4.0f, 5}}, {2, 0, 0});
    Turn(*clip, path::lowerArmL, 0, {{0.0f, -8}, {2.0f, -10}, {4.0f, -8}});
    Turn(*clip, path::lowerArmR, 0, {{0.0f, -8}, {2.0f, -10}, {4.0f, -8}});
    Turn(*clip, path::head, 1, {{0.0f, 0}, {1.5f, 7}, {3.0f, -5}, {4.0f, 0}});
    // Feet a little apart, flat on the floor.
    Turn(*clip, path::upperLegL, 2, {{0.0f, -2}});
    Turn(*clip, path::upperLegR, 2, {{0.0f, 2}});
    Turn(*clip, path::footL, 2, {{0.0f, 2}});
    Turn(*clip, path::footR, 2, {{0.0f, -2}});
    Lift(*clip, {{0.0f, 0.0f}});
    return clip;
}

// The hips' keys through a squat whose thighs ease from one angle to another over
// [start, end] [s, degrees]: the drop follows the joints' easing closely, so the feet
// stay on the floor all the way down and up.
void SquatLift(engine::AnimationClip& clip, const HumanoidProportions& p, const float start,
               const float end, const float fromDegrees, const float toDegrees) {
    constexpr int steps = 10;
    for (int i = 0; i <= steps; ++i) {
        const float u = float(i) / steps;
        const float eased = u * u * (3.0f - 2.0f * u);
        const float angle = glm::radians(fromDegrees + (toDegrees - fromDegrees) * eased);
        const float drop = (p.thigh + p.shin) * (1.0f - std::cos(angle));
        clip.AddPositionKey(path::hips, start + (end - start) * u, {0.0f, -drop, 0.0f});
    }
}

// Arm up and forward to a shelf above the head, on tiptoe.
Clip MakeReachHigh(const HumanoidProportions& p) {
    auto clip = std::make_shared<engine::AnimationClip>(names::reachHigh, 1.8f, false);
    const float tiptoe = 12.0f;
    const float rise = 0.11f * p.height * std::sin(glm::radians(tiptoe));
    Turn(*clip, path::upperArmR, 0,
         {{0.0f, 2}, {0.55f, -125}, {0.8f, -125}, {1.3f, -40}, {1.8f, 0}}, {0, 0, 8});
    Turn(*clip, path::lowerArmR, 0,
         {{0.0f, -8}, {0.55f, -10}, {0.8f, -15}, {1.3f, -95}, {1.8f, -10}});
    Turn(*clip, path::upperArmL, 2, {{0.0f, -5}, {0.55f, -10}, {1.3f, -6}, {1.8f, -5}}, {2, 0, 0});
    Turn(*clip, path::torso, 0, {{0.0f, 1}, {0.55f, -2}, {0.8f, -2}, {1.3f, 2}, {1.8f, 1}});
    Turn(*clip, path::head, 0, {{0.0f, 0}, {0.55f, -22}, {0.8f, -22}, {1.3f, 12}, {1.8f, 0}});
    Lift(*clip, {{0.0f, 0.0f}, {0.55f, rise}, {0.8f, rise}, {1.3f, 0.0f}});
    for (const char* foot : {path::footL, path::footR})
        Turn(*clip, foot, 0, {{0.0f, 0}, {0.55f, tiptoe}, {0.8f, tiptoe}, {1.3f, 0}});
    clip->AddEvent(names::reachHighPickTime, names::onPick);
    return clip;
}

// Arm straight out to a shelf at chest height, leaning in a little.
Clip MakeReachMedium() {
    auto clip = std::make_shared<engine::AnimationClip>(names::reachMedium, 1.6f, false);
    Turn(*clip, path::upperArmR, 0, {{0.0f, 2}, {0.5f, -78}, {0.75f, -78}, {1.2f, -35}, {1.6f, 0}},
         {0, 0, 6});
    Turn(*clip, path::lowerArmR, 0,
         {{0.0f, -8}, {0.5f, -12}, {0.75f, -15}, {1.2f, -90}, {1.6f, -10}});
    Turn(*clip, path::torso, 0, {{0.0f, 1}, {0.5f, 10}, {0.75f, 10}, {1.2f, 2}, {1.6f, 1}});
    Turn(*clip, path::head, 0, {{0.0f, 0}, {0.5f, 6}, {1.2f, 14}, {1.6f, 0}});
    Lift(*clip, {{0.0f, 0.0f}});
    clip->AddEvent(names::reachMediumPickTime, names::onPick);
    return clip;
}

// A squat to a bottom shelf: thighs forward, shins back as far, so the feet stay where
// they stand; the back bends and the arm reaches down in front of the knees.
Clip MakeReachLow(const HumanoidProportions& p) {
    auto clip = std::make_shared<engine::AnimationClip>(names::reachLow, 2.0f, false);
    const float squat = 50.0f;
    for (const char* thigh : {path::upperLegL, path::upperLegR})
        Turn(*clip, thigh, 0, {{0.0f, 0}, {0.75f, -squat}, {1.0f, -squat}, {1.55f, 0}});
    for (const char* shin : {path::lowerLegL, path::lowerLegR})
        Turn(*clip, shin, 0, {{0.0f, 0}, {0.75f, 2 * squat}, {1.0f, 2 * squat}, {1.55f, 0}});
    for (const char* foot : {path::footL, path::footR})
        Turn(*clip, foot, 0, {{0.0f, 0}, {0.75f, -squat}, {1.0f, -squat}, {1.55f, 0}});
    SquatLift(*clip, p, 0.0f, 0.75f, 0.0f, squat);
    SquatLift(*clip, p, 1.0f, 1.55f, squat, 0.0f);
    Turn(*clip, path::torso, 0, {{0.0f, 1}, {0.75f, 50}, {1.0f, 50}, {1.55f, 4}, {2.0f, 1}});
    Turn(*clip, path::head, 0, {{0.0f, 0}, {0.75f, -25}, {1.0f, -25}, {1.55f, 12}, {2.0f, 0}});
    Turn(*clip, path::upperArmR, 0, {{0.0f, 2}, {0.75f, -82}, {1.0f, -82}, {1.55f, -35}, {2.0f, 0}},
         {0, 0, 5});
    Turn(*clip, path::lowerArmR, 0,
         {{0.0f, -8}, {0.75f, -10}, {1.0f, -15}, {1.55f, -90}, {2.0f, -10}});
    // The free hand rests towards the knee.
    Turn(*clip, path::upperArmL, 0, {{0.0f, 2}, {0.75f, -55}, {1.0f, -55}, {1.55f, 2}}, {0, 0, -6});
    Turn(*clip, path::lowerArmL, 0, {{0.0f, -8}, {0.75f, -35}, {1.0f, -35}, {1.55f, -8}});
    clip->AddEvent(names::reachLowPickTime, names::onPick);
    return clip;
}

// The right hand held out over the counter with the banknote or the card in it.
Clip MakePay() {
    auto clip = std::make_shared<engine::AnimationClip>(names::pay, 2.0f, true);
    // Turned in a little, so the hand comes out in front of the chest.
    Turn(*clip, path::upperArmR, 0, {{0.0f, -62}, {1.0f, -66}, {2.0f, -62}}, {0, -14, 2});
    Turn(*clip, path::lowerArmR, 0, {{0.0f, -38}, {1.0f, -36}, {2.0f, -38}});
    Turn(*clip, path::handR, 1, {{0.0f, -10}});
    Turn(*clip, path::upperArmL, 2, {{0.0f, -5}}, {2, 0, 0});
    Turn(*clip, path::lowerArmL, 0, {{0.0f, -10}});
    Turn(*clip, path::torso, 0, {{0.0f, 4}});
    Turn(*clip, path::head, 0, {{0.0f, 8}, {1.0f, 10}, {2.0f, 8}});
    Lift(*clip, {{0.0f, 0.0f}});
    return clip;
}

// The cashier reaches over the counter for the payment and draws it back.
Clip MakeTaking() {
    auto clip = std::make_shared<engine::AnimationClip>(cashier_animation::taking, 1.2f, false);
    Turn(*clip, path::upperArmR, 0, {{0.0f, 2}, {0.4f, -70}, {0.6f, -70}, {1.2f, 0}}, {0, 0, 5});
    Turn(*clip, path::lowerArmR, 0, {{0.0f, -8}, {0.4f, -30}, {0.6f, -45}, {1.2f, -10}});
    Turn(*clip, path::torso, 0, {{0.0f, 1}, {0.4f, 8}, {0.6f, 8}, {1.2f, 1}});
    return clip;
}

// Picks an item off the counter and passes it over the scanner to the packing side.
Clip MakeScanning() {
    auto clip = std::make_shared<engine::AnimationClip>(cashier_animation::scanning, 0.8f, false);
    Turn(*clip, path::upperArmR, 0, {{0.0f, 2}, {0.25f, -50}, {0.55f, -45}, {0.8f, 0}}, {0, 0, 5});
    Turn(*clip, path::lowerArmR, 0, {{0.0f, -8}, {0.25f, -35}, {0.55f, -40}, {0.8f, -10}});
    Turn(*clip, path::torso, 1, {{0.0f, 0}, {0.25f, 10}, {0.55f, -14}, {0.8f, 0}});
    return clip;
}

void AddReach(engine::AnimatorController& controller, const char* state, Clip clip,
              const char* trigger) {
    controller.AddState(0, state, std::move(clip));
    controller.AddAnyStateTransition(0, state).If(trigger).Duration(0.25f);
    controller.AddTransition(0, state, names::idle).ExitTime(0.9f).Duration(0.25f);
}

}  // namespace

float WalkClipSpeed(const HumanoidProportions& size) {
    return 2.0f * strideShare * size.hipHeight / walkCycle;
}

std::shared_ptr<const engine::AnimatorController> MakeCustomerController(
    const HumanoidProportions& size) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddBool(names::isMoving);
    controller->AddBool(names::isPaying);
    controller->AddTrigger(names::pickLow);
    controller->AddTrigger(names::pickMedium);
    controller->AddTrigger(names::pickHigh);
    controller->AddFloat(names::walkSpeed, 1.0f);
    controller->AddLayer("Base Layer");
    controller->AddState(0, names::idle, MakeIdle());
    controller->AddState(0, names::walk, MakeWalk(size), 1.0f, names::walkSpeed);
    controller->AddTransition(0, names::idle, names::walk).If(names::isMoving).Duration(0.2f);
    controller->AddTransition(0, names::walk, names::idle).IfNot(names::isMoving).Duration(0.25f);
    AddReach(*controller, names::reachLow, MakeReachLow(size), names::pickLow);
    AddReach(*controller, names::reachMedium, MakeReachMedium(), names::pickMedium);
    AddReach(*controller, names::reachHigh, MakeReachHigh(size), names::pickHigh);
    controller->AddState(0, names::pay, MakePay());
    controller->AddAnyStateTransition(0, names::pay).If(names::isPaying).Duration(0.3f);
    controller->AddTransition(0, names::pay, names::idle).IfNot(names::isPaying).Duration(0.3f);
    return controller;
}

std::shared_ptr<const engine::AnimatorController> MakeCashierController(
    const HumanoidProportions& /*size*/) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddTrigger(cashier_animation::take);
    controller->AddTrigger(cashier_animation::scan);
    controller->AddLayer("Base Layer");
    controller->AddState(0, cashier_animation::idle, MakeIdle());
    controller->AddState(0, cashier_animation::taking, MakeTaking());
    controller->AddState(0, cashier_animation::scanning, MakeScanning());
    controller->AddAnyStateTransition(0, cashier_animation::scanning)
        .If(cashier_animation::scan)
        .Duration(0.1f);
    controller->AddTransition(0, cashier_animation::scanning, cashier_animation::idle)
        .ExitTime(0.95f)
        .Duration(0.15f);
    controller->AddAnyStateTransition(0, cashier_animation::taking)
        .If(cashier_animation::take)
        .Duration(0.15f);
    controller->AddTransition(0, cashier_animation::taking, cashier_animation::idle)
        .ExitTime(0.95f)
        .Duration(0.2f);
    return controller;
}

}  // namespace game
