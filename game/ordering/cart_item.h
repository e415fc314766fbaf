// CartItem: one row of the order program's cart — what is ordered, how many units, what
// they cost together, and the button that takes the entry out of the computer's cart.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class IPurchasable;

class CartItem : public engine::Component {
public:
    struct Widgets {
        engine::Ref<engine::Text> nameText;
        engine::Ref<engine::Text> amountText;
        engine::Ref<engine::Text> totalText;
        engine::Ref<engine::Button> removeButton;
    };
    static constexpr float rowHeight = 76.0f;  // [canvas units]

    // A row of the cart, not yet initialised.
    static engine::Template Prefab();

    void SetWidgets(Widgets parts) { widgets = std::move(parts); }
    // A product's units are boxes: the total is its unit cost times the box quantity
    // times the amount.
    void Initialize(std::shared_ptr<const IPurchasable> purchasable, std::int32_t amount);

    const Widgets& Parts() const { return widgets; }

private:
    Widgets widgets;
    std::shared_ptr<const IPurchasable> purchasable;
};

}  // namespace game
