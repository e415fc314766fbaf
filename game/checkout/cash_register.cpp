/*
 * Holds the till's denomination buttons back until the panel's slide reports through Tick that it
 * is done; a draw then raises its event before its sound, and closing shuts the buttons off again.
 */
#include "game/checkout/cash_register.h"

#include "engine/platform/time.h"
#include "engine/ui/rect_transform.h"
#include "game/core/audio_id.h"
#include "game/core/sound_player.h"

namespace game {

void CashRegister::OnUpdate() {
    if (slide.Tick(engine::Time::DeltaTime()))
        allowDrawing = true;
    if (movesPanel) {
        engine::RectTransform& rect = engine::RectTransform::Of(GetSceneObject());
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, slide.PosY()});
    }
}

void CashRegister::Draw(const std::int32_t amount) {
    if (!allowDrawing)
        return;
    OnDraw.Raise(amount);
    if (ISoundPlayer* player = sounds.Get())
        player->PlaySFX(amount < 100 ? AudioID::Coin : AudioID::Draw);
}

void CashRegister::Open() {
    slide.SlideIn();
}

void CashRegister::Close() {
    // Cleared before the slide out begins, so a tap on the leaving panel adds no change.
    allowDrawing = false;
    slide.SlideOut();
}

void CashRegister::MovePanel(const float hiddenPosY) {
    slide.SetHidden(hiddenPosY);
    movesPanel = true;
}

}  // namespace game
