/*
 * Collects an amount as text, from on-screen keys or the keyboard, and raises it as money when
 * confirmed. Open starts the slide, OnUpdate advances it and admits input on the tick that
 * arrives, and Close shuts input off at once while the panel slides away. Sounds, messages, pacing
 * and the display are optional: each is looked up when needed and skipped if absent.
 */
#include "game/checkout/payment_terminal.h"

#include <charconv>
#include <cstdint>

#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/audio_id.h"
#include "game/core/message_line.h"
#include "game/core/payment_pacing.h"
#include "game/core/sound_player.h"
#include "game/localisation/language_control.h"

namespace game {
namespace {

constexpr glm::vec4 terminalRefusalRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float terminalMessageSeconds = 2.0f;

bool IsInt32(const std::string_view input) {
    std::int32_t value = 0;
    const char* end = input.data() + input.size();
    // from_chars stops at the first character that does not fit, so last must equal end: 12a is
    // refused although 12 was read.
    const auto [last, error] = std::from_chars(input.data(), end, value);
    return !input.empty() && error == std::errc() && last == end;
}

int KeyIndex(const engine::KeyCode key) {
    return static_cast<int>(key);
}

}  // namespace

void PaymentTerminal::OnUpdate() {
    if (slide.Tick(engine::Time::DeltaTime()))
        allowInput = true;
    // Without MovePanel the slide still runs and decides when input opens, but no panel is moved.
    // Only y is written; x stays where the layout put it.
    if (movesPanel) {
        engine::RectTransform& rect = engine::RectTransform::Of(GetSceneObject());
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, slide.PosY()});
    }
    if (allowInput)
        ReadKeys();
}

void PaymentTerminal::ReadKeys() {
    using engine::Input;
    using engine::KeyCode;
    for (int digit = 0; digit <= 9; ++digit) {
        // Counts on the key codes for 0 to 9 following one another, in both the top row and the
        // keypad.
        const auto alpha = static_cast<KeyCode>(KeyIndex(KeyCode::Alpha0) + digit);
        const auto pad = static_cast<KeyCode>(KeyIndex(KeyCode::Keypad0) + digit);
        if (Input::GetKeyDown(alpha) || Input::GetKeyDown(pad))
            Append(std::string(1, static_cast<char>('0' + digit)));
    }
    if (Input::GetKeyDown(KeyCode::Period) || Input::GetKeyDown(KeyCode::KeypadPeriod))
        Append(".");
    if (Input::GetKeyDown(KeyCode::Backspace))
        Append("back");
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
        ConfirmAmount();
}

void PaymentTerminal::Append(const std::string_view input) {
    if (!allowInput)
        return;
    if (input == "back") {
        if (!enteredAmount.empty())
            enteredAmount.pop_back();
    } else if (input == ".") {
        // A second point is dropped, though the key still beeps.
        if (enteredAmount.find('.') == std::string::npos)
            enteredAmount += '.';
    } else if (IsInt32(input)) {
        enteredAmount += input;
    }
    ShowDisplay("$ " + enteredAmount);
    Beep();
}

void PaymentTerminal::ConfirmAmount() {
    const std::optional<money::Decimal> amount = money::Decimal::Parse(enteredAmount);
    // Text that does not parse and an amount of zero or less both lead to the refusal message.
    if (amount && *amount > money::Decimal::Zero()) {
        // Listeners run before the payment is counted. The entry is kept afterwards; Open is what
        // clears it.
        OnConfirm.Raise(*amount);
        engine::Log::Info("Ödeme alındı");
        if (IPaymentPacing* pacing = links.pacing.Get())
            pacing->CountPayment(false);
    } else if (IMessageLine* messages = links.messages.Get()) {
        messages->ShowMessage(
            LanguageControl::CheckLanguage("Geçersiz tutar.Lütfen geçerli bir tutar girin.",
                                           "Invalid amount.Please enter a valid amount."),
            terminalRefusalRed, terminalMessageSeconds);
    }
    Beep();
}

void PaymentTerminal::Open() {
    enteredAmount.clear();
    ShowDisplay("$");
    slide.SlideIn();
}

void PaymentTerminal::Close() {
    allowInput = false;
    slide.SlideOut();
}

void PaymentTerminal::SetDisplay(engine::Text& text) {
    display = text;
    // Text set before a display was attached is kept in displayText and shown here.
    text.SetText(displayText);
}

void PaymentTerminal::ShowDisplay(std::string text) {
    displayText = std::move(text);
    if (engine::Text* shown = display.Get())
        shown->SetText(displayText);
}

void PaymentTerminal::Beep() {
    if (ISoundPlayer* player = links.sounds.Get())
        player->PlaySFX(AudioID::Beep);
}

void PaymentTerminal::MovePanel(const float hiddenPosY) {
    // Sets position and target together, so the next tick does not start a slide.
    slide.SetHidden(hiddenPosY);
    movesPanel = true;
}

}  // namespace game
