#include "game/checkout/cash_register.h"

#include "engine/platform/time.h"
#include "game/core/audio_id.h"
#include "game/core/sound_player.h"

namespace game {

void CashRegister::OnUpdate() {
    if (slide.Tick(engine::Time::DeltaTime()))
        allowDrawing = true;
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
    allowDrawing = false;
    slide.SlideOut();
}

}  // namespace game
