// DeliveryPoint: marks where deliveries arrive in the store (the object it sits on).
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "game/player/store_interfaces.h"

namespace game {

class DeliveryPoint : public engine::Component, public IDeliveryPoint {
public:
    std::optional<glm::vec3> DeliveryPosition() const override { return GetTransform().Position(); }
};

}  // namespace game
