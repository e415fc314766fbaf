/*
 * Turns the configuration's masks into plain layer numbers, passing each through one helper that
 * keeps them from going negative.
 */
#include "game/content/template_layers.h"

#include <algorithm>

#include "game/core/game_config.h"
#include "game/core/layer_mask_extensions.h"

namespace game {
namespace {

int SingleLayer(const LayerMask mask) {
    // A negative answer becomes 0: max(0, -1) gives 0, while layer 8 stays 8.
    return std::max(0, LayerMaskExtensions::ToSingleLayer(mask));
}

}  // namespace

TemplateLayers TemplateLayers::From(const GameConfig& config) {
    TemplateLayers layers;
    layers.interactable = SingleLayer(config.InteractableLayer());
    layers.ground = SingleLayer(config.GroundLayer());
    layers.shelf = SingleLayer(config.ShelfLayer());
    layers.player = SingleLayer(config.PlayerLayer());
    layers.heldObject = SingleLayer(config.HeldObjectLayer());
    return layers;
}

}  // namespace game
