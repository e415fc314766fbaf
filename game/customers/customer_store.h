// ICustomerStore: what a customer asks of the store on its trip — a free shelving unit, a
// place in the checkout line, the checkout and the way out. The store manager implements
// it and hands itself to every customer it spawns; a unit test may hand in a fake.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/routine/routine.h"

namespace game {

class Customer;
class ShelvingUnit;

// A place in the checkout line.
struct QueuePlace {
    std::int32_t queueNumber = 0;   // 0: at the counter
    glm::vec3 position{0.0f};       // where to stand [world m]
    glm::vec3 lookDirection{0.0f};  // where to face there [world, unit or zero]
};

class ICustomerStore {
public:
    virtual ~ICustomerStore() = default;
    // A unit drawn uniformly from those free for customers; null when none is.
    virtual ShelvingUnit* GetShelvingUnit() = 0;
    // Puts a unit back / takes it out; while out no other customer is sent to it.
    virtual void RegisterShelvingUnit(ShelvingUnit& unit) = 0;
    virtual void UnregisterShelvingUnit(ShelvingUnit& unit) = 0;
    // Whether a point lies inside the store's bounds (bounds included).
    virtual bool IsWithinStore(const glm::vec3& position) const = 0;
    // Joins the line if not in it yet; the customer's place now.
    virtual QueuePlace GetQueueNumber(Customer& customer) = 0;
    // Timed routines the customer runs in its own trip: paying at the counter (ends with
    // the customer leaving), and walking out to the street, where it is destroyed.
    virtual engine::Routine Checkout(Customer& customer) = 0;
    virtual engine::Routine CustomerLeave(Customer& customer) = 0;
};

}  // namespace game
