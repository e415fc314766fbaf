// ProductListing: one licensed product in the order program's product screen — its
// picture, name, category, box size, section and box price, an amount of 1 to 10 boxes
// with its total, and the button that puts that many boxes into the computer's cart.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/interface_ref.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_sprite.h"
#include "game/ordering/program_widgets.h"
#include "lib/money/decimal.h"

namespace game {

class ISoundPlayer;
class Product;

class ProductListing : public engine::Component {
public:
    // A row of the product screen, its listing not yet initialised.
    static engine::Template Prefab();

    void SetWidgets(program::GoodsRow parts) { widgets = std::move(parts); }
    // Fills the row for a product (icon: its picture) with an amount of 1; the stepper
    // clicks through sounds.
    void Initialize(std::shared_ptr<const Product> product, engine::UiSprite icon,
                    engine::InterfaceRef<ISoundPlayer> sounds);
    // Adds value to the amount, kept within 1..10, and shows the new amount and total.
    void UpdateAmount(std::int32_t value, bool playSFX);

    std::int32_t Amount() const { return amount; }
    const Product* GetProduct() const { return product.get(); }
    const program::GoodsRow& Widgets() const { return widgets; }

private:
    program::GoodsRow widgets;
    std::shared_ptr<const Product> product;
    engine::InterfaceRef<ISoundPlayer> sounds;
    std::int32_t amount = 0;
    std::int32_t boxQuantity = 0;
    money::Decimal singlePrice;
};

}  // namespace game
