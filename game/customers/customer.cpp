/*
 * Runs a customer's visit as routines. A loop claims a piece of furniture, walks to it and takes
 * or refuses a product; then the visit goes on to the queue and checkout, or to leaving when
 * nothing was taken. A claimed unit is out of the store's registry and has to be given back when
 * the customer is done with it, unless the player has picked it up. References are read again
 * after waits, since their objects may have gone meanwhile. The frame update does no more than
 * open a shut door ahead.
 */
#include "game/customers/customer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/payment_pacing.h"
#include "game/core/product.h"
#include "game/core/sound_player.h"
#include "game/customers/chat_bubble.h"
#include "game/customers/hand_attachments.h"
#include "game/player/entrance_door.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"

namespace game {
namespace {

constexpr float queuePollSeconds = 0.1f;
constexpr float enteringPollSeconds = 0.1f;
constexpr float turnSeconds = 0.5f;
constexpr float slideIntoHandSeconds = 0.25f;
constexpr float afterPickSeconds = 0.5f;
constexpr float doorRayHeight = 1.0f;  // [m] above the feet
constexpr float doorRayLength = 1.0f;  // [m]
constexpr float paymentRayLength = 10.0f;

const Dialogue* DialogueOf(const std::string& language, bool notFound) {
    const GameConfig* config = GameConfig::Instance();
    if (!config)
        return nullptr;
    // Every language but "English" gets the Turkish lines.
    const bool english = language == "English";
    if (notFound)
        return english ? &config->NotFoundDialogue() : &config->NotFoundDialogueTurkish();
    return english ? &config->OverpricedDialogue() : &config->OverPricedDialogueTurkish();
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, as it would then match at every position.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Taking the getter as a member pointer keeps the check for a missing config in one place; the
// mask is then 0, which selects no layer.
LayerMask ConfigLayer(LayerMask (GameConfig::*layer)() const) {
    const GameConfig* config = GameConfig::Instance();
    return config ? (config->*layer)() : 0u;
}

}  // namespace

void Customer::OnCreate() {
    engine::SceneObject& object = GetSceneObject();
    animator = object.GetComponent<engine::Animator>();
    agent = object.GetComponent<engine::NavMeshAgent>();
    handAttachments = object.GetComponent<HandAttachments>();
    if (engine::NavMeshAgent* walker = agent.Get()) {
        walker->SetSpeed(agentSpeed);
        walker->SetAngularSpeed(agentAngularSpeed);
        walker->SetAcceleration(agentAcceleration);
        walker->SetObstacleAvoidance(false);
    }
    // The event in the pick clip sets the flag that PickProduct waits for.
    if (auto* events = object.GetComponent<engine::AnimationEvents>())
        pickEvent =
            events->Subscribe("OnPick", [this](const engine::AnimationEvent&) { OnPick(); });
}

void Customer::OnStart() {
    for (const engine::Ref<engine::SceneObject>& leaf : links.entrance) {
        EntranceDoor* door = leaf ? leaf->GetComponent<EntranceDoor>() : nullptr;
        if (!door) {
            // One leaf without a door component empties the whole list. An empty list counts as
            // not open, so CheckStoreDoors then goes on casting its ray.
            entranceDoors.clear();
            break;
        }
        entranceDoors.emplace_back(*door);
    }
    StartRoutine(CheckEnteringStore());
    StartRoutine(Shopping());
    gameLanguage = engine::Settings::HasKey("Language") ? engine::Settings::GetString("Language")
                                                        : std::string();
}

void Customer::OnUpdate() {
    CheckStoreDoors();
}

ShelvingUnit* Customer::CurrentShelvingUnit() const {
    return shelvingUnit.Get();
}
ChatBubble* Customer::CurrentChatBubble() const {
    return chatBubble.Get();
}

bool Customer::IsEntranceOpen() const {
    // all_of is true for an empty list, hence the separate test before it. A leaf that has gone
    // since the start counts as open.
    return !entranceDoors.empty() && std::all_of(entranceDoors.begin(), entranceDoors.end(),
                                                 [](const engine::Ref<EntranceDoor>& leaf) {
                                                     const EntranceDoor* door = leaf.Get();
                                                     return !door || door->IsOpen();
                                                 });
}

void Customer::CheckStoreDoors() {
    // An open leaf ignores the ask and a swinging one has no collider to meet; the ray
    // through the crowd and the shelves is only worth casting while one is shut.
    if (IsEntranceOpen())
        return;
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (!world)
        return;
    const engine::Transform& transform = GetTransform();
    const glm::vec3 forward = transform.Forward();
    // A direction of zero length cannot be normalized.
    if (glm::dot(forward, forward) <= 0.0f)
        return;
    const glm::vec3 origin = transform.Position() + glm::vec3(0.0f, doorRayHeight, 0.0f);
    const auto hit = world->Raycast(origin, glm::normalize(forward), doorRayLength,
                                    ConfigLayer(&GameConfig::InteractableLayer));
    if (!hit)
        return;
    // The collider may sit on a child of the leaf, so the door is looked for upwards from it.
    if (auto* door = hit->collider->GetSceneObject().GetComponentInParent<EntranceDoor>())
        door->OpenIfClosed();
}

// Ends at the first position inside the store, so the bell rings at most once for a customer, even
// one that steps out and in again.
engine::Routine Customer::CheckEnteringStore() {
    while (true) {
        ICustomerStore* store = links.store.Get();
        if (store && store->IsWithinStore(GetTransform().Position())) {
            if (ISoundPlayer* sounds = links.sounds.Get())
                sounds->PlaySFX(AudioID::Bell);
            co_return;
        }
        co_await engine::WaitForSeconds(enteringPollSeconds);
    }
}

engine::Routine Customer::Shopping() {
    // The body runs at least once and repeats with a chance of one half, which makes two rounds on
    // average (1 + 1/2 + 1/4 + ...). A round can end without a product.
    do {
        co_await FindShelvingUnit();
        co_await PickProduct();
    } while (engine::Random::Value() < 0.5f);

    // FindShelvingUnit closes a unit only on the way to another one, so the last one visited is
    // closed here.
    if (ShelvingUnit* unit = shelvingUnit.Get(); unit && unit->IsOpen())
        unit->Close(true, false);

    ICustomerStore* store = links.store.Get();
    if (!store)
        co_return;
    if (!inventory.empty()) {
        co_await UpdateQueue();
        if ((store = links.store.Get()))
            co_await store->Checkout(*this);
        co_return;
    }
    const Dialogue* notFound = DialogueOf(gameLanguage, true);
    // If a bubble about a price is still up, UpdateChatBubble keeps that one and this line is
    // dropped.
    UpdateChatBubble(notFound ? notFound->GetRandomLine() : std::string());
    if ((store = links.store.Get()))
        co_await store->CustomerLeave(*this);
}

engine::Routine Customer::FindShelvingUnit() {
    ICustomerStore* store = links.store.Get();
    ShelvingUnit* unit = store ? store->GetShelvingUnit() : nullptr;
    // Getting the same unit again leaves its doors open; a different one, or none, closes them.
    if (ShelvingUnit* previous = shelvingUnit.Get();
        previous && previous != unit && previous->IsOpen())
        previous->Close(true, false);
    shelvingUnit = unit;
    if (!unit)
        co_return;

    // The claim starts here. `holdsUnit` records it for HeldShelvingUnit until ReleaseUnit or a
    // move by the player ends it.
    store->UnregisterShelvingUnit(*unit);
    holdsUnit = true;
    if (engine::NavMeshAgent* walker = agent.Get())
        walker->SetDestination(unit->Front());
    while (!HasArrived()) {
        // Read anew in each frame, since the unit can be moved or destroyed while the customer
        // walks.
        ShelvingUnit* target = shelvingUnit.Get();
        if (!target || target->IsMoving()) {
            // Picked up by the player: its placing puts it back in the registry.
            if (engine::NavMeshAgent* walker = agent.Get())
                walker->SetDestination(GetTransform().Position());
            // Cleared and not released: ReleaseUnit would register a unit that is still being
            // moved. The empty reference also makes the PickProduct that follows return at once.
            shelvingUnit = nullptr;
            holdsUnit = false;
            co_return;
        }
        co_await engine::NextFrame();
    }
    if (ShelvingUnit* target = shelvingUnit.Get())
        co_await LookAt(target->GetTransform());
}

engine::Routine Customer::PickProduct() {
    ShelvingUnit* unit = shelvingUnit.Get();
    ICustomerStore* store = links.store.Get();
    if (!unit || !store)
        co_return;
    Shelf* shelf = unit->GetShelf();
    if (!shelf || unit->IsMoving()) {
        ReleaseUnit();
        co_return;
    }
    // Fetched before the model is taken and held by shared pointer, so the inventory gets this
    // product whatever becomes of the shelf afterwards.
    const std::shared_ptr<const Product> product = shelf->Product();
    if (!IsWillingToBuy(*product)) {
        const Dialogue* overpriced = DialogueOf(gameLanguage, false);
        const std::string line = overpriced ? overpriced->GetRandomLine() : std::string();
        UpdateChatBubble(ReplaceAll(line, "{product}", product->Name()));
        ReleaseUnit();
        co_return;
    }

    // The product counts as taken from here on, before the animation has run: AskToLeave now does
    // nothing, and Shopping will end at the checkout.
    inventory.push_back(product);
    engine::Ref<engine::SceneObject> model = shelf->TakeProductModel();
    if (ShelvingUnit* shelfUnit = shelf->ShelvingUnit(); shelfUnit && !shelfUnit->IsOpen())
        shelfUnit->Open(true, false);
    const float height = shelf->GetTransform().Position().y;
    if (engine::Animator* controller = animator.Get())
        controller->SetTrigger(PickTrigger(height));
    else
        isPicking = true;  // a figure without clips takes the item at once

    co_await engine::WaitUntil([this] { return isPicking; });
    // Cleared for the next round, which would otherwise not wait for its own pick event.
    isPicking = false;
    if (engine::SceneObject* item = model.Get()) {
        HandAttachments* hands = handAttachments.Get();
        engine::Transform* grip = hands ? hands->Grip() : nullptr;
        engine::Transform& itemTransform = item->GetTransform();
        // The tweens run in the space of the new parent, so the item follows the moving hand while
        // it slides to the grip's origin. Without a grip it slides to the customer's own origin.
        itemTransform.SetParent(grip ? grip : &GetTransform(), true);
        engine::TweenLocalRotate(itemTransform, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                 slideIntoHandSeconds);
        engine::TweenLocalMove(itemTransform, glm::vec3(0.0f), slideIntoHandSeconds);
    }
    // The item stays in the hand until the animator is back in its idle state, and is destroyed
    // after that.
    if (!IsIdle())
        co_await engine::WaitUntil([this] { return IsIdle(); });
    if (engine::SceneObject* item = model.Get())
        GetScene().Destroy(*item);
    co_await engine::WaitForSeconds(afterPickSeconds);
    ReleaseUnit();
}

void Customer::ReleaseUnit() {
    // Only the claim ends. `shelvingUnit` stays set, so that Shopping or the next FindShelvingUnit
    // can still close the doors.
    holdsUnit = false;
    ICustomerStore* store = links.store.Get();
    if (ShelvingUnit* unit = shelvingUnit.Get(); unit && store)
        store->RegisterShelvingUnit(*unit);
}

ShelvingUnit* Customer::HeldShelvingUnit() const {
    // The reference outlives the claim, so the flag has to decide.
    return holdsUnit ? shelvingUnit.Get() : nullptr;
}

engine::Routine Customer::UpdateQueue() {
    while (queueNumber > 0) {
        ICustomerStore* store = links.store.Get();
        if (!store)
            co_return;
        const QueuePlace place = store->GetQueueNumber(*this);
        // Only a smaller number makes the customer move, so it never goes back in the queue. At 3,
        // an answer of 2 makes it walk up, turn and ask again at once; a second 2 makes it wait
        // 0.1 s. At 0 the loop ends and checkout can start.
        if (place.queueNumber < queueNumber) {
            queueNumber = place.queueNumber;
            co_await MoveTo(place.position);
            co_await LookAt(place.lookDirection);
        } else {
            co_await engine::WaitForSeconds(queuePollSeconds);
        }
    }
}

bool Customer::IsWillingToBuy(const Product& product) const {
    return IsWillingToBuy(product, engine::Random::Value());
}

bool Customer::IsWillingToBuy(const Product& product, const float r) {
    const DataManager* data = DataManager::Instance();
    if (!data)
        return false;
    // With r from 0 to 1 the factor lies between 1 and 2, and squaring makes high tolerance rarer.
    // An r of 0.5 gives 1.25, so a product with a market price of 4 is bought at up to 5.
    const float factor = 1.0f + r * r;
    return data->GetCustomProductPrice(product) <=
           product.MarketPrice() * money::Decimal::FromFloat(factor);
}

engine::Routine Customer::HandsPayment(const bool isUsingCash, ICashierHands* cashier) {
    SetBool("IsPaying", true);
    if (HandAttachments* hands = handAttachments.Get())
        hands->ActivatePaymentObject(isUsingCash);
    // With a cashier the payment takes its course by itself: 0.3 s until it is taken, 0.7 s after
    // it, then one more frame. Without one, the routine waits for the player.
    if (cashier) {
        co_await engine::WaitForSeconds(0.3f);
        cashier->TakePayment();
        co_await engine::WaitForSeconds(0.7f);
        engine::Log::Info("Ödeme alındı");
        if (IPaymentPacing* pacing = links.pacing.Get())
            pacing->CountPayment(true);
        co_await engine::NextFrame();
    } else {
        const LayerMask paymentLayer = ConfigLayer(&GameConfig::PaymentLayer);
        while (true) {
            engine::Camera* camera = engine::Camera::Main();
            engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
            if (camera && world && engine::Input::PrimaryPointerDown()) {
                const engine::Ray ray = camera->ScreenPointToRay(engine::Input::PointerPosition());
                // The press and the hit must fall in the same frame. A press beside the payment
                // object changes nothing, and the wait has no time limit.
                if (world->Raycast(ray, paymentRayLength, paymentLayer))
                    break;
            }
            co_await engine::NextFrame();
        }
    }
    SetBool("IsPaying", false);
    if (HandAttachments* hands = handAttachments.Get())
        hands->DeactivatePaymentObjects();
}

// The position is taken by value because the routine outlives the call; a reference to a temporary
// could dangle after the first wait.
engine::Routine Customer::MoveTo(const glm::vec3 position) {
    engine::NavMeshAgent* walker = agent.Get();
    if (!walker || !walker->SetDestination(position)) {
        // Off the walkable surface a customer cannot get there; waiting would hold it for ever.
        engine::Log::Warning("A customer cannot walk to its destination.");
        co_return;
    }
    while (!HasArrived())
        co_await engine::NextFrame();
    co_await engine::EndOfFrame();
}

engine::Routine Customer::LookAt(const engine::Transform& target) {
    // The direction is worked out once, when this is called, so the turn does not follow a target
    // that moves later.
    return LookAt(target.Position() - GetTransform().Position());
}

engine::Routine Customer::LookAt(glm::vec3 lookDirection) {
    // Without the height the customer stays upright and turns about the vertical axis. A target
    // straight above or below leaves almost no direction, and the heading then stays as it is.
    lookDirection.y = 0.0f;
    if (glm::dot(lookDirection, lookDirection) < 1e-8f)
        co_return;
    const glm::quat rotation = glm::quatLookAtLH(glm::normalize(lookDirection), glm::vec3(0, 1, 0));
    // Shared by the tween's callback and the wait, as either may outlive the other.
    auto done = std::make_shared<bool>(false);
    engine::TweenRotate(GetTransform(), rotation, turnSeconds).OnComplete([done] { *done = true; });
    // Twice the turn time, 1 s, bounds the wait, so a tween that never reports completion cannot
    // hold the customer.
    const double giveUp = engine::Time::GameTime() + turnSeconds * 2.0;
    co_await engine::WaitUntil(
        [done, giveUp] { return *done || engine::Time::GameTime() >= giveUp; });
}

bool Customer::HasArrived() {
    // A figure without an agent counts as arrived, so loops that wait for arrival end at once.
    const engine::NavMeshAgent* walker = agent.Get();
    // The distance along the path is asked last: it plans the path's corners anew, while
    // a customer still walking has not arrived whatever it is.
    const bool arrived =
        !walker ||
        (!walker->PathPending() && (!walker->HasPath() || walker->Velocity() == glm::vec3(0.0f)) &&
         walker->RemainingDistance() <= walker->StoppingDistance());
    // This test also drives the walking animation. A loop that waits for arrival has to go on
    // calling it until it is true, or the figure would keep walking on the spot.
    SetBool("IsMoving", !arrived);
    return arrived;
}

void Customer::AskToLeave() {
    // A customer that has taken something goes on to pay and is not sent away.
    if (!inventory.empty())
        return;
    // Stopping comes first, as it would end the leaving routine too if that were already started.
    // The stopped routine can no longer give its unit back, so ReleaseUnit does it below.
    StopAllRoutines();
    ICustomerStore* store = links.store.Get();
    if (!store)
        return;
    ReleaseUnit();
    StartRoutine(store->CustomerLeave(*this));
}

void Customer::UpdateChatBubble(const std::string& chat) {
    // One bubble at a time: a new line is dropped while the old bubble lives. Once that has
    // removed itself the reference is empty and the next line can show.
    if (chatBubble)
        return;
    if (IChatBubbles* bubbles = links.chatBubbles.Get())
        chatBubble = bubbles->ShowChatBubble(chat, GetTransform());
}

void Customer::OnPick() {
    isPicking = true;
}

const char* Customer::PickTrigger(const float height) {
    // Both bounds are exclusive, so shelves at exactly 0.5 and 1.5 are picked from with the medium
    // clip.
    if (height < 0.5f)
        return "PickLow";
    if (height > 1.5f)
        return "PickHigh";
    return "PickMedium";
}

void Customer::SetBool(const char* name, const bool value) {
    if (engine::Animator* controller = animator.Get())
        controller->SetBool(name, value);
}

bool Customer::IsIdle() const {
    const engine::Animator* controller = animator.Get();
    // A figure without an animator counts as idle, so PickProduct does not wait for a clip that
    // cannot run.
    return !controller || controller->IsInState(0, "Idle");
}

}  // namespace game
