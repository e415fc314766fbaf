// LicenseListing: one licence in the order program's licence screen — its name, price,
// the products it lets the store sell, whether the player's level allows it, and the
// button that buys it through the store's upgrades. It goes from unavailable to available
// on a level-up and to owned on purchase, never back.
#pragma once

#include <cstdint>
#include <memory>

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

class IStoreUpgrades;
class License;

class LicenseListing : public engine::Component {
public:
    struct Widgets {
        engine::Ref<engine::Text> nameText;
        engine::Ref<engine::Text> priceText;
        engine::Ref<engine::Text> descriptionText;
        engine::Ref<engine::Text> requirementText;
        engine::Ref<engine::Button> purchaseButton;
    };

    // A row of the licence screen, its listing not yet initialised.
    static engine::Template Prefab();
    // The row's height for a licence of so many products [canvas units].
    static float RowHeight(std::size_t productCount);

    void SetWidgets(Widgets parts) { widgets = std::move(parts); }
    // Fills the row; an owned licence shows only that it is owned. upgrades: what buys it
    // [may be empty: the button then does nothing].
    void Initialize(std::shared_ptr<const License> license,
                    engine::InterfaceRef<IStoreUpgrades> upgrades);
    void DisablePurchasing();
    // Available from the licence's level on.
    void UpdatePurchaseAvailability(std::int32_t level);
    void HandlePurchase(const License& license);

    const License* GetLicense() const { return license.get(); }
    const Widgets& Parts() const { return widgets; }

private:
    Widgets widgets;
    std::shared_ptr<const License> license;
    engine::InterfaceRef<IStoreUpgrades> upgrades;
    engine::Subscription levelUps;
};

}  // namespace game
