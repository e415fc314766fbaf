// The store's services that the player and the store objects are handed when the store
// scene is assembled, beside the HUD (IHud), the sound player (ISoundPlayer) and the item
// models (IItemModels). Each is implemented by the part of the game that owns the job;
// a unit test may hand in a fake.
#pragma once

#include <functional>
#include <optional>

#include <glm/vec3.hpp>

namespace game {

class Product;
class ShelvingUnit;

// The price customizer screen.
class IPriceCustomizer {
public:
    virtual ~IPriceCustomizer() = default;
    // Opens the screen for a product; closed runs once when the player closes it.
    virtual void Open(const Product& product, std::function<void()> closed) = 0;
};

// The customers' walkable surface of the store.
class IStoreNavigation {
public:
    virtual ~IStoreNavigation() = default;
    // Rebuilds it after furniture moved.
    virtual void UpdateNavMeshSurface() = 0;
};

// The registry of shelving units customers shop from.
class IShoppingPlaces {
public:
    virtual ~IShoppingPlaces() = default;
    // Registers a unit standing in the store (again after it was carried).
    virtual void ValidateShelvingUnit(ShelvingUnit& unit) = 0;
    // Forgets a unit while it is carried.
    virtual void UnregisterShelvingUnit(ShelvingUnit& unit) = 0;
};

// Where deliveries arrive, and where furniture lost below the floor comes up again.
class IDeliveryPoint {
public:
    virtual ~IDeliveryPoint() = default;
    // [world m]; none while the point does not exist.
    virtual std::optional<glm::vec3> DeliveryPosition() const = 0;
};

}  // namespace game
