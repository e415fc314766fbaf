// ExpansionListing: one expansion room in the order program's expansion screen — its
// name, price, what it adds, whether the level allows it and the previous room is owned,
// and the button that buys it through the store's upgrades. It goes from unavailable to
// available once both hold, re-evaluating on level-ups and purchases, and to owned on
// purchase, never back.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/interface_ref.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Expansion;
class IStoreUpgrades;

class ExpansionListing : public engine::Component {
public:
    struct Widgets {
        engine::Ref<engine::Text> nameText;
        engine::Ref<engine::Text> priceText;
        engine::Ref<engine::Text> descriptionText;
        engine::Ref<engine::Text> requirementText;
        engine::Ref<engine::Button> purchaseButton;
    };

    // A row of the expansion screen, its listing not yet initialised.
    static engine::Template Prefab();

    void SetWidgets(Widgets parts) { widgets = std::move(parts); }
    // Fills the row; a room already bought shows only that it is owned. upgrades: what
    // buys it and tells which room is next [may be empty: nothing is available].
    void Initialize(Expansion& expansion, engine::InterfaceRef<IStoreUpgrades> upgrades);
    void DisablePurchasing();
    // The argument is the event's and is not read.
    void UpdateRequirements(std::int32_t ignored);
    void HandlePurchase();

    const Expansion* GetExpansion() const { return expansion.Get(); }
    const Widgets& Parts() const { return widgets; }

private:
    Widgets widgets;
    engine::Ref<Expansion> expansion;
    engine::InterfaceRef<IStoreUpgrades> upgrades;
    engine::Subscription levelUps;
    engine::Subscription purchases;
};

}  // namespace game
