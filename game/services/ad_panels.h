// The store interface's ad screens: the panels "LoadingPanel", "ErrorPanel" and
// "RewardGivenPanel" under a GamePanelManager, and the button that plays a rewarded ad
// (PlayAdButton), all on one canvas above the HUD. Texts follow the language in force
// when each panel is shown.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class GamePanelManager;

struct AdPanels {
    GamePanelManager* manager = nullptr;
    engine::SceneObject* playAdButton = nullptr;
};

AdPanels CreateAdPanels(engine::Scene& scene);

}  // namespace game
