/*
 * Lays out the tracker's panel in code and hands the finished widgets to the component that runs
 * them. BuildMissionTracker creates the panel on the HUD's canvas, the helpers above it add the
 * card, the key's cap and the slide tab, and references to them gather in one Setup, which is
 * moved into the MissionTracker added last. The constants serve twice: they place the widgets, and
 * they give the tracker the margins and row height it needs to fit the panel to its text.
 */
#include "game/missions/mission_tracker_layout.h"

#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/widget_factory.h"
#include "game/core/game_colors.h"
#include "game/missions/mission_manager.h"
#include "game/missions/mission_tracker.h"
#include "game/ui/action_bindings.h"
#include "game/ui/hud_icons.h"
#include "game/ui/panel_toggle.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using engine::RectTransform;
using engine::Text;
using engine::UiImage;
using engine::UiStyle;

// The gap to the screen's right edge. It also counts in the slide's distance, so that a slid panel
// clears the edge whole.
constexpr float margin = 24.0f;
// Under the clock (64 high) and the delivery countdown (104 high, 100 from the top).
constexpr float panelTop = 228.0f;
// With an inset of 20 on each side the card's text is 440 - 40 = 400 wide. The height is only the
// one laid out at the start, since the tracker is given the panel to fit.
constexpr glm::vec2 panelSize{440.0f, 236.0f};
constexpr float inset = 20.0f;
constexpr float textSize = UiStyle::bodySize - 2.0f;
constexpr float textTop = 14.0f;
constexpr float textBottom = 10.0f;
constexpr float buttonBottom = 14.0f;  // the reward button's and the key's gap to the edge
constexpr glm::vec2 buttonSize{180.0f, 52.0f};
constexpr float keyCapSize = 52.0f;
constexpr float keyGap = 10.0f;
constexpr glm::vec4 keyCapText{0.08f, 0.09f, 0.11f, 1.0f};
// The first screen the HUD owns; the tracker goes just before it, under every screen.
constexpr const char* firstScreen = "PriceCustomizer";

// The card spans the whole panel less its margins, reward row included. Aligning to the top is
// what keeps the text off the button below, as long as the panel is tall enough for both.
Text& CardText(engine::Transform& panel) {
    Text& card = engine::CreateText(panel, "MissionText", "", textSize);
    card.SetAlignment(engine::TextAlignment::Center);
    card.SetVerticalAlignment(Text::VerticalAlignment::Top);
    // Display only, so it must not catch the pointer in front of what lies behind it.
    card.SetRaycastTarget(false);
    RectTransform::Of(card).Stretch(inset, textBottom, inset, textTop);
    return card;
}

// The reward key's cap, as the action prompts draw theirs, just right of the reward button
// so that it shows and hides with it.
engine::SceneObject& KeyCap(engine::Transform& button, const engine::KeyCode key) {
    UiImage& cap = engine::CreateImage(button, "KeyIcon", UiStyle::white);
    cap.SetCornerRadius(10.0f);
    cap.SetRaycastTarget(false);
    // Measured from the button's right edge to the cap's own right edge: 10 + 52 = 62 out, which
    // leaves the gap of 10 between them.
    RectTransform::Of(cap).Place({1.0f, 0.5f}, {keyCapSize, keyCapSize},
                                 {keyGap + keyCapSize, 0.0f});
    Text& label =
        engine::CreateText(cap.GetTransform(), "KeyLabel", KeyCapLabel(key), UiStyle::captionSize);
    label.SetAlignment(engine::TextAlignment::Center);
    label.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    label.SetFont(Text::DefaultFont(engine::FontWeight::Bold));
    label.SetColor(keyCapText);
    label.SetRaycastTarget(false);
    RectTransform::Of(label).Stretch();
    return cap.GetSceneObject();
}

// The tab is a child of the panel it slides, so it travels along. The same panel goes to the
// toggle as the thing to move.
engine::SceneObject& SlideTab(engine::Transform& panel, RectTransform& slides) {
    UiImage& tab = engine::CreateImage(panel, "MissionTab", UiStyle::panelRaised);
    tab.SetCornerRadius(10.0f);
    // Hangs outside the panel: 40 wide and shifted 44 left of the panel's left edge, it leaves a
    // gap of 4. Once the panel has moved by 440 + 24 = 464 its left edge meets the screen's edge,
    // and the tab still stands just inside.
    RectTransform::Of(tab).Place({0.0f, 0.5f}, {40.0f, 96.0f}, {-44.0f, 0.0f});
    UiImage& chevron = engine::CreateImage(tab.GetTransform(), "Chevron", UiStyle::text);
    chevron.SetRaycastTarget(false);
    chevron.SetPreserveAspect(true);
    // Margins of 4 and 32 in a tab of 40 by 96 leave a square of 32 by 32 for the chevron.
    RectTransform::Of(chevron).Stretch(4.0f, 32.0f, 4.0f, 32.0f);
    PanelToggle::Setup slide;
    slide.panel = &slides;
    // Off the right edge, the tab left showing at it.
    slide.slideOffset = {-(panelSize.x + margin), 0.0f};
    slide.toggleImage = &chevron;
    slide.visibleIcon = HudIcons::Chevron(false);
    slide.hiddenIcon = HudIcons::Chevron(true);
    tab.GetSceneObject().AddComponent<PanelToggle>(std::move(slide));
    return tab.GetSceneObject();
}

}  // namespace

// The order matters in two places: the reward button must exist before the key's cap, which is its
// child, and the Setup must be complete before the last line moves it into the component.
MissionTracker* BuildMissionTracker(UIManager& hud, MissionManager& missions,
                                    const ControlMode mode) {
    engine::Canvas* canvas = hud.HudCanvas();
    if (canvas == nullptr)
        return nullptr;
    engine::Transform& parent = canvas->GetTransform();
    UiImage& panel = engine::CreatePanel(parent, "MissionTracker");
    panel.SetCornerRadius(UiStyle::panelRadius);
    RectTransform::Of(panel).Place({1.0f, 1.0f}, panelSize, {-margin, -panelTop});
    // Taking the screen's own index puts the panel in front of it in the child order, and so
    // beneath it when drawn. If the canvas has no such child, the panel stays where it was
    // created.
    if (const engine::Transform* screens = parent.Find(firstScreen))
        panel.GetTransform().SetSiblingIndex(screens->SiblingIndex());
    engine::Transform& inside = panel.GetTransform();

    MissionTracker::Setup setup;
    setup.missionText = &CardText(inside);
    engine::Button& button = engine::CreateButton(inside, "RewardButton", "");
    if (auto* face = button.GetSceneObject().GetComponent<UiImage>())
        face->SetColor(GameColors::moneyIn);
    // On the desktop the button moves left to make room for the cap: its right edge lies 20 + 62 =
    // 82 in from the panel's edge, and the cap's right edge then falls on the inset of 20. On
    // touch the button itself sits on the inset.
    const float keyRoom = mode == ControlMode::PC ? keyCapSize + keyGap : 0.0f;
    RectTransform::Of(button).Place({1.0f, 0.0f}, buttonSize, {-inset - keyRoom, buttonBottom});
    // The caption is found by its child name. Without it the reward text stays empty and the
    // button is still wired.
    engine::Transform* label = button.GetTransform().Find("Label");
    setup.rewardText = label ? label->GetSceneObject().GetComponent<Text>() : nullptr;
    if (Text* text = setup.rewardText.Get())
        text->SetFont(Text::DefaultFont(engine::FontWeight::Bold));
    setup.rewardButton = &button;
    // The cap and the tab are built in both control modes. The mode passed in the Setup lets the
    // tracker choose which of them shows, so neither reference depends on the mode here.
    setup.keyIcon = &KeyCap(button.GetTransform(), setup.rewardKey);
    setup.panelToggle = &SlideTab(inside, RectTransform::Of(panel));
    setup.controlMode = mode;
    setup.missions = &missions;
    setup.panel = &RectTransform::Of(panel);
    // These must follow the placement above: 14 + 10 = 24 around the text, and 52 + 14 = 66 for
    // the reward row. A change to the layout that bypassed the constants would leave the fitted
    // height wrong.
    setup.textMargins = textTop + textBottom;
    setup.rewardRowHeight = buttonSize.y + buttonBottom;
    if (const engine::UiImage* crosshair = hud.Parts().crosshair.Get())
        setup.crosshair = &crosshair->GetSceneObject();
    // The group sits on the panel's own object, so it covers the card, the button and the tab
    // together, and the tracker's object can stay active and keep updating while hidden.
    setup.group = &panel.GetSceneObject().AddComponent<engine::CanvasGroup>();
    return &panel.GetSceneObject().AddComponent<MissionTracker>(std::move(setup));
}

}  // namespace game
