/*
 * Drives one sale at a time through routines and a shared state: laying out fills the item list,
 * scanning empties it into a running total, and the payment books the money and returns to
 * Standby. The player's path is pushed on by callbacks from items, register and terminal, while
 * the hired cashier's runs on timers; both meet in ScanItem and TakePayment. PlaceProducts records
 * the customer whom the payment later turns to, so it comes before the scanning. Other objects are
 * held by reference and looked up when needed, because they may be gone after a wait.
 */
#include "game/checkout/checkout_counter.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/physics/box_collider.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/checkout/cash_register.h"
#include "game/checkout/checkout_item.h"
#include "game/checkout/monitor_text.h"
#include "game/checkout/payment_options.h"
#include "game/checkout/payment_terminal.h"
#include "game/content/item_models.h"
#include "game/core/audio_id.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/layer_mask_extensions.h"
#include "game/core/mission_progress.h"
#include "game/core/payment_pacing.h"
#include "game/core/product.h"
#include "game/core/sound_player.h"
#include "game/customers/customer.h"
#include "game/localisation/language_control.h"
#include "game/player/player_controller.h"
#include "game/ui/hud.h"

namespace game {
namespace {

constexpr float flightSeconds = 0.3f;
constexpr float messageSeconds = 2.0f;
constexpr float cashierBookingSeconds = 1.0f;
// Compared with a random draw: 0.59 means cash, 0.6 or more means card.
constexpr float cashShare = 0.6f;
constexpr glm::vec4 refusalRed{1.0f, 0.0f, 0.0f, 1.0f};

// CheckLanguage hands back whichever of its two texts fits the language, so passing the language
// codes themselves turns it into a test.
bool IsTurkish() {
    return LanguageControl::CheckLanguage("tr", "en") == "tr";
}

// Footprints on the counter top as circles round each item's half-diagonal: a turned
// item never pokes out of its circle, so two free spots never overlap.
float FootprintRadius(const glm::vec3& size) {
    // Height plays no part. An item 0.3 m by 0.4 m gets 0.5 * sqrt(0.09 + 0.16) = 0.25 m.
    return 0.5f * std::sqrt(size.x * size.x + size.z * size.z);
}

}  // namespace

void CheckoutCounter::Wire(Links value) {
    links = std::move(value);
    // Text written before the monitor was linked reached only monitorText; this puts it on the
    // display.
    UpdateMonitorText();
}

void CheckoutCounter::SetCashier(engine::SceneObject* figure) {
    cashier = figure;
}

void CheckoutCounter::OnCreate() {
    if (const GameConfig* config = GameConfig::Instance())
        GetSceneObject().SetLayer(LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()));
    UpdateMonitorText();
    // Hides the figure only if SetCashier has already named it, since that setter leaves its
    // visibility alone.
    SetHasCashier(false);
}

void CheckoutCounter::SetCurrentState(const State state) {
    currentState = state;
    UpdateMonitorText();
}

void CheckoutCounter::SetHasCashier(const bool value) {
    hasCashier = value;
    if (engine::SceneObject* figure = cashier.Get())
        figure->SetActive(value);
    // A cashier hired during Placing is picked up when LayOut ends; only items already waiting in
    // Scanning need the routine started here.
    if (value && currentState == State::Scanning)
        StartRoutine(AutoScan());
}

// Dead references are skipped, not removed, so null means nothing is left to scan even while
// checkoutItems still holds stale entries.
CheckoutItem* CheckoutCounter::FirstItem() const {
    for (const engine::Ref<CheckoutItem>& item : checkoutItems)
        if (CheckoutItem* live = item.Get())
            return live;
    return nullptr;
}

// ---------------------------------------------------------------- the player

void CheckoutCounter::Interact(PlayerController& controller) {
    if (hasCashier) {
        ShowMessage(LanguageControl::CheckLanguage("Burada zaten bir kasiyer çalışıyor.",
                                                   "A cashier is already working here."),
                    false);
        return;
    }
    // Remembered so that ReturnToFree can give control back to this same controller.
    player = controller;
    if (engine::SceneObject* camera = links.cashierCamera.Get())
        camera->SetActive(true);
    ActivateReturnButton();
    controller.SetCurrentState(PlayerController::State::Working);
    if (IHud* hud = links.hud.Get()) {
        hud->ToggleCrosshair(false);
        hud->HideHint();
    }
}

void CheckoutCounter::OnFocused() {
    if (IHud* hud = links.hud.Get())
        hud->DisplayHint(LanguageControl::CheckLanguage("Kasiyer olarak ödeme yapmak için dokunun!",
                                                        "Tap to perform checkout as a cashier"));
}

void CheckoutCounter::OnDefocused() {
    if (IHud* hud = links.hud.Get())
        hud->HideHint();
}

void CheckoutCounter::ActivateReturnButton() {
    if (IHud* hud = links.hud.Get())
        // The HUD outlives the store scene: the action holds the counter weakly.
        hud->ToggleActionUI(ActionType::Return, true, [self = engine::Ref<CheckoutCounter>(*this)] {
            if (CheckoutCounter* counter = self.Get())
                counter->ReturnToFree();
        });
}

void CheckoutCounter::ReturnToFree() {
    if (engine::SceneObject* camera = links.cashierCamera.Get())
        camera->SetActive(false);
    if (IHud* hud = links.hud.Get()) {
        hud->ToggleActionUI(ActionType::Return, false, nullptr);
        hud->ToggleCrosshair(true);
    }
    if (PlayerController* controller = player.Get())
        controller->SetCurrentState(PlayerController::State::Free);
    player = nullptr;
}

// ---------------------------------------------------------------- the line and the items

glm::vec3 CheckoutCounter::GetQueuePosition(const std::int32_t queueNumber,
                                            glm::vec3& lookDirection) const {
    const glm::vec3 base = GetTransform().TransformPoint(checkoutPoint);
    if (queueNumber <= 0) {
        const engine::SceneObject* figure = cashier.Get();
        const glm::vec3 toCashier =
            figure ? figure->GetTransform().Position() - base : glm::vec3(0.0f);
        // Without a figure, or with one exactly on the point, the direction stays zero, because
        // normalising a zero vector would give NaN. Callers have to cope with a zero
        // lookDirection.
        lookDirection =
            glm::dot(toCashier, toCashier) > 0.0f ? glm::normalize(toCashier) : glm::vec3(0.0f);
    } else {
        lookDirection = -liningDirection;
    }
    // With a liningDirection of unit length, place 3 stands 3 * 0.5 = 1.5 m from the checkout
    // point. A negative number steps the opposite way.
    return base + liningDirection * (static_cast<float>(queueNumber) * queueSpacing);
}

bool CheckoutCounter::IsFreeSpot(const glm::vec3& position, const glm::vec3& size) const {
    const float radius = FootprintRadius(size);
    for (const auto& [at, laidSize] : laidItems) {
        const glm::vec3 apart = at - position;
        const float reach = radius + FootprintRadius(laidSize);
        // Squared distances on the floor plane avoid a root and ignore height. Two circles of 0.25
        // m need centres 0.5 m apart: at 0.4 m, 0.16 < 0.25 refuses the spot, while circles that
        // just touch pass.
        if (apart.x * apart.x + apart.z * apart.z < reach * reach)
            return false;
    }
    return true;
}

engine::Routine CheckoutCounter::PlaceProducts(Customer& customer) {
    // Set before LayOut starts, which copies this reference to know from whom the items fly.
    currentCustomer = customer;
    co_await LayOut(customer.Inventory());
}

// The list is taken by value, so it stays intact across the waits whatever happens to the caller's
// own list meanwhile. Items are laid one after another, each landing before the next is placed,
// and Scanning is set only after the last.
engine::Routine CheckoutCounter::LayOut(
    const std::vector<std::shared_ptr<const Product>> products) {
    SetCurrentState(State::Placing);
    const engine::Ref<Customer> buyer = currentCustomer;
    for (const std::shared_ptr<const Product>& product : products) {
        if (!product)
            continue;
        // A product without a model counts as a 0.1 m cube, so the free-spot test and the collider
        // still have a size.
        const glm::vec3 size = product->Model() ? product->Model()->size : glm::vec3(0.1f);
        glm::vec3 position(0.0f);
        float angle = 0.0f;
        bool placed = false;
        // A hit ends the tries at once and a miss costs one frame. If all of them fail, the last
        // position is kept and the item may overlap another, which lets the sale go on.
        for (std::int32_t attempts = 0; attempts < maxPlacementAttempts; ++attempts) {
            // Only x and z are random; y is the bottom of the area. The default extents keep an
            // item's origin within 0.3 m in x and 0.2 m in z of placementCentre.
            const glm::vec3 local{
                placementCentre.x + engine::Random::Range(-placementExtents.x, placementExtents.x),
                placementCentre.y - placementExtents.y,
                placementCentre.z + engine::Random::Range(-placementExtents.z, placementExtents.z)};
            position = GetTransform().TransformPoint(local);
            angle = engine::Random::Range(0.0f, 360.0f);
            if (IsFreeSpot(position, size)) {
                placed = true;
                break;
            }
            co_await engine::NextFrame();
        }
        if (!placed)
            engine::Log::Warning("Could not place product '" + product->Name() + "' after " +
                                 std::to_string(maxPlacementAttempts) +
                                 " attempts. Placing at last attempted position.");
        // Records the resting place before the flight begins, so the next item's test reads the
        // final spot and not a moving model.
        laidItems.emplace_back(position, size);

        engine::SceneObject& model = GetScene().CreateObject(product->Name());
        if (const IItemModels* models = links.itemModels.Get())
            if (const engine::Template* look = models->ItemModel(product->ProductID()))
                look->Build(model);
        // The player's scanning ray finds it by this.
        auto& collider = model.AddComponent<engine::BoxCollider>();
        // Raised by half the height, the box stands on the model's origin: for an item 0.2 m tall
        // it reaches from 0 to 0.2 m.
        collider.SetCenter({0.0f, size.y * 0.5f, 0.0f});
        collider.SetSize(size);
        engine::Transform& where = model.GetTransform();
        // With a customer the item flies from 1 m up and 0.5 m along z in the customer's own
        // frame. If the customer is gone by now, or there never was one, it starts on its spot.
        const Customer* holder = buyer.Get();
        where.SetPosition(holder ? holder->GetTransform().TransformPoint({0.0f, 1.0f, 0.5f})
                                 : position);
        where.SetLocalScale(glm::vec3(0.0f));
        engine::TweenJump(where, position, 0.5f, 1, flightSeconds);
        engine::TweenLocalRotate(where, {0.0f, angle, 0.0f}, flightSeconds);
        engine::TweenScale(where, glm::vec3(1.0f), flightSeconds);
        co_await engine::WaitForSeconds(flightSeconds);

        // Added only after the flight time, so an item still in the air has no scan callback. The
        // callback holds both item and counter weakly, so either may be destroyed first.
        auto& item = model.AddComponent<CheckoutItem>();
        engine::Ref<CheckoutItem> itemRef = item;
        item.Initialize(product, [self = engine::Ref<CheckoutCounter>(*this), itemRef] {
            CheckoutCounter* counter = self.Get();
            if (CheckoutItem* live = itemRef.Get(); counter && live)
                counter->HandleScanning(*live);
        });
        checkoutItems.emplace_back(item);
    }
    SetCurrentState(State::Scanning);
    // Covers a cashier hired before or during the laying out. With no products at all, AutoScan
    // waits one interval, finds nothing and goes on to the payment.
    if (hasCashier)
        StartRoutine(AutoScan());
}

void CheckoutCounter::HandleScanning(CheckoutItem& item) {
    // From the first scan the player is tied to the sale; TakePayment offers the return action
    // again once it is settled.
    if (IHud* hud = links.hud.Get())
        hud->ToggleActionUI(ActionType::Return, false, nullptr);
    ScanItem(item);
    if (DataManager* data = DataManager::Instance())
        data->AddExperience(1);
    // Asked after ScanItem has dropped this item from the list, so the last scan is the one that
    // finds none left.
    if (!FirstItem())
        StartRoutine(ProcessPayment());
}

void CheckoutCounter::ScanItem(CheckoutItem& item) {
    // The item leaves the list before its model has flown away, so FirstItem cannot hand it out
    // again. Dead references go in the same sweep.
    std::erase_if(checkoutItems, [&item](const engine::Ref<CheckoutItem>& each) {
        return !each.Get() || each.Get() == &item;
    });
    // Laid spots are not matched to items one by one, so they are released together when the last
    // item goes. Until then a scanned item's spot still counts as taken.
    if (checkoutItems.empty())
        laidItems.clear();
    engine::SceneObject& object = item.GetSceneObject();
    engine::Ref<engine::SceneObject> objectRef = object;
    engine::TweenMove(object.GetTransform(), GetTransform().TransformPoint(packingPoint),
                      flightSeconds)
        .OnComplete([objectRef] {
            if (engine::SceneObject* gone = objectRef.Get())
                gone->GetScene().Destroy(*gone);
        });

    const std::shared_ptr<const Product>& product = item.GetProduct();
    const DataManager* data = DataManager::Instance();
    // An item without a product, or a missing data manager, adds nothing to the total but still
    // leaves the counter and counts towards the Sell goal.
    const money::Decimal price =
        product && data ? data->GetCustomProductPrice(*product) : money::Decimal::Zero();
    totalPrice += price;
    UpdateMonitorText();
    if (!hasCashier)
        if (ISoundPlayer* sounds = links.sounds.Get())
            sounds->PlaySFX(AudioID::Scanner);
    if (IMissionProgress* missions = links.missions.Get()) {
        // The Revenue goal counts whole cents, with fractions dropped per item: a price of 1.999
        // counts as 199. If the conversion yields no integer, 0 is counted.
        const auto cents = money::Decimal::Floor(price * money::Decimal(100)).ToInt64();
        missions->UpdateMission(Mission::Goal::Revenue,
                                static_cast<std::int32_t>(cents.value_or(0)), 0);
        missions->UpdateMission(Mission::Goal::Sell, 1, product ? product->ProductID() : 0);
    }
}

engine::Routine CheckoutCounter::AutoScan() {
    while (true) {
        // The wait comes before the lookup, so the item picked is one still alive after the pause.
        // Three items at 1 s each are scanned after about 1, 2 and 3 s, and the payment starts
        // after about 4 s.
        co_await engine::WaitForSeconds(autoScanTime);
        CheckoutItem* item = FirstItem();
        if (!item) {
            // Only dead references can be left here; clearing both lists leaves the whole counter
            // top free for the next customer.
            checkoutItems.clear();
            laidItems.clear();
            StartRoutine(ProcessPayment());
            co_return;
        }
        if (ICashierHands* hands = links.cashierHands.Get())
            hands->ScanItem();
        ScanItem(*item);
    }
}

// ---------------------------------------------------------------- the payment

engine::Routine CheckoutCounter::ProcessPayment() {
    const bool cash = engine::Random::Value() < cashShare;
    // The monitor keeps the scanning total while the customer holds the payment out.
    currentState = cash ? State::CashPay : State::CardPay;
    // Without a customer the hand-over is skipped and the payment starts straight away. The
    // cashier's hands are passed on only while one is hired.
    if (Customer* customer = currentCustomer.Get())
        co_await customer->HandsPayment(cash, hasCashier ? links.cashierHands.Get() : nullptr);
    co_await TakePayment(cash);
}

engine::Routine CheckoutCounter::TakePayment(const bool cash,
                                             const std::optional<money::Decimal> handedOver) {
    currentState = cash ? State::CashPay : State::CardPay;
    // Fixed for the whole payment: hiring or dismissing the cashier during a wait must not change
    // the branch, since the tidying up has to match what was opened.
    const bool byCashier = hasCashier;
    CashRegister* cashRegister = links.cashRegister.Get();
    PaymentTerminal* terminal = links.paymentTerminal.Get();
    paymentHandlers.clear();
    if (byCashier) {
        // Cash in equals the total, so no change is due on a cashier's sale.
        customerMoney = totalPrice;
    } else if (cash) {
        customerMoney = handedOver ? *handedOver : GetRandomPaymentOption();
        if (cashRegister) {
            cashRegister->Open();
            paymentHandlers.push_back(cashRegister->OnDraw.Subscribe(
                [this](std::int32_t amount) { UpdateGivenChange(amount); }));
            paymentHandlers.push_back(
                cashRegister->OnClear.Subscribe([this] { ClearGivenChange(); }));
            paymentHandlers.push_back(
                cashRegister->OnConfirm.Subscribe([this] { CheckGivenChange(); }));
        }
    } else if (terminal) {
        terminal->Open();
        paymentHandlers.push_back(terminal->OnConfirm.Subscribe(
            [this](money::Decimal amount) { CheckEnteredAmount(amount); }));
    }
    UpdateMonitorText();
    isComplete = false;

    if (byCashier) {
        co_await engine::WaitForSeconds(cashierBookingSeconds);
        BookSale(totalPrice);
        isComplete = true;
    } else {
        if ((cash && !cashRegister) || (!cash && !terminal))
            engine::Log::Error("The counter has no cash register or payment terminal to pay with");
        // In this branch only CheckGivenChange and CheckEnteredAmount set the flag, and both book
        // the sale themselves, so nothing is booked after the wait. A refused amount leaves it
        // false and the waiting goes on.
        co_await engine::WaitUntil([this] { return isComplete; });
        if (ISoundPlayer* sounds = links.sounds.Get())
            sounds->PlaySFX(AudioID::Kaching);
    }

    // Has to come before the counter drops its reference to the customer just below.
    if (Customer* customer = currentCustomer.Get())
        customer->Inventory().clear();
    currentCustomer = nullptr;
    totalPrice = money::Decimal::Zero();
    customerMoney = money::Decimal::Zero();
    givenChange = 0;
    // A cashier's sale opened no panel and laid out no change, so it ends here; the steps below
    // undo what the player's payment set up.
    if (byCashier) {
        SetCurrentState(State::Standby);
        co_return;
    }
    paymentHandlers.clear();
    // Looked up again, because the pointer taken before the wait may no longer be valid.
    if (cash && (cashRegister = links.cashRegister.Get()))
        cashRegister->Close();
    if (!cash && (terminal = links.paymentTerminal.Get()))
        terminal->Close();
    ActivateReturnButton();
    ClearMoneyRenderers(GetTransform().TransformPoint(checkoutPoint + glm::vec3(0.0f, 1.2f, 0.0f)));
    // The totals are already zero, but the monitor is rewritten only by the state change, so it
    // keeps the finished payment on show until the change has flown off.
    co_await engine::WaitForSeconds(flightSeconds);
    SetCurrentState(State::Standby);
}

money::Decimal CheckoutCounter::GetRandomPaymentOption() const {
    const float exactDraw = engine::Random::Value();
    const std::vector<money::Decimal> options = payment::PaymentOptions(totalPrice, exactDraw);
    // Needs at least one option, since the drawn index is used as it is.
    const int index = engine::Random::Range(0, static_cast<int>(options.size()));
    return options[static_cast<std::size_t>(index)];
}

void CheckoutCounter::UpdateGivenChange(const std::int32_t amount) {
    const DataManager* data = DataManager::Instance();
    const money::Decimal balance = data ? data->PlayerMoney() : money::Decimal::Zero();
    // Change is limited to the store's balance plus the cash just handed over, which is not booked
    // yet. With a balance of 5.00 and a 20.00 note, 25.00 may be given and one cent more is
    // ignored without a message. The sum is made in 64 bits so that it cannot overflow.
    if (balance + customerMoney < payment::CentsToMoney(std::int64_t{givenChange} + amount))
        return;
    givenChange += amount;
    SpawnMoneyRenderer(amount);
    UpdateMonitorText();
}

void CheckoutCounter::ClearGivenChange() {
    givenChange = 0;
    // Sends the notes back to the point SpawnMoneyRenderer deals them from.
    ClearMoneyRenderers(CashierPosition() + glm::vec3(0.0f, 1.0f, 0.0f));
    UpdateMonitorText();
}

void CheckoutCounter::CheckGivenChange() {
    // Too much change is accepted at the store's cost. For a total of 12.50 paid with 20.00, 7.50
    // is due; giving 8.00 passes and books 20.00 - 8.00 = 12.00.
    const money::Decimal due = customerMoney - totalPrice;
    const money::Decimal given = payment::CentsToMoney(givenChange);
    isComplete = given >= due;
    if (!isComplete) {
        ShowMessage(LanguageControl::CheckLanguage(
                        "Yetersiz bozukluk. Lütfen doğru miktarı giriniz.",
                        "Insufficient change. Please provide the correct amount."),
                    true);
        return;
    }
    BookSale(customerMoney - given);
    if (IMissionProgress* missions = links.missions.Get())
        missions->UpdateMission(Mission::Goal::Checkout, 1, 0);
    engine::Log::Info("Ödeme alındı");
    if (IPaymentPacing* pacing = links.pacing.Get())
        pacing->CountPayment(false);
}

void CheckoutCounter::CheckEnteredAmount(const money::Decimal& amount) {
    // The keyed amount must match exactly: for a total of 12.50 both 12.49 and 12.51 are refused.
    // A refusal leaves the terminal's handler in place for another try.
    isComplete = amount == totalPrice;
    if (!isComplete) {
        ShowMessage(
            LanguageControl::CheckLanguage("Geçersiz tutar. Lütfen geçerli bir tutar girin.",
                                           "Invalid amount. Please enter a valid amount."),
            true);
        return;
    }
    BookSale(amount);
    if (IMissionProgress* missions = links.missions.Get())
        missions->UpdateMission(Mission::Goal::Checkout, 1, 0);
}

void CheckoutCounter::BookSale(const money::Decimal& amount) const {
    // The amount is negative when the change exceeds the cash handed over. The limit in
    // UpdateGivenChange then keeps the balance from going below zero, provided it has not shrunk
    // since.
    if (DataManager* data = DataManager::Instance())
        data->SetPlayerMoney(data->PlayerMoney() + amount);
}

// Does not ask whether a cashier is hired: the figure marks the place where the player stands in
// as well.
glm::vec3 CheckoutCounter::CashierPosition() const {
    const engine::SceneObject* figure = cashier.Get();
    return figure ? figure->GetTransform().Position() : GetTransform().Position();
}

void CheckoutCounter::SpawnMoneyRenderer(const std::int32_t amount) {
    // UpdateGivenChange has already counted the amount; one that is no denomination merely gets no
    // model.
    const int index = payment::DenominationIndex(amount);
    if (index < 0)
        return;
    engine::SceneObject& money = GetScene().CreateObject("Money_" + std::to_string(amount));
    // Without a template the object has no look, but it still flies and is swept away like the
    // others.
    if (static_cast<std::size_t>(index) < links.moneyTemplates.size())
        links.moneyTemplates[static_cast<std::size_t>(index)].Build(money);
    engine::Transform& where = money.GetTransform();
    where.SetPosition(CashierPosition() + glm::vec3(0.0f, 1.0f, 0.0f));
    where.SetEulerAngles({90.0f, engine::Random::Range(0.0f, 360.0f), 0.0f});
    where.SetLocalScale(glm::vec3(0.05f));
    // Points are drawn from a cube until one falls inside the unit sphere; the start value, with a
    // squared length of 3, forces the first draw. Only x and z are used, so a note lands within
    // 0.15 m of the money point.
    glm::vec3 scatter(1.0f);
    while (glm::dot(scatter, scatter) > 1.0f)
        scatter = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                   engine::Random::Range(-1.0f, 1.0f)};
    engine::TweenMove(where,
                      GetTransform().TransformPoint(moneyPoint) +
                          glm::vec3(scatter.x * 0.15f, 0.0f, scatter.z * 0.15f),
                      flightSeconds);
    moneyRenderers.emplace_back(money);
}

void CheckoutCounter::ClearMoneyRenderers(const glm::vec3& endPosition) {
    for (const engine::Ref<engine::SceneObject>& note : moneyRenderers) {
        engine::SceneObject* live = note.Get();
        if (!live)
            continue;
        engine::Ref<engine::SceneObject> noteRef = note;
        engine::TweenMove(live->GetTransform(), endPosition, flightSeconds).OnComplete([noteRef] {
            if (engine::SceneObject* gone = noteRef.Get())
                gone->GetScene().Destroy(*gone);
        });
    }
    // Emptied while the models are still flying, so MoneyOnCounter drops to zero at once and a
    // second sweep cannot move the same notes. The event is raised even when there was nothing to
    // sweep.
    moneyRenderers.clear();
    OnMoneyCleared.Raise(endPosition);
}

void CheckoutCounter::ShowMessage(const std::string& text, const bool red) const {
    if (IHud* hud = links.hud.Get())
        hud->ShowMessage(text, red ? std::optional<glm::vec4>(refusalRed) : std::nullopt,
                         messageSeconds);
}

void CheckoutCounter::UpdateMonitorText() {
    // The text is kept apart from the display, so MonitorText() answers without a linked monitor.
    // Nothing refreshes it by itself: code that changes the total, the cash or the change has to
    // call this to show it.
    monitorText =
        game::MonitorText(currentState, {totalPrice, customerMoney, givenChange}, IsTurkish());
    if (engine::WorldText* monitor = links.monitor.Get())
        monitor->SetText(monitorText);
}

}  // namespace game
