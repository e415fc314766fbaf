/*
 * Keeps a list of panel references and switches those with a matching name on or off. Loading and
 * closing share one loop, and the latest manager created is reachable through a file-level
 * reference.
 */
#include "game/services/game_panel_manager.h"

namespace game {
namespace {

engine::Ref<GamePanelManager> gamePanelManager;

}  // namespace

GamePanelManager* GamePanelManager::Instance() {
    return gamePanelManager.Get();
}

void GamePanelManager::SetPanels(std::vector<engine::Ref<engine::SceneObject>> newPanels) {
    panels = std::move(newPanels);
}

void GamePanelManager::OnCreate() {
    gamePanelManager = this;
}

void GamePanelManager::LoadPanel(const std::string_view panelName) {
    SetPanelsActive(panelName, true);
}

void GamePanelManager::ClosePanel(const std::string_view panelName) {
    SetPanelsActive(panelName, false);
}

void GamePanelManager::SetPanelsActive(const std::string_view panelName, const bool active) {
    for (const engine::Ref<engine::SceneObject>& panel : panels) {
        // Empty references are skipped, and the loop runs on after a match because several panels
        // may share a name. An unknown name changes nothing.
        if (engine::SceneObject* object = panel.Get(); object && object->Name() == panelName)
            object->SetActive(active);
    }
}

}  // namespace game
