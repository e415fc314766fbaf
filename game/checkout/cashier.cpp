/*
 * Turns payment and scan calls into animator triggers, through an animator looked up once on
 * creation; where there is none, both calls do nothing.
 */
#include "game/checkout/cashier.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "game/content/humanoid_clips.h"

namespace game {

void Cashier::OnCreate() {
    animator = GetSceneObject().GetComponent<engine::Animator>();
}

void Cashier::TakePayment() {
    if (engine::Animator* figure = animator.Get())
        figure->SetTrigger(cashier_animation::take);
}

void Cashier::ScanItem() {
    if (engine::Animator* figure = animator.Get())
        figure->SetTrigger(cashier_animation::scan);
}

}  // namespace game
