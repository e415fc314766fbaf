/*
 * Uses the scene object's name as the key into the localisation table, so renaming the object
 * changes which text it shows.
 */
#include "game/services/ui_language_manager.h"

#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/localisation/language_manager.h"

namespace game {

void UILanguageManager::OnCreate() {
    UIText = GetSceneObject().GetComponent<engine::Text>();
}

void UILanguageManager::OnEnable() {
    UpdateText();
}

void UILanguageManager::OnStart() {
    // Repeats the update made on enabling, which does nothing if no language manager was alive
    // yet.
    UpdateText();
}

void UILanguageManager::UpdateText() {
    const LanguageManager* languages = LanguageManager::Instance();
    engine::Text* label = UIText.Get();
    if (languages == nullptr || label == nullptr)
        return;
    label->SetText(languages->GetLocalizedValue(GetSceneObject().Name()));
}

void UILanguageManager::RefreshAll(const engine::Scene& scene) {
    for (UILanguageManager* label : scene.FindObjectsOfType<UILanguageManager>()) {
        // Inactive labels can be skipped because OnEnable updates them when they are next shown.
        if (label->IsActiveAndEnabled())
            label->UpdateText();
    }
}

}  // namespace game
