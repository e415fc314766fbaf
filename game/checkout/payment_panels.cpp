/*
 * Builds the two payment panels under a canvas and connects their buttons to the component that
 * sits on each panel. Each builder works out the panel size from the key sizes, adds the
 * component, lays out the keys from the top left corner, and last moves the panel to its hidden
 * place. The click handlers hold a reference that they look up at each click, so a click after the
 * component is gone does nothing.
 */
#include "game/checkout/payment_panels.h"

#include <array>
#include <string>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/widget_factory.h"
#include "game/checkout/cash_register.h"
#include "game/checkout/money_images.h"
#include "game/checkout/payment_options.h"
#include "game/checkout/payment_terminal.h"
#include "game/localisation/language_control.h"

namespace game {
namespace {

using engine::RectTransform;

constexpr float keySize = 92.0f;  // [canvas units]
constexpr float keyGap = 10.0f;
constexpr float padding = 16.0f;
constexpr glm::vec2 noteSize{150.0f, 75.0f};
constexpr float coinSize = 84.0f;
constexpr float coinGap = 18.0f;

// Whole division suits the notes, which are full dollars: 500 becomes $5, while 25 becomes 25¢.
std::string ValueLabel(const std::int32_t cents) {
    if (cents >= 100)
        return "$" + std::to_string(cents / 100);
    return std::to_string(cents) + "¢";
}

engine::UiImage& MakePanel(engine::Transform& canvas, const char* name, const glm::vec2 size,
                           const float x) {
    engine::UiImage& panel = engine::CreatePanel(canvas, name);
    RectTransform& rect = RectTransform::Of(panel.GetSceneObject());
    // Anchor and pivot are both at the bottom centre, so a vertical position of 0 rests the panel
    // on the canvas's bottom edge and a negative one lowers it.
    rect.Place({0.5f, 0.0f}, size, {x, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    return panel;
}

engine::Button& AddKey(engine::Transform& panel, const std::string& name, const std::string& label,
                       const glm::vec2 topLeft, const glm::vec2 size) {
    engine::Button& key = engine::CreateButton(panel, name, label);
    RectTransform& rect = RectTransform::Of(key.GetSceneObject());
    // Anchor and pivot are both at the top left corner, so topLeft is measured from the panel's
    // corner and y is negative going down.
    rect.Place({0.0f, 1.0f}, size, topLeft);
    rect.SetPivot({0.0f, 1.0f});
    return key;
}

// The key shows the note or coin itself, its value printed on it.
void ShowMoney(engine::Button& key, const std::int32_t cents) {
    if (auto* image = key.GetSceneObject().GetComponent<engine::UiImage>()) {
        image->SetSprite(MoneyImages::For(cents));
        image->SetColor(glm::vec4(1.0f));
        image->SetCornerRadius(0.0f);
    }
    // Relies on the button's text child being called Label; if it is not found, the key keeps its
    // picture and the text styling is skipped.
    engine::Transform* label = key.GetTransform().Find("Label");
    auto* text = label ? label->GetSceneObject().GetComponent<engine::Text>() : nullptr;
    if (!text)
        return;
    text->SetColor(MoneyImages::InkFor(cents));
    text->SetFont(engine::Text::DefaultFont(engine::FontWeight::Bold));
    text->SetFontSize(engine::UiStyle::bodySize);
    text->SetAutoSize(true, engine::UiStyle::captionSize);
    // The medallion ends at pixel 90 of 256, about 53 of the note's 150 units; the inset of 60
    // clears it.
    if (MoneyImages::IsNote(cents))  // right of the portrait, clear of it
        RectTransform::Of(text->GetSceneObject()).Stretch(noteSize.x * 0.40f, 0.0f, 6.0f, 0.0f);
    else
        RectTransform::Of(text->GetSceneObject()).Stretch(6.0f, 0.0f, 6.0f, 0.0f);
}

}  // namespace

CashRegister& BuildCashRegister(engine::Transform& canvas) {
    // Room for five notes across and three rows down: 750 + 40 + 32 = 822 wide and 75 + 84 + 92 +
    // 20 + 32 = 303 high. More than five notes or coins would need a wider panel.
    const glm::vec2 size{5.0f * noteSize.x + 4.0f * keyGap + 2.0f * padding,
                         noteSize.y + coinSize + keySize + 2.0f * keyGap + 2.0f * padding};
    engine::UiImage& panel = MakePanel(canvas, "Cash Register", size, -260.0f);
    engine::Transform& keys = panel.GetTransform();
    auto& cashRegister = panel.GetSceneObject().AddComponent<CashRegister>();
    engine::Ref<CashRegister> self = cashRegister;
    // Notes along the top, coins centred under them.
    int notes = 0;
    int coins = 0;
    // (822 - 420 - 72) / 2 = 165 units are left free on each side of the coins.
    const float coinRowLeft = (size.x - 5.0f * coinSize - 4.0f * coinGap) * 0.5f;
    // The table runs from largest to smallest, so both rows descend in value from left to right;
    // the two counters give each key its column.
    for (const std::int32_t cents : payment::denominations) {
        const bool note = MoneyImages::IsNote(cents);
        const glm::vec2 keySizeNow = note ? noteSize : glm::vec2(coinSize);
        const glm::vec2 at =
            note
                ? glm::vec2(padding + static_cast<float>(notes++) * (noteSize.x + keyGap), -padding)
                : glm::vec2(coinRowLeft + static_cast<float>(coins++) * (coinSize + coinGap),
                            -padding - noteSize.y - keyGap);
        engine::Button& key =
            AddKey(keys, "Money_" + std::to_string(cents), ValueLabel(cents), at, keySizeNow);
        ShowMoney(key, cents);
        // Both captures are copies, because the handler outlives this loop and this function.
        key.OnClick().AddListener([self, cents] {
            if (CashRegister* live = self.Get())
                live->Draw(cents);
        });
    }
    // The third row starts at -16 - 75 - 84 - 20 = -195 and, 92 high, ends one padding above the
    // panel's lower edge.
    const float bottom = -padding - noteSize.y - coinSize - 2.0f * keyGap;
    // Two and a half keys and one and a half gaps make 245, so Clear and Confirm together span as
    // much as five keys with their gaps.
    const glm::vec2 wide{2.5f * keySize + 1.5f * keyGap, keySize};
    AddKey(keys, "Clear", LanguageControl::CheckLanguage("Temizle", "Clear"), {padding, bottom},
           wide)
        .OnClick()
        .AddListener([self] {
            if (CashRegister* live = self.Get())
                live->Clear();
        });
    AddKey(keys, "Confirm", LanguageControl::CheckLanguage("Onayla", "Confirm"),
           {padding + wide.x + keyGap, bottom}, wide)
        .OnClick()
        .AddListener([self] {
            if (CashRegister* live = self.Get())
                live->Confirm();
        });
    // The panel's height plus 40, here 343 units down, puts its upper edge 40 below the canvas's
    // bottom edge.
    cashRegister.MovePanel(-(size.y + 40.0f));
    return cashRegister;
}

PaymentTerminal& BuildPaymentTerminal(engine::Transform& canvas) {
    // Three columns and five rows, the fifth for Confirm, plus 70 for the display: 60 for its box
    // and 10 below it. That makes 328 by 602.
    const glm::vec2 size{3.0f * keySize + 2.0f * keyGap + 2.0f * padding,
                         5.0f * keySize + 4.0f * keyGap + 2.0f * padding + 70.0f};
    engine::UiImage& panel = MakePanel(canvas, "Payment Terminal", size, 300.0f);
    engine::Transform& keys = panel.GetTransform();
    auto& terminal = panel.GetSceneObject().AddComponent<PaymentTerminal>();
    engine::Ref<PaymentTerminal> self = terminal;

    engine::UiImage& screen = engine::CreateImage(keys, "Display", {0.70f, 0.82f, 0.72f, 1.0f});
    RectTransform::Of(screen.GetSceneObject())
        .Place({0.5f, 1.0f}, {size.x - 2.0f * padding, 60.0f}, {0.0f, -padding});
    RectTransform::Of(screen.GetSceneObject()).SetPivot({0.5f, 1.0f});
    engine::Text& display = engine::CreateText(screen.GetTransform(), "Display Text", "$", 40.0f);
    RectTransform::Of(display.GetSceneObject()).Place({0.5f, 0.5f}, {size.x - 40.0f, 56.0f});
    display.SetColor({0.05f, 0.10f, 0.06f, 1.0f});
    // The terminal writes its current text into the display at once, so the two agree from the
    // start.
    terminal.SetDisplay(display);

    // These are the very strings PaymentTerminal::Append compares with; only the label is
    // translated, so a changed entry here needs the same change there.
    const std::array<const char*, 12> pad{"1", "2", "3", "4", "5", "6",
                                          "7", "8", "9", ".", "0", "back"};
    const float top = -padding - 70.0f;
    for (std::size_t i = 0; i < pad.size(); ++i) {
        const std::string input = pad[i];
        const std::string label =
            input == "back" ? LanguageControl::CheckLanguage("Sil", "Back") : input;
        // Key 10, the 0, lands in column 1 and row 3: x = 16 + 102 = 118 and y = -86 - 306 = -392.
        const float x = padding + static_cast<float>(i % 3) * (keySize + keyGap);
        const float y = top - static_cast<float>(i / 3) * (keySize + keyGap);
        AddKey(keys, "Key " + input, label, {x, y}, {keySize, keySize})
            .OnClick()
            .AddListener([self, input] {
                if (PaymentTerminal* live = self.Get())
                    live->Append(input);
            });
    }
    AddKey(keys, "Confirm", LanguageControl::CheckLanguage("Onayla", "Confirm"),
           {padding, top - 4.0f * (keySize + keyGap)}, {size.x - 2.0f * padding, keySize})
        .OnClick()
        .AddListener([self] {
            if (PaymentTerminal* live = self.Get())
                live->ConfirmAmount();
        });
    // Besides hiding the panel, this call makes the terminal write the sliding position to it in
    // OnUpdate.
    terminal.MovePanel(-(size.y + 40.0f));
    return terminal;
}

}  // namespace game
