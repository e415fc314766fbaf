// PanelManager: shows and hides the front end's panels by name, offers the first-run
// language panel until the player has signed up, and switches the language from it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace game {

class PanelManager : public engine::Component {
public:
    // The latest manager created (no duplicate check), or null.
    static PanelManager* Instance();

    // The panels it addresses by object name (set in the scene).
    void SetPanels(std::vector<engine::Ref<engine::SceneObject>> panels);

    void OnCreate() override;
    // Shows "LanguagePanel" while the stored settings have no "Login".
    void OnStart() override;

    // While a panel shows the pointer is free to click it (the store's view locks it);
    // once none shows it is locked again if it was.
    void OnUpdate() override;

    void LoadPanel(std::string_view panelName);
    void ClosePanel(std::string_view panelName);
    // Every panel of that name shown or hidden.
    void ChangePanelVisibility(std::string_view panelName, bool state);
    // Stores the language a button names, reloads the table and refreshes the labels.
    void SelectLanguageButton(std::string_view buttonName);

private:
    bool AnyShown() const;

    std::vector<engine::Ref<engine::SceneObject>> panels;
    bool freedCursor = false;  // the pointer was locked when a panel came up
};

}  // namespace game
