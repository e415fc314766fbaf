/*
 * Builds and runs one product row, from its template to the cart. Prefab makes the widgets,
 * Initialize fills them and connects the buttons, and UpdateAmount then keeps the amount and total
 * in step with the stepper. The add button hands the product and the current amount to the PC,
 * which owns the cart.
 */
#include "game/ordering/product_listing.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/product.h"
#include "game/core/sound_player.h"
#include "game/localisation/language_control.h"
#include "game/ordering/listing_texts.h"
#include "game/ordering/pc.h"
#include "game/ui/hud_icons.h"

namespace game {

engine::Template ProductListing::Prefab() {
    // The quantity line's "<sprite=12>" is a box.
    engine::UiSpriteSheet sheet(13);
    // Index 12 is the last of the sheet's 13 entries. The sheet is then shared read-only by the
    // rows made from this template.
    sheet[12] = HudIcons::EmptyBox();
    auto sprites = std::make_shared<const engine::UiSpriteSheet>(std::move(sheet));
    return engine::Template("Product Listing", [sprites](engine::SceneObject& root) {
        engine::RectTransform::Of(root);
        const program::GoodsRow parts = program::BuildGoodsRow(root.GetTransform(), true);
        if (engine::Text* quantity = parts.quantityText.Get())
            quantity->SetSpriteSheet(sprites);
        root.AddComponent<ProductListing>().SetWidgets(parts);
    });
}

// Meant to run once per row: the amount starts at 0 and the step below adds 1, so a second call
// would show 2 and add the listeners again.
void ProductListing::Initialize(std::shared_ptr<const Product> shown, engine::UiSprite icon,
                                engine::InterfaceRef<ISoundPlayer> clicks) {
    product = std::move(shown);
    sounds = std::move(clicks);
    // With no product the row keeps its empty texts and its buttons get no listeners.
    if (!product)
        return;
    if (engine::UiImage* image = widgets.iconImage.Get())
        image->SetSprite(std::move(icon));
    if (engine::Text* name = widgets.nameText.Get())
        name->SetText(product->Name());
    if (engine::Text* category = widgets.categoryText.Get())
        category->SetText(listing::CategoryLabel(product->ProductCategory()));
    boxQuantity = product->GetBoxQuantity();
    if (engine::Text* quantity = widgets.quantityText.Get())
        quantity->SetText(listing::QuantityLine(boxQuantity));
    if (engine::Text* section = widgets.sectionText.Get())
        section->SetText(listing::SectionLine(product->Section()));
    // The price of one full box, exact: 0.75 a unit with 12 in a box gives 9.00. It must be set
    // before UpdateAmount, which multiplies it for the total.
    singlePrice = product->Price() * money::Decimal(boxQuantity);
    if (engine::Text* price = widgets.priceText.Get())
        price->SetText(listing::PriceLine(singlePrice));
    // Takes the amount from 0 to 1 and fills both texts, without a click sound.
    UpdateAmount(1, false);

    engine::Ref<ProductListing> self = *this;
    if (engine::Button* decrease = widgets.decreaseButton.Get())
        decrease->OnClick().AddListener([self] {
            if (ProductListing* listing = self.Get())
                listing->UpdateAmount(-1, true);
        });
    if (engine::Button* increase = widgets.increaseButton.Get())
        increase->OnClick().AddListener([self] {
            if (ProductListing* listing = self.Get())
                listing->UpdateAmount(1, true);
        });
    if (engine::Button* add = widgets.addToCartButton.Get()) {
        if (engine::Text* label = program::ButtonLabel(*add))
            label->SetText(LanguageControl::CheckLanguage("Sepete Ekle", "Add to Cart"));
        // The amount is read when the button is clicked, and adding to the cart does not reset it.
        add->OnClick().AddListener([self] {
            ProductListing* listing = self.Get();
            if (PC* pc = PC::Instance(); pc && listing)
                pc->AddToCart(listing->product, listing->amount);
        });
    }
}

void ProductListing::UpdateAmount(const std::int32_t value, const bool playSFX) {
    // At the limits a step changes nothing: 10 + 1 stays 10 and 1 - 1 stays 1. The click still
    // sounds.
    amount = std::clamp(amount + value, 1, 10);
    if (engine::Text* shown = widgets.amountText.Get())
        shown->SetText(listing::AmountLine(amount));
    if (engine::Text* total = widgets.totalText.Get())
        total->SetText(listing::TotalLine(singlePrice * money::Decimal(amount)));
    if (ISoundPlayer* player = sounds.Get(); player && playSFX)
        player->PlaySFX(AudioID::Click);
}

}  // namespace game
