/*
 * Drives the player each frame: walking, looking, hand motion and footsteps first, then whatever
 * the current state allows. Free looks for something to use or a shelf to price, Holding moves
 * items between box and shelf, and Working scans items. Focus is updated in the Free state only,
 * so lastInteractable keeps naming the box or station in use while the other states run. Actions
 * are offered as HUD buttons whose callbacks come back into this class, and lastShelf keeps them
 * from being offered anew every frame.
 */
#include "game/player/player_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/random.h"
#include "engine/platform/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/core/control_mode.h"
#include "game/core/game_colors.h"
#include "game/core/game_config.h"
#include "game/localisation/language_control.h"
#include "game/player/box.h"
#include "game/player/camera_view.h"
#include "game/player/furniture.h"
#include "game/player/scanning.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/ui/action_blocking.h"

namespace game {

namespace {

// Takes the layer getter as a member pointer; without a config the mask is empty and a ray cast
// with it finds nothing.
LayerMask ConfigMask(LayerMask (GameConfig::*layer)() const) {
    const GameConfig* config = GameConfig::Instance();
    return config ? (config->*layer)() : LayerMask::None();
}

// Climbs from the hit object through its parents and returns the nearest match, so a collider on a
// child part still leads to the component on its root. The dynamic_cast lets T be an interface.
template <class T>
T* FindAbove(engine::SceneObject* object) {
    for (engine::Transform* at = object ? &object->GetTransform() : nullptr; at; at = at->Parent())
        for (const auto& component : at->GetSceneObject().Components())
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
    return nullptr;
}

// A Ref holds a component, not an interface, so the focus is stored this way and cast back in
// LastInteractable.
engine::Component* AsComponent(IInteractable* target) {
    return dynamic_cast<engine::Component*>(target);
}

// Covers a share of the remaining way, so repeated calls slow down near the goal: from 0 to 8 at
// 0.25 gives 2, then 3.5. The clamp stops a long frame from overshooting.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, const float fraction) {
    return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f);
}

}  // namespace

PlayerController::PlayerController() = default;
PlayerController::~PlayerController() = default;

void PlayerController::SetFootsteps(std::vector<std::shared_ptr<const engine::AudioClip>> clips,
                                    engine::AudioSource source) {
    footstepClips = std::move(clips);
    SetAudioSource(std::move(source));
}

void PlayerController::SetAudioSource(engine::AudioSource source) {
    audioSource = std::make_unique<engine::AudioSource>(std::move(source));
}

void PlayerController::SetCurrentState(const State state) {
    // The button may still be down when the player becomes free; UseFocused then waits for its
    // release before counting a new hold on furniture.
    if (state == State::Free && currentState != State::Free)
        holdNeedsRelease = true;
    currentState = state;
}

engine::Transform& PlayerController::HoldPoint() const {
    return holdPoint ? *holdPoint : GetTransform();
}

IInteractable* PlayerController::LastInteractable() const {
    return dynamic_cast<IInteractable*>(lastInteractable.Get());
}

void PlayerController::OnStart() {
    controller = GetSceneObject().GetComponent<engine::CharacterController>();
    mainCamera = MainCamera();
    // The rest position from which Sway and Bob measure their offsets; taken once, before either
    // has moved the hold point.
    if (holdPoint)
        holdPointOrigin = holdPoint->LocalPosition();
    const GameConfig* config = GameConfig::Instance();
    // A mode set on the controller wins over the config; with neither, the mouse axes are used.
    const std::optional<ControlMode> mode =
        controlMode ? controlMode : (config ? std::optional(config->ControlMode()) : std::nullopt);
    isMobileControl = mode == ControlMode::Mobile;
    xLookAxis = isMobileControl ? "Look X" : "Mouse X";
    yLookAxis = isMobileControl ? "Look Y" : "Mouse Y";
}

void PlayerController::OnUpdate() {
    // A paused game (a full-screen ad) takes nothing from the player: the click that closes
    // the ad must not also pick up or work what the crosshair rests on behind it.
    if (engine::Time::TimeScale() == 0.0f)
        return;
    const float dt = engine::Time::DeltaTime();
    // FindShelfToPrice runs only while Free, so an offer left standing on a change of state would
    // have nobody to withdraw it.
    if (currentState != State::Free && priceOffered)
        WithdrawPriceOffer();
    // A window over the store takes the pointer: dragging its sliders must not turn the view.
    const bool windowOpen = ActionBlocking::IsUIBlockingActions();
    const float lookX = windowOpen ? 0.0f : engine::Input::GetAxis(xLookAxis);
    const float lookY = windowOpen ? 0.0f : engine::Input::GetAxis(yLookAxis);
    // Must run before Bob and Footsteps, which read the movement it computes.
    WalkAndLook(lookX, lookY, dt);
    Sway(lookX, lookY, dt);
    Bob(dt);
    Footsteps(dt);
    switch (currentState) {
        case State::Free:
            FindFocused(dt);
            FindShelfToPrice();
            break;
        case State::Holding:
            FindShelfToFill();
            break;
        case State::Working:
            Scan();
            break;
        // Nothing is looked up here: a carried piece follows the player through its own routine.
        case State::Moving:
        case State::Busy:
            break;
    }
}

void PlayerController::WalkAndLook(const float lookX, const float lookY, const float dt) {
    // Without this reset, falling speed would keep growing on the ground, and stepping off an edge
    // would start at that speed.
    if (controller && controller->IsGrounded() && playerVelocity.y < 0.0f)
        playerVelocity.y = 0.0f;
    const engine::Transform& self = GetTransform();
    const float v = CanMove() ? movingSpeed * engine::Input::GetAxis("Vertical") : 0.0f;
    const float h = CanMove() ? movingSpeed * engine::Input::GetAxis("Horizontal") : 0.0f;
    movement = self.Forward() * v + self.Right() * h;
    // Standing still, the fall below feels for the ground and steps out of whatever pressed
    // in just as well: a move by nothing first would sweep the store for the same twice.
    if (controller && movement != glm::vec3(0.0f))
        controller->Move(movement * dt);
    // Speed builds up first and is then applied, so dt counts twice: with gravity at -10 and dt
    // 0.02, the first frame gives -0.2 and a move of -0.004.
    playerVelocity.y += gravity * dt;
    if (controller)
        controller->Move(playerVelocity * dt);
    // Gravity above still acts on a player who can't move; only the view is held still.
    if (!CanMove())
        return;
    const float pitch = invertLook ? -lookY : lookY;
    // Pitch is kept as a running sum so it can be clamped. It turns the camera alone, while yaw
    // turns the body, so looking up or down doesn't tilt the walking direction.
    rotationX = std::clamp(rotationX - pitch * lookSpeed, -lookXLimit, lookXLimit);
    if (playerCamera)
        playerCamera->SetLocalEulerAngles({rotationX, 0.0f, 0.0f});
    GetTransform().Rotate({0.0f, lookX * lookSpeed, 0.0f});
}

void PlayerController::Sway(const float lookX, const float lookY, const float dt) {
    if (!holdPoint)
        return;
    // The hand lags against the look input and is limited per axis: with an amount of 0.02 and a
    // limit of 0.05, an input of 3 gives -0.05, not -0.06.
    const glm::vec3 target =
        holdPointOrigin + glm::vec3(std::clamp(-lookX * swayAmount, -maxSwayAmount, maxSwayAmount),
                                    std::clamp(-lookY * swayAmount, -maxSwayAmount, maxSwayAmount),
                                    0.0f);
    holdPoint->SetLocalPosition(MoveTowards(holdPoint->LocalPosition(), target, dt * swaySpeed));
}

void PlayerController::Bob(const float dt) {
    if (!holdPoint)
        return;
    glm::vec3 target = holdPointOrigin;
    if (glm::length(movement) > 0.1f) {
        // The timer runs only while walking; standing still leaves the rest position as the
        // target, and the hand eases back to it.
        bobTimer += dt * bobFrequency;
        // The vertical part runs at twice the rate, giving two rises for each full swing from side
        // to side.
        target += glm::vec3(std::sin(bobTimer) * bobHorizontalAmplitude,
                            std::cos(2.0f * bobTimer) * bobVerticalAmplitude, 0.0f);
    }
    holdPoint->SetLocalPosition(MoveTowards(holdPoint->LocalPosition(), target, dt * bobSmoothing));
}

// Adds up intended movement, not the distance the controller really covered. At speed 4 and dt
// 0.02 a frame adds 0.08, so a step distance of 2 is reached after about 25 frames.
void PlayerController::Footsteps(const float dt) {
    const float speed = glm::length(movement);
    if (speed < 0.1f)
        return;
    distanceTraveled += speed * dt;
    if (distanceTraveled < stepDistance)
        return;
    distanceTraveled = 0.0f;
    // Leaves before the random pick, which needs at least one clip to index.
    if (footstepClips.empty())
        return;
    const int pick = engine::Random::Range(0, static_cast<int>(footstepClips.size()));
    if (audioSource)
        audioSource->PlayOneShot(footstepClips[static_cast<std::size_t>(pick)]);
    ++footstepsPlayed;
}

// Casts through the middle of the view, up to interactDistance and only against the given layers.
// Returns null when there is no physics world, no camera ray or no hit.
engine::SceneObject* PlayerController::CentreHit(const engine::LayerMask mask) const {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    const auto ray = ViewportRay(mainCamera.Get(), {0.5f, 0.5f});
    if (!world || !ray)
        return nullptr;
    const auto hit = world->Raycast(ray->origin, ray->direction, interactDistance, mask);
    return hit ? &hit->collider->GetSceneObject() : nullptr;
}

// On mobile only the Interact button counts as a hold, whereas InteractPressed accepts the button
// or the mouse in either mode.
bool PlayerController::InteractHeld() const {
    return isMobileControl ? engine::Input::GetButton("Interact")
                           : engine::Input::GetMouseButton(0);
}

bool PlayerController::InteractPressed() const {
    return engine::Input::GetButtonDown("Interact") || engine::Input::GetMouseButtonDown(0);
}

void PlayerController::Focus(IInteractable* target) {
    if (IInteractable* old = LastInteractable())
        old->OnDefocused();
    // Shown before OnFocused runs, because a target such as InteractionBlocker hides it again
    // there.
    if (IHud* hud = services.Hud())
        hud->ToggleInteractButton(true);
    lastInteractable = AsComponent(target);
    target->OnFocused();
    interactHoldDuration = 0.0f;
    ShowHoldProgress(0.0f);
}

void PlayerController::Defocus() {
    if (IHud* hud = services.Hud())
        hud->ToggleInteractButton(false);
    IInteractable* old = LastInteractable();
    // Cleared before the callback, so the old target no longer counts as focused while it cleans
    // up.
    lastInteractable.Reset();
    if (old)
        old->OnDefocused();
    interactHoldDuration = 0.0f;
    ShowHoldProgress(0.0f);
}

void PlayerController::FindFocused(const float dt) {
    IInteractable* target =
        FindAbove<IInteractable>(CentreHit(ConfigMask(&GameConfig::InteractableLayer)));
    if (target) {
        // Refocusing the same target each frame would reset the hold time, and a hold could never
        // complete.
        if (target != LastInteractable())
            Focus(target);
    } else if (lastInteractable) {
        Defocus();
    }
    if (lastInteractable)
        UseFocused(dt);
}

void PlayerController::ShowHoldProgress(const float progress) const {
    if (IHud* hud = services.Hud())
        hud->UpdateHoldProgress(progress);
}

// Furniture needs the input held for interactHoldThreshold; everything else reacts to a single
// press.
void PlayerController::UseFocused(const float dt) {
    if (!dynamic_cast<Furniture*>(lastInteractable.Get())) {
        if (InteractPressed())
            InteractWithFocused();
        return;
    }
    if (holdNeedsRelease && InteractHeld())
        return;
    holdNeedsRelease = false;
    if (!InteractHeld()) {
        // The progress display is cleared once, on release, and not in every idle frame.
        if (interactHoldDuration != 0.0f)
            ShowHoldProgress(0.0f);
        interactHoldDuration = 0.0f;
        return;
    }
    interactHoldDuration += dt;
    // Progress is a fraction: 0.3 s of a 1.2 s threshold shows 0.25. A threshold of zero counts as
    // full and avoids the division.
    ShowHoldProgress(interactHoldThreshold > 0.0f ? interactHoldDuration / interactHoldThreshold
                                                  : 1.0f);
    if (interactHoldDuration < interactHoldThreshold)
        return;
    // Reset before interacting, so the next hold starts from zero.
    interactHoldDuration = 0.0f;
    ShowHoldProgress(0.0f);
    InteractWithFocused();
}

void PlayerController::InteractWithFocused() {
    if (IInteractable* target = LastInteractable())
        target->Interact(*this);
    // The button stays hidden until a new target is focused, since Focus runs only on a change.
    if (IHud* hud = services.Hud())
        hud->ToggleInteractButton(false);
}

// Offers Throw and whichever lid action fits the box. Entering Holding also stops the focus
// search, which leaves the box in lastInteractable for FindShelfToFill.
void PlayerController::Hold(Box& box) {
    held = box;
    services.ToggleAction(ActionType::Throw, true, [this] { ThrowHeld(); });
    if (box.IsOpen())
        services.ToggleAction(ActionType::Close, true, [this] { MoveLids(false); });
    else
        services.ToggleAction(ActionType::Open, true, [this] { MoveLids(true); });
    IHud* hud = services.Hud();
    if (hud)
        hud->HideBoxInfo();
    services.PlaySFX(AudioID::Pick);
    SetCurrentState(State::Holding);
    if (hud)
        hud->HideHint();
}

void PlayerController::MoveLids(const bool open) {
    Box* box = held.Get();
    // The buttons are swapped only if the box reports that its lids really moved.
    if (!box || !(open ? box->Open() : box->Close()))
        return;
    const ActionType now = open ? ActionType::Close : ActionType::Open;
    services.ToggleAction(now, true, [this, open] { MoveLids(!open); });
    services.ToggleAction(open ? ActionType::Open : ActionType::Close, false);
}

void PlayerController::ThrowHeld() {
    Box* box = held.Get();
    if (!box)
        return;
    // A refused throw changes nothing: the box stays in hand and its buttons stay up.
    if (!box->Throw()) {
        services.Message(
            LanguageControl::CheckLanguage("Buraya nesne atamazsınız!", "Can't throw object here!"),
            GameColors::refusal);
        return;
    }
    services.PlaySFX(AudioID::Throw);
    // Place and Take may have been offered by OfferShelfMoves, so they are cleared along with the
    // box's own actions.
    for (const ActionType type : {ActionType::Throw, ActionType::Open, ActionType::Close,
                                  ActionType::Place, ActionType::Take})
        services.ToggleAction(type, false);
    held.Reset();
    SetCurrentState(State::Free);
}

// Called from Furniture::Move. The callbacks go through the carried Ref, so they do nothing once
// the piece is gone.
void PlayerController::Carry(Furniture& piece) {
    carried = piece;
    SetCurrentState(State::Moving);
    services.ToggleAction(ActionType::Place, true, [this] { PutDownCarried(); });
    services.ToggleAction(ActionType::Rotate, true, [this] {
        if (Furniture* turned = carried.Get())
            turned->Rotate();
    });
}

void PlayerController::PutDownCarried() {
    Furniture* piece = carried.Get();
    if (!piece)
        return;
    if (!piece->Place()) {
        services.Message(LanguageControl::CheckLanguage("Buraya mobilya yerleştiremezsiniz!",
                                                        "Can't place furnitures here!"),
                         GameColors::refusal);
        return;
    }
    // Furniture::Place has already set the player Free, so only the reference and the buttons
    // remain to be cleared.
    carried.Reset();
    services.ToggleAction(ActionType::Place, false);
    services.ToggleAction(ActionType::Rotate, false);
}

Shelf* PlayerController::ShelfUnderCrosshair() const {
    engine::SceneObject* hit = CentreHit(ConfigMask(&GameConfig::ShelfLayer));
    // The Shelf must sit on the very object that was hit; parents are not searched as they are for
    // interactables.
    return hit ? hit->GetComponent<Shelf>() : nullptr;
}

void PlayerController::FindShelfToPrice() {
    Shelf* shelf = ShelfUnderCrosshair();
    if (!shelf) {
        if (lastShelf)
            WithdrawPriceOffer();
        return;
    }
    // The offer for this shelf was already settled when the crosshair reached it.
    if (lastShelf == engine::Ref<Shelf>(shelf))
        return;
    // Without a price customizer the key is not offered: pressed, it would leave the player
    // busy with nothing to close.
    const StoreServices* store = services.Get();
    if (shelf->Product() && store && store->PriceCustomizer()) {
        engine::Ref<Shelf> target(shelf);
        services.ToggleAction(ActionType::Price, true, [this, target] {
            if (target)
                OpenPriceCustomizer(*target);
        });
        priceOffered = true;
    }
    lastShelf = shelf;
}

void PlayerController::WithdrawPriceOffer() {
    if (priceOffered)
        services.ToggleAction(ActionType::Price, false);
    priceOffered = false;
    // Forgetting the shelf makes the next look at it count as new.
    lastShelf.Reset();
}

void PlayerController::OpenPriceCustomizer(Shelf& shelf) {
    const StoreServices* store = services.Get();
    IPriceCustomizer* customizer = store ? store->PriceCustomizer() : nullptr;
    // Held in hand or at work, the price key means nothing.
    if (!customizer || !shelf.Product() || currentState != State::Free)
        return;
    // Forgotten too, so that the key is offered again for this shelf once the panel closes.
    WithdrawPriceOffer();
    // Written directly, as is the return to Free below, so holdNeedsRelease is not set by this
    // panel.
    currentState = State::Busy;
    if (IHud* hud = services.Hud())
        hud->ToggleCrosshair(false);
    // The panel calls back when it closes, possibly after the player object is gone, hence the
    // Ref.
    engine::Ref<PlayerController> self(this);
    customizer->Open(*shelf.Product(), [self] {
        if (!self)
            return;
        self->currentState = State::Free;
        if (IHud* hud = self->services.Hud())
            hud->ToggleCrosshair(true);
    });
    if (ShelvingUnit* unit = shelf.ShelvingUnit()) {
        // A forced opening, so the doors don't bring up a Close button behind the panel;
        // OnDefocused then removes a door button already showing.
        if (!unit->IsOpen())
            unit->Open(true, true);
        unit->OnDefocused();
    }
}

void PlayerController::FindShelfToFill() {
    Box* box = dynamic_cast<Box*>(lastInteractable.Get());
    // A closed box counts as no shelf in view, so closing the lids withdraws Place and Take.
    Shelf* shelf = box && box->IsOpen() ? ShelfUnderCrosshair() : nullptr;
    if (!shelf) {
        if (lastShelf) {
            services.ToggleAction(ActionType::Place, false);
            services.ToggleAction(ActionType::Take, false);
            lastShelf.Reset();
        }
        return;
    }
    if (lastShelf == engine::Ref<Shelf>(shelf))
        return;
    OfferShelfMoves(*box, *shelf);
    lastShelf = shelf;
}

// Run again after every move because quantities change. Placing the last item of a box into an
// empty shelf leaves 0 and 1: Place goes away and Take appears.
void PlayerController::OfferShelfMoves(Box& box, Shelf& shelf) {
    const engine::Ref<Box> held(box);
    const engine::Ref<Shelf> target(shelf);
    if (box.Quantity() > 0)
        services.ToggleAction(ActionType::Place, true,
                              [this, held, target] { MoveItem(held, target, true); });
    else
        services.ToggleAction(ActionType::Place, false);
    if (shelf.Quantity() > 0)
        services.ToggleAction(ActionType::Take, true,
                              [this, held, target] { MoveItem(held, target, false); });
    else
        services.ToggleAction(ActionType::Take, false);
}

void PlayerController::MoveItem(const engine::Ref<Box>& held, const engine::Ref<Shelf>& target,
                                const bool place) {
    // Box or shelf may have been destroyed since the button was offered.
    if (!held || !target)
        return;
    const ShelfMove move = place ? held->Place(*target) : held->Take(*target);
    if (move != ShelfMove::Moved) {
        // Some refusals have no text and pass silently.
        if (const std::string message = ShelfMoveMessage(move); !message.empty())
            services.Message(message);
        return;
    }
    services.PlaySFX(AudioID::Draw);
    OfferShelfMoves(*held, *target);
    ShelvingUnit* unit = target->ShelvingUnit();
    // Moving an item opens a closed unit; forced, so no door button appears while the player has a
    // box in hand.
    if (unit && !unit->IsOpen())
        unit->Open(true, true);
}

void PlayerController::Scan() {
    if (!engine::Input::GetMouseButtonDown(0))
        return;
    // The station is the object focused before work began; scans count only while it accepts them.
    const auto* station = dynamic_cast<const IScanStation*>(lastInteractable.Get());
    if (!station || !station->AcceptsScans())
        return;
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    // Scanning follows the pointer and not the crosshair, so any item on the screen within reach
    // can be picked.
    const auto ray = ScreenRay(mainCamera.Get(), engine::Input::PointerPosition());
    if (!world || !ray)
        return;
    const auto hit = world->Raycast(ray->origin, ray->direction, interactDistance,
                                    ConfigMask(&GameConfig::CheckoutItemLayer));
    if (!hit)
        return;
    if (auto* item = FindAbove<IScannable>(&hit->collider->GetSceneObject()))
        item->Scan();
}

glm::vec3 PlayerController::GetFrontPosition() const {
    const engine::Component* camera = mainCamera.Get();
    float pitch = camera ? camera->GetTransform().LocalEulerAngles().x : 0.0f;
    // Angles may come as 0 to 360; 350 becomes -10, so that pitch can be compared with the limit.
    if (pitch > 180.0f)
        pitch -= 360.0f;
    // Runs from 0 at the pitch limit to 1 at level or any negative pitch. With a limit of 60, a
    // pitch of 30 gives (30 - 60) / -60 = 0.5 and a distance of 2.25; the extremes are 1.5 and 3.
    const float t = lookXLimit == 0.0f
                        ? 0.0f
                        : std::clamp((pitch - lookXLimit) / (0.0f - lookXLimit), 0.0f, 1.0f);
    const float distance = 1.5f + 1.5f * t;
    const glm::vec3 p = GetTransform().Position() + GetTransform().Forward() * distance;
    // Snaps x and z down to a 0.1 grid and keeps the piece on the floor: 2.37 becomes 2.3, and
    // -0.24 becomes -0.3 because floor rounds towards minus infinity.
    return {std::floor(p.x * 10.0f) / 10.0f, 0.0f, std::floor(p.z * 10.0f) / 10.0f};
}

}  // namespace game
