/*
 * Turns slider movement into an edited price record and hands that record to the data manager on
 * confirmation. Both Open overloads set the close handler and go through Show, which picks the
 * product, makes a fresh record, sets the band and then the slider. Drags and step buttons alike
 * reach HandleValueChanged through the slider's listener, which rewrites the record and the texts.
 * Confirm and the return action both end in Close, which drops the record; a null customPrice
 * therefore means that nothing is being edited.
 */
#include "game/pricing/price_customizer.h"

#include <cmath>
#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/data_manager.h"
#include "game/core/product.h"
#include "game/core/sound_player.h"
#include "game/localisation/language_control.h"
#include "game/ui/hud.h"
#include "lib/money/decimal.h"
#include "lib/text/format.h"

namespace game {

void PriceCustomizer::OnCreate() {
    if (engine::Slider* slider = widgets.priceSlider.Get()) {
        slider->SetWholeNumbers(true);
        // The listener holds a Ref and looks it up at each call, so a slider that outlives this
        // component calls nothing.
        engine::Ref<PriceCustomizer> self(this);
        slider->OnValueChanged().AddListener([self](const float value) {
            if (PriceCustomizer* customizer = self.Get())
                customizer->HandleValueChanged(value);
        });
    }
    if (engine::RectTransform* panel = widgets.mainPanel.Get())
        panel->SetAnchoredPosition({0.0f, 0.0f});
    // Not hidden here: the HUD builds its screens hidden, and on a hidden screen this runs
    // at the first opening.
}

void PriceCustomizer::Open(const Product& priced, std::function<void()> closed) {
    closedHandler = std::move(closed);
    Show(priced);
}

void PriceCustomizer::Open(const Product& priced) {
    closedHandler = nullptr;
    Show(priced);
}

void PriceCustomizer::Show(const Product& priced) {
    // Activation comes first because a screen built hidden gets its OnCreate, and with it the
    // slider's listener, from this.
    GetSceneObject().SetActive(true);
    DataManager* data = DataManager::Instance();
    product = data ? data->GetProductById(priced.ProductID()) : nullptr;
    // The manager's shared product is kept only if it is the very object passed in. Otherwise the
    // caller's product is copied, so the screen shows the caller's figures and does not depend on
    // how long that reference lives.
    if (!product || product.get() != &priced)
        product = std::make_shared<const Product>(priced);
    // A new record for each opening, so editing never writes into one handed over by an earlier
    // Confirm.
    customPrice = std::make_shared<CustomPrice>();
    customPrice->ProductId = product->ProductID();

    if (engine::UiImage* icon = widgets.productIconImage.Get(); icon && links.productIcon)
        icon->SetSprite(links.productIcon(product->ProductID()));
    if (engine::Text* name = widgets.productNameText.Get())
        name->SetText(product->Name());
    const money::Decimal current = data ? data->GetCustomProductPrice(*product) : product->Price();
    if (engine::Text* text = widgets.currentPriceText.Get())
        text->SetText(text::Format("{0} ${1:N2}",
                                   LanguageControl::CheckLanguage("Güncel Fiyat", "Current Price:"),
                                   current));
    if (engine::Text* text = widgets.marketPriceText.Get())
        text->SetText(text::Format("{0} ${1:N2}",
                                   LanguageControl::CheckLanguage("Market Fiyatı", "Market Price"),
                                   product->CalculateMarketPrice()));
    if (engine::Button* confirm = widgets.confirmButton.Get())
        if (engine::Transform* label = confirm->GetTransform().Find("Label"))
            if (auto* text = label->GetSceneObject().GetComponent<engine::Text>())
                text->SetText(LanguageControl::CheckLanguage("Onayla", "Confirm"));

    // The band in whole cents, from the unit cost in single precision as the slider holds it.
    const float cost = product->Price().ToFloat();
    // A unit cost of 1.25 gives 62.5, floored to 62, and 250: the price can run from $0.62 to
    // $2.50.
    minValue = std::floor(cost * 50.0f);
    maxValue = std::floor(cost * 200.0f);
    if (engine::Slider* slider = widgets.priceSlider.Get()) {
        // Limits go in before the value, so the value is fitted to this product's band and not to
        // the previous one's.
        slider->SetMinValue(minValue);
        slider->SetMaxValue(maxValue);
        slider->SetValue((current * money::Decimal(100)).ToFloat());
        // A value the slider already held raises nothing: the texts are written here too.
        HandleValueChanged(slider->Value());
    }
    BindButtons();
    if (IHud* hud = links.hud.Get())
        hud->ToggleActionUI(ActionType::Return, true, [self = engine::Ref<PriceCustomizer>(this)] {
            if (PriceCustomizer* customizer = self.Get())
                customizer->LeaveWithoutStoring();
        });
}

// The record is dropped before anyone is told, so OnClose listeners and the opener's handler find
// EditedPrice() null. The HUD's return action is not touched here; Confirm and LeaveWithoutStoring
// switch it off before calling.
void PriceCustomizer::Close() {
    customPrice.reset();
    // Copied first: the handler may open the panel again.
    const std::function<void()> closed = closedHandler;
    OnClose.Raise();
    if (closed)
        closed();
    GetSceneObject().SetActive(false);
}

bool PriceCustomizer::IsOpen() const {
    return GetSceneObject().ActiveSelf();
}

void PriceCustomizer::HandleValueChanged(const float value) {
    // The slider can raise changes while no product is being edited; those must not reach the
    // record or the texts.
    if (!customPrice || !product)
        return;
    // Whole cents are the record's unit, and the shown price is derived from them in decimal. With
    // a unit cost of 1.25, a slider at 250 gives 2.50 and a profit of 1.25 in green; at 125 the
    // profit is exactly zero and white.
    customPrice->PriceInCents = static_cast<std::int64_t>(std::trunc(value));
    const money::Decimal price =
        money::Decimal::FromInt64(customPrice->PriceInCents) / money::Decimal(100);
    if (engine::Text* text = widgets.customPriceText.Get())
        text->SetText(text::Format("${0:N2}", price));
    const money::Decimal profit = price - product->Price();
    const char* colour = profit > money::Decimal(0)   ? "green"
                         : profit < money::Decimal(0) ? "red"
                                                      : "white";
    if (engine::Text* text = widgets.profitText.Get())
        text->SetText(text::Format("<color={0}>{1} ${2:N2}", colour,
                                   LanguageControl::CheckLanguage("Kâr:", "Profit:"), profit));
}

void PriceCustomizer::BindButtons() {
    const engine::Ref<PriceCustomizer> self(this);
    const auto bind = [&self](engine::Button* button, void (PriceCustomizer::*act)()) {
        if (!button)
            return;
        // Show binds the buttons at each opening. Without clearing first, a second opening would
        // leave two listeners and one click would move the price by two cents.
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener([self, act] {
            if (PriceCustomizer* customizer = self.Get())
                (customizer->*act)();
        });
    };
    bind(widgets.decreaseButton.Get(), &PriceCustomizer::Decrease);
    bind(widgets.increaseButton.Get(), &PriceCustomizer::Increase);
    bind(widgets.confirmButton.Get(), &PriceCustomizer::Confirm);
}

void PriceCustomizer::Decrease() {
    // At the lower limit the value stays put but the click still sounds. SetValue raises the
    // slider's change event, which refreshes the record and texts.
    if (engine::Slider* slider = widgets.priceSlider.Get(); slider && slider->Value() > minValue)
        slider->SetValue(slider->Value() - 1.0f);
    Click();
}

void PriceCustomizer::Increase() {
    if (engine::Slider* slider = widgets.priceSlider.Get(); slider && slider->Value() < maxValue)
        slider->SetValue(slider->Value() + 1.0f);
    Click();
}

void PriceCustomizer::Confirm() {
    // Close has already dropped the record if a second click arrives, so nothing is stored or
    // closed twice.
    if (!customPrice)
        return;
    if (DataManager* data = DataManager::Instance())
        data->AddCustomProductPrice(customPrice);
    if (IHud* hud = links.hud.Get())
        hud->ToggleActionUI(ActionType::Return, false, {});
    Click();
    Close();
}

void PriceCustomizer::LeaveWithoutStoring() {
    // A return action arriving after the screen has closed must not run the close handler again.
    if (!IsOpen())
        return;
    if (IHud* hud = links.hud.Get())
        hud->ToggleActionUI(ActionType::Return, false, {});
    Close();
}

void PriceCustomizer::Click() const {
    if (ISoundPlayer* sounds = links.sounds.Get())
        sounds->PlaySFX(AudioID::Click);
}

}  // namespace game
