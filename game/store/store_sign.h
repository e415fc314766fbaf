// StoreSign: the open/closed sign by the entrance. Using it opens or closes the store
// (closing asks the customers in it to leave) and turns the sign round over 0.5 s, during
// which it cannot be used. The store starts closed.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/player/interactable.h"
#include "game/player/store_services.h"

namespace game {

class StoreManager;

class StoreSign : public engine::Component, public IInteractable {
public:
    static constexpr float turnSeconds = 0.5f;

    void Wire(StoreServices& store, StoreManager& manager);

    // Puts itself on the interactable layer.
    void OnStart() override;

    void Interact(PlayerController& player) override;
    void OnFocused() override;
    void OnDefocused() override;

    bool IsOpen() const { return isOpen; }
    bool IsTurning() const { return isTurning; }

private:
    bool isOpen = false;
    bool isTurning = false;
    ServicesRef services;
    engine::Ref<StoreManager> storeManager;
};

}  // namespace game
