// PlayerController: the first-person walker. Each frame it walks and turns the player,
// sways and bobs the hold point, plays footsteps, then by state finds what the crosshair
// points at — an object to use, a shelf to price, a shelf to fill from the held box, or
// an item to scan — and offers it on the HUD; the object itself carries the action out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform_ref.h"
#include "game/core/control_mode.h"
#include "game/player/store_services.h"

namespace engine {
class AudioClip;
class AudioSource;
class CharacterController;
class SceneObject;
}  // namespace engine

namespace game {

class Furniture;
class IInteractable;
class Shelf;
class Box;

class PlayerController : public engine::Component {
public:
    enum class State : std::int32_t { Free = 0, Holding = 1, Moving = 2, Working = 3, Busy = 4 };

    // Designer values.
    float movingSpeed = 7.5f;            // [m/s at full deflection]
    float gravity = -9.81f;              // [m/s²]
    float lookSpeed = 2.0f;              // [degrees per unit of look input, per frame]
    float lookXLimit = 45.0f;            // [degrees up or down]
    bool invertLook = false;             // the player's choice: moving up looks down
    float interactDistance = 3.5f;       // [m]
    float interactHoldThreshold = 1.0f;  // [s]
    engine::TransformRef holdPoint;
    engine::TransformRef playerCamera;
    float swayAmount = 0.05f;
    float swaySpeed = 5.0f;  // [per second]
    float maxSwayAmount = 0.2f;
    float bobFrequency = 10.0f;            // [radians per second of walking]
    float bobHorizontalAmplitude = 0.04f;  // [m]
    float bobVerticalAmplitude = 0.04f;    // [m]
    float bobSmoothing = 8.0f;             // [per second]
    std::vector<std::shared_ptr<const engine::AudioClip>> footstepClips;
    float stepDistance = 2.0f;  // [m]
    // The scene's choice of controls; none: the configuration's.
    std::optional<game::ControlMode> controlMode;

    PlayerController();
    ~PlayerController() override;

    // Hands the player the store's services (HUD, sounds, price customizer).
    void Wire(StoreServices& store) { services.Wire(store); }
    // The footstep clips and the source they play on (made by the audio device).
    void SetFootsteps(std::vector<std::shared_ptr<const engine::AudioClip>> clips,
                      engine::AudioSource source);

    // Body, camera, hold point's rest position and the control mode's look axes.
    void OnStart() override;
    void OnUpdate() override;

    // The source footsteps play on (made by the audio device).
    void SetAudioSource(engine::AudioSource source);
    const engine::AudioSource* FootstepSource() const { return audioSource.get(); }

    engine::Transform& HoldPoint() const;
    State CurrentState() const { return currentState; }
    void SetCurrentState(State state);
    // Holds a picked-up box from now on, offering to throw it and to open or close it.
    void Hold(Box& box);
    // Carries a piece of furniture from now on, offering to put it down and to turn it.
    void Carry(Furniture& piece);
    Furniture* Carried() const { return carried.Get(); }
    // False while working at the counter or busy with a screen.
    bool CanMove() const { return currentState != State::Working && currentState != State::Busy; }
    // Where carried furniture goes: 1.5 to 3 m ahead by the camera's pitch, on the floor,
    // x and z rounded down to 0.1 [m].
    glm::vec3 GetFrontPosition() const;

    // --- read for tests and the HUD ---
    IInteractable* LastInteractable() const;
    Shelf* LastShelf() const { return lastShelf.Get(); }
    float RotationX() const { return rotationX; }
    float InteractHoldDuration() const { return interactHoldDuration; }
    const glm::vec3& Movement() const { return movement; }
    bool IsMobileControl() const { return isMobileControl; }
    int FootstepsPlayed() const { return footstepsPlayed; }

private:
    void WalkAndLook(float lookX, float lookY, float dt);
    void Sway(float lookX, float lookY, float dt);
    void Bob(float dt);
    void Footsteps(float dt);
    void FindFocused(float dt);
    void Focus(IInteractable* target);
    void Defocus();
    void UseFocused(float dt);
    void ShowHoldProgress(float progress) const;
    void InteractWithFocused();
    void FindShelfToPrice();
    void WithdrawPriceOffer();
    // Puts the carried piece down, or says why it cannot go there.
    void PutDownCarried();
    // Throws the held box, or says why it cannot be thrown here.
    void ThrowHeld();
    // Opens (or closes) the held box's lids and offers the other way.
    void MoveLids(bool open);
    void OpenPriceCustomizer(Shelf& shelf);
    void FindShelfToFill();
    // Binds Place while the box holds an item and Take while the shelf does.
    void OfferShelfMoves(Box& box, Shelf& shelf);
    // One item onto (place) or off the shelf, told to the player.
    void MoveItem(const engine::Ref<Box>& held, const engine::Ref<Shelf>& target, bool place);
    void Scan();
    Shelf* ShelfUnderCrosshair() const;
    engine::SceneObject* CentreHit(engine::LayerMask mask) const;
    bool InteractHeld() const;
    bool InteractPressed() const;

    ServicesRef services;
    State currentState = State::Free;
    // The price key is offered for lastShelf.
    bool priceOffered = false;
    // A hold that began before the player was free again (putting furniture down) must be
    // let go before it counts towards picking something up.
    bool holdNeedsRelease = false;
    engine::Ref<engine::Component> mainCamera;
    engine::Ref<engine::CharacterController> controller;
    glm::vec3 movement{0.0f};
    glm::vec3 playerVelocity{0.0f};
    float rotationX = 0.0f;
    std::string xLookAxis = "Mouse X";
    std::string yLookAxis = "Mouse Y";
    bool isMobileControl = false;
    std::unique_ptr<engine::AudioSource> audioSource;
    int footstepsPlayed = 0;
    engine::Ref<engine::Component> lastInteractable;  // a component implementing IInteractable
    engine::Ref<Shelf> lastShelf;
    engine::Ref<Furniture> carried;
    engine::Ref<Box> held;
    glm::vec3 holdPointOrigin{0.0f};
    float bobTimer = 0.0f;
    float interactHoldDuration = 0.0f;
    float distanceTraveled = 0.0f;
};

}  // namespace game
