// The price customizer's screen as the designer lays it out at 1920 x 1080: a card in the
// middle of the view, the product's picture and name at its head with the selling and
// market prices under the name, the new price large in the middle over the slider and its
// one-cent buttons, the profit under them and the confirm button at the foot. The store
// stays visible around the card.
#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/widget_factory.h"
#include "game/core/game_colors.h"
#include "game/pricing/price_customizer.h"

namespace game {
namespace {

using engine::RectTransform;
using engine::Text;
using engine::TextAlignment;
using engine::Transform;
using engine::UiStyle;

constexpr glm::vec2 panelSize{780.0f, 640.0f};  // [canvas units]
constexpr float inset = 40.0f;
constexpr float iconSize = 150.0f;
constexpr float stepButton = 84.0f;  // the one-cent buttons, finger-sized on touch
constexpr float handleSize = 40.0f;

// Placed by its top-left corner, from the card's top-left corner.
void PlaceTopLeft(const engine::Component& component, const glm::vec2 size,
                  const glm::vec2 position) {
    RectTransform::Of(component).Place({0.0f, 1.0f}, size, position);
    RectTransform::Of(component).SetPivot({0.0f, 1.0f});
}

Text& Label(Transform& parent, std::string name, const float size, const TextAlignment alignment) {
    Text& label = engine::CreateText(parent, std::move(name), "", size);
    label.SetAlignment(alignment);
    label.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    label.SetWrap(false);
    label.SetAutoSize(true, UiStyle::captionSize);
    label.SetRaycastTarget(false);
    return label;
}

engine::Slider& PriceSlider(Transform& card, const float top) {
    engine::Slider& slider = engine::CreateSlider(card, "Price Slider");
    const float width = panelSize.x - 2.0f * (inset + stepButton + 24.0f);
    PlaceTopLeft(slider, {width, stepButton}, {inset + stepButton + 24.0f, top});
    if (Transform* area = slider.GetTransform().Find("Handle Slide Area"))
        if (Transform* knob = area->Find("Handle")) {
            RectTransform::Of(knob->GetSceneObject()).SetSizeDelta({handleSize, handleSize});
            if (auto* image = knob->GetSceneObject().GetComponent<engine::UiImage>())
                image->SetCornerRadius(handleSize * 0.5f);
        }
    slider.SetWholeNumbers(true);
    return slider;
}

engine::Button& StepButton(Transform& card, const char* name, const char* label, const float x,
                           const float top) {
    engine::Button& button = engine::CreateButton(card, name, label);
    PlaceTopLeft(button, {stepButton, stepButton}, {x, top});
    if (Transform* caption = button.GetTransform().Find("Label"))
        if (auto* text = caption->GetSceneObject().GetComponent<Text>())
            text->SetFontSize(UiStyle::titleSize + 8.0f);
    return button;
}

}  // namespace

PriceCustomizer& PriceCustomizer::Build(engine::SceneObject& screen) {
    // A light veil: the shelf being priced stays in view, and clicks stay off the store.
    screen.AddComponent<engine::UiImage>(glm::vec4(0.0f, 0.0f, 0.0f, 0.3f));
    // Nearly opaque: the figures must read over a busy shelf.
    engine::UiImage& card =
        engine::CreatePanel(screen.GetTransform(), "Main Panel",
                            {UiStyle::panel.r, UiStyle::panel.g, UiStyle::panel.b, 0.96f});
    RectTransform::Of(card).Place({0.5f, 0.5f}, panelSize, {0.0f, 80.0f});
    Transform& at = card.GetTransform();

    Widgets widgets;
    widgets.mainPanel = &RectTransform::Of(card);

    engine::UiImage& iconBed = engine::CreateImage(at, "Product Icon Bed", UiStyle::panelRaised);
    iconBed.SetCornerRadius(UiStyle::controlRadius);
    PlaceTopLeft(iconBed, {iconSize, iconSize}, {inset, -inset});
    engine::UiImage& icon =
        engine::CreateImage(iconBed.GetTransform(), "Product Icon", UiStyle::white);
    RectTransform::Of(icon).Stretch(10.0f, 10.0f, 10.0f, 10.0f);
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    widgets.productIconImage = &icon;

    const float textLeft = inset + iconSize + 30.0f;
    const float textWidth = panelSize.x - textLeft - inset;
    Text& name = Label(at, "Product Name", UiStyle::titleSize, TextAlignment::Left);
    PlaceTopLeft(name, {textWidth, 60.0f}, {textLeft, -inset});
    widgets.productNameText = &name;
    Text& current = Label(at, "Current Price", UiStyle::bodySize, TextAlignment::Left);
    current.SetColor(UiStyle::mutedText);
    PlaceTopLeft(current, {textWidth, 44.0f}, {textLeft, -inset - 64.0f});
    widgets.currentPriceText = &current;
    Text& market = Label(at, "Market Price", UiStyle::bodySize, TextAlignment::Left);
    market.SetColor(UiStyle::mutedText);
    PlaceTopLeft(market, {textWidth, 44.0f}, {textLeft, -inset - 108.0f});
    widgets.marketPriceText = &market;

    engine::UiImage& rule = engine::CreateImage(at, "Rule", UiStyle::track);
    PlaceTopLeft(rule, {panelSize.x - 2.0f * inset, 2.0f}, {inset, -inset - iconSize - 24.0f});

    Text& custom = Label(at, "Custom Price", 72.0f, TextAlignment::Center);
    custom.SetColor(GameColors::till);
    PlaceTopLeft(custom, {panelSize.x - 2.0f * inset, 90.0f}, {inset, -214.0f});
    widgets.customPriceText = &custom;

    const float sliderTop = -316.0f;
    widgets.decreaseButton = &StepButton(at, "Decrease Button", "-", inset, sliderTop);
    widgets.priceSlider = &PriceSlider(at, sliderTop);
    widgets.increaseButton =
        &StepButton(at, "Increase Button", "+", panelSize.x - inset - stepButton, sliderTop);

    Text& profit = Label(at, "Profit", UiStyle::bodySize + 4.0f, TextAlignment::Center);
    PlaceTopLeft(profit, {panelSize.x - 2.0f * inset, 56.0f}, {inset, -420.0f});
    widgets.profitText = &profit;

    engine::Button& confirm = engine::CreateButton(at, "Confirm Button", "Confirm");
    RectTransform::Of(confirm).Place({0.5f, 0.0f}, {320.0f, 76.0f}, {0.0f, inset});
    RectTransform::Of(confirm).SetPivot({0.5f, 0.0f});
    widgets.confirmButton = &confirm;

    return screen.AddComponent<PriceCustomizer>(std::move(widgets));
}

}  // namespace game
