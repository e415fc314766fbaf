// EntranceDoor: one leaf of the two-leaf entrance door. Both leaves always move together;
// the player opens and closes them with a sound, a customer walking into a closed door
// opens them silently. While a leaf swings (0.5 s) its collider is off.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/player/interactable.h"
#include "game/player/store_services.h"

namespace engine {
class BoxCollider;
}

namespace game {

class EntranceDoor : public engine::Component, public IInteractable {
public:
    // The leaf's local rotation when open [degrees]; closed is (0, 0, 0).
    glm::vec3 openAngle{0.0f, 90.0f, 0.0f};
    static constexpr float swingSeconds = 0.5f;

    void Wire(StoreServices& store) { services.Wire(store); }
    // Each leaf names the other.
    static void Pair(EntranceDoor& left, EntranceDoor& right);
    EntranceDoor* PairDoor() const { return pairDoor.Get(); }

    // Interactable layer, kept out of navigation builds, finds its collider.
    void OnCreate() override;

    void Interact(PlayerController& player) override;
    void OnFocused() override;
    void OnDefocused() override;

    void Open();
    void Close();
    // Opens both leaves, without sound, unless this one is open.
    void OpenIfClosed();
    // The leaf has finished opening.
    bool IsOpen() const { return isOpen; }

private:
    void Swing(const glm::vec3& degrees, bool opened);

    engine::Ref<EntranceDoor> pairDoor;
    engine::Ref<engine::BoxCollider> boxCollider;
    bool isOpen = false;
    ServicesRef services;
};

}  // namespace game
