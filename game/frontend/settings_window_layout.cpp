/*
 * Builds the whole settings panel in code and hands it over as a SettingsWindow.
 * BuildSettingsWindow picks one of two sets of sizes, lays a backdrop and a panel, and fills one
 * column or two with rows; a row has its label on the left, the control after it and, for sliders,
 * a read-out at the right end. The widgets the window must reach are noted in a Setup, which moves
 * into the component as the last step. Read-outs and the key list stay empty here; the window
 * fills them when it prepares itself.
 */
#include "game/frontend/settings_window_layout.h"

#include <string>
#include <utility>

#include "engine/scene/scene.h"
#include "engine/text/font.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/widget_factory.h"
#include "game/frontend/player_preferences.h"
#include "game/frontend/settings_window.h"
#include "game/services/ui_language_manager.h"

namespace game {
namespace {

using engine::RectTransform;
using engine::Text;
using engine::TextAlignment;
using engine::Transform;
using engine::UiStyle;

// Sizes of one layout [canvas units at 1920 x 1080].
struct Metrics {
    // The two tables below fill the fields by position, so a field moved or inserted here shifts
    // their values.
    glm::vec2 panel;
    float rowHeight;
    float columnWidth;
    float labelWidth;
    float controlWidth;
    float handle;  // slider knob and check box
    float textSize;
    glm::vec2 closeButton;
};

// Eight rows of 76 take 608; with the title strip of 110 that makes 718 of the panel's 840 and
// leaves 122 for the close button.
constexpr Metrics desktop{{1500.0f, 840.0f}, 76.0f, 800.0f, 330.0f, 330.0f, 36.0f, 30.0f,
                          {300.0f, 72.0f}};
// A touch row is 130 units, some 8 mm on a phone held sideways; knobs and boxes about 6 mm.
constexpr Metrics touch{{1640.0f, 840.0f}, 130.0f, 720.0f, 330.0f, 250.0f, 72.0f, 34.0f,
                        {380.0f, 120.0f}};

constexpr float titleHeight = 110.0f;
constexpr float inset = 48.0f;

engine::SceneObject& Widget(Transform& parent, std::string name) {
    engine::SceneObject& object =
        parent.GetSceneObject().GetScene().CreateObject(std::move(name), &parent);
    RectTransform::Of(object);
    return object;
}

Text& Label(Transform& parent, std::string name, std::string text, const float size,
            const TextAlignment alignment) {
    Text& label = engine::CreateText(parent, std::move(name), std::move(text), size);
    label.SetAlignment(alignment);
    label.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    // The text does not take the pointer, so a click on it goes to what lies behind.
    label.SetRaycastTarget(false);
    return label;
}

// A label whose text comes from the label table by its object's name.
Text& FixedLabel(Transform& parent, const std::string& key, const float size,
                 const TextAlignment alignment = TextAlignment::Left) {
    // The key serves twice: as the object's name, by which the table is searched, and as the text
    // the label starts with.
    Text& label = Label(parent, key, key, size, alignment);
    label.SetWrap(false);
    label.SetAutoSize(true, UiStyle::captionSize - 4.0f);
    label.GetSceneObject().AddComponent<UILanguageManager>();
    return label;
}

// One row of a column: its fixed label on the left, the control's place after it.
struct Row {
    // Both references are borrowed: the transform belongs to the scene, and the metrics have to
    // outlive the Row, as the two constant tables do.
    Transform& row;
    const Metrics& metrics;
};

// Rows hang from the column's top, each index one row height lower: index 3 lies at -3 * 76 = -228
// on the desktop. Column is sized for a given number of rows, so index has to stay below it.
Row AddRow(Transform& column, const std::string& name, const std::string& labelKey, const int index,
           const Metrics& metrics) {
    engine::SceneObject& row = Widget(column, name);
    RectTransform::Of(row).Place({0.0f, 1.0f}, {metrics.columnWidth, metrics.rowHeight},
                                 {0.0f, -metrics.rowHeight * static_cast<float>(index)});
    Text& label = FixedLabel(row.GetTransform(), labelKey, metrics.textSize);
    RectTransform::Of(label).Place({0.0f, 0.5f}, {metrics.labelWidth, metrics.rowHeight});
    return {row.GetTransform(), metrics};
}

glm::vec2 ControlPosition(const Metrics& metrics) {
    return {metrics.labelWidth + 10.0f, 0.0f};
}

// Takes what label and control leave of the column: on the desktop it starts at 330 + 330 + 30 =
// 690 and is 800 - 690 = 110 wide, under touch it starts at 610 and is 110 wide again. Widths
// changed in Metrics must keep this remainder positive.
Text& ValueText(const Row& row) {
    const Metrics& m = row.metrics;
    const float left = m.labelWidth + m.controlWidth + 30.0f;
    Text& value = Label(row.row, "Value", "", m.textSize, TextAlignment::Right);
    value.SetColor(UiStyle::mutedText);
    RectTransform::Of(value).Place({0.0f, 0.5f}, {m.columnWidth - left, m.rowHeight}, {left, 0.0f});
    return value;
}

engine::Slider& AddSlider(const Row& row, const float min, const float max) {
    const Metrics& m = row.metrics;
    engine::Slider& slider = engine::CreateSlider(row.row, "Slider");
    RectTransform::Of(slider).Place({0.0f, 0.5f}, {m.controlWidth, m.handle + 12.0f},
                                    ControlPosition(m));
    // The knob is found by the names of the slider's parts; if either is missing, it keeps the
    // size and corners it was created with.
    if (Transform* handle = slider.GetTransform().Find("Handle Slide Area")) {
        if (Transform* knob = handle->Find("Handle")) {
            RectTransform::Of(knob->GetSceneObject()).SetSizeDelta({m.handle, m.handle});
            if (auto* image = knob->GetSceneObject().GetComponent<engine::UiImage>())
                image->SetCornerRadius(m.handle * 0.5f);
        }
    }
    slider.SetMinValue(min);
    slider.SetMaxValue(max);
    return slider;
}

// The row already has a label, so the toggle's own text is empty. The sizes nest: with a handle of
// 36 the toggle is 44, the box 36 and the check mark 22.
engine::Toggle& AddToggle(const Row& row) {
    const Metrics& m = row.metrics;
    engine::Toggle& toggle = engine::CreateToggle(row.row, "Toggle", "");
    RectTransform::Of(toggle).Place({0.0f, 0.5f}, {m.handle + 8.0f, m.handle + 8.0f},
                                    ControlPosition(m));
    if (Transform* box = toggle.GetTransform().Find("Box")) {
        RectTransform::Of(box->GetSceneObject()).Place({0.0f, 0.5f}, {m.handle, m.handle});
        if (Transform* check = box->Find("Check"))
            RectTransform::Of(check->GetSceneObject())
                .Place({0.5f, 0.5f}, {m.handle - 14.0f, m.handle - 14.0f});
    }
    return toggle;
}

engine::Button& AddLanguageButton(const Row& row, engine::Ref<Text>& value) {
    const Metrics& m = row.metrics;
    engine::Button& button = engine::CreateButton(row.row, "LanguageButton", "");
    RectTransform::Of(button).Place({0.0f, 0.5f}, {m.controlWidth, m.rowHeight - 16.0f},
                                    ControlPosition(m));
    // The button's own caption serves as the read-out of the language: the window writes to it
    // through value, which is left untouched if no caption is found.
    if (Transform* label = button.GetTransform().Find("Label"))
        value = label->GetSceneObject().GetComponent<Text>();
    return button;
}

engine::SceneObject& Column(Transform& window, std::string name, const float x, const Metrics& m,
                            const int rows) {
    engine::SceneObject& column = Widget(window, std::move(name));
    RectTransform::Of(column).Place(
        {0.0f, 1.0f}, {m.columnWidth, m.rowHeight * static_cast<float>(rows)}, {x, -titleHeight});
    return column;
}

void BuildControlsList(Transform& window, SettingsWindow::Setup& setup) {
    // The list takes the space right of the single column: it starts at 48 + 800 + 60 = 908 and is
    // 1500 - 908 - 48 = 544 wide. It reads the desktop sizes directly, so it fits that layout
    // only.
    const float left = inset + desktop.columnWidth + 60.0f;
    const float width = desktop.panel.x - left - inset;
    engine::SceneObject& box = Widget(window, "Controls");
    RectTransform::Of(box).Place({0.0f, 1.0f}, {width, desktop.rowHeight * 8.0f},
                                 {left, -titleHeight});
    engine::UiImage& bed = engine::CreateImage(box.GetTransform(), "Bed", UiStyle::panelRaised);
    bed.SetCornerRadius(UiStyle::controlRadius);
    bed.SetRaycastTarget(false);
    RectTransform::Of(bed).Stretch();
    Text& heading = FixedLabel(box.GetTransform(), "ControlsTitle", UiStyle::bodySize);
    RectTransform::Of(heading).Place({0.0f, 1.0f}, {width - 48.0f, 60.0f}, {24.0f, -12.0f});
    Text& list = Label(box.GetTransform(), "ControlsList", "", UiStyle::captionSize + 2.0f,
                       TextAlignment::Left);
    list.SetVerticalAlignment(Text::VerticalAlignment::Top);
    list.SetWrap(true);
    // The margin of 80 clears the heading, which ends 12 + 60 = 72 below the top.
    RectTransform::Of(list).Stretch(24.0f, 16.0f, 24.0f, 80.0f);
    setup.controlsList = &list;
}

}  // namespace

// The display is borrowed and may be null; otherwise it has to outlive the window, which keeps the
// pointer. The scene holds the objects built here, so the result is a plain reference.
SettingsWindow& BuildSettingsWindow(engine::SceneObject& panel, const bool touchControls,
                                    IDisplayMode* display) {
    const Metrics& m = touchControls ? touch : desktop;
    SettingsWindow::Setup setup;
    setup.display = display;

    // The backdrop takes the clicks that miss the panel; the window darkens it when it starts.
    RectTransform::Of(panel).Stretch();
    panel.AddComponent<engine::UiImage>(glm::vec4(0.0f, 0.0f, 0.0f, 0.9f));
    engine::UiImage& window = engine::CreatePanel(panel.GetTransform(), "MainPanel");
    RectTransform::Of(window).Place({0.5f, 0.5f}, m.panel);
    setup.mainPanel = &RectTransform::Of(window);
    Transform& inside = window.GetTransform();

    Text& title = FixedLabel(inside, "SettingsTitle", UiStyle::titleSize, TextAlignment::Center);
    title.SetFont(Text::DefaultFont(engine::FontWeight::Bold));
    RectTransform::Of(title).Place({0.5f, 1.0f}, {m.panel.x - 2.0f * inset, 80.0f}, {0.0f, -20.0f});

    // There are eight settings: one column of eight on the desktop, two of four under touch, where
    // the rows are taller.
    const int perColumn = touchControls ? 4 : 8;
    Transform& left = Column(inside, "General", inset, m, perColumn).GetTransform();
    // Under touch the second column starts at 1640 - 48 - 720 = 872, clear of the first, which
    // ends at 768. On the desktop both names mean the same column.
    Transform& right =
        touchControls
            ? Column(inside, "Look", m.panel.x - inset - m.columnWidth, m, perColumn).GetTransform()
            : left;
    // In the shared column the look rows follow the four general ones; in a column of their own
    // they start at the top.
    const int lookStart = touchControls ? 0 : 4;

    Row music = AddRow(left, "Music", "MusicVolumeLabel", 0, m);
    setup.bgmSlider = &AddSlider(music, 0.0f, 1.0f);
    setup.bgmValue = &ValueText(music);
    Row effects = AddRow(left, "Effects", "EffectsVolumeLabel", 1, m);
    setup.sfxSlider = &AddSlider(effects, 0.0f, 1.0f);
    setup.sfxValue = &ValueText(effects);
    Row hints = AddRow(left, "Hints", "InteractMessageLabel", 2, m);
    setup.interactMessageToggle = &AddToggle(hints);
    Row language = AddRow(left, "Language", "LanguageLabel", 3, m);
    setup.languageButton = &AddLanguageButton(language, setup.languageValue);

    Row sensitivity = AddRow(right, "Sensitivity", "MouseSensitivityLabel", lookStart, m);
    // The same bounds that PlayerPreferences::Read clamps to, so a stored value has its place on
    // the slider.
    setup.sensitivitySlider = &AddSlider(sensitivity, PlayerPreferences::minSensitivity,
                                         PlayerPreferences::maxSensitivity);
    setup.sensitivityValue = &ValueText(sensitivity);
    Row invert = AddRow(right, "InvertLook", "InvertLookLabel", lookStart + 1, m);
    setup.invertLookToggle = &AddToggle(invert);
    Row fieldOfView = AddRow(right, "FieldOfView", "FieldOfViewLabel", lookStart + 2, m);
    setup.fieldOfViewSlider = &AddSlider(fieldOfView, PlayerPreferences::minFieldOfView,
                                         PlayerPreferences::maxFieldOfView);
    // Whole degrees only, in line with the rounded read-out.
    setup.fieldOfViewSlider.Get()->SetWholeNumbers(true);
    setup.fieldOfViewValue = &ValueText(fieldOfView);
    Row fullscreen = AddRow(right, "Fullscreen", "FullscreenLabel", lookStart + 3, m);
    setup.fullscreenToggle = &AddToggle(fullscreen);

    if (!touchControls)
        BuildControlsList(inside, setup);

    engine::Button& close = engine::CreateButton(inside, "CloseButton", "");
    RectTransform::Of(close).Place({0.5f, 0.0f}, m.closeButton, {0.0f, 36.0f});
    if (Transform* label = close.GetTransform().Find("Label")) {
        // Renamed before the component is added, since the label's text is looked up by the
        // object's name.
        label->GetSceneObject().SetName("SettingsCloseText");
        label->GetSceneObject().AddComponent<UILanguageManager>();
    }
    setup.closeButton = &close;

    // Added last, when the Setup is complete: it is moved into the window, and a widget noted
    // afterwards would not reach it.
    return panel.AddComponent<SettingsWindow>(std::move(setup));
}

}  // namespace game
