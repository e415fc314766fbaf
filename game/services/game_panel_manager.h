// GamePanelManager: switches the store interface's ad panels ("LoadingPanel",
// "ErrorPanel", "RewardGivenPanel") on and off by name. The latest one created is the
// instance (no duplicate check).
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace game {

class GamePanelManager : public engine::Component {
public:
    static GamePanelManager* Instance();

    void SetPanels(std::vector<engine::Ref<engine::SceneObject>> panels);
    void OnCreate() override;

    // Switches on every panel of that name.
    void LoadPanel(std::string_view panelName);
    // Switches off every panel of that name.
    void ClosePanel(std::string_view panelName);

private:
    void SetPanelsActive(std::string_view panelName, bool active);

    std::vector<engine::Ref<engine::SceneObject>> panels;
};

}  // namespace game
