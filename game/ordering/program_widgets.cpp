/*
 * Small builders for the order program's widgets, and the goods row composed from them. Place
 * turns a distance from a top corner into a rect position, and the label and button builders rely
 * on it. BuildGoodsRow returns references to the parts whose content changes, for a listing to
 * fill and connect later.
 */
#include "game/ordering/program_widgets.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/widget_factory.h"

namespace game::program {
namespace {}  // namespace

// Distances run inwards from the chosen top corner, with y counted downwards, hence the negated y.
// From the right, x is negated too: a spot of 24, 22 becomes an offset of -24, -22.
void Place(engine::Transform& widget, const Spot spot, const glm::vec2 size) {
    engine::RectTransform& rect = engine::RectTransform::Of(widget.GetSceneObject());
    if (spot.fromRight)
        rect.Place({1.0f, 1.0f}, size, {-spot.at.x, -spot.at.y});
    else
        rect.Place({0.0f, 1.0f}, size, {spot.at.x, -spot.at.y});
}

engine::Text& AddLabel(engine::Transform& parent, std::string name, const Spot spot,
                       const glm::vec2 size, const float fontSize, const bool bold,
                       const engine::TextAlignment alignment) {
    // The label starts with empty text, which its user sets later.
    engine::Text& label = engine::CreateText(parent, std::move(name), std::string(), fontSize);
    Place(label.GetTransform(), spot, size);
    // Keeps the label out of pointer hits, so it does not catch input meant for what lies beneath
    // it.
    label.SetRaycastTarget(false);
    label.SetAlignment(alignment);
    label.SetVerticalAlignment(engine::Text::VerticalAlignment::Middle);
    if (bold)
        label.SetFont(engine::Text::DefaultFont(engine::FontWeight::Bold));
    return label;
}

engine::Button& AddButton(engine::Transform& parent, std::string name, std::string label,
                          const Spot spot, const glm::vec2 size, const glm::vec4& color) {
    engine::Button& button = engine::CreateButton(parent, std::move(name), std::move(label));
    Place(button.GetTransform(), spot, size);
    if (auto* background = button.GetSceneObject().GetComponent<engine::UiImage>())
        background->SetColor(color);
    return button;
}

// Finds the text by the child name "Label", so it depends on the button keeping a child of that
// name; otherwise the result is null and callers must test it.
engine::Text* ButtonLabel(engine::Button& button) {
    engine::Transform* label = button.GetTransform().Find("Label");
    return label ? label->GetSceneObject().GetComponent<engine::Text>() : nullptr;
}

engine::UiImage& MakeRow(engine::Transform& row, const float height) {
    auto& card = row.GetSceneObject().AddComponent<engine::UiImage>(rowColor);
    card.SetCornerRadius(engine::UiStyle::controlRadius);
    // Fixes the row's height and leaves the width delta at 0.
    engine::RectTransform::Of(row.GetSceneObject()).SetSizeDelta({0.0f, height});
    return card;
}

// With product false, categoryText and quantityText stay empty references, so code that fills a
// row must test them before use.
GoodsRow BuildGoodsRow(engine::Transform& row, const bool product) {
    MakeRow(row, goodsRowHeight);
    GoodsRow parts;
    engine::UiImage& bed = engine::CreateImage(row, "Icon Bed", iconBed);
    bed.SetCornerRadius(engine::UiStyle::controlRadius);
    bed.SetRaycastTarget(false);
    Place(bed.GetTransform(), TopLeft(13.0f, 13.0f), {150.0f, 150.0f});
    engine::UiImage& icon = engine::CreateImage(bed.GetTransform(), "Icon", glm::vec4(1.0f));
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    // The 140 picture sits 5 in from the edges of its 150 bed, leaving an even border.
    Place(icon.GetTransform(), TopLeft(5.0f, 5.0f), {140.0f, 140.0f});
    parts.iconImage = icon;

    engine::Text& name =
        AddLabel(row, "Name", TopLeft(185.0f, 12.0f), {440.0f, 48.0f}, nameSize, true);
    name.SetAutoSize(true, 22.0f);
    parts.nameText = name;
    if (product) {
        engine::Text& category = AddLabel(row, "Category", TopLeft(185.0f, 64.0f), {440.0f, 40.0f});
        category.SetColor(engine::UiStyle::mutedText);
        parts.categoryText = category;
        parts.quantityText = AddLabel(row, "Quantity", TopLeft(185.0f, 112.0f), {440.0f, 44.0f});
    }
    parts.sectionText = AddLabel(row, "Section", TopLeft(645.0f, 40.0f), {330.0f, 40.0f});
    parts.priceText = AddLabel(row, "Price", TopLeft(645.0f, 96.0f), {330.0f, 40.0f});

    // The stepper is laid out from the right edge with gaps of 8: the plus button covers 24 to 84,
    // the amount 92 to 308 and the minus button starts at 316.
    parts.increaseButton =
        AddButton(row, "Increase", "+", TopRight(24.0f, 22.0f), {60.0f, 56.0f}, quietColor);
    parts.amountText = AddLabel(row, "Amount", TopRight(92.0f, 22.0f), {216.0f, 56.0f}, lineSize,
                                false, engine::TextAlignment::Center);
    parts.decreaseButton =
        AddButton(row, "Decrease", "\u2212", TopRight(316.0f, 22.0f), {60.0f, 56.0f}, quietColor);
    engine::Text& total = AddLabel(row, "Total", TopRight(300.0f, 98.0f), {330.0f, 60.0f}, lineSize,
                                   true, engine::TextAlignment::Right);
    total.SetColor(moneyColor);
    parts.totalText = total;
    // Created without a caption; ProductListing::Initialize sets it in the current language. The
    // button reaches 24 + 260 = 284 from the right, which leaves 16 before the total at 300.
    parts.addToCartButton = AddButton(row, "Add To Cart", std::string(), TopRight(24.0f, 98.0f),
                                      {260.0f, 60.0f}, engine::UiStyle::accent);
    return parts;
}

}  // namespace game::program
