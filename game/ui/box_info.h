// BoxInfo: the panel describing the box under the crosshair — its product's icon and
// name, how full it is, and its size in hundredths (width x depth x height).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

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
    engine::UiSprite productIcon;
    std::int32_t quantity = 0;
    std::int32_t capacity = 0;  // of the grid it was last laid out for; 0 if never filled
    glm::vec3 size{0.0f};       // the box's size [m, multiples of 0.1]
};

class BoxInfo : public engine::Component {
public:
    // The panel's widgets (set in the scene).
    void SetWidgets(engine::UiImage* icon, engine::Text* info, engine::Text* title);

    // Keeps the icon's own picture for empty boxes and writes the titles column.
    void OnCreate() override;

    // Fills the info column (three lines) and the icon.
    void UpdateInfo(const BoxContents& box);

    std::string InfoText() const;
    std::string TitleText() const;

private:
    engine::Ref<engine::UiImage> iconImage;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> titleText;
    engine::UiSprite emptyIcon;
};

}  // namespace game
