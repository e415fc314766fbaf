/*
 * Lays identical items out on a grid and fills it with item models. Initialize takes the product
 * and computes the slots from the container's size, and the number of slots is the capacity.
 * RestoreProducts runs Initialize first, because making a model needs both the product and its
 * slot position.
 */
#include "game/player/product_container.h"

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "game/core/product.h"

namespace game {

std::vector<glm::vec3> LayOutSlots(const game::Product& item, const glm::vec3& size) {
    const FitCount fit = item.FitOnContainer(size);
    std::vector<glm::vec3> slots;
    // If not even one item fits along some axis, the grid is empty and the capacity is 0. This
    // also keeps the divisions below from dividing by zero.
    if (fit.x <= 0 || fit.y <= 0 || fit.z <= 0)
        return slots;
    // Width and depth are shared out evenly, so spare room becomes gaps between items. With size.x
    // 1.0 and four columns, w is 0.25 and the centres lie at -0.375, -0.125, 0.125 and 0.375.
    const float w = size.x / static_cast<float>(fit.x);
    const float d = size.z / static_cast<float>(fit.z);
    // Layers step by the item's own height, so they rest on each other and spare height stays at
    // the top.
    const float h = item.Size().y;
    slots.reserve(static_cast<std::size_t>(fit.x) * fit.y * fit.z);
    // Slot index is (i * fit.y + j) * fit.z + k. In a 2 by 3 by 4 grid the last slot is (1 * 3 +
    // 2) * 4 + 3 = 23.
    for (int i = 0; i < fit.x; ++i)
        for (int j = 0; j < fit.y; ++j)
            for (int k = 0; k < fit.z; ++k)
                slots.emplace_back(w * 0.5f + w * static_cast<float>(i) - size.x * 0.5f,
                                   h * static_cast<float>(j),
                                   d * 0.5f + d * static_cast<float>(k) - size.z * 0.5f);
    return slots;
}

engine::BoxCollider* ProductContainer::Collider() const {
    // Found on first use and kept; looked up again if the reference reads empty.
    if (!boxCollider)
        boxCollider = GetSceneObject().GetComponent<engine::BoxCollider>();
    return boxCollider.Get();
}

glm::vec3 ProductContainer::Size() const {
    const engine::BoxCollider* collider = Collider();
    return collider ? collider->Size() : glm::vec3(0.0f);
}

void ProductContainer::Initialize(ProductPtr newProduct) {
    product = std::move(newProduct);
    productPositions = product ? LayOutSlots(*product, Size()) : std::vector<glm::vec3>{};
}

// Needs a product and an index from 0 to below Capacity(); neither is checked here.
engine::SceneObject& ProductContainer::MakeItemModel(const std::int32_t index) {
    engine::Scene& scene = GetScene();
    const StoreServices* store = services.Get();
    const IItemModels* models = store ? store->ItemModels() : nullptr;
    const engine::Template* recipe = models ? models->ItemModel(product->ProductID()) : nullptr;
    engine::SceneObject& model =
        recipe ? scene.Instantiate(*recipe) : scene.CreateObject(product->Name());
    // The parent is set first because the local pose below is relative to it.
    model.GetTransform().SetParent(&GetTransform(), false);
    model.GetTransform().SetLocalPosition(productPositions[static_cast<std::size_t>(index)]);
    model.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return model;
}

// Appends to productModels without clearing it, so item i lands in slot i only if the container
// starts empty. A quantity of zero or less makes no models.
void ProductContainer::RestoreProducts(ProductPtr newProduct, const std::int32_t quantity) {
    Initialize(std::move(newProduct));
    if (!product)
        return;
    std::int32_t count = quantity;
    if (count > Capacity()) {
        // The product's look changed since the save: keep what still fits.
        engine::Log::Warning("\"" + GetSceneObject().Name() + "\" holds " +
                             std::to_string(Capacity()) + " of " + std::to_string(quantity) +
                             " saved items of \"" + product->Name() + "\"");
        count = Capacity();
    }
    for (std::int32_t i = 0; i < count; ++i)
        productModels.emplace_back(MakeItemModel(i));
}

}  // namespace game
