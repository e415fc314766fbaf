/*
 * Keeps the sign's own open flag, the store manager and the sign's rotation in step. Interact
 * inverts the flag, tells the manager at once and only then starts the turn, to 180 degrees for
 * open and 0 for closed. Until the tween completes, further uses return without effect, so flag
 * and angle cannot drift apart. Wire supplies the manager and the services that the other methods
 * rely on.
 */
#include "game/store/store_sign.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/core/game_config.h"
#include "game/core/layer_mask_extensions.h"
#include "game/localisation/language_control.h"
#include "game/store/store_manager.h"

namespace game {

void StoreSign::Wire(StoreServices& store, StoreManager& manager) {
    services.Wire(store);
    storeManager = manager;
}

void StoreSign::OnStart() {
    if (const GameConfig* config = GameConfig::Instance())
        GetSceneObject().SetLayer(LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()));
}

void StoreSign::Interact(PlayerController&) {
    if (isTurning)
        return;
    isOpen = !isOpen;
    if (StoreManager* manager = storeManager.Get())
        manager->ToggleOpenState(isOpen);
    isTurning = true;
    // The tween may finish after the sign is gone, so its callback holds a reference it can test
    // instead of a bare this.
    engine::Ref<StoreSign> self = *this;
    engine::TweenLocalRotate(GetTransform(), glm::vec3(0.0f, isOpen ? 180.0f : 0.0f, 0.0f),
                             turnSeconds)
        .OnComplete([self] {
            if (StoreSign* sign = self.Get())
                sign->isTurning = false;
        });
    services.PlaySFX(AudioID::Flip);
    if (IHud* hud = services.Hud())
        hud->HideHint();
}

void StoreSign::OnFocused() {
    if (IHud* hud = services.Hud())
        hud->DisplayHint(LanguageControl::CheckLanguage("Mağazayı kapatmak veya açmak için dokunun",
                                                        "Tap to close or open the store"));
}

void StoreSign::OnDefocused() {
    if (IHud* hud = services.Hud())
        hud->HideHint();
}

}  // namespace game
