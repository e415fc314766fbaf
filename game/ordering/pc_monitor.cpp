/*
 * Runs the order program's panel: it fills the lists from the catalogs, keeps the cart screen in
 * step with the cart and passes clicks on to the store. Start builds the rows once and subscribes
 * to licence purchases and cart changes; from then on product rows are appended, while cart rows
 * are thrown away and rebuilt. Display and Close frame one visit, joined by the onClose callback.
 * The clear and checkout buttons leave the rows alone: they call the PC, whose OnCartChanged leads
 * back to HandleCartChanged.
 */
#include "game/ordering/pc_monitor.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/content/product_icons.h"
#include "game/core/data_manager.h"
#include "game/core/expansion.h"
#include "game/core/furniture_record.h"
#include "game/core/game_config.h"
#include "game/core/license.h"
#include "game/core/product.h"
#include "game/core/sound_player.h"
#include "game/core/store_upgrades.h"
#include "game/localisation/language_control.h"
#include "game/ordering/cart.h"
#include "game/ordering/cart_item.h"
#include "game/ordering/expansion_listing.h"
#include "game/ordering/furniture_listing.h"
#include "game/ordering/license_listing.h"
#include "game/ordering/listing_texts.h"
#include "game/ordering/pc.h"
#include "game/ordering/product_listing.h"
#include "game/ui/hud.h"

namespace game {
namespace {

// Collects the T components of the content's direct children, in child order; a null content gives
// an empty list.
template <class T>
std::vector<T*> RowsOf(engine::Transform* content) {
    std::vector<T*> rows;
    if (!content)
        return rows;
    for (int i = 0; i < content->ChildCount(); ++i) {
        engine::SceneObject& row = content->GetChild(i).GetSceneObject();
        // A destroyed cart row can still be a child for a while; skipping it keeps CartRows from
        // returning old and new rows together after a rebuild.
        if (row.IsDestroyPending())
            continue;
        if (T* listing = row.GetComponent<T>())
            rows.push_back(listing);
    }
    return rows;
}

}  // namespace

void PCMonitor::Wire(Links value) {
    links = std::move(value);
}

void PCMonitor::Start() {
    // Display calls this on each visit, so the flag is what keeps rows, listeners and
    // subscriptions from being added twice.
    if (started)
        return;
    started = true;
    // The templates must be ready before the licence subscription below, whose handler adds
    // product rows with them.
    productListingPrefab = ProductListing::Prefab();
    furnitureListingPrefab = FurnitureListing::Prefab();
    licenseListingPrefab = LicenseListing::Prefab();
    expansionListingPrefab = ExpansionListing::Prefab();
    cartItemPrefab = CartItem::Prefab();

    IStoreUpgrades* upgrades = links.upgrades.Get();
    if (upgrades)
        licensePurchases = upgrades->LicensePurchased().Subscribe(
            [this](const License& license) { UpdateProductListing(license); });
    if (const DataManager* data = DataManager::Instance()) {
        // Products without their licence get no row yet; UpdateProductListing appends them when
        // the licence is bought.
        for (const auto& product : data->ProductDB())
            if (product && product->HasLicense())
                CreateProductListing(product);
        for (const auto& piece : data->FurnitureDB())
            if (piece)
                AddRow(Tab::Furniture, furnitureListingPrefab)
                    .GetComponent<FurnitureListing>()
                    ->Initialize(piece, IconOf(*piece), links.sounds);
        for (const auto& license : data->LicenseDB())
            if (license)
                AddRow(Tab::Licenses, licenseListingPrefab)
                    .GetComponent<LicenseListing>()
                    ->Initialize(license, links.upgrades);
    }
    // Rooms come from the links, not the catalogs, so they are listed even without a DataManager;
    // a reference that resolves to null is skipped.
    for (const engine::Ref<Expansion>& room : links.expansions)
        if (Expansion* expansion = room.Get())
            AddRow(Tab::Expansions, expansionListingPrefab)
                .GetComponent<ExpansionListing>()
                ->Initialize(*expansion, links.upgrades);

    BindButtons();
    // The PC must already be the instance here: Start does not run its body again, so the cart
    // screen would otherwise stay unsubscribed.
    if (PC* pc = PC::Instance())
        cartChanges =
            pc->OnCartChanged.Subscribe([this](const Cart& cart) { HandleCartChanged(cart); });
    totalText = LanguageControl::CheckLanguage("Toplam:", "Total:");
    if (engine::Text* total = layout.totalPriceText.Get())
        total->SetText(totalText + " $0.00");
    for (int i = 0; i < tabCount; ++i) {
        engine::Button* tab = layout.tabs[static_cast<std::size_t>(i)].Get();
        if (!tab)
            continue;
        // The listener resolves this reference at each click, so it does nothing once the monitor
        // is gone; i is copied, which gives each tab its own index.
        engine::Ref<PCMonitor> self = *this;
        tab->OnClick().AddListener([self, i] {
            if (PCMonitor* monitor = self.Get()) {
                monitor->ToggleActiveScreen(i);
                monitor->PlayClick();
            }
        });
    }
    ToggleActiveScreen(0);
    GetSceneObject().SetActive(false);
}

void PCMonitor::BindButtons() {
    // Without a config both hires show a price of 0.
    const GameConfig* config = GameConfig::Instance();
    if (engine::Text* cashier = layout.cashierPriceText.Get())
        cashier->SetText(listing::PriceLine(money::Decimal(config ? config->CashierCost() : 0)));
    if (engine::Text* cleaner = layout.cleanerPriceText.Get())
        cleaner->SetText(listing::PriceLine(money::Decimal(config ? config->CleanerCost() : 0)));
    // Each hire button keeps its own copy of the reference and resolves it per click, so with
    // empty upgrades a click does nothing.
    engine::InterfaceRef<IStoreUpgrades> upgrades = links.upgrades;
    if (engine::Button* hire = layout.hireCashierButton.Get())
        hire->OnClick().AddListener([upgrades] {
            if (IStoreUpgrades* store = upgrades.Get())
                store->HireCashier();
        });
    if (engine::Button* hire = layout.hireCleanerButton.Get())
        hire->OnClick().AddListener([upgrades] {
            if (IStoreUpgrades* store = upgrades.Get())
                store->HireCleaner();
        });
    // The PC is looked up at click time rather than held, and without one the click is ignored.
    if (engine::Button* clear = layout.clearCartButton.Get())
        clear->OnClick().AddListener([] {
            if (PC* pc = PC::Instance())
                pc->ClearCart();
        });
    if (engine::Button* checkout = layout.checkoutButton.Get())
        checkout->OnClick().AddListener([] {
            if (PC* pc = PC::Instance())
                pc->Checkout();
        });
}

void PCMonitor::CreateProductListing(const std::shared_ptr<const Product>& product) {
    if (!product)
        return;
    AddRow(Tab::Products, productListingPrefab)
        .GetComponent<ProductListing>()
        ->Initialize(product, IconOf(*product), links.sounds);
}

// Nothing here looks for an existing row, so a product passed a second time is listed twice.
void PCMonitor::UpdateProductListing(const License& license) {
    for (const auto& product : license.Products())
        CreateProductListing(product);
}

void PCMonitor::Display(std::function<void()> closed) {
    // Must come before SetActive(true), because a first Start ends by hiding the panel.
    Start();
    onClose = std::move(closed);
    // Pictures drawn since the last visit replace their stand-ins.
    RefreshIcons();
    GetSceneObject().SetActive(true);
    if (IHud* hud = links.hud.Get()) {
        engine::Ref<PCMonitor> self = *this;
        hud->ToggleActionUI(ActionType::Return, true, [self] {
            if (PCMonitor* monitor = self.Get())
                monitor->Close();
        });
    }
}

bool PCMonitor::IsOpen() const {
    return GetSceneObject().ActiveSelf();
}

void PCMonitor::Close() {
    // Emptying onClose before the call makes the callback run at most once per Display: a second
    // Close, even one made from inside the callback, finds nothing to run.
    if (std::function<void()> closed = std::exchange(onClose, nullptr))
        closed();
    GetSceneObject().SetActive(false);
    if (IHud* hud = links.hud.Get())
        hud->ToggleActionUI(ActionType::Return, false, {});
}

// Expects 0 to 5. With 2, the licences screen is shown and its tab alone is disabled; an index out
// of range would hide all screens and leave all tabs clickable.
void PCMonitor::ToggleActiveScreen(const int activeScreenIndex) {
    activeScreen = activeScreenIndex;
    for (int j = 0; j < tabCount; ++j) {
        const auto index = static_cast<std::size_t>(j);
        if (engine::SceneObject* screen = layout.screens[index].Get())
            screen->SetActive(j == activeScreenIndex);
        if (engine::Button* tab = layout.tabs[index].Get())
            tab->SetInteractable(j != activeScreenIndex);
    }
}

void PCMonitor::HandleCartChanged(const Cart& cart) {
    // Going from last to first keeps the remaining indices right whether a row leaves the list now
    // or later. Deactivating hides the old row at once, even while its destruction is pending.
    if (engine::Transform* content = ListContent(Tab::Cart))
        for (int i = content->ChildCount() - 1; i >= 0; --i) {
            engine::SceneObject& row = content->GetChild(i).GetSceneObject();
            row.SetActive(false);
            GetScene().Destroy(row);
        }
    money::Decimal total;
    std::int32_t units = 0;
    for (const Cart::Entry& entry : cart.Entries()) {
        AddRow(Tab::Cart, cartItemPrefab)
            .GetComponent<CartItem>()
            ->Initialize(entry.purchasable, entry.count);
        // An entry counts boxes for a product and pieces for anything else, so a product's price
        // is also multiplied by its box quantity. Two boxes of 12 at 1.50 plus one piece at 40.00
        // give 36.00 + 40.00 = 76.00, while the label counts 2 + 1 = 3 units.
        const auto* product = dynamic_cast<const Product*>(entry.purchasable.get());
        const std::int32_t perUnit = product ? product->GetBoxQuantity() : 1;
        total += entry.purchasable->Price() * money::Decimal(perUnit) * money::Decimal(entry.count);
        units += entry.count;
    }
    totalText = LanguageControl::CheckLanguage("Toplam:", "Total:");
    if (engine::Text* shown = layout.totalPriceText.Get())
        shown->SetText(listing::TotalLine(total));
    if (engine::Text* label = layout.cartLabel.Get())
        label->SetText(listing::CartLabel(units));
}

// ---------------------------------------------------------------- rows

engine::Transform* PCMonitor::ListContent(const Tab tab) const {
    // Tab values double as indices into the layout's arrays, so the enum and the arrays must keep
    // the same order. The staff tab has no list and yields null.
    const engine::ScrollList* list = layout.lists[static_cast<std::size_t>(tab)].Get();
    engine::RectTransform* content = list ? list->Content() : nullptr;
    return content ? &content->GetTransform() : nullptr;
}

// Callers use the listing component of the returned row unchecked, so the prefab must carry that
// component on its root.
engine::SceneObject& PCMonitor::AddRow(const Tab tab, const engine::Template& prefab) {
    return GetScene().Instantiate(prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                  ListContent(tab));
}

// Products and furniture have separate picture lookups, so the concrete type picks one; other
// purchasables, or a missing picture source, give an empty sprite.
engine::UiSprite PCMonitor::IconOf(const IPurchasable& purchasable) const {
    if (!links.icons)
        return {};
    if (const auto* product = dynamic_cast<const Product*>(&purchasable))
        return engine::UiSprite{links.icons->Icon(product->ProductID())};
    if (const auto* piece = dynamic_cast<const FurnitureRecord*>(&purchasable))
        return engine::UiSprite{links.icons->FurnitureIcon(piece->FurnitureID())};
    return {};
}

void PCMonitor::RefreshIcons() const {
    // Rows stay in place and just get their sprite set again; a row whose Initialize received no
    // product is passed over.
    for (ProductListing* row : ProductListings())
        if (engine::UiImage* image = row->Widgets().iconImage.Get(); image && row->GetProduct())
            image->SetSprite(IconOf(*row->GetProduct()));
    for (FurnitureListing* row : FurnitureListings())
        if (engine::UiImage* image = row->Widgets().iconImage.Get(); image && row->GetFurniture())
            image->SetSprite(IconOf(*row->GetFurniture()));
}

std::vector<ProductListing*> PCMonitor::ProductListings() const {
    return RowsOf<ProductListing>(ListContent(Tab::Products));
}
std::vector<FurnitureListing*> PCMonitor::FurnitureListings() const {
    return RowsOf<FurnitureListing>(ListContent(Tab::Furniture));
}
std::vector<LicenseListing*> PCMonitor::LicenseListings() const {
    return RowsOf<LicenseListing>(ListContent(Tab::Licenses));
}
std::vector<ExpansionListing*> PCMonitor::ExpansionListings() const {
    return RowsOf<ExpansionListing>(ListContent(Tab::Expansions));
}
std::vector<CartItem*> PCMonitor::CartRows() const {
    return RowsOf<CartItem>(ListContent(Tab::Cart));
}

void PCMonitor::PlayClick() const {
    if (ISoundPlayer* sounds = links.sounds.Get())
        sounds->PlaySFX(AudioID::Click);
}

}  // namespace game
