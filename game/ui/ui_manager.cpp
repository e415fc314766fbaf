/*
 * Holds the HUD's state and turns calls from gameplay into changes on the objects that setup
 * names. OnCreate publishes the instance and finds the canvas; OnStart then settles the control
 * mode, fills actionUIs from that mode's container and puts the elements in their resting state.
 * ToggleActionUI searches that list, so it finds no control before OnStart has run. The other
 * calls read their Refs afresh on use, and a missing object turns the call into a no-op or a
 * simpler fallback.
 */
#include "game/ui/ui_manager.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_config.h"
#include "game/localisation/language_control.h"
#include "game/ui/action_ui.h"
#include "game/ui/box_info.h"
#include "game/ui/hud_screen.h"
#include "game/ui/interact_message.h"
#include "game/ui/message.h"
#include "lib/text/format.h"

namespace game {
namespace {

// A Ref and not a bare pointer, so that Instance() gives null once the HUD is gone.
engine::Ref<UIManager> instance;

// A hold shorter than this share of its threshold shows no ring, so a tap never flashes it.
constexpr float holdRingThreshold = 0.2f;

// The result counts only when setup.controlMode is empty, although OnStart evaluates it either
// way.
game::ControlMode ConfiguredMode() {
    const GameConfig* config = GameConfig::Instance();
    return config ? config->ControlMode() : game::ControlMode::Mobile;
}

}  // namespace

UIManager* UIManager::Instance() {
    return instance.Get();
}

// ---------------------------------------------------------------- lifecycle

void UIManager::OnCreate() {
    instance = this;
    canvas = GetSceneObject().GetComponentInChildren<engine::Canvas>(true);
}

void UIManager::OnStart() {
    const game::ControlMode mode = setup.controlMode.value_or(ConfiguredMode());
    isMobileControl = mode == game::ControlMode::Mobile;

    engine::RectTransform* prompts = setup.actionPromptsParent.Get();
    engine::RectTransform* buttons = setup.actionButtonsParent.Get();
    if (isMobileControl) {
        // Only the active mode's container is collected; the other one is hidden as a whole, so
        // its controls need no handling of their own.
        CollectActionUIs(buttons);
        SetShown(prompts ? &prompts->GetSceneObject() : nullptr, false);
    } else {
        CollectActionUIs(prompts);
        SetShown(buttons ? &buttons->GetSceneObject() : nullptr, false);
        // Centres the prompts horizontally on their anchor and keeps the height the layout gave
        // them.
        if (prompts != nullptr)
            prompts->SetAnchoredPosition({0.0f, prompts->AnchoredPosition().y});
    }
    FindInteractMessage(mode);

    HideBoxInfo();
    ToggleInteractButton(false);
    // On the desktop this also locks and hides the pointer, so play starts with the mouse
    // captured.
    ToggleCrosshair(true);
    // The controls stay hidden until gameplay asks for them through ToggleActionUI. The Ref is
    // tested before control is touched, because control is a raw pointer into the same component.
    for (const ActionControl& action : actionUIs) {
        if (action.component)
            action.control->SetActive(false);
    }
    ToggleDeliveryTimer(false);
    UpdateHoldProgress(0.0f);
}

void UIManager::OnUpdate() {
    if (engine::Input::GetKeyDown(setup.settingsKey))
        ToggleSettingsWindow();
}

// ---------------------------------------------------------------- action controls

void UIManager::ToggleActionUI(const game::ActionType actionType, const bool active,
                               std::function<void()> action) {
    IActionUI* control = ActionUI(actionType);
    if (control == nullptr) {
        engine::Log::Error(
            text::Format("The HUD has no control for the action {0}", ActionTypeName(actionType)));
        return;
    }
    control->SetActive(active);
    // Cleared even when the control is being hidden or no action is given. Without this, handlers
    // would pile up and one click would run the old ones too.
    control->OnClick().RemoveAllListeners();
    if (action)
        control->OnClick().AddListener(std::move(action));
}

// When two controls serve the same action, the first one collected is returned and the second is
// never reached.
IActionUI* UIManager::ActionUI(const game::ActionType actionType) const {
    for (const ActionControl& action : actionUIs) {
        if (action.component && action.control->ActionType() == actionType)
            return action.control;
    }
    return nullptr;
}

// ---------------------------------------------------------------- crosshair and panels

void UIManager::ToggleCrosshair(const bool active) {
    if (engine::UiImage* crosshair = setup.crosshair.Get())
        crosshair->GetSceneObject().SetActive(active);
    SetShown(setup.joystick.Get(), active);
    if (!isMobileControl) {
        engine::Input::SetCursorVisible(!active);
        engine::Input::SetCursorLocked(active);
    }
}

void UIManager::ToggleInteractButton(const bool active) {
    // Only the request to show is dropped on the desktop; a request to hide still goes through.
    if (active && !isMobileControl)
        return;
    SetShown(setup.interactButton.Get(), active);
}

void UIManager::DisplayBoxInfo(const BoxContents& box) {
    BoxInfo* panel = setup.boxInfo.Get();
    if (panel == nullptr)
        return;
    panel->GetSceneObject().SetActive(true);
    panel->UpdateInfo(box);
}

void UIManager::HideBoxInfo() {
    if (BoxInfo* panel = setup.boxInfo.Get())
        panel->GetSceneObject().SetActive(false);
}

void UIManager::UpdateHoldProgress(const float progress) {
    engine::UiImage* ring = setup.holdProgressImage.Get();
    if (ring == nullptr)
        return;
    // The comparison is strict: 0.2 keeps the ring hidden, 0.5 shows it half filled, and 1.3 shows
    // it full because the fill is clamped.
    const bool shown = progress > holdRingThreshold;
    ring->GetSceneObject().SetActive(shown);
    if (shown)
        ring->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
}

void UIManager::UpdateDeliveryTimer(const int time) {
    engine::Text* timer = setup.deliveryTimerText.Get();
    if (timer == nullptr)
        return;
    // Zero and negative times hide the panel and leave the old text in place; it is rewritten
    // before it can be seen again by this path. A time of 125 reads 02:05.
    if (time < 1) {
        ToggleDeliveryTimer(false);
        return;
    }
    ToggleDeliveryTimer(true);
    timer->SetText(text::Format(
        "{0}\n{1:mm\\:ss}", LanguageControl::CheckLanguage("Sonraki Teslimat:", "Next Delivery:"),
        text::TimeSpan{static_cast<double>(time)}));
}

void UIManager::ToggleDeliveryTimer(const bool active) {
    const engine::Text* timer = setup.deliveryTimerText.Get();
    if (timer == nullptr)
        return;
    engine::Transform* panel = timer->GetTransform().Parent();
    // The whole panel is switched when the text has a parent, so its background goes too; a text
    // without a parent is switched by itself.
    SetShown(panel ? &panel->GetSceneObject() : &timer->GetSceneObject(), active);
}

engine::SceneObject* UIManager::InstantiateChatBubble() {
    engine::Canvas* hudCanvas = canvas.Get();
    if (!setup.chatBubble.IsValid() || hudCanvas == nullptr)
        return nullptr;
    // Made under the canvas with no rotation (glm::quat takes w first). The bubble has no text or
    // speaker yet; ShowChatBubble sets both.
    engine::SceneObject& bubble = GetScene().Instantiate(
        setup.chatBubble, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &hudCanvas->GetTransform());
    // First child: drawn behind everything else on the HUD.
    bubble.GetTransform().SetSiblingIndex(0);
    return &bubble;
}

engine::SceneObject* UIManager::ScreenPanel(const Screen screen) const {
    const auto index = static_cast<std::size_t>(screen);
    // SettingsWindow has index 7, the last of 8 slots; a value cast from outside the enum fails
    // the bound and gives null.
    return index < setup.screens.size() ? setup.screens[index].Get() : nullptr;
}

// ---------------------------------------------------------------- helpers

void UIManager::CollectActionUIs(engine::RectTransform* container) {
    // Cleared before the null check, so a missing container leaves an empty list and not the
    // controls of an earlier call.
    actionUIs.clear();
    if (container == nullptr)
        return;
    // The visitor sees plain components, and dynamic_cast picks those that also implement
    // IActionUI. Both pointers are kept: the Ref tells whether the component lives, the interface
    // pointer saves a second cast.
    container->GetSceneObject().VisitComponents(false, [this](engine::Component& component) {
        if (auto* control = dynamic_cast<IActionUI*>(&component))
            actionUIs.push_back({&component, control});
        return true;
    });
}

void UIManager::FindInteractMessage(const game::ControlMode mode) {
    for (game::InteractMessage* line :
         GetSceneObject().GetComponentsInChildren<game::InteractMessage>(true)) {
        if (line->ControlMode() == mode) {
            interactMessage = line;
            return;
        }
    }
    // With no line for this mode the reference is emptied, and DisplayHint and HideHint then do
    // nothing.
    interactMessage.Reset();
}

void UIManager::ToggleSettingsWindow() const {
    engine::SceneObject* panel = ScreenPanel(Screen::SettingsWindow);
    if (panel == nullptr)
        return;
    // The panel is searched for the first component that implements IHudScreen, so this code need
    // not know the window's concrete type.
    IHudScreen* window = nullptr;
    for (const auto& component : panel->Components()) {
        window = dynamic_cast<IHudScreen*>(component.get());
        if (window != nullptr)
            break;
    }
    if (window == nullptr)
        return;
    // The window itself is asked for its state, so the key still does the right thing after the
    // window was closed in another way.
    if (window->IsOpen())
        window->Close();
    else
        window->Open();
}

void UIManager::SetShown(engine::SceneObject* object, const bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// ---------------------------------------------------------------- message and hint lines

void UIManager::ShowMessage(const std::string_view text, const std::optional<glm::vec4> color,
                            const float seconds) {
    if (game::Message* line = Message()) {
        line->Log(text, color, seconds);
    } else {
        // Without a message line the text is still kept in the log, but its color and duration are
        // lost.
        engine::Log::Info(std::string(text));
    }
}

void UIManager::DisplayHint(const std::string_view hint) {
    if (game::InteractMessage* line = InteractMessage())
        line->Display(hint);
}

void UIManager::HideHint() {
    if (game::InteractMessage* line = InteractMessage())
        line->Hide();
}

}  // namespace game
