/*
 * Swings the two leaves of the store entrance and keeps them in step through the pairDoor links.
 * Interact and OpenIfClosed read this leaf's isOpen and then move both leaves, while Open and
 * Close move one leaf only. Each leaf runs its own tween in Swing, and isOpen changes when that
 * tween completes, so hints and the next choice follow the last finished swing.
 */
#include "game/player/entrance_door.h"

#include "engine/nav/navigation_modifier.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/core/game_config.h"
#include "game/core/layer_mask_extensions.h"
#include "game/localisation/language_control.h"

namespace game {

// Linked both ways because either leaf may be the one used; a leaf without a partner simply moves
// alone.
void EntranceDoor::Pair(EntranceDoor& left, EntranceDoor& right) {
    left.pairDoor = right;
    right.pairDoor = left;
}

void EntranceDoor::OnCreate() {
    engine::SceneObject& object = GetSceneObject();
    if (const GameConfig* config = GameConfig::Instance())
        object.SetLayerRecursively(LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()));
    if (!object.GetComponent<engine::NavigationModifier>())
        object.AddComponent<engine::NavigationModifier>();
    boxCollider = object.GetComponentInChildren<engine::BoxCollider>(true);
}

// This leaf's state decides for both, so the pair cannot be sent in opposite directions, and the
// sound plays once rather than once per leaf.
void EntranceDoor::Interact(PlayerController&) {
    EntranceDoor* pair = pairDoor.Get();
    if (isOpen) {
        Close();
        if (pair)
            pair->Close();
        services.PlaySFX(AudioID::EntranceClose);
    } else {
        Open();
        if (pair)
            pair->Open();
        services.PlaySFX(AudioID::EntranceOpen);
    }
    if (IHud* hud = services.Hud())
        hud->HideHint();
}

void EntranceDoor::OnFocused() {
    IHud* hud = services.Hud();
    if (!hud)
        return;
    const std::string turkish =
        std::string("Giriş kapılarını ") + (isOpen ? "kapatmak" : "açmak") + " için dokunun.";
    const std::string english =
        std::string("Tap to ") + (isOpen ? "close" : "open") + " the entrance doors.";
    hud->DisplayHint(LanguageControl::CheckLanguage(turkish, english));
}

void EntranceDoor::OnDefocused() {
    if (IHud* hud = services.Hud())
        hud->HideHint();
}

void EntranceDoor::Open() {
    Swing(openAngle, true);
}

void EntranceDoor::Close() {
    Swing(glm::vec3(0.0f), false);
}

void EntranceDoor::OpenIfClosed() {
    if (isOpen)
        return;
    Open();
    if (EntranceDoor* pair = pairDoor.Get())
        pair->Open();
}

void EntranceDoor::Swing(const glm::vec3& degrees, const bool opened) {
    if (engine::BoxCollider* collider = boxCollider.Get())
        collider->SetEnabled(false);
    // The tween may outlive the door, so its callback holds a Ref and does nothing when the door
    // is gone.
    engine::Ref<EntranceDoor> self = *this;
    engine::TweenLocalRotate(GetTransform(), degrees, swingSeconds).OnComplete([self, opened] {
        EntranceDoor* door = self.Get();
        if (!door)
            return;
        door->isOpen = opened;
        if (engine::BoxCollider* collider = door->boxCollider.Get())
            collider->SetEnabled(true);
    });
}

}  // namespace game
