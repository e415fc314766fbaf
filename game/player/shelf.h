// Shelf: a product container on a shelving unit, with a price tag showing how many items it
// holds, how many fit and the selling price. Items move on and off one at a time, last in
// first out; the box that moves them checks section and product first.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/event.h"
#include "game/player/product_container.h"

namespace game {

class ShelvingUnit;

class Shelf : public ProductContainer {
public:
    // Puts itself on the shelf layer.
    void OnCreate() override;
    // Follows price changes and writes the tag once.
    void OnStart() override;
    void OnDisable() override;

    // Whether the player's and customers' rays can hit the shelf.
    void ToggleInteraction(bool enabled);
    // Accepts a model into the next slot, returning that slot [local m] through position;
    // false when no slot is left. Moving the model is the caller's.
    bool PlaceProductModel(engine::SceneObject& model, glm::vec3& position);
    // Hands out the last item, or null when empty; an emptied shelf forgets its product.
    engine::SceneObject* TakeProductModel();
    // Rewrites the price tag: "[7/16] $2.49", or "[-/-] $--.--" without a product.
    void UpdateInfoText();
    void HandlePriceChanged(std::int32_t productId);

    game::ShelvingUnit* ShelvingUnit() const { return unit.Get(); }
    void SetShelvingUnit(game::ShelvingUnit* value);
    // The tag's writer; without one the shelf shows no tag.
    void SetInfoText(std::function<void(const std::string&)> writer) {
        infoText = std::move(writer);
    }
    // What the tag shows last [empty without a tag].
    const std::string& InfoText() const { return shownText; }

private:
    engine::Ref<game::ShelvingUnit> unit;
    std::function<void(const std::string&)> infoText;
    std::string shownText;
    engine::Subscription priceChanged;
};

}  // namespace game
