/*
 * Keeps one table of key to text for a single language and refills it from the text asset on
 * demand. Loading runs from LoadLocalizedText through the asset read to ProcessCSVData, and the
 * event is raised last so that listeners find the new table. Lookups fall back to the key itself.
 */
#include "game/localisation/language_manager.h"

#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "lib/text/utf8.h"

namespace game {
namespace {

engine::Ref<LanguageManager> instance;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// As the table's bytes are decoded: a byte-order mark is dropped and every ill-formed
// sequence becomes U+FFFD, so no label ever carries broken UTF-8.
std::string DecodeUtf8(std::string_view bytes) {
    if (bytes.starts_with(byteOrderMark))
        bytes.remove_prefix(byteOrderMark.size());
    if (text::IsValidUtf8(bytes))
        return std::string(bytes);
    return text::FromCodePoints(text::ToCodePoints(bytes));
}

// Empty pieces are kept: "a;;b" gives "a", "", "b", and an empty text gives one empty piece. The
// result therefore has at least one element, which the [0] accesses below rely on.
std::vector<std::string_view> Split(const std::string_view text, const char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

LanguageManager* LanguageManager::Instance() {
    return instance.Get();
}

void LanguageManager::OnCreate() {
    if (instance && instance.Get() != this) {
        GetScene().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    GetScene().KeepAcrossLoads(GetSceneObject());
    GetLanguage();
    LoadLocalizedText(currentLanguage);
}

void LanguageManager::LoadLocalizedText(const std::string_view language) {
    // Cleared first because try_emplace keeps existing keys, so the old language's texts would
    // otherwise survive. currentLanguage is not touched here; callers set it separately.
    localizedText = {};
    LoadCSVFromResources(language);
    OnLanguageChanged.Raise();
}

void LanguageManager::LoadCSVFromResources(const std::string_view language) {
    const auto bytes = engine::Resources::LoadText(TableName, {".csv", ".txt"});
    if (!bytes) {
        engine::Log::Error("Localization CSV file not found in Resources!");
        return;
    }
    ProcessCSVData(*bytes, language);
}

void LanguageManager::ProcessCSVData(const std::string_view csvBytes,
                                     const std::string_view language) {
    // The lines, header and fields are views into this string, so it must live until the loop has
    // copied them.
    const std::string decoded = DecodeUtf8(csvBytes);
    const std::vector<std::string_view> lines = Split(decoded, '\n');
    const std::vector<std::string_view> header = Split(lines[0], ';');

    std::size_t column = 0;
    // With the header "Key;Turkish;English", the language "English" stops at column 2.
    while (column < header.size() && text::Trim(header[column]) != language)
        ++column;
    if (column == header.size()) {
        engine::Log::Error("Language '" + std::string(language) + "' not found in CSV file");
        return;
    }

    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = Split(lines[i], ';');
        // For column 2, a line with two fields has no text and is skipped, so its key falls back
        // to the key itself.
        if (column >= fields.size())
            continue;
        localizedText.try_emplace(std::string(text::Trim(fields[0])), text::Trim(fields[column]));
    }
}

std::string LanguageManager::GetLocalizedValue(const std::string_view key) const {
    if (const auto found = localizedText.find(std::string(key)); found != localizedText.end()) {
        return found->second;
    }
    engine::Log::Warning("Localized text not found for key: " + std::string(key));
    return std::string(key);
}

void LanguageManager::GetLanguage() {
    currentLanguage = engine::Settings::GetString("Language", "Turkish");
}

}  // namespace game
