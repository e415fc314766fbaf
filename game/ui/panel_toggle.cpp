/*
 * Slides a panel by a fixed offset on each click, swaps the button's icon and plays a click sound.
 * Toggle reads the visible flag to pick the direction, starts the tween, then flips the flag. The
 * flag therefore names the side the panel is heading for, while a second flag tells whether it is
 * still moving.
 */
#include "game/ui/panel_toggle.h"

#include "engine/tween/value_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/services/audio_manager.h"

namespace game {

void PanelToggle::OnCreate() {
    isPanelVisible = setup.startVisible;
    engine::RectTransform* panel = setup.panel.Get();
    if (!isPanelVisible && panel != nullptr)
        panel->SetAnchoredPosition(panel->AnchoredPosition() + setup.slideOffset);
    ShowIcon();
}

void PanelToggle::OnPointerClick(const engine::PointerEvent& /*event*/) {
    Toggle();
}

void PanelToggle::Toggle() {
    engine::RectTransform* panel = setup.panel.Get();
    if (panel == nullptr)
        return;
    // Two tweens running together would both write the panel's position.
    if (isAnimating)
        currentTween.Kill();

    // With a slideOffset of (300, 0), a visible panel resting at x = 0 slides to -300, and the
    // next toggle after that adds 300 and brings it back to 0.
    const glm::vec2 offset = isPanelVisible ? -setup.slideOffset : setup.slideOffset;
    isAnimating = true;
    currentTween = engine::TweenVec2(
                       [panel] { return panel->AnchoredPosition(); },
                       [panel](const glm::vec2& position) { panel->SetAnchoredPosition(position); },
                       panel->AnchoredPosition() + offset, setup.animationDuration,
                       engine::TweenTarget::Of(*panel))
                       .SetEase(engine::Ease::InOutQuad)
                       .OnComplete([self = engine::Ref<PanelToggle>(this)] {
                           // The tween is bound to the panel, not to this button, so the button
                           // may be gone when it completes.
                           if (self)
                               self->isAnimating = false;
                       });

    isPanelVisible = !isPanelVisible;
    ShowIcon();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(AudioID::Click);
}

void PanelToggle::ShowIcon() const {
    if (engine::UiImage* image = setup.toggleImage.Get())
        image->SetSprite(isPanelVisible ? setup.visibleIcon : setup.hiddenIcon);
}

}  // namespace game
