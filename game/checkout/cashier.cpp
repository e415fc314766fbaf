#include "game/checkout/cashier.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"

namespace game {

void Cashier::OnCreate() {
    animator = GetSceneObject().GetComponent<engine::Animator>();
}

void Cashier::TakePayment() {
    if (engine::Animator* figure = animator.Get())
        figure->SetTrigger("Take");
}

}  // namespace game
