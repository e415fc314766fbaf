/*
 * Fills one expansion row and keeps its conditions current until the room can be bought.
 * Initialize writes the fixed texts, then either marks the room as owned or subscribes to
 * level-ups and purchases and evaluates once. UpdateRequirements runs again on each of those
 * events until both conditions hold; it then arms the button and drops the subscriptions. A click
 * leads through HandlePurchase to the store, and success to the owned state.
 */
#include "game/ordering/expansion_listing.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_style.h"
#include "game/core/data_manager.h"
#include "game/core/expansion.h"
#include "game/core/store_upgrades.h"
#include "game/localisation/language_control.h"
#include "game/ordering/listing_texts.h"
#include "game/ordering/program_widgets.h"
#include "lib/text/format.h"

namespace game {
namespace {

constexpr float rowHeight = 150.0f;  // [canvas units]

}  // namespace

engine::Template ExpansionListing::Prefab() {
    return engine::Template("Expansion Listing", [](engine::SceneObject& root) {
        using namespace program;
        engine::Transform& row = root.GetTransform();
        engine::RectTransform::Of(root);
        MakeRow(row, rowHeight);
        Widgets parts;
        engine::Text& name =
            AddLabel(row, "Name", TopLeft(24.0f, 14.0f), {520.0f, 48.0f}, nameSize, true);
        name.SetAutoSize(true, 22.0f);
        parts.nameText = name;
        parts.priceText = AddLabel(row, "Price", TopLeft(24.0f, 66.0f), {520.0f, 40.0f});
        engine::Text& description =
            AddLabel(row, "Description", TopLeft(580.0f, 14.0f), {520.0f, 72.0f});
        description.SetVerticalAlignment(engine::Text::VerticalAlignment::Top);
        parts.descriptionText = description;
        engine::Text& requirement =
            AddLabel(row, "Requirement", TopRight(290.0f, 12.0f), {420.0f, 126.0f}, lineSize, true,
                     engine::TextAlignment::Right);
        requirement.SetVerticalAlignment(engine::Text::VerticalAlignment::Top);
        parts.requirementText = requirement;
        // The caption is left empty here because UpdateRequirements writes it in the current
        // language.
        parts.purchaseButton = AddButton(row, "Purchase", std::string(), TopRight(24.0f, 20.0f),
                                         {240.0f, 60.0f}, engine::UiStyle::accent);
        root.AddComponent<ExpansionListing>().SetWidgets(parts);
    });
}

// Expects a fresh row with its widgets already set. Each widget is tested before use, so a row
// that lacks one still fills the others.
void ExpansionListing::Initialize(Expansion& room, engine::InterfaceRef<IStoreUpgrades> given) {
    expansion = room;
    upgrades = std::move(given);
    if (engine::Text* name = widgets.nameText.Get())
        name->SetText(room.Name());
    if (engine::Text* price = widgets.priceText.Get())
        price->SetText(listing::PriceLine(money::Decimal(room.UnlockPrice())));
    std::string description = "• " + listing::InLanguage("Mağazanıza daha fazla yer ekleyin",
                                                         "Add more room to your store");
    // A room that adds no customers gets only the first bullet; one that adds 5 gets a second line
    // ending in +5.
    if (room.AdditionalCustomers() > 0)
        description += text::Format("\n• {0} +{1}",
                                    listing::InLanguage("Müşteri kapasitesi ", "Customer capacity"),
                                    room.AdditionalCustomers());
    if (engine::Text* shown = widgets.descriptionText.Get())
        shown->SetText(description);

    IStoreUpgrades* store = upgrades.Get();
    // An owned room needs no events, so it leaves before subscribing. Without this it would be
    // judged by the conditions for buying and show those instead.
    if (store && store->IsExpansionPurchased(room)) {
        DisablePurchasing();
        return;
    }
    // The callbacks capture this object directly, so the subscriptions are held as its members and
    // belong to its lifetime.
    if (DataManager* data = DataManager::Instance())
        levelUps = data->OnLevelUp.Subscribe(
            [this](const std::int32_t level) { UpdateRequirements(level); });
    if (store)
        purchases = store->ExpansionPurchased().Subscribe(
            [this](const std::int32_t level) { UpdateRequirements(level); });
    // Must come after subscribing. If the room is available at once, this call resets both
    // subscriptions; made earlier, it would leave them live, and the next event would add a second
    // purchase listener.
    UpdateRequirements(0);
}

// Rebuilds the whole requirement text from the current state each time, so it does not matter
// which event came or in what order.
void ExpansionListing::UpdateRequirements(std::int32_t /*ignored*/) {
    const Expansion* room = expansion.Get();
    if (!room)
        return;
    const DataManager* data = DataManager::Instance();
    const IStoreUpgrades* store = upgrades.Get();
    // Reaching the level is enough: a room that requires level 5 is refused at 4 and allowed at 5.
    // Missing game data counts as not reached, just as a missing store counts as not next.
    const bool levelOk = data && data->Data().CurrentLevel >= room->RequiredLevel();
    const bool isNext = store && store->IsCurrentExpansion(*room);
    const bool available = levelOk && isNext;

    // Each of the three lines opens with its own colour tag, which recolours the text from there
    // on. With the level reached but the previous room not bought, they come out red, green, red.
    std::string requirement =
        available ? "<color=green>" + listing::InLanguage("KULLANILABİLİR", "AVAILABLE")
                  : "<color=red>" + listing::InLanguage("KULLANILAMAZ", "UNAVAILABLE");
    requirement += levelOk ? "\n<color=green>" : "\n<color=red>";
    requirement += text::Format("{0} {1}", listing::InLanguage("Gerekli Seviye", "Requires Level"),
                                room->RequiredLevel());
    requirement += isNext ? "\n<color=green>" + listing::InLanguage("Önceki genişleme satın alındı",
                                                                    "Previous expansion purchased")
                          : "\n<color=red>" + listing::InLanguage("Önceki genişletmeyi satın alın ",
                                                                  "Purchase previous expansion");
    if (engine::Text* shown = widgets.requirementText.Get())
        shown->SetText(requirement);

    engine::Button* button = widgets.purchaseButton.Get();
    if (!button)
        return;
    if (engine::Text* label = program::ButtonLabel(*button))
        label->SetText(listing::InLanguage("Satın Al", "Purchase"));
    // While a condition is missing the button stays visible but cannot be pressed, and the method
    // ends here with the subscriptions still live for the next try.
    button->SetInteractable(available);
    if (!available)
        return;
    engine::Ref<ExpansionListing> self = *this;
    button->OnClick().AddListener([self] {
        if (ExpansionListing* listing = self.Get())
            listing->HandlePurchase();
    });
    // Reached only once the room is available. Ending both subscriptions keeps later events from
    // adding the listener again, which would make one click buy twice, and from writing the
    // requirements over the owned message.
    levelUps.Reset();
    purchases.Reset();
}

// The store is not told which room to buy: PurchaseExpansion takes no argument, so the row relies
// on having been the current expansion when its button was armed. A refused purchase changes
// nothing here, and the button can be pressed again.
void ExpansionListing::HandlePurchase() {
    IStoreUpgrades* store = upgrades.Get();
    if (store && store->PurchaseExpansion())
        DisablePurchasing();
}

// Reached from Initialize for a room already owned and from HandlePurchase after buying. It hides
// the button altogether and replaces the requirement lines, leaving the name, price and
// description in place.
void ExpansionListing::DisablePurchasing() {
    if (engine::Button* button = widgets.purchaseButton.Get())
        button->GetSceneObject().SetActive(false);
    if (engine::Text* requirement = widgets.requirementText.Get())
        requirement->SetText(
            listing::InLanguage("Bu genişleme zaten sizin.", "You already own this expansion."));
}

}  // namespace game
