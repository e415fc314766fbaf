// Cashier: the hired cashier's figure behind the counter; it plays its taking animation
// (trigger "Take") as a customer hands over the payment and its scanning animation
// (trigger "Scan") for every item it scans.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/customers/customer.h"

namespace engine {
class Animator;
}

namespace game {

class Cashier : public engine::Component, public ICashierHands {
public:
    void OnCreate() override;
    void TakePayment() override;
    void ScanItem() override;

private:
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
