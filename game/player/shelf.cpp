/*
 * Treats a shelf's item models as a stack, placing and taking at the end, and keeps the shelf's
 * text in step with it. The text is rebuilt after each such move and when the data manager reports
 * a new price for the shelf's product.
 */
#include "game/player/shelf.h"

#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/layer_mask_extensions.h"
#include "game/core/product.h"
#include "game/player/shelving_unit.h"
#include "lib/text/format.h"

namespace game {

void Shelf::OnCreate() {
    if (const GameConfig* config = GameConfig::Instance())
        GetSceneObject().SetLayer(LayerMaskExtensions::ToSingleLayer(config->ShelfLayer()));
}

void Shelf::OnStart() {
    if (DataManager* data = DataManager::Instance())
        priceChanged = data->OnPriceChanged.Subscribe(
            [this](std::int32_t productId) { HandlePriceChanged(productId); });
    UpdateInfoText();
}

void Shelf::OnDisable() {
    priceChanged.Reset();
}

void Shelf::SetShelvingUnit(game::ShelvingUnit* value) {
    unit = value;
}

void Shelf::ToggleInteraction(const bool enabled) {
    if (engine::BoxCollider* collider = Collider())
        collider->SetEnabled(enabled);
}

// Only records the model and reports its slot; moving the model there is left to the caller. A
// full shelf returns false with a zero position.
bool Shelf::PlaceProductModel(engine::SceneObject& model, glm::vec3& position) {
    position = glm::vec3(0.0f);
    if (Quantity() >= Capacity())
        return false;
    productModels.emplace_back(model);
    // The model is already counted, so its slot is one less than the quantity: the third item goes
    // to slot 2.
    position = productPositions[static_cast<std::size_t>(Quantity() - 1)];
    UpdateInfoText();
    return true;
}

engine::SceneObject* Shelf::TakeProductModel() {
    if (productModels.empty())
        return nullptr;
    // Taking the last model leaves no gap in the earlier slots. The result can also be null when
    // the recorded model has been destroyed.
    engine::SceneObject* model = productModels.back().Get();
    productModels.pop_back();
    // An emptied shelf forgets its product but keeps its grid, so Capacity() stays as it was until
    // the next Initialize.
    if (productModels.empty())
        product.reset();
    UpdateInfoText();
    return model;
}

void Shelf::UpdateInfoText() {
    if (!infoText)
        return;
    const DataManager* data = DataManager::Instance();
    // Three items of twelve at a price of 2.5 read "[3/12] $2.50".
    if (product && data)
        shownText = text::Format("[{0}/{1}] ${2:F2}", Quantity(), Capacity(),
                                 data->GetCustomProductPrice(*product));
    else
        shownText = "[-/-] $--.--";
    infoText(shownText);
}

void Shelf::HandlePriceChanged(const std::int32_t productId) {
    if (product && product->ProductID() == productId)
        UpdateInfoText();
}

}  // namespace game
