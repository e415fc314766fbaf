/*
 * Compares the stored setting once per call and copies the chosen view into a new string, so
 * neither argument need outlive the call.
 */
#include "game/localisation/language_control.h"

#include "engine/platform/settings.h"

namespace game {

std::string LanguageControl::CheckLanguage(const std::string_view turkishMessage,
                                           const std::string_view englishMessage) {
    const bool turkish = engine::Settings::GetString("Language", "Turkish") == "Turkish";
    return std::string(turkish ? turkishMessage : englishMessage);
}

}  // namespace game
