// InteractionBlocker: an invisible volume in a wall that the crosshair finds before what
// stands behind it, so that nothing is used through walls. Focusing it takes the interact
// button away again; it does nothing else.
#pragma once

#include "engine/scene/component.h"
#include "game/player/interactable.h"
#include "game/player/store_services.h"

namespace game {

class InteractionBlocker : public engine::Component, public IInteractable {
public:
    void Wire(StoreServices& store) { services.Wire(store); }

    // Puts itself on the interactable layer.
    void OnCreate() override;

    void Interact(PlayerController&) override {}
    void OnFocused() override;
    void OnDefocused() override {}

private:
    ServicesRef services;
};

}  // namespace game
