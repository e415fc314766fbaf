// LanguagePair: a text its object shows in both languages — the Turkish or the English one
// as the language in force picks (LanguageControl), shown when the component is enabled and
// again whenever the language manager loads a language (a choice at the first run, the
// settings window), so that no text built once stays in the old language.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace game {

class LanguagePair : public engine::Component {
public:
    // show: puts the chosen text on the object's text (a label's, a world text's).
    LanguagePair(std::string turkish, std::string english,
                 std::function<void(const std::string&)> show);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show() const;

    std::string turkish;
    std::string english;
    std::function<void(const std::string&)> show;
    engine::Subscription languageChanged;
};

}  // namespace game
