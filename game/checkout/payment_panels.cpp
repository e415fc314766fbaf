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
#include "game/checkout/payment_options.h"
#include "game/checkout/payment_terminal.h"
#include "game/localisation/language_control.h"

namespace game {
namespace {

using engine::RectTransform;

constexpr float keySize = 92.0f;  // [canvas units]
constexpr float keyGap = 10.0f;
constexpr float padding = 16.0f;
constexpr glm::vec4 noteGreen{0.30f, 0.58f, 0.36f, 1.0f};
constexpr glm::vec4 coinGold{0.86f, 0.70f, 0.28f, 1.0f};

std::string ValueLabel(const std::int32_t cents) {
    if (cents >= 100)
        return "$" + std::to_string(cents / 100);
    return std::to_string(cents) + "¢";
}

engine::UiImage& MakePanel(engine::Transform& canvas, const char* name, const glm::vec2 size,
                           const float x) {
    engine::UiImage& panel = engine::CreatePanel(canvas, name);
    RectTransform& rect = RectTransform::Of(panel.GetSceneObject());
    rect.Place({0.5f, 0.0f}, size, {x, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    return panel;
}

engine::Button& AddKey(engine::Transform& panel, const std::string& name, const std::string& label,
                       const glm::vec2 topLeft, const glm::vec2 size) {
    engine::Button& key = engine::CreateButton(panel, name, label);
    RectTransform& rect = RectTransform::Of(key.GetSceneObject());
    rect.Place({0.0f, 1.0f}, size, topLeft);
    rect.SetPivot({0.0f, 1.0f});
    return key;
}

void Tint(engine::Button& key, const glm::vec4& color) {
    if (auto* image = key.GetSceneObject().GetComponent<engine::UiImage>())
        image->SetColor(color);
}

}  // namespace

CashRegister& BuildCashRegister(engine::Transform& canvas) {
    const glm::vec2 size{5.0f * keySize + 4.0f * keyGap + 2.0f * padding,
                         3.0f * keySize + 2.0f * keyGap + 2.0f * padding};
    engine::UiImage& panel = MakePanel(canvas, "Cash Register", size, -260.0f);
    engine::Transform& keys = panel.GetTransform();
    auto& cashRegister = panel.GetSceneObject().AddComponent<CashRegister>();
    engine::Ref<CashRegister> self = cashRegister;
    for (std::size_t i = 0; i < payment::denominations.size(); ++i) {
        const std::int32_t cents = payment::denominations[i];
        const float x = padding + static_cast<float>(i % 5) * (keySize + keyGap);
        const float y = -padding - static_cast<float>(i / 5) * (keySize + keyGap);
        engine::Button& key = AddKey(keys, "Money_" + std::to_string(cents), ValueLabel(cents),
                                     {x, y}, {keySize, keySize});
        Tint(key, cents >= 100 ? noteGreen : coinGold);
        key.OnClick().AddListener([self, cents] {
            if (CashRegister* live = self.Get())
                live->Draw(cents);
        });
    }
    const float bottom = -padding - 2.0f * (keySize + keyGap);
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
    cashRegister.MovePanel(-(size.y + 40.0f));
    return cashRegister;
}

PaymentTerminal& BuildPaymentTerminal(engine::Transform& canvas) {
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
    terminal.SetDisplay(display);

    const std::array<const char*, 12> pad{"1", "2", "3", "4", "5", "6",
                                          "7", "8", "9", ".", "0", "back"};
    const float top = -padding - 70.0f;
    for (std::size_t i = 0; i < pad.size(); ++i) {
        const std::string input = pad[i];
        const std::string label =
            input == "back" ? LanguageControl::CheckLanguage("Sil", "Back") : input;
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
    terminal.MovePanel(-(size.y + 40.0f));
    return terminal;
}

}  // namespace game
