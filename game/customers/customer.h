// Customer: a shopper the store spawns at a street point. It walks in (the bell rings once
// as it first stands inside), visits free shelving units at random, judges each product by
// its selling price, reaches for one item per visit, complains in a chat bubble about
// empty shelves and high prices, queues at the counter, hands over cash or a card, and
// leaves. The store's bookkeeping (registry, line, walk out) is the ICustomerStore's.
//
// On its object it finds an Animator (parameters "IsMoving", "IsPaying", triggers
// "PickLow", "PickMedium", "PickHigh", state "Idle" on layer 0), the AnimationEvents
// receiver its clips raise "OnPick" to, a NavMeshAgent and HandAttachments.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/interface_ref.h"
#include "engine/scene/ref.h"
#include "game/customers/chat_bubbles.h"
#include "game/customers/customer_store.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class ChatBubble;
class EntranceDoor;
class HandAttachments;
class IPaymentPacing;
class ISoundPlayer;
class Product;
class ShelvingUnit;

// The hired cashier as a customer hands it the payment.
class ICashierHands {
public:
    virtual ~ICashierHands() = default;
    // Plays the taking animation.
    virtual void TakePayment() = 0;
    // Plays the scanning animation, an item passed over the scanner.
    virtual void ScanItem() = 0;
};

class Customer : public engine::Component {
public:
    struct Links {
        engine::InterfaceRef<ICustomerStore> store;      // required
        engine::InterfaceRef<ISoundPlayer> sounds;       // the bell
        engine::InterfaceRef<IChatBubbles> chatBubbles;  // the complaints
        engine::InterfaceRef<IPaymentPacing> pacing;     // the cashier's payments; optional
        // The entrance door's leaves, each with an EntranceDoor, or none: while every one
        // is open there is no door to look for. Without them it looks every frame.
        std::vector<engine::Ref<engine::SceneObject>> entrance;
    };

    // The agent's settings [m/s, degrees/s, m/s²]; customers do not steer round each other.
    static constexpr float agentSpeed = 1.5f;
    static constexpr float agentAngularSpeed = 3600.0f;
    static constexpr float agentAcceleration = 100.0f;
    // The place a customer not yet in the line holds.
    static constexpr std::int32_t notQueued = std::numeric_limits<std::int32_t>::max();

    // Handed in by the store when it spawns the customer, before it starts.
    void Wire(Links value) { links = std::move(value); }

    // Finds its animator, agent, event receiver and hands; sets up the agent.
    void OnCreate() override;
    // Starts the entering check and the trip; reads "Language".
    void OnStart() override;
    void OnUpdate() override;

    const std::vector<std::shared_ptr<const Product>>& Inventory() const { return inventory; }
    // The counter empties it once the payment is booked.
    std::vector<std::shared_ptr<const Product>>& Inventory() { return inventory; }
    std::int32_t QueueNumber() const { return queueNumber; }
    ShelvingUnit* CurrentShelvingUnit() const;
    // The unit the customer has taken out of the registry and walks to or shops at; null
    // once it is put back.
    ShelvingUnit* HeldShelvingUnit() const;
    const std::string& GameLanguage() const { return gameLanguage; }
    ChatBubble* CurrentChatBubble() const;

    // Opens an entrance door the customer walks into.
    void CheckStoreDoors();
    // Every leaf of the entrance is known and open (or gone).
    bool IsEntranceOpen() const;
    // Rings the bell once, the first time the customer stands inside the store.
    engine::Routine CheckEnteringStore();
    // The whole trip.
    engine::Routine Shopping();
    engine::Routine FindShelvingUnit();
    engine::Routine PickProduct();
    engine::Routine UpdateQueue();
    // The price decision: selling price <= market price × (1 + r²) for a fresh r in [0, 1].
    bool IsWillingToBuy(const Product& product) const;
    static bool IsWillingToBuy(const Product& product, float r);
    // Holds out cash or a card until taken: by the hired cashier, or by the player's tap
    // on it (a null cashier).
    engine::Routine HandsPayment(bool isUsingCash, ICashierHands* cashier);
    // Walks to a point and waits until arrived, to the end of that frame.
    engine::Routine MoveTo(glm::vec3 position);
    // Turns on the spot over 0.5 s to face a transform or along a direction.
    engine::Routine LookAt(const engine::Transform& target);
    engine::Routine LookAt(glm::vec3 lookDirection);
    // Arrived at the agent's destination; keeps "IsMoving" up to date.
    bool HasArrived();
    // An empty-handed customer stops and leaves; one carrying items goes on and pays.
    void AskToLeave();
    // Shows a line over the customer unless its own bubble is still up.
    void UpdateChatBubble(const std::string& chat);
    // The picking clip's hand reached the item.
    void OnPick();

    // The pick trigger for a shelf at this height [world m].
    static const char* PickTrigger(float height);

private:
    void SetBool(const char* name, bool value);
    bool IsIdle() const;
    // Puts the unit back into the registry.
    void ReleaseUnit();

    Links links;
    engine::Ref<HandAttachments> handAttachments;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<ShelvingUnit> shelvingUnit;
    std::vector<engine::Ref<EntranceDoor>> entranceDoors;  // empty: unknown
    std::vector<std::shared_ptr<const Product>> inventory;
    std::int32_t queueNumber = notQueued;
    bool isPicking = false;
    bool holdsUnit = false;
    engine::Ref<ChatBubble> chatBubble;
    std::string gameLanguage;
    engine::Subscription pickEvent;
};

}  // namespace game
