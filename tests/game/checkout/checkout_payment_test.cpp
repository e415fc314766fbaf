// The counter with its real register and terminal, the data manager's balance and fakes
// of the HUD, the sounds and the payment pacing: scanning, the worked payments and the
// hired cashier's timing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/platform/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/checkout/cash_register.h"
#include "game/checkout/checkout_counter.h"
#include "game/checkout/checkout_item.h"
#include "game/checkout/payment_terminal.h"
#include "game/core/data_manager.h"
#include "game/core/payment_pacing.h"
#include "game/core/product.h"
#include "game/core/sound_player.h"
#include "game/ui/hud.h"
#include "tests/support/headless_game.h"

namespace game::checkout_tests {
namespace {

using State = CheckoutCounter::State;

// Parse's result is dereferenced unchecked, so the text has to be a well-formed number such as
// "4.20".
money::Decimal Cash(const char* text) {
    return *money::Decimal::Parse(text);
}

// Records what the counter and terminal ask of the HUD. Messages pile up over a test, while the
// other fields hold just the latest state.
class FakeHud : public engine::Component, public IHud {
public:
    void ShowMessage(std::string_view text, std::optional<glm::vec4> color, float) override {
        messages.emplace_back(text);
        // Notes that a colour was passed, not which one.
        red = color.has_value();
    }
    void ToggleActionUI(ActionType type, bool active, std::function<void()> action) override {
        // Toggles of other action types are dropped, so returnShown follows the Return button
        // alone.
        if (type == ActionType::Return) {
            returnShown = active;
            returnAction = std::move(action);
        }
    }
    void DisplayHint(std::string_view text) override { hint = text; }
    void HideHint() override { hint.clear(); }
    void DisplayBoxInfo(const BoxContents&) override {}
    void HideBoxInfo() override {}
    void ToggleInteractButton(bool) override {}
    void UpdateHoldProgress(float) override {}
    void ToggleCrosshair(bool active) override { crosshair = active; }

    std::vector<std::string> messages;
    bool red = false;
    bool returnShown = false;
    std::function<void()> returnAction;
    std::string hint;
    bool crosshair = true;
};

// Keeps the ids in playing order, so back() is the latest sound; it needs a non-empty list.
class FakeSounds : public engine::Component, public ISoundPlayer {
public:
    void PlaySFX(AudioID id) override { played.push_back(id); }
    std::vector<AudioID> played;
};

// One entry per counted payment, true when the cashier took it. A refused card amount can be
// counted too, so the size is not the number of sales.
class FakePacing : public engine::Component, public IPaymentPacing {
public:
    void CountPayment(bool byCashier) override { counted.push_back(byCashier); }
    void CountOrderCheckout() override {}
    std::vector<bool> counted;
};

// The price is in whole cents, so 199 sells at $1.99. The name comes from the id, and the
// full-counter test looks for "Item 2" in the log.
std::shared_ptr<const Product> Item(const std::int32_t id, const std::int64_t cents) {
    Product::Fields fields;
    fields.productId = id;
    fields.name = "Item " + std::to_string(id);
    fields.priceInCents = cents;
    return std::make_shared<const Product>(std::move(fields));
}

// Wires a real counter, register and terminal to the fakes. GoogleTest builds a new fixture for
// each test, so balance, messages and sounds start afresh there, but cases looped inside one test
// share them.
class CheckoutPayment : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests compare message and monitor texts word for word in English.
        engine::Settings::SetString("Language", "English");
        engine::Scene& scene = game.Scene();
        data = &scene.CreateObject("DataManager").AddComponent<DataManager>();
        // Change can be paid out of this balance as well as the customer's money, so it limits
        // what a test may draw.
        data->Data().PlayerMoney = Cash("100");
        engine::SceneObject& ui = scene.CreateObject("UI");
        hud = &ui.AddComponent<FakeHud>();
        sounds = &ui.AddComponent<FakeSounds>();
        pacing = &ui.AddComponent<FakePacing>();
        cashRegister = &scene.CreateObject("CashRegister").AddComponent<CashRegister>();
        cashRegister->Wire(*sounds);
        terminal = &scene.CreateObject("PaymentTerminal").AddComponent<PaymentTerminal>();
        terminal->Wire({*sounds, *hud, *pacing});
        counter = &scene.CreateObject("Counter").AddComponent<CheckoutCounter>();
        CheckoutCounter::Links links;
        links.hud = *hud;
        links.sounds = *sounds;
        links.pacing = *pacing;
        links.cashRegister = cashRegister;
        links.paymentTerminal = terminal;
        counter->Wire(std::move(links));
        // The first frame runs after the last link is set, so no component is stepped half wired.
        game.Step(1);
    }

    // Lays the items out and scans them all by the cashier's step (no payment starts).
    void ScanAll(std::vector<std::shared_ptr<const Product>> items) {
        // Laying out is a routine spread over frames, hence the wait for Scanning. A failed ASSERT
        // leaves this helper only, not the test that called it.
        counter->StartRoutine(counter->LayOut(std::move(items)));
        ASSERT_TRUE(game.StepUntil([&] { return counter->CurrentState() == State::Scanning; }));
        // Ends because a scan takes the item off the counter, until FirstItem returns null.
        while (CheckoutItem* item = counter->FirstItem())
            counter->ScanItem(*item);
    }

    void OpenRegisterFor(const char* total, const char* handedOver) {
        // One item carries the whole total. Adding 0.5 before the cast rounds to the nearest cent:
        // a product just under 735 still gives 735, not 734.
        ScanAll({Item(1, static_cast<std::int64_t>(Cash(total).ToDouble() * 100 + 0.5))});
        // True asks for cash, false for card.
        counter->StartRoutine(counter->TakePayment(true, Cash(handedOver)));
        game.Advance(0.6f);  // slid in
    }

    // The pointers below do not own their components, which are created in this game's scene.
    testing_support::HeadlessGame game;
    DataManager* data = nullptr;
    FakeHud* hud = nullptr;
    FakeSounds* sounds = nullptr;
    FakePacing* pacing = nullptr;
    CashRegister* cashRegister = nullptr;
    PaymentTerminal* terminal = nullptr;
    CheckoutCounter* counter = nullptr;
};

// One cash sale, with taps in cents. The outer lists of taps and acceptedAfter need equal lengths,
// as both are read by group index.
struct CashCase {
    const char* name;
    const char* total;
    const char* handedOver;
    std::vector<std::vector<std::int32_t>> taps;  // each group, then a confirm
    std::vector<bool> acceptedAfter;              // per group
    const char* gained;                           // on the balance at the end
};

TEST_F(CheckoutPayment, CashWorkedCases) {
    // An empty group confirms without drawing. In the second case 2.65 is due: 2.50 is refused but
    // stays on the counter, and 10 and 5 more complete it. In the third, 6.00 is given back from
    // 10, so the sale brings in 4.00 rather than 7.35.
    const std::vector<CashCase> cases{
        {"exact cash", "4.20", "4.20", {{}}, {true}, "4.20"},
        {"7.35 from 10", "7.35", "10", {{100, 100, 50}, {10, 5}}, {false, true}, "7.35"},
        {"over-giving", "7.35", "10", {{500, 100}}, {true}, "4.00"},
    };
    for (const CashCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew per case, because the sales add up on one balance: 100, 104.20, 111.55,
        // 115.55.
        const money::Decimal before = data->PlayerMoney();
        OpenRegisterFor(c.total, c.handedOver);
        for (std::size_t group = 0; group < c.taps.size(); ++group) {
            for (const std::int32_t tap : c.taps[group])
                cashRegister->Draw(tap);
            cashRegister->Confirm();
            game.Step(1);
            // Either sign of acceptance is enough one frame after the confirm: the counter has
            // left CashPay, or the customer's money is already zero.
            const bool accepted = counter->CurrentState() != State::CashPay ||
                                  counter->CustomerMoney() == money::Decimal::Zero();
            EXPECT_EQ(accepted, c.acceptedAfter[group]) << "after group " << group;
        }
        // The next case lays its item on the same counter, so this sale has to finish first.
        ASSERT_TRUE(game.StepUntil([&] { return counter->CurrentState() == State::Standby; }));
        EXPECT_EQ(data->PlayerMoney() - before, Cash(c.gained));
        EXPECT_EQ(counter->MoneyOnCounter(), 0u);
        EXPECT_TRUE(hud->returnShown);
    }
    // The one complaint comes from the 2.50 confirm; giving too much raises none.
    EXPECT_EQ(hud->messages,
              std::vector<std::string>{"Insufficient change. Please provide the correct amount."});
    // Three entries for four confirms: refused cash is not counted.
    EXPECT_EQ(pacing->counted, (std::vector<bool>{false, false, false}));
}

TEST_F(CheckoutPayment, TheMonitorTurnsGreenOnceTheChangeIsCovered) {
    OpenRegisterFor("7.35", "10");
    for (const std::int32_t tap : {100, 100, 50})
        cashRegister->Draw(tap);
    // The monitor shows the change given so far, not the 2.65 due, and its colour tells whether
    // that is enough.
    EXPECT_NE(counter->MonitorText().find("<color=red>Give: $2.50"), std::string::npos);
    for (const std::int32_t tap : {10, 5})
        cashRegister->Draw(tap);
    EXPECT_NE(counter->MonitorText().find("<color=green>Give: $2.65"), std::string::npos);
    // Every draw lays one piece of money: three, then two.
    EXPECT_EQ(counter->MoneyOnCounter(), 5u);
    cashRegister->Clear();
    EXPECT_EQ(counter->GivenChange(), 0);
    EXPECT_EQ(counter->MoneyOnCounter(), 0u);
}

TEST_F(CheckoutPayment, ATapWhileTheRegisterSlidesInIsIgnored) {
    ScanAll({Item(1, 735)});
    counter->StartRoutine(counter->TakePayment(true, Cash("10")));
    // Two frames are too few for the register to slide in, so the draw must leave neither change
    // nor sound.
    game.Step(2);
    cashRegister->Draw(100);
    EXPECT_EQ(counter->GivenChange(), 0);
    EXPECT_TRUE(sounds->played.empty() || sounds->played.back() != AudioID::Draw);
    game.Advance(0.6f);
    cashRegister->Draw(100);
    EXPECT_EQ(counter->GivenChange(), 100);
    EXPECT_EQ(sounds->played.back(), AudioID::Draw);
}

TEST_F(CheckoutPayment, TheTillPaysOutNoMoreThanTheBalanceAndTheCustomersMoney) {
    data->Data().PlayerMoney = Cash("0.50");
    OpenRegisterFor("1", "50");
    // Already more than the 49.00 due, yet allowed: the limit is the money in the till, not the
    // change owed.
    cashRegister->Draw(5000);
    cashRegister->Draw(100);  // 50 + 0.50 in the till: a further 1.00 is refused
    EXPECT_EQ(counter->GivenChange(), 5000);
}

TEST_F(CheckoutPayment, TheTerminalKeysAndChecksTheCardAmount) {
    ScanAll({Item(1, 250)});
    counter->StartRoutine(counter->TakePayment(false));
    game.Advance(0.6f);
    // The second point is dropped, giving 12.5 rather than 12..5.
    for (const char* key : {"1", "2", ".", ".", "5"})
        terminal->Append(key);
    EXPECT_EQ(terminal->EnteredAmount(), "12.5");
    EXPECT_EQ(terminal->DisplayText(), "$ 12.5");
    terminal->Append("back");
    EXPECT_EQ(terminal->EnteredAmount(), "12.");
    terminal->ConfirmAmount();  // positive but not the total: refused, yet counted
    EXPECT_EQ(hud->messages.back(), "Invalid amount. Please enter a valid amount.");
    EXPECT_EQ(pacing->counted.size(), 1u);
    EXPECT_EQ(counter->CurrentState(), State::CardPay);

    // Three backs empty "12.", leaving the point alone on the display.
    for (const char* key : {"back", "back", "back", "."})
        terminal->Append(key);
    terminal->ConfirmAmount();  // only a point
    // Differs from the mismatch message above by the missing space after the first sentence, which
    // tells the two refusals apart. This one is not counted.
    EXPECT_EQ(hud->messages.back(), "Invalid amount.Please enter a valid amount.");
    EXPECT_EQ(pacing->counted.size(), 1u);

    const money::Decimal before = data->PlayerMoney();
    // Back removes the lone point before 2.50 is keyed.
    for (const char* key : {"back", "2", ".", "5", "0"})
        terminal->Append(key);
    terminal->ConfirmAmount();
    ASSERT_TRUE(game.StepUntil([&] { return counter->CurrentState() == State::Standby; }));
    EXPECT_EQ(data->PlayerMoney() - before, Cash("2.5"));
    // The refused 12. and the accepted 2.50.
    EXPECT_EQ(pacing->counted.size(), 2u);
    EXPECT_EQ(sounds->played.back(), AudioID::Kaching);
}

TEST_F(CheckoutPayment, ScanningTotalsTheSellingPricesAndTheLastScanStartsThePayment) {
    counter->StartRoutine(counter->LayOut({Item(1, 199), Item(2, 250)}));
    ASSERT_TRUE(game.StepUntil([&] { return counter->CurrentState() == State::Scanning; }));
    ASSERT_EQ(counter->ItemsOnCounter(), 2u);
    const std::int32_t experience = data->Data().CurrentExperience;
    // Scan on the item itself leads on to payment after the last one, unlike the ScanItem calls in
    // ScanAll.
    counter->FirstItem()->Scan();
    EXPECT_EQ(counter->TotalPrice(), Cash("1.99"));
    EXPECT_EQ(counter->MonitorText(), "Scanning...\n<color=#00a4ff>Total: $1.99</color>");
    EXPECT_EQ(sounds->played.back(), AudioID::Scanner);
    EXPECT_FALSE(hud->returnShown);
    counter->FirstItem()->Scan();
    EXPECT_EQ(data->Data().CurrentExperience, experience + 2);
    EXPECT_EQ(counter->TotalPrice(), Cash("4.49"));
    // The test does not fix how the customer pays, so it accepts either state.
    EXPECT_TRUE(counter->CurrentState() == State::CashPay ||
                counter->CurrentState() == State::CardPay);
}

TEST_F(CheckoutPayment, AHiredCashierScansOneItemASecondThenBooksTheSale) {
    const money::Decimal before = data->PlayerMoney();
    counter->SetHasCashier(true);
    counter->StartRoutine(counter->LayOut({Item(1, 100), Item(2, 200), Item(3, 300)}));
    ASSERT_TRUE(game.StepUntil([&] { return counter->CurrentState() == State::Scanning; }));
    const double start = engine::Time::GameTime();
    // Advances to a time measured from start, not by a fixed step, so frame rounding does not
    // build up over the samples. The times have to ascend.
    const auto at = [&](const double seconds) {
        game.Advance(static_cast<float>(start + seconds - engine::Time::GameTime()));
        return counter->ItemsOnCounter();
    };
    std::vector<std::size_t> left;
    // Samples 0.03 s either side of each second: three items are left at 0.97 and two at 1.03.
    for (const double seconds : {0.97, 1.03, 1.97, 2.03, 2.97, 3.03})
        left.push_back(at(seconds));
    EXPECT_EQ(left, (std::vector<std::size_t>{3, 2, 2, 1, 1, 0}));
    // The counter has been empty since 3 s, but the state holds for one more second.
    at(3.97);
    EXPECT_EQ(counter->CurrentState(), State::Scanning);
    at(4.03);
    EXPECT_NE(counter->CurrentState(), State::Scanning);  // the payment began at 4 s
    ASSERT_TRUE(game.StepUntil([&] { return counter->CurrentState() == State::Standby; }));
    EXPECT_EQ(data->PlayerMoney() - before, Cash("6"));
    // The cashier's scans and payment are silent, where the player's play Scanner and Kaching.
    EXPECT_TRUE(sounds->played.empty());
}

TEST_F(CheckoutPayment, ACashierHiredWhileItemsWaitTakesOver) {
    counter->StartRoutine(counter->LayOut({Item(1, 100), Item(2, 200)}));
    ASSERT_TRUE(game.StepUntil([&] { return counter->CurrentState() == State::Scanning; }));
    counter->FirstItem()->Scan();
    counter->SetHasCashier(true);
    // A little over one scan interval, enough for the one item left.
    game.Advance(1.05f);
    EXPECT_EQ(counter->ItemsOnCounter(), 0u);
    // Nobody touches the register or terminal here; the cashier takes the payment as well.
    ASSERT_TRUE(game.StepUntil([&] { return counter->CurrentState() == State::Standby; }));
}

TEST_F(CheckoutPayment, AFullCounterLaysAnItemAtItsLastSpotAfterEveryTry) {
    // With no room to vary, every try for the second item lands on the first. Laying out must
    // still end, with both items on the counter and a warning logged, or the sale could never
    // start.
    counter->placementExtents = glm::vec3(0.0f);  // one spot only
    counter->StartRoutine(counter->LayOut({Item(1, 100), Item(2, 100)}));
    ASSERT_TRUE(game.StepUntil([&] { return counter->CurrentState() == State::Scanning; }));
    EXPECT_EQ(counter->ItemsOnCounter(), 2u);
    EXPECT_TRUE(game.Log().Contains(engine::LogLevel::Warning,
                                    "Could not place product 'Item 2' after 100 attempts. Placing "
                                    "at last attempted position."));
}

}  // namespace
}  // namespace game::checkout_tests
