// ProductContainer: a box-shaped volume holding identical items of one product on a
// regular grid laid out from its own size and the product's. Base of Box and Shelf.
// Item i stands at slot i; every item model is a child of the container.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/player/store_services.h"

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine

namespace game {

class Product;
using ProductPtr = std::shared_ptr<const Product>;

class ProductContainer : public engine::Component {
public:
    // The box collider's size in local units [m]; zero without a collider.
    virtual glm::vec3 Size() const;
    std::int32_t Capacity() const { return static_cast<std::int32_t>(productPositions.size()); }
    std::int32_t Quantity() const { return static_cast<std::int32_t>(productModels.size()); }
    const ProductPtr& Product() const { return product; }
    void SetProduct(ProductPtr value) { product = std::move(value); }
    // Sets the product and rebuilds the grid for it; items held stay as they are.
    virtual void Initialize(ProductPtr product);
    // Initialize, then puts quantity fresh item models in the first slots [quantity
    // beyond Capacity: only Capacity are made, with a warning].
    virtual void RestoreProducts(ProductPtr product, std::int32_t quantity);

    // Hands the container the store's services (item models; the HUD and sounds of a box).
    void Wire(StoreServices& store) { services.Wire(store); }

    const std::vector<glm::vec3>& ProductPositions() const { return productPositions; }
    // The item models in fill order; destroyed ones read as empty.
    const std::vector<engine::Ref<engine::SceneObject>>& ProductModels() const {
        return productModels;
    }

protected:
    engine::BoxCollider* Collider() const;
    // The item model of the product, made as a child of this container at slot index.
    engine::SceneObject& MakeItemModel(std::int32_t index);

    ServicesRef services;
    ProductPtr product;
    std::vector<glm::vec3> productPositions;
    std::vector<engine::Ref<engine::SceneObject>> productModels;

private:
    mutable engine::Ref<engine::BoxCollider> boxCollider;
};

// The grid's slots for a product in a container of this size, in fill order: depth
// innermost, then layers up, then columns across; centred on x and z, stacked from 0.
std::vector<glm::vec3> LayOutSlots(const game::Product& product, const glm::vec3& size);

}  // namespace game
