// CheckoutCounter: the store's one counter, where the checkout line forms, a customer's
// items are laid out and scanned, and the payment is taken — by the player standing in as
// cashier (the cashier camera, the cash register or the card terminal) or by a hired
// cashier alone. Sales are booked exactly through the data manager's balance.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/interface_ref.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "game/player/interactable.h"
#include "game/player/scanning.h"
#include "lib/money/decimal.h"

namespace engine {
class SceneObject;
class WorldText;
}  // namespace engine

namespace game {

class CashRegister;
class CheckoutItem;
class Customer;
class ICashierHands;
class IMissionProgress;
class IHud;
class IItemModels;
class IPaymentPacing;
class ISoundPlayer;
class PaymentTerminal;
class PlayerController;
class Product;

class CheckoutCounter : public engine::Component, public IInteractable, public IScanStation {
public:
    enum class State : std::int32_t {
        Standby = 0,
        Placing = 1,
        Scanning = 2,
        CashPay = 3,
        CardPay = 4
    };

    // Handed in at scene assembly. The HUD, the register and the terminal are required for
    // the player's payments; the rest may stay empty.
    struct Links {
        engine::InterfaceRef<IHud> hud;
        engine::InterfaceRef<ISoundPlayer> sounds;
        engine::InterfaceRef<IPaymentPacing> pacing;
        engine::InterfaceRef<IMissionProgress> missions;
        engine::InterfaceRef<ICashierHands> cashierHands;
        engine::InterfaceRef<const IItemModels> itemModels;  // the look of laid items
        engine::Ref<CashRegister> cashRegister;
        engine::Ref<PaymentTerminal> paymentTerminal;
        engine::Ref<engine::WorldText> monitor;
        engine::Ref<engine::SceneObject> cashierCamera;
        // The look of each note and coin, in the order of the till's denominations, built
        // onto a flat object 0.05 to the unit that lies face up [none: not drawn].
        std::vector<engine::Template> moneyTemplates;
    };

    // Where the customer at the counter stands [counter-local m].
    glm::vec3 checkoutPoint{0.0f};
    // The way the line grows away from checkoutPoint [world direction, not turned with the
    // counter].
    glm::vec3 liningDirection{-1.0f, 0.0f, 0.0f};
    // Where scanned items go and counted change lands [counter-local m].
    glm::vec3 packingPoint{0.0f};
    glm::vec3 moneyPoint{0.0f};
    // The counter top's laying-out area: centre and half-extents [counter-local m].
    glm::vec3 placementCentre{0.0f};
    glm::vec3 placementExtents{0.3f, 0.0f, 0.2f};
    std::int32_t maxPlacementAttempts = 100;
    // The hired cashier's time per item [s].
    float autoScanTime = 1.0f;
    // Places of the line are this far apart [m].
    static constexpr float queueSpacing = 0.5f;

    void Wire(Links value);
    // The cashier's place behind the counter (the figure, shown only while hired).
    void SetCashier(engine::SceneObject* figure);

    // Writes the standby monitor and hides the cashier.
    void OnCreate() override;

    State CurrentState() const { return currentState; }
    // Sets the state and rewrites the monitor.
    void SetCurrentState(State state);
    Customer* CurrentCustomer() const { return currentCustomer.Get(); }
    bool HasCashier() const { return hasCashier; }
    // Shows or hides the figure; hired while items wait, the cashier scans them.
    void SetHasCashier(bool value);

    // --- the player at the counter ---
    void Interact(PlayerController& player) override;
    void OnFocused() override;
    void OnDefocused() override;
    bool AcceptsScans() const override { return currentState != State::Placing; }
    // Offers the return action, which gives the player back normal control.
    void ActivateReturnButton();

    // The standing point of a place in the line [world m]; lookDirection: towards the
    // cashier's place at the counter (0 or less), else back along the line to the counter.
    glm::vec3 GetQueuePosition(std::int32_t queueNumber, glm::vec3& lookDirection) const;
    // The customer lays its items out (one try at a free spot per frame, at most
    // maxPlacementAttempts per item); the counter then waits in Scanning.
    engine::Routine PlaceProducts(Customer& customer);
    // The laying out itself, for items not carried by a customer as well.
    engine::Routine LayOut(std::vector<std::shared_ptr<const Product>> products);
    // The player scanned an item: 1 experience; the last one starts the payment.
    void HandleScanning(CheckoutItem& item);
    // Books the item's selling price into the total and sends it to the packing point.
    void ScanItem(CheckoutItem& item);
    engine::Routine AutoScan();

    // --- the payment ---
    // Cash or card at random, the hand-over, then the payment taken and booked.
    engine::Routine ProcessPayment();
    // What follows the hand-over: the cashier books after 1 s; the player counts change
    // or keys the card amount until accepted. Tidies up and returns to Standby.
    // handedOver: the customer's cash [none: drawn by GetRandomPaymentOption].
    engine::Routine TakePayment(bool cash, std::optional<money::Decimal> handedOver = {});
    money::Decimal GetRandomPaymentOption() const;
    // The register's handlers [cents].
    void UpdateGivenChange(std::int32_t amount);
    void ClearGivenChange();
    void CheckGivenChange();
    // The terminal's handler.
    void CheckEnteredAmount(const money::Decimal& amount);

    void UpdateMonitorText();
    const std::string& MonitorText() const { return monitorText; }
    std::size_t ItemsOnCounter() const { return checkoutItems.size(); }
    CheckoutItem* FirstItem() const;
    const money::Decimal& TotalPrice() const { return totalPrice; }
    const money::Decimal& CustomerMoney() const { return customerMoney; }
    std::int32_t GivenChange() const { return givenChange; }
    // The notes and coins of the change lying on the counter.
    std::size_t MoneyOnCounter() const { return moneyRenderers.size(); }
    // Raised with the change's end point each time the change is swept off the counter.
    engine::Event<glm::vec3> OnMoneyCleared;

private:
    bool IsFreeSpot(const glm::vec3& position, const glm::vec3& size) const;
    glm::vec3 CashierPosition() const;
    void SpawnMoneyRenderer(std::int32_t amount);
    void ClearMoneyRenderers(const glm::vec3& endPosition);
    void ShowMessage(const std::string& text, bool red) const;
    void BookSale(const money::Decimal& amount) const;
    void ReturnToFree();

    Links links;
    State currentState = State::Standby;
    bool hasCashier = false;
    bool isComplete = false;
    engine::Ref<engine::SceneObject> cashier;
    engine::Ref<PlayerController> player;
    engine::Ref<Customer> currentCustomer;
    std::vector<engine::Ref<CheckoutItem>> checkoutItems;
    // Where each laid item lies and its size, for the free-spot test [world m].
    std::vector<std::pair<glm::vec3, glm::vec3>> laidItems;
    money::Decimal totalPrice;
    money::Decimal customerMoney;
    std::int32_t givenChange = 0;
    std::vector<engine::Ref<engine::SceneObject>> moneyRenderers;
    std::string monitorText;
    std::vector<engine::Subscription> paymentHandlers;
};

}  // namespace game
