#include "game/checkout/checkout_counter.h"

#include <glm/geometric.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/customers/customer.h"

namespace game {

void CheckoutCounter::SetCurrentState(const State state) {
    currentState = state;
}

glm::vec3 CheckoutCounter::GetQueuePosition(const std::int32_t queueNumber,
                                            glm::vec3& lookDirection) const {
    const glm::vec3 base = GetTransform().TransformPoint(checkoutPoint);
    if (queueNumber <= 0) {
        const engine::SceneObject* figure = cashier.Get();
        const glm::vec3 toCashier =
            figure ? figure->GetTransform().Position() - base : glm::vec3(0.0f);
        lookDirection =
            glm::dot(toCashier, toCashier) > 0.0f ? glm::normalize(toCashier) : glm::vec3(0.0f);
    } else {
        lookDirection = -liningDirection;
    }
    return base + liningDirection * (static_cast<float>(queueNumber) * queueSpacing);
}

engine::Routine CheckoutCounter::PlaceProducts(Customer& customer) {
    SetCurrentState(State::Placing);
    currentCustomer = customer;
    co_await engine::NextFrame();
    SetCurrentState(State::Scanning);
}

}  // namespace game
