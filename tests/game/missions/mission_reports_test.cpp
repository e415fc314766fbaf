// What the checkout counter reports to the real mission manager as the player or the
// hired cashier serves a customer: revenue in cents and a sale per scanned item, a
// checkout only for a payment the player completes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/checkout/cash_register.h"
#include "game/checkout/checkout_counter.h"
#include "game/checkout/checkout_item.h"
#include "game/checkout/payment_terminal.h"
#include "game/core/custom_price.h"
#include "game/core/data_manager.h"
#include "game/core/product.h"
#include "game/missions/mission_manager.h"
#include "game/ui/hud.h"
#include "tests/game/missions/mission_fakes.h"
#include "tests/support/headless_game.h"

namespace game::mission_reports_tests {
namespace {

using Goal = Mission::Goal;
using State = CheckoutCounter::State;

// Wires a real checkout counter to a real mission manager in a small headless scene, with a HUD
// that ignores its calls and fake sounds, and reads how far the mission has moved. Start must come
// first in a test, because it builds the scene and fills the pointers the helpers use. ServeByCard
// and ServeByCashier then take one customer from laying out the goods to the counter's standby,
// and the reports travel from the counter through the manager into the current mission's progress.
class QuietHud : public engine::Component, public IHud {
public:
    void ShowMessage(std::string_view, std::optional<glm::vec4>, float) override {}
    void ToggleActionUI(ActionType, bool, std::function<void()>) override {}
    void DisplayHint(std::string_view) override {}
    void HideHint() override {}
    void DisplayBoxInfo(const BoxContents&) override {}
    void HideBoxInfo() override {}
    void ToggleInteractButton(bool) override {}
    void UpdateHoldProgress(float) override {}
    void ToggleCrosshair(bool) override {}
};

// Builds a product that is not part of the game's catalogue. Item(2, 250) is product 2, called
// "Item 2", with a price of 2.50; the fields not set here keep their defaults.
std::shared_ptr<const Product> Item(const std::int32_t id, const std::int64_t cents) {
    Product::Fields fields;
    fields.productId = id;
    fields.name = "Item " + std::to_string(id);
    fields.priceInCents = cents;
    return std::make_shared<const Product>(std::move(fields));
}

// GoogleTest makes a new fixture for each test, so no progress carries over. The raw pointers
// refer to components that live in the game's scene.
class MissionReports : public ::testing::Test {
protected:
    // The counter reporting to a manager whose only mission is `mission`.
    void Start(const Mission mission) {
        engine::Scene& scene = game.Scene();
        data = &scene.CreateObject("DataManager").AddComponent<DataManager>();
        // The progress starts at zero and carries the same id as the only mission in the list
        // given to the manager below. The two must match, or the manager could not find the
        // definition that belongs to the data.
        data->Data().CurrentMission = std::make_shared<MissionData>(mission.missionId);
        engine::SceneObject& ui = scene.CreateObject("UI");
        hud = &ui.AddComponent<QuietHud>();
        auto& sounds = ui.AddComponent<mission_fakes::Sounds>();
        missions =
            &scene.CreateObject("MissionManager")
                 .AddComponent<MissionManager>(MissionManager::Links{}, MissionList{mission});
        auto& cashRegister = scene.CreateObject("CashRegister").AddComponent<CashRegister>();
        // One fake sound player serves the register, the terminal and the counter.
        cashRegister.Wire(sounds);
        terminal = &scene.CreateObject("PaymentTerminal").AddComponent<PaymentTerminal>();
        terminal->Wire({sounds, *hud, {}});
        counter = &scene.CreateObject("Counter").AddComponent<CheckoutCounter>();
        CheckoutCounter::Links links;
        links.hud = *hud;
        links.sounds = sounds;
        links.missions = *missions;
        links.cashRegister = &cashRegister;
        links.paymentTerminal = terminal;
        counter->Wire(std::move(links));
        // The first frame runs only now, when the links of the register, the terminal and the
        // counter are set.
        game.Step(1);
    }

    void LayOut(std::vector<std::shared_ptr<const Product>> items) {
        // Laying out is a coroutine spread over frames, so scanning may begin only once the
        // counter has changed its state. A failed ASSERT leaves just this helper, not the test
        // that called it.
        counter->StartRoutine(counter->LayOut(std::move(items)));
        ASSERT_TRUE(game.StepUntil([&] { return counter->CurrentState() == State::Scanning; }));
    }
    // The player scans every item; the payment is then taken by card with the exact total.
    void ServeByCard(std::vector<std::shared_ptr<const Product>> items) {
        LayOut(std::move(items));
        // Scanning takes an item off those still waiting, so FirstItem returns the next one and
        // finally null, which ends the loop.
        while (CheckoutItem* item = counter->FirstItem())
            counter->ScanItem(*item);
        // The false asks for a card payment; the cash test passes true and the amount handed over.
        counter->StartRoutine(counter->TakePayment(false));
        // Gives the payment coroutine time to reach the point where an amount can be entered.
        game.Advance(0.6f);
        counter->CheckEnteredAmount(counter->TotalPrice());
        // Standby means the customer is done, so a test can serve another one straight afterwards.
        ASSERT_TRUE(game.StepUntil([&] { return counter->CurrentState() == State::Standby; }));
    }
    // The hired cashier scans and books everything.
    void ServeByCashier(std::vector<std::shared_ptr<const Product>> items) {
        // Must be set before the goods are laid out, since the same flag decides who serves this
        // customer. It is cleared at the end so that a later ServeByCard is the player's work
        // again.
        counter->SetHasCashier(true);
        LayOut(std::move(items));
        ASSERT_TRUE(
            game.StepUntil([&] { return counter->CurrentState() == State::Standby; }, 20000));
        counter->SetHasCashier(false);
    }
    // Read from the game's data rather than from the manager, as this is the value that a save
    // would hold.
    std::int32_t Progress() const { return data->Data().CurrentMission->Progress; }

    testing_support::HeadlessGame game;
    DataManager* data = nullptr;
    QuietHud* hud = nullptr;
    PaymentTerminal* terminal = nullptr;
    MissionManager* missions = nullptr;
    CheckoutCounter* counter = nullptr;
};

// The cashier's sale of two items leaves the count at 0, and the player's card payment raises it
// to 1, so the difference comes from who takes the payment and not from the sale itself.
TEST_F(MissionReports, APaymentTheCashierTakesIsNoCheckoutButOneThePlayerTakesIs) {
    Start({1, Goal::Checkout, 0, 5, 50});
    ServeByCashier({Item(1, 100), Item(2, 250)});
    EXPECT_EQ(Progress(), 0);
    ServeByCard({Item(1, 100)});
    EXPECT_EQ(Progress(), 1);
}

TEST_F(MissionReports, APlayersCashPaymentIsACheckoutOnlyOnceTheChangeIsRight) {
    Start({1, Goal::Checkout, 0, 5, 50});
    LayOut({Item(1, 150)});
    counter->ScanItem(*counter->FirstItem());
    // The customer hands over 2.00 for goods worth 1.50, so 0.50 is due back.
    counter->StartRoutine(counter->TakePayment(true, money::Decimal(2)));
    game.Advance(0.6f);
    counter->UpdateGivenChange(25);
    counter->CheckGivenChange();  // 0.25 of 0.50: refused
    EXPECT_EQ(Progress(), 0);
    // The given change adds up across the refused check: 25 and 25 cents make the 50 that are due,
    // and only then does the checkout count.
    counter->UpdateGivenChange(25);
    counter->CheckGivenChange();
    EXPECT_EQ(Progress(), 1);
}

TEST_F(MissionReports, RevenueCountsTheSellingPriceInCentsOfEveryScanByPlayerOrCashier) {
    Start({1, Goal::Revenue, 0, 100000, 100});
    // The selling price counts, not the unit cost.
    data->AddCustomProductPrice(std::make_shared<CustomPrice>(CustomPrice{3, 275}));
    ServeByCard({Item(1, 199), Item(3, 120)});
    // 199 + 275 = 474 cents: product 1 has no custom price and counts at its own.
    EXPECT_EQ(Progress(), 199 + 275);
    ServeByCashier({Item(2, 1005)});
    // The cashier's sale adds 1005 to the same total, giving 1479.
    EXPECT_EQ(Progress(), 199 + 275 + 1005);
}

TEST_F(MissionReports, SellCountsEachScannedItemOfItsTargetOnly) {
    // The third value names product 2 as the target.
    Start({1, Goal::Sell, 2, 10, 100});
    ServeByCard({Item(2, 100), Item(1, 100), Item(2, 100)});
    // Two of the three scanned items are product 2, and they count one by one although they are
    // the same product. The cashier's sale below adds one more, while product 5 is ignored.
    EXPECT_EQ(Progress(), 2);
    ServeByCashier({Item(2, 100), Item(5, 100)});
    EXPECT_EQ(Progress(), 3);
}

}  // namespace
}  // namespace game::mission_reports_tests
