// PCMonitor: the order program, the full-screen panel the order computer shows after its
// loading bar — a header with a row of tabs and one screen per tab: products (one listing
// per licensed product, growing with every licence bought), furniture, licences,
// expansions, staff (the cashier and cleaner hires) and the cart (a row per entry, the
// total, clear and checkout). The lists scroll with the wheel and by dragging. Listings
// are built once, when the store starts; the panel keeps its tab and the cart between
// visits and closes through the HUD's return action.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/interface_ref.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_sprite.h"

namespace engine {
class Button;
class RectTransform;
class ScrollList;
class Text;
}  // namespace engine

namespace game {

class Cart;
class CartItem;
class Expansion;
class ExpansionListing;
class FurnitureListing;
class IHud;
class IPurchasable;
class ISoundPlayer;
class IStoreUpgrades;
class License;
class LicenseListing;
class Product;
class ProductIcons;
class ProductListing;

class PCMonitor : public engine::Component {
public:
    enum class Tab {
        Products = 0,
        Furniture = 1,
        Licenses = 2,
        Expansions = 3,
        Staff = 4,
        Cart = 5
    };
    static constexpr int tabCount = 6;

    // Handed in at scene assembly. The HUD is required to leave the program; the upgrades
    // may be empty (licences, rooms and staff can then not be bought).
    struct Links {
        engine::InterfaceRef<IHud> hud;
        engine::InterfaceRef<ISoundPlayer> sounds;
        engine::InterfaceRef<IStoreUpgrades> upgrades;
        std::vector<engine::Ref<Expansion>> expansions;  // in the order they are bought
        // The listings' pictures [outlives the scene; null: none].
        const ProductIcons* icons = nullptr;
    };

    // The panel's widgets, as its layout makes them.
    struct Layout {
        engine::Ref<engine::RectTransform> header;
        std::array<engine::Ref<engine::SceneObject>, tabCount> screens;
        std::array<engine::Ref<engine::Button>, tabCount> tabs;
        engine::Ref<engine::Text> cartLabel;
        std::array<engine::Ref<engine::ScrollList>, tabCount> lists;  // none for staff
        engine::Ref<engine::Text> cashierPriceText;
        engine::Ref<engine::Button> hireCashierButton;
        engine::Ref<engine::Text> cleanerPriceText;
        engine::Ref<engine::Button> hireCleanerButton;
        engine::Ref<engine::Text> totalPriceText;
        engine::Ref<engine::Button> clearCartButton;
        engine::Ref<engine::Button> checkoutButton;
    };

    // Lays the program out on a HUD screen panel and puts the monitor on it.
    static PCMonitor& Build(engine::SceneObject& panel);

    void SetLayout(Layout parts) { layout = std::move(parts); }
    void Wire(Links value);

    // Builds every listing from the catalogs and binds the panel; then hides it. Runs
    // once, when the computer starts (the panel itself is hidden then); later calls do
    // nothing.
    void Start();

    // Shows the panel as it was left and offers the return action, which runs onClose,
    // hides the panel and withdraws the action.
    void Display(std::function<void()> onClose);
    bool IsOpen() const;
    // Shows screen i, hides the others; every tab but the current one can be clicked.
    void ToggleActiveScreen(int activeScreenIndex);
    int ActiveScreen() const { return activeScreen; }
    // Rebuilds the cart's rows, total and tab label.
    void HandleCartChanged(const Cart& cart);
    void CreateProductListing(const std::shared_ptr<const Product>& product);
    // Appends the listings of a licence's products, in its order.
    void UpdateProductListing(const License& license);

    const Layout& Parts() const { return layout; }
    std::vector<ProductListing*> ProductListings() const;
    std::vector<FurnitureListing*> FurnitureListings() const;
    std::vector<LicenseListing*> LicenseListings() const;
    std::vector<ExpansionListing*> ExpansionListings() const;
    std::vector<CartItem*> CartRows() const;

private:
    engine::Transform* ListContent(Tab tab) const;
    engine::SceneObject& AddRow(Tab tab, const engine::Template& prefab);
    engine::UiSprite IconOf(const IPurchasable& purchasable) const;
    void RefreshIcons() const;
    void BindButtons();
    void Close();
    void PlayClick() const;

    Layout layout;
    Links links;
    engine::Template productListingPrefab;
    engine::Template furnitureListingPrefab;
    engine::Template licenseListingPrefab;
    engine::Template expansionListingPrefab;
    engine::Template cartItemPrefab;
    std::string totalText;
    std::function<void()> onClose;
    int activeScreen = 0;
    bool started = false;
    engine::Subscription licensePurchases;
    engine::Subscription cartChanges;
};

}  // namespace game
