// CashRegister: the on-screen till the player counts change out of. Its notes and coins
// raise OnDraw with their value [cents] once the panel has slid in; clear and confirm work
// at once. The counter subscribes for the length of one cash payment.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/interface_ref.h"
#include "game/checkout/panel_slide.h"

namespace game {

class ISoundPlayer;

class CashRegister : public engine::Component {
public:
    void Wire(engine::InterfaceRef<ISoundPlayer> value) { sounds = value; }
    void OnUpdate() override;

    engine::Event<std::int32_t> OnDraw;
    engine::Event<> OnClear;
    engine::Event<> OnConfirm;

    // A denomination button [cents]; ignored until the panel has arrived. The coin or note
    // sound plays even when the counter refuses the amount.
    void Draw(std::int32_t amount);
    void Clear() { OnClear.Raise(); }
    void Confirm() { OnConfirm.Raise(); }
    void Open();
    void Close();

    bool AllowDrawing() const { return allowDrawing; }
    const PanelSlide& Slide() const { return slide; }
    // The on-screen panel this component sits on slides with it; hidden this far down.
    void MovePanel(float hiddenPosY);

private:
    engine::InterfaceRef<ISoundPlayer> sounds;
    PanelSlide slide;
    bool movesPanel = false;
    bool allowDrawing = false;
};

}  // namespace game
