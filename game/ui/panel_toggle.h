// PanelToggle: a button that slides a panel out of view and back. Each slide moves the
// panel by the offset from where it is, so toggling again mid-slide reverses from there.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_sprite.h"

namespace engine {
class RectTransform;
class UiImage;
}  // namespace engine

namespace game {

class PanelToggle : public engine::Component, public engine::PointerHandler {
public:
    // The designer's values.
    struct Setup {
        engine::Ref<engine::RectTransform> panel;
        glm::vec2 slideOffset{0.0f};  // from visible to hidden is −slideOffset [canvas units]
        bool startVisible = true;
        engine::Ref<engine::UiImage> toggleImage;
        engine::UiSprite visibleIcon;
        engine::UiSprite hiddenIcon;
        float animationDuration = 0.5f;  // [s]
    };

    PanelToggle() = default;
    explicit PanelToggle(Setup setup) : setup(std::move(setup)) {}

    // Takes the starting side: a panel that starts hidden moves by +slideOffset.
    void OnCreate() override;

    unsigned HandledPointerEvents() const override { return engine::PointerEvents::Click; }
    void OnPointerClick(const engine::PointerEvent& event) override;

    // Slides the panel the other way, with a click.
    void Toggle();

    bool IsPanelVisible() const { return isPanelVisible; }
    bool IsAnimating() const { return isAnimating; }

private:
    void ShowIcon() const;

    Setup setup;
    bool isAnimating = false;
    bool isPanelVisible = true;
    engine::Tween currentTween;
};

}  // namespace game
