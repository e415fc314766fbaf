// The order program's look, shared by its panel and its listings: labels placed from a
// row's top-left corner, the accent and quiet buttons, and the listing's row card. Sizes
// are canvas units at the 1920 x 1080 reference.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/ref.h"
#include "engine/text/rich_text.h"

namespace engine {
class Button;
class Text;
class Transform;
class UiImage;
}  // namespace engine

namespace game::program {

// Colours of the program [RGBA 0..1]: the till's blue for what buys, green for money in
// the cart, a quiet grey for what only changes a choice, red for what takes away.
inline constexpr glm::vec4 rowColor{0.16f, 0.18f, 0.22f, 0.95f};
inline constexpr glm::vec4 quietColor{0.30f, 0.33f, 0.39f, 1.0f};
inline constexpr glm::vec4 moneyColor{0.36f, 0.86f, 0.45f, 1.0f};
inline constexpr glm::vec4 removeColor{0.82f, 0.24f, 0.24f, 1.0f};
inline constexpr glm::vec4 iconBed{0.93f, 0.94f, 0.96f, 1.0f};

inline constexpr float nameSize = 32.0f;
inline constexpr float lineSize = 26.0f;

// Where a widget goes: `at` from a top corner of its parent to the same corner of the
// widget, +y down (from the top-right corner, +x runs leftwards).
struct Spot {
    glm::vec2 at{0.0f};
    bool fromRight = false;
};
inline Spot TopLeft(const float x, const float y) {
    return {{x, y}, false};
}
inline Spot TopRight(const float x, const float y) {
    return {{x, y}, true};
}

// A label, not catching the pointer, its lines centred vertically; `bold` sets the bold face.
engine::Text& AddLabel(engine::Transform& parent, std::string name, Spot spot, glm::vec2 size,
                       float fontSize = lineSize, bool bold = false,
                       engine::TextAlignment alignment = engine::TextAlignment::Left);
// A rounded button with a centred label, in a colour.
engine::Button& AddButton(engine::Transform& parent, std::string name, std::string label, Spot spot,
                          glm::vec2 size, const glm::vec4& color);
void Place(engine::Transform& widget, Spot spot, glm::vec2 size);
// The text inside a button.
engine::Text* ButtonLabel(engine::Button& button);
// A row card of the given height on the list's content, rounded.
engine::UiImage& MakeRow(engine::Transform& row, float height);

// The widgets of a product's or a piece of furniture's row: its picture, what it is, and
// the amount stepper with the total and the cart button on the right.
struct GoodsRow {
    engine::Ref<engine::UiImage> iconImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> categoryText;  // products only
    engine::Ref<engine::Text> quantityText;  // products only
    engine::Ref<engine::Text> sectionText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> totalText;
    engine::Ref<engine::Button> decreaseButton;
    engine::Ref<engine::Button> increaseButton;
    engine::Ref<engine::Button> addToCartButton;
};
inline constexpr float goodsRowHeight = 176.0f;
GoodsRow BuildGoodsRow(engine::Transform& row, bool product);

}  // namespace game::program
