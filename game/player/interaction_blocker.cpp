/*
 * Joins the interactable layer so that the crosshair ray stops here, and on focus hides the
 * interact button that PlayerController::Focus has just shown.
 */
#include "game/player/interaction_blocker.h"

#include "engine/scene/scene_object.h"
#include "game/core/game_config.h"
#include "game/core/layer_mask_extensions.h"

namespace game {

void InteractionBlocker::OnCreate() {
    if (const GameConfig* config = GameConfig::Instance())
        GetSceneObject().SetLayer(LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()));
}

void InteractionBlocker::OnFocused() {
    if (IHud* hud = services.Hud())
        hud->ToggleInteractButton(false);
}

}  // namespace game
