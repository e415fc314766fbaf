/*
 * Hands the chosen text to a callback on enabling and again on each OnLanguageChanged event until
 * it is disabled.
 */
#include "game/localisation/language_pair.h"

#include <utility>

#include "game/localisation/language_control.h"
#include "game/localisation/language_manager.h"

namespace game {

LanguagePair::LanguagePair(std::string turkish, std::string english,
                           std::function<void(const std::string&)> show)
    : turkish(std::move(turkish)), english(std::move(english)), show(std::move(show)) {}

void LanguagePair::OnEnable() {
    Show();
    if (LanguageManager* languages = LanguageManager::Instance())
        languageChanged = languages->OnLanguageChanged.Subscribe([this] { Show(); });
}

void LanguagePair::OnDisable() {
    // The handler captures this, so the subscription is ended here; OnEnable shows the text afresh
    // and subscribes again.
    languageChanged.Reset();
}

void LanguagePair::Show() const {
    if (show)
        show(LanguageControl::CheckLanguage(turkish, english));
}

}  // namespace game
