/*
 * Builds the HUD as a tree of scene objects under one canvas and hands its parts to the UIManager.
 * CreateHud instantiates the template, whose function runs BuildHud; the Build functions then add
 * their widgets one after another and leave the pointers the manager needs in a shared Setup,
 * which is moved into it at the end. Their order matters, because later siblings are drawn over
 * earlier ones. Positions are in canvas units, measured from the anchor to the matching point of
 * the widget, with y pointing up.
 */
#include "game/ui/hud_layout.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/widget_factory.h"
#include "game/core/game_colors.h"
#include "game/localisation/language_manager.h"
#include "game/services/ui_language_manager.h"
#include "game/store/day_time_display.h"
#include "game/store/stats_display.h"
#include "game/ui/action_bindings.h"
#include "game/ui/action_button.h"
#include "game/ui/action_prompt.h"
#include "game/ui/action_row.h"
#include "game/ui/box_info.h"
#include "game/ui/empty_screen.h"
#include "game/ui/hud_icons.h"
#include "game/ui/interact_button.h"
#include "game/ui/interact_message.h"
#include "game/ui/joystick.h"
#include "game/ui/message.h"
#include "game/ui/panel_toggle.h"

namespace game {
namespace {

using engine::RectTransform;
using engine::Text;
using engine::TextAlignment;
using engine::Transform;
using engine::UiImage;
using engine::UiStyle;

constexpr float margin = 24.0f;
constexpr glm::vec4 keyCapText{0.08f, 0.09f, 0.11f, 1.0f};
// Touch targets: 150 units is about 14% of the screen's height, some 9 to 10 mm on a
// phone held sideways — a thumb's width.
constexpr float touchButtonSize = 150.0f;
constexpr float interactButtonSize = 200.0f;
constexpr float joystickSize = 300.0f;
// The interact button's centre from the right edge of the screen [canvas units].
constexpr float interactCentre = 70.0f + interactButtonSize * 0.5f;
constexpr float promptWidth = 240.0f;
constexpr float promptHeight = 64.0f;

struct ScreenPanel {
    UIManager::Screen screen;
    const char* name;      // the panel's object name
    const char* titleKey;  // the empty panel's title in the label table
};

// Panels are created in this order, so a later one lies over an earlier one. Each screen needs its
// row: one left out would be filled with a null name.
constexpr std::array<ScreenPanel, UIManager::ScreenCount> screenPanels = {{
    {UIManager::Screen::PriceCustomizer, "PriceCustomizer", "PriceCustomizerTitle"},
    {UIManager::Screen::PCMonitor, "PCMonitor", "OrderProgramTitle"},
    {UIManager::Screen::CashRegister, "CashRegister", "CashRegisterTitle"},
    {UIManager::Screen::PaymentTerminal, "PaymentTerminal", "CardTerminalTitle"},
    {UIManager::Screen::SummaryScreen, "SummaryScreen", "SummaryTitle"},
    {UIManager::Screen::SkipDialog, "SkipDialog", "SkipDialogText"},
    {UIManager::Screen::VirtualKeyboard, "VirtualKeyboard", "StoreNameLabel"},
    {UIManager::Screen::SettingsWindow, "SettingsWindow", "SettingsTitle"},
}};

// ---------------------------------------------------------------- small parts

engine::SceneObject& Widget(Transform& parent, std::string name) {
    // The new object joins the parent's own scene, so callers pass only the parent.
    engine::SceneObject& object =
        parent.GetSceneObject().GetScene().CreateObject(std::move(name), &parent);
    RectTransform::Of(object);
    return object;
}

// A text filling its parent, centred upright, that the pointer passes through.
Text& Label(Transform& parent, std::string name, std::string text, const float size,
            const TextAlignment alignment = TextAlignment::Center, const bool bold = false) {
    Text& label = engine::CreateText(parent, std::move(name), std::move(text), size);
    label.SetAlignment(alignment);
    label.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    label.SetRaycastTarget(false);
    if (bold)
        label.SetFont(Text::DefaultFont(engine::FontWeight::Bold));
    // The default extent; callers that want another one call Place or Stretch again on the result.
    RectTransform::Of(label).Stretch();
    return label;
}

// A label of the scene's own whose text comes from the label table by its name.
Text& FixedLabel(Transform& parent, const std::string& key, const float size, const bool bold) {
    // The key serves as object name and as first text. Renaming the object would break the lookup
    // in the label table.
    Text& label = Label(parent, key, key, size, TextAlignment::Center, bold);
    label.SetWrap(false);
    // Lets a longer translation shrink on its single line instead of running out of its control.
    label.SetAutoSize(true, UiStyle::captionSize - 6.0f);
    label.GetSceneObject().AddComponent<UILanguageManager>();
    return label;
}

// A flat image that lets the pointer through.
UiImage& Shape(Transform& parent, std::string name, const glm::vec4& color, const float radius) {
    UiImage& image = engine::CreateImage(parent, std::move(name), color);
    image.SetCornerRadius(radius);
    image.SetRaycastTarget(false);
    return image;
}

UiImage& Circle(Transform& parent, std::string name, const float diameter, const glm::vec4& color) {
    UiImage& circle = Shape(parent, std::move(name), color, diameter * 0.5f);
    // Centred in the parent unless the caller places it again. The radius of half the diameter is
    // what makes the square round.
    RectTransform::Of(circle).Place({0.5f, 0.5f}, {diameter, diameter});
    return circle;
}

// A dark translucent rounded panel placed at an anchor.
UiImage& Panel(Transform& parent, std::string name, const glm::vec2 anchor, const glm::vec2 size,
               const glm::vec2 position, const float radius = UiStyle::panelRadius) {
    UiImage& panel = Shape(parent, std::move(name), UiStyle::panel, radius);
    RectTransform::Of(panel).Place(anchor, size, position);
    return panel;
}

// ---------------------------------------------------------------- status corner pieces

void BuildStats(Transform& canvas) {
    // Anchored to the top left corner, so the margin is added to x and taken from y to move the
    // panel inwards.
    UiImage& panel = Panel(canvas, "Stats", {0.0f, 1.0f}, {440.0f, 136.0f}, {margin, -margin});
    Transform& inside = panel.GetTransform();

    Text& money = Label(inside, "Money", "", 44.0f, TextAlignment::Left, true);
    RectTransform::Of(money).Place({0.0f, 1.0f}, {400.0f, 60.0f}, {22.0f, -12.0f});
    Text& level = Label(inside, "Level", "", UiStyle::bodySize - 2.0f, TextAlignment::Left);
    level.SetColor(UiStyle::mutedText);
    RectTransform::Of(level).Place({0.0f, 0.0f}, {150.0f, 40.0f}, {22.0f, 16.0f});

    UiImage& bar = Shape(inside, "LevelBar", UiStyle::track, 9.0f);
    // The bar's middle is at 27 + 9 = 36, level with the text beside it at 16 + 20 = 36. It starts
    // 4 units after the text's end at 172.
    RectTransform::Of(bar).Place({0.0f, 0.0f}, {240.0f, 18.0f}, {176.0f, 27.0f});
    UiImage& fill = Shape(bar.GetTransform(), "LevelFill", GameColors::till, 9.0f);
    RectTransform::Of(fill).Stretch();
    fill.SetFillMethod(engine::UiFill::Method::Horizontal);
    fill.SetFillOrigin(engine::UiFill::Origin::Left);
    panel.GetSceneObject().AddComponent<StatsDisplay>().SetWidgets(&money, &level, &fill);

    // A tab on the panel's edge slides it out of the way and back.
    UiImage& tab = engine::CreateImage(inside, "StatsTab", UiStyle::panelRaised);
    // The tab comes from CreateImage and not from Shape, which would let the pointer through; it
    // has to take clicks.
    tab.SetCornerRadius(10.0f);
    // Its right edge is 44 units beyond the panel's and it is 40 wide, which leaves a gap of 4
    // between them.
    RectTransform::Of(tab).Place({1.0f, 0.5f}, {40.0f, 96.0f}, {44.0f, 0.0f});
    UiImage& chevron = Shape(tab.GetTransform(), "Chevron", UiStyle::text, 0.0f);
    // The insets leave 40 - 8 by 96 - 64, a square of 32 units for the chevron.
    RectTransform::Of(chevron).Stretch(4.0f, 32.0f, 4.0f, 32.0f);
    chevron.SetPreserveAspect(true);
    PanelToggle::Setup slide;
    slide.panel = &RectTransform::Of(panel);
    // 440 + 24 = 464 units is the distance that brings the panel's right edge to the screen's left
    // edge, while the tab beyond that edge stays within reach.
    slide.slideOffset = {440.0f + margin, 0.0f};
    slide.toggleImage = &chevron;
    // The chevron points the way the panel will go: left while it is shown, right while it is
    // hidden.
    slide.visibleIcon = HudIcons::Chevron(true);
    slide.hiddenIcon = HudIcons::Chevron(false);
    tab.GetSceneObject().AddComponent<PanelToggle>(std::move(slide));
}

void BuildClock(Transform& canvas, UIManager::Setup& setup) {
    UiImage& panel = Panel(canvas, "DayTime", {1.0f, 1.0f}, {380.0f, 64.0f}, {-margin, -margin});
    Text& clock = Label(panel.GetTransform(), "DayTimeText", "", UiStyle::bodySize + 2.0f);
    RectTransform::Of(clock).Stretch(16.0f, 0.0f, 16.0f, 0.0f);
    clock.GetSceneObject().AddComponent<DayTimeDisplay>();

    // The clock above spans 24 to 88 units from the top, so starting at 100 leaves a gap of 12.
    UiImage& timer =
        Panel(canvas, "DeliveryTimer", {1.0f, 1.0f}, {300.0f, 104.0f}, {-margin, -100.0f});
    Text& timerText =
        Label(timer.GetTransform(), "DeliveryTimerText", "", UiStyle::bodySize - 2.0f);
    setup.deliveryTimerText = &timerText;
}

void BuildBoxPanel(Transform& canvas, UIManager::Setup& setup, const HudOptions& options) {
    UiImage& panel = Panel(canvas, "BoxInfo", {0.0f, 0.5f}, {600.0f, 190.0f}, {margin, 40.0f});
    Transform& inside = panel.GetTransform();

    // Across the 600 units, the icon's ground takes 24 to 154, the titles 176 to 366 and the info
    // 366 to 588. Widening one means moving those to its right.
    UiImage& iconBack = Shape(inside, "IconBack", UiStyle::panelRaised, UiStyle::controlRadius);
    RectTransform::Of(iconBack).Place({0.0f, 0.5f}, {130.0f, 130.0f}, {24.0f, 0.0f});
    UiImage& icon = Shape(iconBack.GetTransform(), "Icon", UiStyle::text, 0.0f);
    RectTransform::Of(icon).Stretch(14.0f, 14.0f, 14.0f, 14.0f);
    // Sprite and tint are set here because BoxInfo::OnCreate keeps whatever the icon carries as
    // its look for empty boxes.
    icon.SetSprite(HudIcons::EmptyBox());
    icon.SetPreserveAspect(true);

    Text& titles = Label(inside, "Titles", "", UiStyle::bodySize - 2.0f, TextAlignment::Left);
    titles.SetColor(UiStyle::mutedText);
    // Neither column wraps: a wrapped line would put the lines below it out of step with the other
    // column.
    titles.SetWrap(false);
    RectTransform::Of(titles).Place({0.0f, 0.5f}, {190.0f, 150.0f}, {176.0f, 0.0f});
    Text& info = Label(inside, "Info", "", UiStyle::bodySize - 2.0f, TextAlignment::Left);
    info.SetWrap(false);
    info.SetAutoSize(true, UiStyle::captionSize - 6.0f);
    RectTransform::Of(info).Place({0.0f, 0.5f}, {222.0f, 150.0f}, {366.0f, 0.0f});

    BoxInfo& box = panel.GetSceneObject().AddComponent<BoxInfo>();
    box.SetWidgets(&icon, &info, &titles);
    // May be empty; BoxInfo checks it before asking and then falls back to the empty box.
    box.SetIconSource(options.productIcon);
    setup.boxInfo = &box;
}

// ---------------------------------------------------------------- the middle of the view

void BuildCentre(Transform& canvas, UIManager::Setup& setup) {
    // The dark disc of 18 leaves a rim 4 wide round the white dot of 10, so the mark stands out on
    // light and dark ground alike.
    UiImage& crosshair = Circle(canvas, "Crosshair", 18.0f, {0.0f, 0.0f, 0.0f, 0.55f});
    Circle(crosshair.GetTransform(), "Dot", 10.0f, UiStyle::white);
    setup.crosshair = &crosshair;

    UiImage& ring = Circle(canvas, "HoldRing", 120.0f, GameColors::till);
    // The border turns the disc into a ring, and the radial fill then sweeps along it clockwise
    // from the top as progress grows.
    ring.SetBorderWidth(10.0f);
    ring.SetFillMethod(engine::UiFill::Method::Radial360);
    ring.SetFillOrigin(engine::UiFill::Origin::Top);
    ring.SetFillClockwise(true);
    // A faint full circle that shows how far the ring has to go. As a child of the ring it appears
    // and disappears with it.
    Circle(ring.GetTransform(), "Track", 120.0f, {1.0f, 1.0f, 1.0f, 0.22f}).SetBorderWidth(10.0f);
    setup.holdProgressImage = &ring;

    // Both control modes get a line at the same spot, told apart by the mode in the name and in
    // the component.
    for (const game::ControlMode mode : {game::ControlMode::PC, game::ControlMode::Mobile}) {
        UiImage& line = Panel(canvas, "InteractMessage" + std::string(ControlModeName(mode)),
                              {0.5f, 0.5f}, {1000.0f, 56.0f}, {0.0f, -130.0f}, 28.0f);
        Label(line.GetTransform(), "Text", "", UiStyle::bodySize - 2.0f).SetWrap(false);
        line.GetSceneObject().AddComponent<InteractMessage>(mode);
    }
}

void BuildMessage(Transform& canvas, UIManager::Setup& setup) {
    engine::SceneObject& line = Widget(canvas, "Message");
    RectTransform::Of(line).Place({0.5f, 0.74f}, {1000.0f, 68.0f});
    // Set on the group, so that the whole line lets clicks through to what lies behind it.
    line.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
    UiImage& back = Shape(line.GetTransform(), "Back", UiStyle::panel, 34.0f);
    RectTransform::Of(back).Stretch();
    Text& text = Label(line.GetTransform(), "MessageText", "", UiStyle::bodySize + 4.0f);
    text.SetWrap(false);
    text.SetAutoSize(true, UiStyle::captionSize - 4.0f);
    // Replaces the full stretch from Label, keeping the text clear of the back's rounded ends.
    RectTransform::Of(text).Stretch(28.0f, 0.0f, 28.0f, 0.0f);
    setup.message = &line.AddComponent<game::Message>();
}

// ---------------------------------------------------------------- action controls

ActionPrompt& BuildPrompt(Transform& row, const ActionBinding& binding) {
    // Also the stem of the label key: Throw gives the object PromptThrow and the key
    // ThrowActionText, so a changed name needs a matching row in the label table.
    const std::string name(ActionTypeName(binding.type));
    UiImage& back = Shape(row, "Prompt" + name, UiStyle::panel, 14.0f);
    // Only the size is set here. ActionRow reads it and decides the position.
    RectTransform::Of(back).SetSizeDelta({promptWidth, promptHeight});

    const std::string cap = KeyCapLabel(binding.key);
    // A single character such as E gets a square cap of 48; longer texts such as LMB or Space get
    // 76.
    const float capWidth = cap.size() > 1 ? 76.0f : 48.0f;
    UiImage& keyCap = Shape(back.GetTransform(), "KeyCap", UiStyle::white, 10.0f);
    RectTransform::Of(keyCap).Place({0.0f, 0.5f}, {capWidth, 48.0f}, {8.0f, 0.0f});
    // A plain Label and not a FixedLabel, because what a cap shows comes from the key and not from
    // the label table.
    Label(keyCap.GetTransform(), "KeyLabel", cap, UiStyle::captionSize, TextAlignment::Center, true)
        .SetColor(keyCapText);

    Text& label =
        FixedLabel(back.GetTransform(), name + "ActionText", UiStyle::bodySize - 2.0f, false);
    label.SetAlignment(TextAlignment::Left);
    // The cap starts at 8, so the text begins 14 units after it. Beside a cap of 48 it runs from
    // 70 to 228 of the prompt's 240.
    RectTransform::Of(label).Stretch(capWidth + 22.0f, 0.0f, 12.0f, 0.0f);
    return back.GetSceneObject().AddComponent<ActionPrompt>(binding.type, binding.key,
                                                            binding.allowHold);
}

void BuildPrompts(Transform& canvas, UIManager::Setup& setup) {
    engine::SceneObject& row = Widget(canvas, "ActionPrompts");
    // Laid out off centre for the touch layout's sake; the desktop HUD centres it.
    RectTransform::Of(row).Place({0.5f, 0.0f}, {1800.0f, promptHeight}, {300.0f, 48.0f});
    row.AddComponent<ActionRow>(ActionRow::Direction::Horizontal, 14.0f);
    // The table's order becomes the child order, which ActionRow keeps from left to right.
    for (const ActionBinding& binding : DesktopBindings)
        BuildPrompt(row.GetTransform(), binding);
    setup.actionPromptsParent = &RectTransform::Of(row);
}

// A round touch button with the game's press tint.
engine::SceneObject& TouchButton(Transform& parent, std::string name, const float size,
                                 const glm::vec4& color) {
    engine::SceneObject& object = Widget(parent, std::move(name));
    RectTransform::Of(object).SetSizeDelta({size, size});
    // The face is both what the pointer hits and what the button tints, so it is added directly
    // and not through Shape, which lets the pointer pass.
    UiImage& face = object.AddComponent<UiImage>(color);
    face.SetCornerRadius(size * 0.5f);
    object.AddComponent<engine::Button>().SetTargetGraphic(&face);
    return object;
}

void BuildTouchActions(Transform& controls) {
    engine::SceneObject& column = Widget(controls, "ActionButtonColumn");
    // Two columns above the interact button, the first one right over its centre.
    constexpr float spacing = 18.0f;
    const float width = 2.0f * touchButtonSize + spacing;
    // Gives -170 - 84 = -254 from the right edge. ActionRow puts its first column 84 to the right
    // of that, at -170, which is the interact button's centre.
    const float centre = -interactCentre - (touchButtonSize + spacing) * 0.5f;
    // The position is that of the right edge, hence the added half width. The interact button ends
    // at 70 + 200 = 270, so starting at 300 leaves 30 between them.
    RectTransform::Of(column).Place({1.0f, 0.0f}, {width, 520.0f}, {centre + width * 0.5f, 300.0f});
    column.AddComponent<ActionRow>(ActionRow::Direction::Upwards, spacing, 2);
    // Only the type and the hold flag are used here; the key plays no part in touch controls.
    for (const ActionBinding& binding : DesktopBindings) {
        const std::string name(ActionTypeName(binding.type));
        engine::SceneObject& button =
            TouchButton(column.GetTransform(), "Button" + name, touchButtonSize, UiStyle::panel);
        // Pure decoration that passes touches on to the button's face beneath it.
        Circle(button.GetTransform(), "Ring", touchButtonSize, GameColors::till)
            .SetBorderWidth(5.0f);
        RectTransform::Of(FixedLabel(button.GetTransform(), name + "ActionText",
                                     UiStyle::captionSize + 2.0f, true))
            .Stretch(14.0f, 0.0f, 14.0f, 0.0f);
        button.AddComponent<ActionButton>(binding.type, binding.allowHold);
    }
}

void BuildTouchControls(Transform& canvas, UIManager::Setup& setup) {
    engine::SceneObject& controls = Widget(canvas, "ActionButtons");
    // Spans the whole canvas, so that the children can anchor to its left and right corners.
    RectTransform::Of(controls).Stretch();

    engine::SceneObject& pad = Widget(controls.GetTransform(), "Joystick");
    RectTransform::Of(pad).Place({0.0f, 0.0f}, {joystickSize, joystickSize}, {80.0f, 80.0f});
    // The ground sits on the pad itself, so touches anywhere on it reach the object that carries
    // the Joystick.
    UiImage& ground = pad.AddComponent<UiImage>(glm::vec4(0.0f, 0.0f, 0.0f, 0.35f));
    ground.SetCornerRadius(joystickSize * 0.5f);
    Circle(pad.GetTransform(), "Edge", joystickSize, {1.0f, 1.0f, 1.0f, 0.45f})
        .SetBorderWidth(4.0f);
    UiImage& knob = Circle(pad.GetTransform(), "Knob", 130.0f, {1.0f, 1.0f, 1.0f, 0.85f});
    pad.AddComponent<Joystick>().SetKnob(&RectTransform::Of(knob));
    setup.joystick = &pad;

    engine::SceneObject& interact = TouchButton(controls.GetTransform(), "InteractButton",
                                                interactButtonSize, GameColors::till);
    // The 70 units to the right edge are also part of interactCentre; change both together, or the
    // action buttons no longer line up above this one.
    RectTransform::Of(interact).Place({1.0f, 0.0f}, {interactButtonSize, interactButtonSize},
                                      {-70.0f, 70.0f});
    RectTransform::Of(
        FixedLabel(interact.GetTransform(), "InteractButtonText", UiStyle::bodySize - 2.0f, true))
        .Stretch(18.0f, 0.0f, 18.0f, 0.0f);
    interact.AddComponent<InteractButton>();
    setup.interactButton = &interact;

    BuildTouchActions(controls.GetTransform());
    // This parent holds the joystick and the interact button too; the action buttons sit one level
    // deeper, in their column.
    setup.actionButtonsParent = &RectTransform::Of(controls);
}

// ---------------------------------------------------------------- screens

void BuildEmptyScreen(engine::SceneObject& panel, const std::string& titleKey) {
    // The backdrop keeps clicks meant for the screen out of the store behind it.
    panel.AddComponent<UiImage>(glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
    UiImage& window = engine::CreatePanel(panel.GetTransform(), "Window");
    RectTransform::Of(window).Place({0.5f, 0.5f}, {900.0f, 520.0f});
    Text& title = FixedLabel(window.GetTransform(), titleKey, UiStyle::titleSize, true);
    RectTransform::Of(title).Place({0.5f, 1.0f}, {820.0f, 80.0f}, {0.0f, -24.0f});
    // Goes on the panel itself, because the component opens and closes the object it is attached
    // to.
    panel.AddComponent<EmptyScreen>();
}

void BuildScreens(Transform& canvas, UIManager::Setup& setup, const HudOptions& options) {
    for (const ScreenPanel& screen : screenPanels) {
        engine::SceneObject& panel = Widget(canvas, screen.name);
        RectTransform::Of(panel).Stretch();
        // Without a builder, or when it returns false, the panel gets the placeholder. A builder
        // that declines should leave the panel as it was, since the placeholder is added to the
        // same object.
        const bool built = options.buildScreen && options.buildScreen(screen.screen, panel);
        if (!built)
            BuildEmptyScreen(panel, screen.titleKey);
        // Every screen starts closed. This comes after building, so the contents are put together
        // while the panel is still active.
        panel.SetActive(false);
        // Indexed by the enum's value and not by the row, so the table can be reordered without
        // mixing up the screens.
        setup.screens[static_cast<std::size_t>(screen.screen)] = &panel;
    }
}

void BuildHud(engine::SceneObject& root, const HudOptions& options) {
    engine::SceneObject& canvasObject =
        root.GetScene().CreateObject("Canvas", &root.GetTransform());
    canvasObject.AddComponent<engine::Canvas>();
    Transform& canvas = canvasObject.GetTransform();

    UIManager::Setup setup;
    setup.controlMode = options.controlMode;
    setup.chatBubble = options.chatBubble;
    BuildStats(canvas);
    BuildClock(canvas, setup);
    BuildBoxPanel(canvas, setup, options);
    BuildCentre(canvas, setup);
    BuildPrompts(canvas, setup);
    BuildTouchControls(canvas, setup);
    BuildScreens(canvas, setup, options);
    // Last, so that messages read over any screen.
    BuildMessage(canvas, setup);
    // Sits on the root, outside the canvas, and is added last because the Setup must be complete
    // when it is moved in.
    root.AddComponent<UIManager>(std::move(setup));
}

}  // namespace

engine::Template HudTemplate(HudOptions options) {
    // The closure owns the options, since the template outlives this call. They are only read, so
    // each instantiation builds from the same values.
    return engine::Template("HUD", [options = std::move(options)](engine::SceneObject& root) {
        BuildHud(root, options);
    });
}

UIManager& CreateHud(engine::Scene& scene, HudOptions options) {
    // Made before the HUD, whose labels take their texts from the current language. One that
    // already exists is kept.
    if (LanguageManager::Instance() == nullptr)
        scene.CreateObject("LanguageManager").AddComponent<LanguageManager>();
    engine::SceneObject& hud = scene.Instantiate(HudTemplate(std::move(options)));
    // Dereferenced unchecked: BuildHud adds a UIManager to the root on every path.
    return *hud.GetComponent<UIManager>();
}

}  // namespace game
