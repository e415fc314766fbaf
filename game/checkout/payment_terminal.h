// PaymentTerminal: the on-screen card terminal. The keypad (and on a desktop the number
// keys, the point, Backspace and Enter) keys an amount once the panel has slid in; a
// positive amount confirmed raises OnConfirm with it and counts as a payment taken
// (ReceivePayment), whatever the counter then says about it.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/interface_ref.h"
#include "engine/scene/ref.h"
#include "game/checkout/panel_slide.h"
#include "lib/money/decimal.h"

namespace engine {
class Text;
}

namespace game {

class IMessageLine;
class IPaymentPacing;
class ISoundPlayer;

class PaymentTerminal : public engine::Component {
public:
    struct Links {
        engine::InterfaceRef<ISoundPlayer> sounds;
        engine::InterfaceRef<IMessageLine> messages;
        engine::InterfaceRef<IPaymentPacing> pacing;
    };
    void Wire(Links value) { links = std::move(value); }
    // The panel's display, showing DisplayText().
    void SetDisplay(engine::Text& text);
    void OnUpdate() override;

    engine::Event<money::Decimal> OnConfirm;

    // A keypad key: "0" to "9", "." or "back". Ignored until the panel has arrived.
    void Append(std::string_view input);
    void ConfirmAmount();
    // Clears the entry and slides in.
    void Open();
    void Close();

    bool AllowInput() const { return allowInput; }
    const std::string& EnteredAmount() const { return enteredAmount; }
    const std::string& DisplayText() const { return displayText; }
    const PanelSlide& Slide() const { return slide; }
    // The on-screen panel this component sits on slides with it; hidden this far down.
    void MovePanel(float hiddenPosY);

private:
    void Beep();
    void ShowDisplay(std::string text);
    // The desktop's keys while the terminal takes input.
    void ReadKeys();

    Links links;
    PanelSlide slide;
    bool movesPanel = false;
    bool allowInput = false;
    std::string enteredAmount;
    std::string displayText = "$";
    engine::Ref<engine::Text> display;
};

}  // namespace game
