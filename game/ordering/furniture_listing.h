// FurnitureListing: one piece of furniture in the order program's furniture screen — its
// picture, name, section (none for general pieces) and price, an amount of 1 to 10 with
// its total, and the button that puts that many pieces into the computer's cart.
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

class FurnitureRecord;
class ISoundPlayer;

class FurnitureListing : public engine::Component {
public:
    // A row of the furniture screen, its listing not yet initialised.
    static engine::Template Prefab();

    void SetWidgets(program::GoodsRow parts) { widgets = std::move(parts); }
    // Fills the row for a piece (icon: its picture) with an amount of 1.
    void Initialize(std::shared_ptr<const FurnitureRecord> furniture, engine::UiSprite icon,
                    engine::InterfaceRef<ISoundPlayer> sounds);
    // Adds value to the amount, kept within 1..10, and shows the new amount and total.
    void UpdateAmount(std::int32_t value, bool playSFX);

    std::int32_t Amount() const { return amount; }
    const FurnitureRecord* GetFurniture() const { return furniture.get(); }
    const program::GoodsRow& Widgets() const { return widgets; }

private:
    program::GoodsRow widgets;
    std::shared_ptr<const FurnitureRecord> furniture;
    engine::InterfaceRef<ISoundPlayer> sounds;
    std::int32_t amount = 0;
    money::Decimal price;
};

}  // namespace game
