// CheckoutCounter: the store's one counter, where the checkout line forms and customers
// pay. This holds the line's standing places and the counter's state; laying out the
// items, scanning and the payments build on it.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class Customer;

class CheckoutCounter : public engine::Component {
public:
    enum class State : std::int32_t {
        Standby = 0,
        Placing = 1,
        Scanning = 2,
        CashPay = 3,
        CardPay = 4
    };

    // Where the customer at the counter stands [counter-local m].
    glm::vec3 checkoutPoint{0.0f};
    // The way the line grows away from checkoutPoint [world direction, not turned with the
    // counter].
    glm::vec3 liningDirection{-1.0f, 0.0f, 0.0f};
    // Places of the line are this far apart [m].
    static constexpr float queueSpacing = 0.5f;

    // The cashier's place behind the counter (the figure, shown or hidden).
    void SetCashier(engine::SceneObject* figure) { cashier = figure; }

    State CurrentState() const { return currentState; }
    void SetCurrentState(State state);
    Customer* CurrentCustomer() const { return currentCustomer.Get(); }

    // The standing point of a place in the line [world m]; lookDirection: towards the
    // cashier's place at the counter (0 or less), else back along the line to the counter.
    glm::vec3 GetQueuePosition(std::int32_t queueNumber, glm::vec3& lookDirection) const;
    // The customer lays its items out; the counter then waits in Scanning.
    engine::Routine PlaceProducts(Customer& customer);

private:
    State currentState = State::Standby;
    engine::Ref<engine::SceneObject> cashier;
    engine::Ref<Customer> currentCustomer;
};

}  // namespace game
