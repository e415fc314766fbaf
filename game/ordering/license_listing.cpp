/*
 * Builds one licence row and moves it between three states: locked by level, open for purchase,
 * and owned. Prefab makes the widgets and hands them to the component. Initialize fills them, then
 * either shows the licence as owned or starts listening for level-ups. UpdatePurchaseAvailability
 * runs for the current level and again on level-ups until the level suffices; it then wires the
 * button, whose click goes through HandlePurchase to DisablePurchasing.
 */
#include "game/ordering/license_listing.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_style.h"
#include "game/core/data_manager.h"
#include "game/core/license.h"
#include "game/core/product.h"
#include "game/core/store_upgrades.h"
#include "game/localisation/language_control.h"
#include "game/ordering/listing_texts.h"
#include "game/ordering/program_widgets.h"
#include "lib/text/format.h"

namespace game {
namespace {

// Height of one description line. RowHeight and Initialize both use it, so the row and its text
// grow by the same step.
constexpr float descriptionLine = 32.0f;  // [canvas units]

}  // namespace

engine::Template LicenseListing::Prefab() {
    return engine::Template("License Listing", [](engine::SceneObject& root) {
        using namespace program;
        engine::Transform& row = root.GetTransform();
        engine::RectTransform::Of(root);
        MakeRow(row, RowHeight(0));
        Widgets parts;
        engine::Text& name =
            AddLabel(row, "Name", TopLeft(24.0f, 14.0f), {520.0f, 48.0f}, nameSize, true);
        name.SetAutoSize(true, 22.0f);
        parts.nameText = name;
        parts.priceText = AddLabel(row, "Price", TopLeft(24.0f, 66.0f), {520.0f, 40.0f});
        engine::Text& description =
            AddLabel(row, "Description", TopLeft(580.0f, 14.0f), {560.0f, 40.0f});
        description.SetVerticalAlignment(engine::Text::VerticalAlignment::Top);
        // With wrapping off a product takes exactly one line, which the line count in RowHeight
        // relies on.
        description.SetWrap(false);
        parts.descriptionText = description;
        engine::Text& requirement =
            AddLabel(row, "Requirement", TopRight(300.0f, 14.0f), {300.0f, 72.0f}, lineSize, true,
                     engine::TextAlignment::Right);
        requirement.SetVerticalAlignment(engine::Text::VerticalAlignment::Top);
        parts.requirementText = requirement;
        // The caption starts empty; UpdatePurchaseAvailability writes it, so a licence that is
        // already owned never needs one.
        parts.purchaseButton = AddButton(row, "Purchase", std::string(), TopRight(24.0f, 20.0f),
                                         {240.0f, 60.0f}, engine::UiStyle::accent);
        root.AddComponent<LicenseListing>().SetWidgets(parts);
    });
}

// The extra line is the heading above the products. Two products need 28 + 32 * 3 = 124, so the
// minimum of 130 holds; three need 28 + 32 * 4 = 156 and the row grows.
float LicenseListing::RowHeight(const std::size_t productCount) {
    return std::max(130.0f, 28.0f + descriptionLine * static_cast<float>(productCount + 1));
}

void LicenseListing::Initialize(std::shared_ptr<const License> shown,
                                engine::InterfaceRef<IStoreUpgrades> store) {
    license = std::move(shown);
    upgrades = std::move(store);
    // Without a licence the row keeps its empty widgets and subscribes to nothing.
    if (!license)
        return;
    if (engine::Text* name = widgets.nameText.Get())
        name->SetText(license->Name());
    if (engine::Text* price = widgets.priceText.Get())
        price->SetText(listing::PriceLine(money::Decimal(license->Price())));
    std::string description = listing::InLanguage("Aşağıdaki ürünleri satmak için izin:",
                                                  "Permission to sell the following products:");
    for (const auto& product : license->Products())
        if (product)
            description +=
                text::Format("\n• {0} ({1})", product->Name(), SectionName(product->Section()));
    if (engine::Text* shownDescription = widgets.descriptionText.Get()) {
        shownDescription->SetText(description);
        const float lines = static_cast<float>(license->Products().size() + 1);
        engine::RectTransform::Of(shownDescription->GetSceneObject())
            .SetSizeDelta({560.0f, descriptionLine * lines});
    }
    engine::RectTransform::Of(GetSceneObject())
        .SetSizeDelta({0.0f, RowHeight(license->Products().size())});

    // An owned licence ends here, with no level subscription and no click listener.
    if (license->IsOwnedByDefault() || license->CheckPurchased()) {
        DisablePurchasing();
        return;
    }
    // Subscribe first, then check the current level: the check resets levelUps when the level
    // already suffices. In the other order the subscription would outlive that reset, and the next
    // level-up would add a second click listener.
    if (DataManager* data = DataManager::Instance()) {
        levelUps = data->OnLevelUp.Subscribe(
            [this](const std::int32_t level) { UpdatePurchaseAvailability(level); });
        UpdatePurchaseAvailability(data->Data().CurrentLevel);
    }
}

void LicenseListing::UpdatePurchaseAvailability(const std::int32_t level) {
    if (!license)
        return;
    const std::string needs = listing::InLanguage("Gerekli Seviye", "Requires Level");
    engine::Button* button = widgets.purchaseButton.Get();
    if (button)
        if (engine::Text* label = program::ButtonLabel(*button))
            label->SetText(listing::InLanguage("Satın Al", "Purchase"));
    engine::Text* requirement = widgets.requirementText.Get();
    // The licence's own level is enough: for level 5, a player at 4 is refused and one at 5 is let
    // through.
    if (level < license->Level()) {
        if (requirement)
            requirement->SetText(text::Format("<color=red>{0}\n{1} {2}",
                                              listing::InLanguage("KULLANILAMAZ", "UNAVAILABLE"),
                                              needs, license->Level()));
        // levelUps stays subscribed on this path, so the next level-up checks again.
        if (button)
            button->SetInteractable(false);
        return;
    }
    if (requirement)
        requirement->SetText(text::Format("<color=green>{0}\n{1} {2}",
                                          listing::InLanguage("KULLANILABİLİR", "AVAILABLE"), needs,
                                          license->Level()));
    if (button) {
        button->SetInteractable(true);
        // The listener holds a reference rather than this, and looks the listing up at the time of
        // the click.
        engine::Ref<LicenseListing> self = *this;
        button->OnClick().AddListener([self] {
            LicenseListing* listing = self.Get();
            if (listing && listing->license)
                listing->HandlePurchase(*listing->license);
        });
    }
    // From here on the level no longer matters. A later level-up would otherwise add another click
    // listener and write over the text of an owned licence.
    levelUps.Reset();
}

// The row turns to owned only when the store reports success; after a refusal the button stays as
// it was and can be pressed again.
void LicenseListing::HandlePurchase(const License& bought) {
    IStoreUpgrades* store = upgrades.Get();
    if (store && store->PurchaseLicense(bought))
        DisablePurchasing();
}

void LicenseListing::DisablePurchasing() {
    if (engine::Button* button = widgets.purchaseButton.Get())
        button->GetSceneObject().SetActive(false);
    if (engine::Text* requirement = widgets.requirementText.Get())
        requirement->SetText(
            listing::InLanguage("Bu lisansa zaten sahipsiniz.", "You already own this license."));
}

}  // namespace game
