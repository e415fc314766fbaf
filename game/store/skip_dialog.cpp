/*
 * Builds and runs a panel that lets the player skip the night, by key or by button. Build creates
 * the widgets for both control schemes, gathers them in a Setup and leaves the screen inactive.
 * Prepare, run by the first Show or Hide, chooses which of them stay active. Show stores the
 * caller's handler, and both the key check in OnUpdate and the button's listener end in
 * SkipTheDay, which uses that handler up and hides the panel.
 */
#include "game/store/skip_dialog.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/widget_factory.h"
#include "game/core/game_config.h"
#include "game/services/audio_manager.h"
#include "game/services/ui_language_manager.h"
#include "game/ui/action_bindings.h"
#include "game/ui/panel_toggle.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using engine::RectTransform;
using engine::Text;
using engine::TextAlignment;
using engine::UiStyle;

constexpr glm::vec2 dialogSize{860.0f, 112.0f};
constexpr float topMargin = 24.0f;
constexpr float keyCapSize = 60.0f;
constexpr glm::vec4 keyCapText{0.08f, 0.09f, 0.11f, 1.0f};
constexpr glm::vec2 tabSize{110.0f, 46.0f};

// The arguments are insets from the panel's sides. Build passes 28 + 60 + 24 = 112 on the left:
// the key cap's offset, its width and a gap.
Text& Instruction(engine::Transform& panel, const float left, const float right) {
    Text& text = engine::CreateText(panel, "SkipDialogText", "SkipDialogText", UiStyle::bodySize);
    text.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    text.SetAutoSize(true, UiStyle::captionSize);
    text.SetRaycastTarget(false);
    RectTransform::Of(text).Stretch(left, 8.0f, right, 8.0f);
    text.GetSceneObject().AddComponent<UILanguageManager>();
    return text;
}

// Neither the cap nor its letter takes raycasts, as it only shows which key to press.
engine::SceneObject& BuildKeyCap(engine::Transform& panel, const engine::KeyCode key) {
    engine::UiImage& cap = engine::CreateImage(panel, "KeyIcon", UiStyle::white);
    cap.SetCornerRadius(12.0f);
    cap.SetRaycastTarget(false);
    RectTransform::Of(cap).Place({0.0f, 0.5f}, {keyCapSize, keyCapSize}, {28.0f, 0.0f});
    Text& letter = engine::CreateText(cap.GetTransform(), "KeyLabel", KeyCapLabel(key),
                                      UiStyle::bodySize + 2.0f);
    letter.SetFont(Text::DefaultFont(engine::FontWeight::Bold));
    letter.SetAlignment(TextAlignment::Center);
    letter.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    letter.SetColor(keyCapText);
    letter.SetRaycastTarget(false);
    RectTransform::Of(letter).Stretch();
    return cap.GetSceneObject();
}

// Returns the tab's object and hands its arrow text back through glyph, since OnUpdate has to
// rewrite it.
engine::SceneObject& BuildTab(engine::Transform& panel, RectTransform& slid, Text*& glyph) {
    engine::UiImage& tab = engine::CreateImage(panel, "SkipDialogTab", UiStyle::panel);
    tab.SetCornerRadius(12.0f);
    // The offset of -46 - 6 = -52 hangs the tab under the panel's lower edge, so it can still be
    // reached when the panel has slid away.
    RectTransform::Of(tab).Place({0.5f, 0.0f}, tabSize, {0.0f, -tabSize.y - 6.0f});
    Text& arrow = engine::CreateText(tab.GetTransform(), "Glyph", "", UiStyle::bodySize);
    arrow.SetAlignment(TextAlignment::Center);
    arrow.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    arrow.SetRaycastTarget(false);
    RectTransform::Of(arrow).Stretch();
    glyph = &arrow;
    // The slide covers the panel's height and its margin, 112 + 24 = 136 units.
    PanelToggle::Setup slide;
    slide.panel = &slid;
    // Up past the top edge; the tab stays in view below it.
    slide.slideOffset = {0.0f, -(dialogSize.y + topMargin)};
    tab.GetSceneObject().AddComponent<PanelToggle>(std::move(slide));
    return tab.GetSceneObject();
}

}  // namespace

// The component is added last because it takes the finished Setup, and the screen is switched off
// only after everything is in place.
SkipDialog& SkipDialog::Build(engine::SceneObject& screen) {
    engine::UiImage& window = engine::CreatePanel(screen.GetTransform(), "SkipPanel");
    RectTransform::Of(window).Place({0.5f, 1.0f}, dialogSize, {0.0f, -topMargin});
    engine::Transform& panel = window.GetTransform();

    Setup setup;
    setup.keyIcon = &BuildKeyCap(panel, setup.skipKey);
    engine::Button& skip = engine::CreateButton(panel, "SkipButton", "");
    RectTransform::Of(skip).Place({1.0f, 0.5f}, {220.0f, 76.0f}, {-20.0f, 0.0f});
    // The label is looked up under the name the button gives it and renamed only afterwards. If it
    // is not found, the button stays without its text settings.
    if (engine::Transform* label = skip.GetTransform().Find("Label")) {
        label->GetSceneObject().SetName("SkipButtonText");
        label->GetSceneObject().AddComponent<UILanguageManager>();
        if (auto* text = label->GetSceneObject().GetComponent<Text>()) {
            text->SetFontSize(UiStyle::bodySize);
            text->SetFont(Text::DefaultFont(engine::FontWeight::Bold));
        }
    }
    setup.skipButton = &skip;
    Text* glyph = nullptr;
    setup.panelToggle = &BuildTab(panel, RectTransform::Of(window), glyph);
    setup.toggleGlyph = glyph;
    // Laid out for the desktop; touch controls move the text clear of the button.
    Instruction(panel, 28.0f + keyCapSize + 24.0f, 28.0f);

    SkipDialog& dialog = screen.AddComponent<SkipDialog>(std::move(setup));
    screen.SetActive(false);
    return dialog;
}

// Runs its body once, so the control scheme found at the first Show or Hide stays in force. The
// HUD is asked first, the configuration only when there is no HUD, and with neither the desktop
// layout is used.
void SkipDialog::Prepare() {
    if (prepared)
        return;
    prepared = true;
    if (const UIManager* hud = UIManager::Instance()) {
        isMobileControl = hud->IsMobileControl();
    } else if (const GameConfig* config = GameConfig::Instance()) {
        isMobileControl = config->ControlMode() == ControlMode::Mobile;
    }
    if (engine::SceneObject* icon = setup.keyIcon.Get())
        icon->SetActive(!isMobileControl);
    if (engine::SceneObject* tab = setup.panelToggle.Get())
        tab->SetActive(isMobileControl);
    if (engine::Button* button = setup.skipButton.Get())
        button->GetSceneObject().SetActive(isMobileControl);
    // The key cap is hidden here, so the text may start at 32. On the right it keeps 260 free: 220
    // for the button, 20 for its margin and 20 as a gap.
    if (isMobileControl)
        if (engine::Transform* text = GetTransform().Find("SkipPanel"))
            if (engine::Transform* line = text->Find("SkipDialogText"))
                RectTransform::Of(line->GetSceneObject()).Stretch(32.0f, 8.0f, 260.0f, 8.0f);
}

// The arrow follows the panel's state on each update, so it needs no event from the toggle. The
// key is ignored in touch controls, where only the button skips.
void SkipDialog::OnUpdate() {
    if (const engine::SceneObject* tab = setup.panelToggle.Get())
        if (Text* glyph = setup.toggleGlyph.Get())
            if (const auto* toggle = tab->GetComponent<PanelToggle>())
                glyph->SetText(toggle->IsPanelVisible() ? "\u25B2" : "\u25BC");
    if (!isMobileControl && engine::Input::GetKeyDown(setup.skipKey))
        SkipTheDay();
}

void SkipDialog::Show(std::function<void()> handler) {
    Prepare();
    GetSceneObject().SetActive(true);
    onSkip = std::move(handler);
    // The desktop needs no listener, as OnUpdate polls the key.
    if (!isMobileControl)
        return;
    if (engine::Button* button = setup.skipButton.Get()) {
        // Show is called again on later nights; without the removal each call would add one more
        // listener, and a single click would run SkipTheDay several times.
        button->OnClick().RemoveAllListeners();
        engine::Ref<SkipDialog> self = *this;
        button->OnClick().AddListener([self] {
            if (SkipDialog* dialog = self.Get())
                dialog->SkipTheDay();
        });
    }
}

// Drops the handler without calling it, so hiding never counts as a skip.
void SkipDialog::Hide() {
    Prepare();
    onSkip = nullptr;
    GetSceneObject().SetActive(false);
}

// The handler is moved out and the member cleared before the call, so it runs at most once even if
// it leads back here. The explicit null matters because a moved-from std::function may still hold
// something. Hide comes last and clears onSkip, so a handler set by Show during the call would be
// lost.
void SkipDialog::SkipTheDay() {
    std::function<void()> handler = std::move(onSkip);
    onSkip = nullptr;
    if (handler)
        handler();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(AudioID::Click);
    Hide();
}

bool SkipDialog::IsShown() const {
    return GetSceneObject().ActiveSelf();
}

}  // namespace game
