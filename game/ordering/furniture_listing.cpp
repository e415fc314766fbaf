/*
 * Runs a furniture row in which the player picks an amount and puts it in the computer's cart.
 * Initialize fills the row and attaches the three buttons. The minus and plus buttons go through
 * UpdateAmount, which holds the amount in range and refreshes both the amount and the total; the
 * add button sends the amount as it stands to the PC.
 */
#include "game/ordering/furniture_listing.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/furniture_record.h"
#include "game/core/sound_player.h"
#include "game/localisation/language_control.h"
#include "game/ordering/listing_texts.h"
#include "game/ordering/pc.h"

namespace game {

engine::Template FurnitureListing::Prefab() {
    return engine::Template("Furniture Listing", [](engine::SceneObject& root) {
        engine::RectTransform::Of(root);
        const program::GoodsRow parts = program::BuildGoodsRow(root.GetTransform(), false);
        root.AddComponent<FurnitureListing>().SetWidgets(parts);
    });
}

// Call it once for each row: another call would add a second set of listeners, so that one press
// would count twice. Null furniture leaves the row as built, with no listeners.
void FurnitureListing::Initialize(std::shared_ptr<const FurnitureRecord> shown,
                                  engine::UiSprite icon,
                                  engine::InterfaceRef<ISoundPlayer> clicks) {
    furniture = std::move(shown);
    sounds = std::move(clicks);
    if (!furniture)
        return;
    if (engine::UiImage* image = widgets.iconImage.Get())
        image->SetSprite(std::move(icon));
    if (engine::Text* name = widgets.nameText.Get())
        name->SetText(furniture->Name());
    if (engine::Text* section = widgets.sectionText.Get()) {
        // The general section is not worth a line, so its text is hidden rather than filled.
        if (furniture->Section() == Section::General)
            section->GetSceneObject().SetActive(false);
        else
            section->SetText(listing::SectionLine(furniture->Section()));
    }
    // Must be set before UpdateAmount below, which multiplies it for the total line.
    price = furniture->Price();
    if (engine::Text* shownPrice = widgets.priceText.Get())
        shownPrice->SetText(listing::PriceLine(price));
    // Adds 1 to the amount rather than setting it, so an amount of 0 becomes 1. It also writes the
    // first amount and total, without the click sound because no button was pressed.
    UpdateAmount(1, false);

    engine::Ref<FurnitureListing> self = *this;
    if (engine::Button* decrease = widgets.decreaseButton.Get())
        decrease->OnClick().AddListener([self] {
            if (FurnitureListing* listing = self.Get())
                listing->UpdateAmount(-1, true);
        });
    if (engine::Button* increase = widgets.increaseButton.Get())
        increase->OnClick().AddListener([self] {
            if (FurnitureListing* listing = self.Get())
                listing->UpdateAmount(1, true);
        });
    if (engine::Button* add = widgets.addToCartButton.Get()) {
        if (engine::Text* label = program::ButtonLabel(*add))
            label->SetText(LanguageControl::CheckLanguage("Sepete Ekle", "Add to Cart"));
        // The amount is read when the button is pressed, not when the listener is added, so it is
        // the one showing. Adding does not reset it, and a second press sends the same amount
        // again.
        add->OnClick().AddListener([self] {
            FurnitureListing* listing = self.Get();
            if (PC* pc = PC::Instance(); pc && listing)
                pc->AddToCart(listing->furniture, listing->amount);
        });
    }
}

// The value is a step, not the new amount. The result stays within 1 to 10: plus at 10 gives 11
// and is held at 10, minus at 1 gives 0 and is held at 1.
void FurnitureListing::UpdateAmount(const std::int32_t value, const bool playSFX) {
    amount = std::clamp(amount + value, 1, 10);
    if (engine::Text* shown = widgets.amountText.Get())
        shown->SetText(listing::AmountLine(amount));
    // The total follows the clamped amount: 3 pieces at 120 show 360.
    if (engine::Text* total = widgets.totalText.Get())
        total->SetText(listing::TotalLine(price * money::Decimal(amount)));
    // The click sounds for a press even when the limit left the amount unchanged.
    if (ISoundPlayer* player = sounds.Get(); player && playSFX)
        player->PlaySFX(AudioID::Click);
}

}  // namespace game
