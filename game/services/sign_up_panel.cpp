/*
 * Builds the two first-run panels in code and wires them into a sequence: a language button stores
 * the choice, closes its panel and opens the sign-up panel, whose OnEnable then fills in the
 * texts. The widgets are therefore created with empty captions, apart from the language panel's
 * own. The save button passes the two input fields to DatabaseManager, which does the saving.
 * Panels are addressed by object name, so the names given here must match the strings used in the
 * click handlers and in PanelManager.
 */
#include "game/services/sign_up_panel.h"

#include <string>
#include <utility>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/widget_factory.h"
#include "game/core/game_config.h"
#include "game/localisation/language_control.h"
#include "game/services/database_manager.h"
#include "game/services/panel_manager.h"

namespace game {
namespace {

using engine::RectTransform;
using engine::Text;
using engine::UiStyle;

constexpr int usernameMaxCharacters = 20;

// Creates an empty label centred in its parent; the caller or SignUpPanel::OnEnable supplies the
// text. It is no raycast target, so it does not take pointer hits meant for the controls.
Text& Caption(engine::Transform& parent, std::string name, const float size, const glm::vec2 box,
              const glm::vec2 position, const bool bold = false,
              const engine::TextAlignment alignment = engine::TextAlignment::Center) {
    Text& label = engine::CreateText(parent, std::move(name), "", size);
    label.SetAlignment(alignment);
    label.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    label.SetRaycastTarget(false);
    if (bold)
        label.SetFont(Text::DefaultFont(engine::FontWeight::Bold));
    RectTransform::Of(label.GetSceneObject()).Place({0.5f, 0.5f}, box, position);
    return label;
}

// Makes a full-screen shade with a centred panel inside. The returned object is the shade, which
// is what gets named, shown and hidden; frame receives the inner panel's transform, where the
// contents belong. The shade is switched off before returning, so nothing shows until PanelManager
// opens it.
engine::SceneObject& Overlay(engine::Transform& root, std::string name, const glm::vec2 size,
                             engine::Transform*& frame) {
    engine::UiImage& shade =
        engine::CreateImage(root, std::move(name), {0.02f, 0.03f, 0.05f, 0.7f});
    RectTransform::Of(shade.GetSceneObject()).Stretch();
    engine::UiImage& panel = engine::CreatePanel(shade.GetTransform(), "Frame");
    RectTransform::Of(panel.GetSceneObject()).Place({0.5f, 0.5f}, size);
    frame = &panel.GetTransform();
    shade.GetSceneObject().SetActive(false);
    return shade.GetSceneObject();
}

engine::Button& LanguageButton(engine::Transform& frame, std::string name, const char* label,
                               const float x, const char* language) {
    engine::Button& button = engine::CreateButton(frame, std::move(name), label);
    RectTransform::Of(button.GetSceneObject()).Place({0.5f, 0.5f}, {280.0f, 80.0f}, {x, -50.0f});
    // The handler keeps the bare pointer, so language must outlive the button; the callers pass
    // string literals. The manager is looked up at click time because it is added to the canvas
    // only after the buttons are built.
    button.OnClick().AddListener([language] {
        PanelManager* panels = PanelManager::Instance();
        if (!panels)
            return;
        // The language has to be stored before "SavePanel" opens, since opening it runs
        // SignUpPanel::OnEnable, which picks its texts by the language then in force.
        panels->SelectLanguageButton(language);
        panels->ClosePanel("LanguagePanel");
        panels->LoadPanel("SavePanel");
    });
    return button;
}

engine::InputField& Field(engine::Transform& frame, std::string name, const float y,
                          const int limit) {
    engine::InputField& field = engine::CreateInputField(frame, std::move(name), "");
    RectTransform::Of(field.GetSceneObject()).Place({0.5f, 0.5f}, {560.0f, 68.0f}, {0.0f, y});
    field.SetCharacterLimit(limit);
    return field;
}

void SetPlaceholder(engine::InputField* field, const std::string& text) {
    if (!field)
        return;
    // The cast yields null when there is no placeholder or it is not a Text, and the field is then
    // left as it is.
    if (auto* placeholder = dynamic_cast<Text*>(field->Placeholder()))
        placeholder->SetText(text);
}

}  // namespace

void SignUpPanel::OnEnable() {
    // Takes the Turkish text first and the English second; swapping the arguments would show each
    // language's texts to the other's players.
    const auto pair = [](const char* turkish, const char* english) {
        return LanguageControl::CheckLanguage(turkish, english);
    };
    if (Text* title = parts.title.Get())
        title->SetText(pair("Marketine hoş geldin!", "Welcome to your store!"));
    if (Text* label = parts.usernameLabel.Get())
        label->SetText(pair("Kullanıcı adı", "User name"));
    if (Text* label = parts.storeNameLabel.Get())
        label->SetText(pair("Market adı", "Store name"));
    SetPlaceholder(parts.usernameInput.Get(), pair("Adını yaz…", "Type your name…"));
    SetPlaceholder(parts.storeNameInput.Get(),
                   pair("Marketinin adını yaz…", "Type your store's name…"));
    if (engine::Button* save = parts.saveButton.Get()) {
        if (Text* label = save->GetSceneObject().GetComponentInChildren<Text>())
            label->SetText(pair("KAYDOL", "SIGN UP"));
    }
}

FirstRunPanels CreateFirstRunPanels(engine::Scene& scene) {
    engine::Canvas& canvas = engine::CreateCanvas(scene, "FirstRun", 950);
    engine::Transform& root = canvas.GetTransform();
    FirstRunPanels built;

    engine::Transform* languageFrame = nullptr;
    engine::SceneObject& language = Overlay(root, "LanguagePanel", {760.0f, 360.0f}, languageFrame);
    Text& choose =
        Caption(*languageFrame, "Title", UiStyle::titleSize, {700.0f, 120.0f}, {0.0f, 90.0f}, true);
    // Both languages appear together because the player has not chosen one yet.
    choose.SetText("Dilini seç\nChoose your language");
    // The buttons are 280 wide with centres 320 apart (-160 and 160), which leaves a gap of 40
    // between them. The last argument is the exact value stored under "Language", so it must stay
    // "Turkish" or "English", whatever the caption says.
    built.turkishButton = &LanguageButton(*languageFrame, "Turkish", "TÜRKÇE", -160.0f, "Turkish");
    built.englishButton = &LanguageButton(*languageFrame, "English", "ENGLISH", 160.0f, "English");

    engine::Transform* saveFrame = nullptr;
    engine::SceneObject& save = Overlay(root, "SavePanel", {700.0f, 600.0f}, saveFrame);
    SignUpPanel::Parts parts;
    parts.title =
        &Caption(*saveFrame, "Title", UiStyle::titleSize, {640.0f, 70.0f}, {0.0f, 225.0f}, true);
    parts.usernameLabel =
        &Caption(*saveFrame, "UsernameLabel", UiStyle::captionSize, {560.0f, 40.0f}, {0.0f, 140.0f},
                 false, engine::TextAlignment::Left);
    parts.usernameInput = &Field(*saveFrame, "UsernameInput", 90.0f, usernameMaxCharacters);
    // The store name's label and field repeat the user name's pair at an offset of -130: 140
    // becomes 10 and 90 becomes -40.
    parts.storeNameLabel =
        &Caption(*saveFrame, "StoreNameLabel", UiStyle::captionSize, {560.0f, 40.0f}, {0.0f, 10.0f},
                 false, engine::TextAlignment::Left);
    const GameConfig* config = GameConfig::Instance();
    // The limit comes from the game's configuration when one is live, otherwise it is 15.
    parts.storeNameInput = &Field(*saveFrame, "StoreNameInput", -40.0f,
                                  config ? config->StoreNameMaxCharacters() : 15);
    engine::Button& saveButton = engine::CreateButton(*saveFrame, "SaveButton", "");
    RectTransform::Of(saveButton.GetSceneObject())
        .Place({0.5f, 0.5f}, {320.0f, 80.0f}, {0.0f, -190.0f});
    // A manager that came to life after the panels gets the fields with the click.
    saveButton.OnClick().AddListener(
        [username = parts.usernameInput, storeName = parts.storeNameInput] {
            // Without a live manager the click does nothing and the panel stays open with the
            // typed text.
            if (DatabaseManager* database = DatabaseManager::Instance()) {
                database->SetInputs(username.Get(), storeName.Get());
                database->Save();
            }
        });
    parts.saveButton = &saveButton;
    // This must stay ahead of the AddComponent call below, which moves parts away.
    if (DatabaseManager* database = DatabaseManager::Instance())
        database->SetInputs(parts.usernameInput.Get(), parts.storeNameInput.Get());
    built.signUp = &save.AddComponent<SignUpPanel>(std::move(parts));

    PanelManager& manager = canvas.GetSceneObject().AddComponent<PanelManager>();
    // The list holds the shades returned by Overlay, so hiding a panel also hides its dimmed
    // background.
    manager.SetPanels({&language, &save});
    built.manager = &manager;
    return built;
}

}  // namespace game
