/*
 * Treats the stored "Language" setting as the state that everything else follows: a click reads
 * it, writes the opposite value, reloads the localisation table and then has the labels read that
 * table again. The order matters, because ReloadTable takes the language from the settings and the
 * labels take their texts from the table. The button's own caption is set here directly from two
 * fixed words.
 */
#include "game/services/language_button.h"

#include <string>

#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/localisation/language_manager.h"
#include "game/services/ui_language_manager.h"

namespace game {
namespace {

std::string StoredLanguage() {
    // A missing key counts as Turkish, so the first click on a fresh install switches to English.
    return engine::Settings::GetString("Language", "Turkish");
}

void ReloadTable() {
    if (LanguageManager* languages = LanguageManager::Instance())
        languages->LoadLocalizedText(StoredLanguage());
}

}  // namespace

void LanguageButton::OnCreate() {
    languageButton = GetSceneObject().GetComponent<engine::Button>();
    languageText = GetSceneObject().GetComponentInChildren<engine::Text>(true);
}

void LanguageButton::OnStart() {
    SetLanguageButtonText();
    if (engine::Button* button = languageButton.Get())
        button->OnClick().AddListener([this] { LanguageButtons(); });
}

void LanguageButton::LanguageButtons() {
    // A stored value that is neither language matches no branch below, so the click changes no
    // setting and only refreshes the labels.
    const std::string language = StoredLanguage();
    if (language == "English") {
        engine::Settings::SetString("Language", "Turkish");
        ReloadTable();
        UILanguageManager::RefreshAll(GetScene());
        if (languageText)
            languageText->SetText("TURKCE");
    } else if (language == "Turkish") {
        engine::Settings::SetString("Language", "English");
        ReloadTable();
        if (languageText)
            languageText->SetText("ENGLISH");
    }
    UILanguageManager::RefreshAll(GetScene());
}

void LanguageButton::SetLanguageButtonText() {
    engine::Text* label = languageText.Get();
    if (label == nullptr)
        return;
    const std::string language = StoredLanguage();
    if (language == "English")
        label->SetText("ENGLISH");
    else if (language == "Turkish")
        label->SetText("TURKCE");
}

}  // namespace game
