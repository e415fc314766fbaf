// UIManager: the HUD of the store scene and the one way the rest of the game reaches it —
// the crosshair and joystick, the interact button, the context action controls (key
// prompts on the desktop, touch buttons on mobile), the message and hint lines, the box
// panel, the hold ring, the delivery countdown, the customers' speech bubbles, and the
// screens it owns (price customizer, order program, cash register, payment terminal,
// summary, skip dialog, store-name keyboard, settings window). Gameplay binds an action
// to a handler with ToggleActionUI; the last binding wins.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/core/control_mode.h"
#include "game/ui/action_type.h"
#include "game/ui/hud.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
class Transform;
class UiImage;
}  // namespace engine

namespace game {

class BoxInfo;
struct BoxContents;
class IActionUI;
class InteractMessage;
class Message;

class ChatBubble;

class UIManager : public engine::Component, public IHud {
public:
    enum class Screen {
        PriceCustomizer,
        PCMonitor,
        CashRegister,
        PaymentTerminal,
        SummaryScreen,
        SkipDialog,
        VirtualKeyboard,
        SettingsWindow,
    };
    static constexpr int ScreenCount = 8;

    // What the HUD's layout hands the manager (the designer's wiring).
    struct Setup {
        engine::Ref<engine::UiImage> crosshair;
        engine::Ref<engine::SceneObject> joystick;
        engine::Ref<engine::SceneObject> interactButton;
        engine::Ref<BoxInfo> boxInfo;
        engine::Ref<game::Message> message;
        std::array<engine::Ref<engine::SceneObject>, ScreenCount> screens;  // by Screen
        engine::Template chatBubble;
        engine::Ref<engine::Text> deliveryTimerText;  // its parent is the timer's panel
        engine::Ref<engine::UiImage> holdProgressImage;
        engine::Ref<engine::RectTransform> actionButtonsParent;
        engine::Ref<engine::RectTransform> actionPromptsParent;
        engine::KeyCode settingsKey = engine::KeyCode::Escape;
        // The scene's choice of controls; none: the configuration's.
        std::optional<game::ControlMode> controlMode;
    };

    // The live HUD, or null.
    static UIManager* Instance();

    explicit UIManager(Setup setup) : setup(std::move(setup)) {}

    // --- lifecycle ---
    // Becomes the instance and finds its canvas.
    void OnCreate() override;
    // Picks the control mode and its container, and hides what waits for gameplay.
    void OnStart() override;
    // The settings key opens and closes the settings window.
    void OnUpdate() override;

    // --- action controls ---
    // Shows or hides the control of an action and binds its click to action (none: a
    // click does nothing). Each call replaces the binding before it.
    void ToggleActionUI(game::ActionType actionType, bool active,
                        std::function<void()> action) override;
    // The control that serves an action in the mode's container, or null.
    IActionUI* ActionUI(game::ActionType actionType) const;

    // --- crosshair, interact button, panels ---
    // Crosshair and joystick together; on the desktop the pointer is locked and hidden
    // while the crosshair shows, and free and shown otherwise.
    void ToggleCrosshair(bool active) override;
    // Shows only in touch controls; hides always.
    void ToggleInteractButton(bool active) override;
    void DisplayBoxInfo(const BoxContents& box) override;
    void HideBoxInfo() override;
    // Above 0.2 the ring shows, filled to progress [clamped to 0..1]; otherwise it hides.
    void UpdateHoldProgress(float progress) override;
    // --- message and hint lines ---
    void ShowMessage(std::string_view text, std::optional<glm::vec4> color, float seconds) override;
    void DisplayHint(std::string_view hint) override;
    void HideHint() override;

    // "Next Delivery:" over mm:ss of time [s]; below 1 the timer hides.
    void UpdateDeliveryTimer(int time);
    void ToggleDeliveryTimer(bool active);

    // A speech bubble over speaker, drawn behind the rest of the HUD; null when the
    // bubble template makes no Bubble.
    template <class Bubble = game::ChatBubble>
    Bubble* ShowChatBubble(const std::string& chat, engine::Transform& speaker) {
        engine::SceneObject* made = InstantiateChatBubble();
        Bubble* bubble = made ? made->GetComponent<Bubble>() : nullptr;
        if (bubble)
            bubble->Show(chat, speaker);
        return bubble;
    }
    // Makes a bubble from the template as the canvas's first child (null without one).
    engine::SceneObject* InstantiateChatBubble();

    // --- what the HUD holds ---
    game::Message* Message() const { return setup.message.Get(); }
    game::InteractMessage* InteractMessage() const { return interactMessage.Get(); }
    bool IsMobileControl() const { return isMobileControl; }
    engine::Canvas* HudCanvas() const { return canvas.Get(); }
    const Setup& Parts() const { return setup; }

    // A screen's component T on its panel (engine::SceneObject: the panel itself), or null.
    template <class T>
    T* ScreenAs(const Screen screen) const {
        engine::SceneObject* panel = ScreenPanel(screen);
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return panel;
        } else {
            return panel ? panel->GetComponent<T>() : nullptr;
        }
    }

private:
    struct ActionControl {
        engine::Ref<engine::Component> component;
        IActionUI* control = nullptr;  // the component, read only while it lives
    };

    engine::SceneObject* ScreenPanel(Screen screen) const;
    void CollectActionUIs(engine::RectTransform* container);
    void FindInteractMessage(game::ControlMode mode);
    void ToggleSettingsWindow() const;
    static void SetShown(engine::SceneObject* object, bool shown);

    Setup setup;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<game::InteractMessage> interactMessage;
    bool isMobileControl = false;
    std::vector<ActionControl> actionUIs;
};

}  // namespace game
