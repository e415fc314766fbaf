// LanguageManager: the keyed table of fixed labels for the language in force, read
// from the text asset "DravellineLanguage(Sayfa1)" — UTF-8 (a byte-order mark is
// skipped), one entry a line, fields split at ';' with no quoting, a header of language
// names. One manager lives for the whole run; a later duplicate destroys its object.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace game {

class LanguageManager : public engine::Component {
public:
    // The live manager, or null before one was created.
    static LanguageManager* Instance();

    // Takes over as the instance and loads the stored language, unless one already lives.
    void OnCreate() override;

    // Clears the table and loads the column named language, then raises OnLanguageChanged.
    void LoadLocalizedText(std::string_view language);
    // After every load of the table: code-built texts on screen rebuild themselves.
    engine::Event<> OnLanguageChanged;
    // Loads the table asset into the current table (an error in the log when it is missing).
    void LoadCSVFromResources(std::string_view language);
    // Adds the entries of one language from the table's bytes; a key seen before keeps its text.
    void ProcessCSVData(std::string_view csvBytes, std::string_view language);
    // The text of a key; the key itself, with a warning, when the table lacks it.
    std::string GetLocalizedValue(std::string_view key) const;
    // Sets the current language from the stored setting "Language" [default "Turkish"].
    void GetLanguage();

    const std::string& CurrentLanguage() const { return currentLanguage; }
    void SetCurrentLanguage(std::string language) { currentLanguage = std::move(language); }
    std::size_t EntryCount() const { return localizedText.size(); }

    // The asset's name in the assets folder.
    static constexpr std::string_view TableName = "DravellineLanguage(Sayfa1)";

private:
    std::unordered_map<std::string, std::string> localizedText;
    std::string currentLanguage = "Turkish";
};

}  // namespace game
