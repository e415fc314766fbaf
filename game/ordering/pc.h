// PC: the order computer that stands in the store. Using it boots the order program on its
// monitor (a text loading bar) while the view moves to the monitor camera, then hands over
// to the order program's screens (PCMonitor). It owns the cart, checks the cart out —
// all of it or nothing, paid from the balance — and delivers what was paid for one unit
// after another, each after its order time, at the delivery point: a product as a full
// box of it, a piece of furniture loose on the floor. What is still undelivered at a save
// is stored as the pending orders' value, which the next start credits back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/interface_ref.h"
#include "engine/scene/ref.h"
#include "game/ordering/cart.h"
#include "game/player/interactable.h"
#include "lib/money/decimal.h"

namespace engine {
class SceneObject;
class WorldText;
}  // namespace engine

namespace game {

class IHud;
class IMissionProgress;
class IPaymentPacing;
class ISoundPlayer;
class PCMonitor;
class PlayerController;
class TemplateLibrary;
class UIManager;

class PC : public engine::Component, public IInteractable {
public:
    // Handed in at scene assembly. The HUD, the program screens, the monitor text and the
    // templates are required to use the computer; the rest may stay empty.
    struct Links {
        engine::InterfaceRef<IHud> hud;
        engine::InterfaceRef<ISoundPlayer> sounds;
        engine::InterfaceRef<IMissionProgress> missions;
        engine::InterfaceRef<IPaymentPacing> pacing;  // counts checkouts for the interstitials
        engine::Ref<UIManager> deliveryTimer;         // the HUD's countdown to the next delivery
        engine::Ref<PCMonitor> program;
        engine::Ref<engine::WorldText> monitorText;
        engine::Ref<engine::SceneObject> monitorCamera;
        engine::Ref<engine::SceneObject> deliveryPoint;  // its position and rotation
        // The boxes' and furniture's templates [outlives the scene; null: nothing arrives].
        const TemplateLibrary* templates = nullptr;
    };

    // The store's one computer, or null.
    static PC* Instance();

    // How long the loading bar takes to fill [s, > 0].
    float loadingDuration = 2.0f;
    // Characters in the loading bar [>= 1].
    std::int32_t totalBarSegments = 50;

    // Raised after every change of the cart, with the cart.
    engine::Event<const Cart&> OnCartChanged;

    void Wire(Links value);

    // --- lifecycle ---
    // Becomes the instance, takes the interactable layer, shows the standby text.
    void OnCreate() override;
    // Stores the undelivered orders' value at every save.
    void OnStart() override;
    void OnDestroy() override;

    // --- the player at the computer ---
    void Interact(PlayerController& player) override;
    void OnFocused() override;
    void OnDefocused() override;

    // --- the cart; each ends with OnCartChanged and a click ---
    void AddToCart(const PurchasablePtr& purchasable, std::int32_t amount);
    void RemoveFromCart(const IPurchasable& purchasable);
    void ClearCart();
    // Buys the whole cart or nothing; the outcome is told on the message line.
    void Checkout();
    const Cart& GetCart() const { return cart; }

    // --- orders ---
    // A product costs its unit cost times its box quantity, anything else its price; exact.
    static money::Decimal CalculateOrderPrice(const std::vector<PurchasablePtr>& orders);
    // Puts one delivered unit into the store at the delivery point (null: nothing).
    void DeliverOrder(const PurchasablePtr& order);
    // Paid units waiting for delivery, oldest first, one per box or piece.
    const std::vector<PurchasablePtr>& PurchaseOrders() const { return purchaseOrders; }
    bool IsProcessing() const { return isProcessing; }

    // What the monitor shows, as the program writes it.
    const std::string& MonitorText() const { return monitorTxt; }
    // Whether the player is at the computer (loading or in the program).
    bool InUse() const { return static_cast<bool>(player); }

private:
    engine::Routine LoadOrderProgram();
    engine::Routine ProcessOrder();
    void Close();
    void ShowOnMonitor(std::string text);
    void CartChanged();
    void Log(std::string_view message, bool refusal) const;
    void PlayClick() const;

    Links links;
    engine::Ref<PlayerController> player;
    Cart cart;
    std::vector<PurchasablePtr> purchaseOrders;
    bool isProcessing = false;
    std::string standByText;
    std::string monitorTxt;
    engine::Subscription saving;
};

}  // namespace game
