/*
 * Switches a fixed list of scene objects on and off by name and ties the mouse pointer's lock to
 * whether one of them shows. Opening and closing both go through ChangePanelVisibility, while
 * OnUpdate looks at the panels themselves, so the pointer follows however a panel was switched.
 * SetPanels has to run before OnStart, which looks for "LanguagePanel" in that list.
 */
#include "game/services/panel_manager.h"

#include "engine/input/input.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "game/localisation/language_manager.h"
#include "game/services/ui_language_manager.h"

namespace game {
namespace {

engine::Ref<PanelManager> panelManager;

}  // namespace

PanelManager* PanelManager::Instance() {
    return panelManager.Get();
}

void PanelManager::SetPanels(std::vector<engine::Ref<engine::SceneObject>> newPanels) {
    panels = std::move(newPanels);
}

void PanelManager::OnCreate() {
    panelManager = this;
}

void PanelManager::OnStart() {
    if (!engine::Settings::HasKey("Login"))
        ChangePanelVisibility("LanguagePanel", true);
}

bool PanelManager::AnyShown() const {
    // An empty reference counts as hidden.
    for (const engine::Ref<engine::SceneObject>& panel : panels)
        if (const engine::SceneObject* object = panel.Get(); object && object->ActiveSelf())
            return true;
    return false;
}

void PanelManager::OnUpdate() {
    if (AnyShown()) {
        // Checked on each update, so a lock taken while a panel is up is released again. The flag
        // is set only when a lock was really released: where the pointer was already free it stays
        // false, and closing the panel leaves the pointer free.
        if (engine::Input::CursorLocked()) {
            freedCursor = true;
            engine::Input::SetCursorLocked(false);
            engine::Input::SetCursorVisible(true);
        }
    } else if (freedCursor) {
        freedCursor = false;
        engine::Input::SetCursorLocked(true);
        engine::Input::SetCursorVisible(false);
    }
}

void PanelManager::LoadPanel(const std::string_view panelName) {
    ChangePanelVisibility(panelName, true);
}

void PanelManager::ClosePanel(const std::string_view panelName) {
    ChangePanelVisibility(panelName, false);
}

void PanelManager::ChangePanelVisibility(const std::string_view panelName, const bool state) {
    for (const engine::Ref<engine::SceneObject>& panel : panels) {
        if (engine::SceneObject* object = panel.Get(); object && object->Name() == panelName)
            object->SetActive(state);
    }
}

void PanelManager::SelectLanguageButton(const std::string_view buttonName) {
    // The setting is written first because the reload reads it back, and the labels come last
    // because they read the reloaded table.
    engine::Settings::SetString("Language", buttonName);
    if (LanguageManager* languages = LanguageManager::Instance())
        languages->LoadLocalizedText(engine::Settings::GetString("Language", "Turkish"));
    UILanguageManager::RefreshAll(GetScene());
}

}  // namespace game
