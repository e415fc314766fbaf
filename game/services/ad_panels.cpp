/*
 * Builds the ad screens in code on one canvas: three full-size shades, each holding a centred
 * frame with its texts, and a separate button near the top right corner that asks for an ad. Small
 * helpers create one widget apiece; CreateAdPanels fills the frames through them and then hands
 * the three shades to a GamePanelManager on the canvas's own object. A two-language label carries
 * a LanguagePair whose callback writes the chosen text into it. The OK buttons look the manager up
 * when they are clicked, so they can be wired before it is added.
 */
#include "game/services/ad_panels.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/widget_factory.h"
#include "game/core/game_colors.h"
#include "game/localisation/language_control.h"
#include "game/localisation/language_pair.h"
#include "game/services/game_panel_manager.h"
#include "game/services/play_ad_button.h"

namespace game {
namespace {

using engine::RectTransform;
using engine::Text;
using engine::UiStyle;

// A label whose pair of texts is chosen each time its panel is shown.
// The label follows the language: the first run's choice, the settings window.
void AddPairText(engine::SceneObject& object, std::string turkish, std::string english) {
    // The pair lives on the object, so the object outlives every call.
    object.AddComponent<LanguagePair>(std::move(turkish), std::move(english),
                                      [&object](const std::string& text) {
                                          // The label is looked up on each call, so an object
                                          // without a Text is passed over quietly.
                                          if (Text* label = object.GetComponent<Text>())
                                              label->SetText(text);
                                      });
}

Text& PairLabel(engine::Transform& parent, std::string name, const char* turkish,
                const char* english, const float size, const glm::vec2 box,
                const glm::vec2 position, const glm::vec4& color = UiStyle::text) {
    // The English text is what the label holds until its LanguagePair first writes to it.
    Text& label = engine::CreateText(parent, std::move(name), english, size);
    label.SetColor(color);
    label.SetAlignment(engine::TextAlignment::Center);
    label.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    label.SetWrap(true);
    // The text takes no pointer hits, so it cannot catch a click meant for something beneath it.
    label.SetRaycastTarget(false);
    RectTransform::Of(label.GetSceneObject()).Place({0.5f, 0.5f}, box, position);
    AddPairText(label.GetSceneObject(), turkish, english);
    return label;
}

engine::Button& PairButton(engine::Transform& parent, std::string name, const char* turkish,
                           const char* english, const glm::vec2 size, const glm::vec2 position) {
    engine::Button& button = engine::CreateButton(parent, std::move(name), english);
    RectTransform::Of(button.GetSceneObject()).Place({0.5f, 0.5f}, size, position);
    // The pair goes on the label's object, not the button's, because AddPairText looks for the
    // Text on the same object that holds the pair.
    if (Text* label = button.GetSceneObject().GetComponentInChildren<Text>())
        AddPairText(label->GetSceneObject(), turkish, english);
    return button;
}

// A centred panel of the game's look, switched off until it is loaded.
engine::SceneObject& Panel(engine::Transform& root, std::string name, const glm::vec2 size) {
    // The shade carries the panel's name, which is the string CloseOnClick later passes to
    // ClosePanel; the frame inside has the fixed name that FrameOf searches for.
    engine::UiImage& shade = engine::CreateImage(root, name, {0.0f, 0.0f, 0.0f, 0.45f});
    RectTransform::Of(shade.GetSceneObject()).Stretch();
    engine::UiImage& panel = engine::CreatePanel(shade.GetTransform(), "Frame");
    RectTransform::Of(panel.GetSceneObject()).Place({0.5f, 0.5f}, size);
    // Switching off the shade hides the frame and whatever is added to it later, since they are
    // all its children. The shade is also what is returned, so showing or hiding a panel acts on
    // the dimming and the frame together.
    shade.GetSceneObject().SetActive(false);
    return shade.GetSceneObject();
}

// Pass only an object made by Panel: the result of Find is dereferenced directly, which relies on
// the "Frame" child being there.
engine::Transform& FrameOf(engine::SceneObject& panel) {
    return *panel.GetTransform().Find("Frame");
}

// The listener keeps the pointer, not a copy of the characters, so panelName must outlive the
// button. String literals, as used below, do.
void CloseOnClick(engine::Button& button, const char* panelName) {
    button.OnClick().AddListener([panelName] {
        if (GamePanelManager* panels = GamePanelManager::Instance())
            panels->ClosePanel(panelName);
    });
}

}  // namespace

AdPanels CreateAdPanels(engine::Scene& scene) {
    engine::Canvas& canvas = engine::CreateCanvas(scene, "AdPanels", 900);
    engine::Transform& root = canvas.GetTransform();

    // This panel gets no button, so nothing built here lets the player dismiss it.
    engine::SceneObject& loading = Panel(root, "LoadingPanel", {620.0f, 220.0f});
    PairLabel(FrameOf(loading), "Text", "Reklam yükleniyor…", "Loading the ad…", UiStyle::titleSize,
              {560.0f, 160.0f}, {0.0f, 0.0f});

    // Positions count from the frame's centre with y upwards. The frame spans -160 to 160; the
    // text, 150 high at 50, covers -25 to 125, and the button, 64 high at -100, covers -132 to
    // -68, which leaves a gap of 43 between them.
    engine::SceneObject& error = Panel(root, "ErrorPanel", {720.0f, 320.0f});
    PairLabel(FrameOf(error), "Text", "Şu anda gösterilecek reklam yok. Lütfen daha sonra dene.",
              "No ad can be shown right now. Please try again later.", UiStyle::bodySize,
              {640.0f, 150.0f}, {0.0f, 50.0f});
    CloseOnClick(
        PairButton(FrameOf(error), "OkButton", "TAMAM", "OK", {240.0f, 64.0f}, {0.0f, -100.0f}),
        "ErrorPanel");

    engine::SceneObject& reward = Panel(root, "RewardGivenPanel", {720.0f, 360.0f});
    PairLabel(FrameOf(reward), "Title", "Tebrikler!", "Well done!", 48.0f, {640.0f, 70.0f},
              {0.0f, 110.0f}, GameColors::moneyIn);
    // The sum is plain text in both languages, here and on the play button below. Nothing is
    // computed from it, so a different reward means editing all four strings.
    PairLabel(FrameOf(reward), "Text", "Reklamı izlediğin için $100 kazandın.",
              "You earned $100 for watching the ad.", UiStyle::bodySize, {640.0f, 100.0f},
              {0.0f, 20.0f});
    CloseOnClick(
        PairButton(FrameOf(reward), "OkButton", "TAMAM", "OK", {240.0f, 64.0f}, {0.0f, -110.0f}),
        "RewardGivenPanel");

    // Created with an empty label, which the pair below fills. The button hangs on the canvas root
    // and is left out of SetPanels, so it is not one of the manager's panels.
    engine::Button& play = engine::CreateButton(root, "PlayAdButton", "");
    RectTransform::Of(play.GetSceneObject())
        .Place({1.0f, 1.0f}, {300.0f, 72.0f}, {-24.0f, -108.0f});
    if (engine::UiImage* background = play.GetSceneObject().GetComponent<engine::UiImage>())
        background->SetColor({0.16f, 0.62f, 0.30f, 0.95f});
    if (Text* label = play.GetSceneObject().GetComponentInChildren<Text>())
        AddPairText(label->GetSceneObject(), "Reklam izle  +$100", "Watch an ad  +$100");
    // The key that asks for the ad while the pointer is locked to the view, as a key cap
    // on the button's left.
    engine::UiImage& keyCap =
        engine::CreatePanel(play.GetTransform(), "KeyCap", {0.96f, 0.96f, 0.96f, 1.0f});
    // Anchored to the middle of the button's left edge; the negative x moves the cap outside the
    // button, clear of its label.
    RectTransform::Of(keyCap.GetSceneObject()).Place({0.0f, 0.5f}, {44.0f, 44.0f}, {-54.0f, 0.0f});
    keyCap.SetRaycastTarget(false);
    Text& keyLabel = engine::CreateText(keyCap.GetTransform(), "Key", "V", UiStyle::captionSize);
    RectTransform::Of(keyLabel.GetSceneObject()).Stretch();
    keyLabel.SetAlignment(engine::TextAlignment::Center);
    keyLabel.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    keyLabel.SetRaycastTarget(false);
    keyLabel.SetColor({0.08f, 0.08f, 0.1f, 1.0f});
    keyLabel.SetFont(Text::DefaultFont(engine::FontWeight::Bold));
    PlayAdButton& playButton = play.GetSceneObject().AddComponent<PlayAdButton>();
    playButton.keyCap = &keyCap.GetSceneObject();

    // The manager sits on the canvas rather than on a panel, so switching a panel off does not
    // switch off the manager too.
    GamePanelManager& manager = canvas.GetSceneObject().AddComponent<GamePanelManager>();
    manager.SetPanels({&loading, &error, &reward});
    // Both pointers refer to things that live in the scene; the struct owns neither, so they are
    // good only as long as the canvas is.
    return {&manager, &play.GetSceneObject()};
}

}  // namespace game
