// LanguageButton: the button that switches between Turkish and English. Its label names
// the language in force ("TURKCE" or "ENGLISH"); a click stores the other one, reloads
// the label table and refreshes every label on screen.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class LanguageButton : public engine::Component {
public:
    // Finds the button on its object and the first label among its children.
    void OnCreate() override;
    // Shows the language in force and takes the clicks.
    void OnStart() override;

    // The click: to the other language.
    void LanguageButtons();
    // "ENGLISH" or "TURKCE" for the stored language; any other value leaves the label.
    void SetLanguageButtonText();

private:
    engine::Ref<engine::Button> languageButton;
    engine::Ref<engine::Text> languageText;
};

}  // namespace game
