/*
 * Shows and hides a hint by switching its own scene object on and off, with the text kept in a
 * child that is looked up once at creation.
 */
#include "game/ui/interact_message.h"

#include "engine/platform/settings.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace game {

void InteractMessage::OnCreate() {
    messageText = GetSceneObject().GetComponentInChildren<engine::Text>(true);
    Hide();
}

void InteractMessage::Display(const std::string_view message) {
    // Read on every call, so a changed setting counts from the next hint.
    if (engine::Settings::GetInt("Display Interact Message", 1) <= 0)
        return;
    GetSceneObject().SetActive(true);
    if (engine::Text* line = messageText.Get())
        line->SetText(std::string(message));
}

void InteractMessage::Hide() {
    GetSceneObject().SetActive(false);
}

bool InteractMessage::IsShown() const {
    return GetSceneObject().ActiveSelf();
}

// Hiding leaves the text in place, so this can return a hint no longer on screen.
std::string InteractMessage::Text() const {
    return messageText ? messageText->GetText() : std::string();
}

}  // namespace game
