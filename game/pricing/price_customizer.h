// PriceCustomizer: the HUD screen on which the player sets one product's selling price.
// It shows the product's icon and name, its selling price at opening and its market
// price, and a slider in whole cents from 50 % to 200 % of the unit cost (floored) with
// one-cent buttons; the profit line shows the slider's margin over the unit cost in
// green, red or white. Confirm stores the price as the product's custom price through the
// data manager; the return action leaves without storing. Each opening starts from the
// stored selling price, pulled into the band.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/interface_ref.h"
#include "engine/scene/ref.h"
#include "game/core/custom_price.h"
#include "game/player/store_interfaces.h"
#include "game/ui/box_info.h"

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class Slider;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class IHud;
class ISoundPlayer;
class Product;

class PriceCustomizer : public engine::Component, public IPriceCustomizer {
public:
    // The screen's widgets (set in the scene).
    struct Widgets {
        engine::Ref<engine::RectTransform> mainPanel;
        engine::Ref<engine::UiImage> productIconImage;
        engine::Ref<engine::Text> productNameText;
        engine::Ref<engine::Text> currentPriceText;
        engine::Ref<engine::Text> marketPriceText;
        engine::Ref<engine::Text> profitText;  // rich text
        engine::Ref<engine::Text> customPriceText;
        engine::Ref<engine::Slider> priceSlider;  // [cents]
        engine::Ref<engine::Button> decreaseButton;
        engine::Ref<engine::Button> increaseButton;
        engine::Ref<engine::Button> confirmButton;
    };
    // What it reaches outside its screen; any may be missing.
    struct Links {
        engine::InterfaceRef<IHud> hud;  // the return action
        engine::InterfaceRef<ISoundPlayer> sounds;
        ProductIconSource productIcon;
    };

    // Lays the screen out on a HUD screen panel (full-screen, hidden) and adds the component.
    static PriceCustomizer& Build(engine::SceneObject& screen);

    PriceCustomizer() = default;
    explicit PriceCustomizer(Widgets widgets) : widgets(std::move(widgets)) {}

    void Wire(Links value) { links = std::move(value); }
    const Widgets& Parts() const { return widgets; }

    // Hooks the slider and centres the panel (on the first opening when built hidden).
    void OnCreate() override;

    // Shows the screen for a product; `closed` replaces the previous opener's handler and
    // runs at every close.
    void Open(const Product& product, std::function<void()> closed) override;
    // The same without a handler of its own (a previous opener's is dropped).
    void Open(const Product& product);
    // Hides the screen without storing and raises OnClose.
    void Close();
    bool IsOpen() const;

    // The record being edited; null while closed.
    const CustomPrice* EditedPrice() const { return customPrice.get(); }
    float MinValue() const { return minValue; }  // [cents]
    float MaxValue() const { return maxValue; }  // [cents]

    engine::Event<> OnClose;

private:
    void Show(const Product& product);
    void HandleValueChanged(float value);
    void BindButtons();
    void Decrease();
    void Increase();
    void Confirm();
    void LeaveWithoutStoring();
    void Click() const;

    Widgets widgets;
    Links links;
    std::shared_ptr<const Product> product;
    std::shared_ptr<CustomPrice> customPrice;
    std::function<void()> closedHandler;
    float minValue = 0.0f;
    float maxValue = 0.0f;
};

}  // namespace game
