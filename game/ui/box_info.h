// BoxInfo: the panel describing the box under the crosshair — its product's icon and
// name, how full it is, and its size in hundredths (width x depth x height).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_sprite.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace game {

// What the panel shows of a box.
struct BoxContents {
    std::optional<std::string> productName;  // none: the box is empty
    std::int32_t productId = 0;              // whose icon the panel finds, unless given one
    engine::UiSprite productIcon;            // none: the panel's icon source's
    std::int32_t quantity = 0;
    std::int32_t capacity = 0;  // of the grid it was last laid out for; 0 if never filled
    glm::vec3 size{0.0f};       // the box's size [m, multiples of 0.1]
};

// The icon of a product by its id (none: the empty box is shown).
using ProductIconSource = std::function<engine::UiSprite(std::int32_t productId)>;

class BoxInfo : public engine::Component {
public:
    // The panel's widgets (set in the scene).
    void SetWidgets(engine::UiImage* icon, engine::Text* info, engine::Text* title);
    void SetIconSource(ProductIconSource source) { iconSource = std::move(source); }

    // Keeps the icon's own picture and tint for empty boxes and writes the titles column.
    void OnCreate() override;

    // Fills the info column (three lines) and the icon: the product's, untinted, or the
    // empty box for an empty box or a product without a picture.
    void UpdateInfo(const BoxContents& box);

    std::string InfoText() const;
    std::string TitleText() const;

private:
    void SetTitle();

    engine::Ref<engine::UiImage> iconImage;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> titleText;
    engine::UiSprite emptyIcon;
    glm::vec4 emptyTint{1.0f};
    ProductIconSource iconSource;
};

}  // namespace game
