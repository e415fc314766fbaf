// The first run: the language panel ("LanguagePanel"), then the sign-up panel
// ("SavePanel": user name, store name, a button that signs up through DatabaseManager).
// A PanelManager shows the language panel while "Login" is not stored; picking a language
// stores it, closes that panel and opens the sign-up panel, whose texts are then in the
// language picked. Once signed up, later runs show neither.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Button;
class InputField;
class Scene;
class Text;
}  // namespace engine

namespace game {

class PanelManager;

// On the sign-up panel: puts its texts in the language in force each time it is shown.
class SignUpPanel : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> usernameLabel;
        engine::Ref<engine::Text> storeNameLabel;
        engine::Ref<engine::InputField> usernameInput;
        engine::Ref<engine::InputField> storeNameInput;
        engine::Ref<engine::Button> saveButton;
    };

    explicit SignUpPanel(Parts parts) : parts(std::move(parts)) {}
    void OnEnable() override;
    const Parts& GetParts() const { return parts; }

private:
    Parts parts;
};

struct FirstRunPanels {
    PanelManager* manager = nullptr;
    engine::Button* turkishButton = nullptr;
    engine::Button* englishButton = nullptr;
    SignUpPanel* signUp = nullptr;
};

// Builds both panels, switched off, under a PanelManager on a canvas over the HUD, and
// hands the sign-up fields to the live DatabaseManager.
FirstRunPanels CreateFirstRunPanels(engine::Scene& scene);

}  // namespace game
