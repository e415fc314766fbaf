// The end of the store's day through the game's own assembly: closing while customers
// still shop, the summary and its figures, the night skipped at once or with the skip
// dialog in either control mode, the cashier sent home, and three seeded days in a row
// whose summaries add up to the cent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_input_feed.h"
#include "engine/ui/ui_raycast.h"
#include "game/checkout/checkout_counter.h"
#include "game/content/store_layout.h"
#include "game/core/data_manager.h"
#include "game/core/product.h"
#include "game/core/summary_data.h"
#include "game/customers/customer.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/services/audio_manager.h"
#include "game/services/house_ad_card.h"
#include "game/store/day_chart.h"
#include "game/store/skip_dialog.h"
#include "game/store/store_manager.h"
#include "game/store/store_sign.h"
#include "game/store/summary_screen.h"
#include "game/store/time_manager.h"
#include "game/ui/action_blocking.h"
#include "game/ui/ui_manager.h"
#include "tests/support/store_harness.h"

namespace game {
namespace {

using money::Decimal;

// The helpers are public because the cases below are free functions that get the fixture by
// reference. Start comes first, as it loads the store and fills the pointers. The harness supplies
// the scripted input, which Press and PressKey write to as a player would act.
class EndOfDay : public testing_support::StoreHarness {
public:
    // GoogleTest builds fixtures without arguments, so the seed needs its default. The login
    // setting is written here, before Start loads the store that reads it.
    explicit EndOfDay(const std::uint32_t seed = 4242) : StoreHarness(seed) {
        engine::Settings::SetInt("Login", 1);  // signed up: no first-run panels
    }
    using StoreHarness::game;
    using StoreHarness::script;
    using StoreHarness::sounds;

    void Start(const ControlMode mode, const float clockScale = 10.0f) {
        StoreLayoutResult layout = LoadStoreLayout();
        ASSERT_TRUE(layout.Ok());
        StoreGameOptions options;
        options.layout = std::make_shared<const StoreLayout>(std::move(layout.layout));
        options.clockScale = clockScale;
        options.controlMode = mode;
        InstallOnce(std::move(options));
        game.Scene().LoadScene(game::storeSceneBuildIndex);
        // The manager, the screens and the counter are fetched only after the scene has run a few
        // frames, and the asserts stop Start before a missing one is used.
        game.Step(3);
        manager = StoreManager::Instance();
        ASSERT_NE(manager, nullptr);
        player = store.player.body->GetComponent<PlayerController>();
        counter = store.checkout.counter->GetComponent<CheckoutCounter>();
        summary = UIManager::Instance()->ScreenAs<SummaryScreen>(UIManager::Screen::SummaryScreen);
        dialog = UIManager::Instance()->ScreenAs<SkipDialog>(UIManager::Screen::SkipDialog);
        ASSERT_NE(summary, nullptr);
        ASSERT_NE(dialog, nullptr);
        game.Advance(1.1f, 0.02f);  // past the store's fade from black
    }

    DataManager& Data() const { return *DataManager::Instance(); }
    TimeManager& Clock() const { return *TimeManager::Instance(); }
    std::int32_t Days() const { return Data().Data().TotalDays; }
    // This is a running total, so a test takes the count before an action and compares the
    // difference.
    int Played(AudioID id) const { return AudioManager::Instance()->TimesPlayed(id); }

    // Each unit gets only products of its own section, dealt to its shelves in turn. A unit for
    // which nothing fits is left as it is, since the remainder below would otherwise divide by
    // zero.
    void Stock() {
        for (ShelvingUnit* unit : game.Scene().FindObjectsOfType<ShelvingUnit>()) {
            std::vector<std::shared_ptr<const Product>> fitting;
            for (std::int32_t id = 1; id <= 40; ++id)
                if (auto product = Data().GetProductById(id);
                    product && product->Section() == unit->Section())
                    fitting.push_back(product);
            if (fitting.empty())
                continue;
            std::size_t next = 0;
            for (const engine::Ref<Shelf>& shelf : unit->Shelves())
                if (shelf)
                    shelf->RestoreProducts(fitting[next++ % fitting.size()], 12);
        }
    }
    void OpenSign() {
        store.storeSign->GetComponent<StoreSign>()->Interact(*player);
        game.Advance(0.6f);
    }
    // Takes whoever stands at the counter through it: items taken, paid, done.
    void ServeAtCounter() {
        // Only a customer whose goods are all laid out is served. In any other state the call does
        // nothing, so it can be made at any time.
        if (counter->CurrentState() != CheckoutCounter::State::Scanning)
            return;
        // The basket is emptied and the counter put straight back to Standby, without passing
        // through CashPay or CardPay.
        if (Customer* customer = counter->CurrentCustomer())
            customer->Inventory().clear();
        counter->SetCurrentState(CheckoutCounter::State::Standby);
    }
    // The clock a minute before closing; the running clock closes the store.
    void CloseSoon() { Clock().SetTime(21, 59); }
    // Returns false when the frames run out instead of failing by itself, so callers wrap it in an
    // expectation. The default is 1,500 frames.
    bool WaitForSummary(const int frames = 30 * 50) {
        return game.StepUntil([&] { return summary->IsShown(); }, frames);
    }

    // A click or tap where a widget shows, as a player's.
    void Press(engine::Component& widget) {
        // A card over the interface would take the click and fail the cover check below.
        DismissAds();
        // The list itself is not used. Building it lays the widgets out, so that the rectangle and
        // the raycast read below are those of the current screen.
        engine::UiDrawList laidOut;
        engine::BuildUiDrawList(laidOut);
        const glm::vec2 at =
            engine::RectTransform::Of(widget.GetSceneObject()).ScreenRect().Center();
        // Input is scripted for frames still to come: at frame 100 the press lands in 101 and the
        // release in 102, and the three steps below leave one more frame for the click to take
        // effect.
        const int frame = script->Frame() + 1;
        // Nothing lies over it.
        const engine::UiRaycastHit hit = engine::RaycastUi(at);
        ASSERT_TRUE(hit) << widget.GetSceneObject().Name();
        // The topmost graphic is often a child of the widget, such as a button's label. Climbing
        // from it has to reach the widget; running out of parents means that something else lies
        // on top.
        const engine::Transform* under = &hit.graphic->GetTransform();
        while (under && under != &widget.GetTransform())
            under = under->Parent();
        ASSERT_NE(under, nullptr) << hit.graphic->GetSceneObject().Name() << " covers "
                                  << widget.GetSceneObject().Name();
        // Touch controls get a finger and the desktop a mouse button, so that the press takes the
        // same path as the mode's own input.
        if (player->IsMobileControl()) {
            script->AtFrame(frame).TouchBegin(0, at);
            script->AtFrame(frame + 1).TouchEnd(0, at);
        } else {
            script->AtFrame(frame).PointerAt(at).KeyDown(engine::KeyCode::Mouse0);
            script->AtFrame(frame + 1).KeyUp(engine::KeyCode::Mouse0);
        }
        game.Step(3);
    }
    // The interstitial the cashier's payments bring is closed once it may be.
    void DismissAds() {
        // Cards refuse to close at first, so each is waited for, up to 500 frames, before Close is
        // called. The two steps let it go before the next one is looked at.
        for (HouseAdCard* card : game.Scene().FindObjectsOfType<HouseAdCard>()) {
            ASSERT_TRUE(game.StepUntil([&] { return card->CanClose(); }, 10 * 50));
            card->Close();
            game.Step(2);
        }
    }
    // The key is sent in either control mode, which lets a test show that touch mode ignores it.
    void PressKey(const engine::KeyCode key) {
        const int frame = script->Frame() + 1;
        script->AtFrame(frame).KeyDown(key);
        script->AtFrame(frame + 1).KeyUp(key);
        game.Step(3);
    }
    // Sets the summary's toggle as the player does and continues.
    void Continue(const bool skip) {
        engine::Toggle& toggle = *summary->Parts().skipToggle;
        // A press flips the toggle, so it is pressed only when it differs from what is wanted. The
        // number of clicks a call makes therefore depends on how the toggle stood: two when it
        // changes, one when it doesn't.
        if (toggle.IsOn() != skip)
            Press(toggle);
        ASSERT_EQ(toggle.IsOn(), skip);
        Press(*summary->Parts().continueButton);
        ASSERT_FALSE(summary->IsShown());
    }
    std::string ClockText() {
        for (engine::Text* text : game.Scene().FindObjectsOfType<engine::Text>())
            if (text->GetSceneObject().Name() == "DayTimeText")
                return text->GetText();
        // An empty text holds no day or time, so a missing clock label fails the caller's search.
        return {};
    }
    // Checks all that a new day resets: clock, spawning, music and a fresh summary. That summary
    // starts with no customers and with the money now in hand as its opening balance.
    void ExpectNewDayAtOpening(const std::int32_t days) {
        EXPECT_EQ(Days(), days);
        // The few frames of the click have run the clock on since the skip.
        EXPECT_EQ(Clock().Hour(), 8);
        EXPECT_LE(Clock().Minute(), 5);
        EXPECT_FALSE(manager->IsTodayEnded());
        EXPECT_TRUE(manager->IsSpawning());
        EXPECT_TRUE(Clock().AllowTimeUpdate());
        EXPECT_EQ(AudioManager::Instance()->CurrentBGM(), sounds.StoreMusic());
        EXPECT_EQ(Data().Data().CurrentSummary->TotalCustomers, 0);
        EXPECT_EQ(Data().Data().CurrentSummary->PreviousBalance, Data().PlayerMoney());
        game.Step(2);
        // The text is matched up to the tens of the minutes, so 08:00 to 08:09 all pass.
        EXPECT_NE(ClockText().find("Day " + std::to_string(days) + ", 08:0"), std::string::npos)
            << ClockText();
        // Past the fade of the music that stopped at the close.
        game.Advance(1.0f);
        EXPECT_EQ(AudioManager::Instance()->CurrentBGM(), sounds.StoreMusic()) << "still, later";
        EXPECT_TRUE(AudioManager::Instance()->BGMPlayer.IsPlaying());
    }

    StoreManager* manager = nullptr;
    CheckoutCounter* counter = nullptr;
    SummaryScreen* summary = nullptr;
    SkipDialog* dialog = nullptr;
    // Pointer, touches and keys reach the interface as in the game.
    engine::UiInputFeed feed{game.Loop(), events};
};

// One row of the table below: the name becomes part of the test's name, and the mode is handed to
// Start before run is called.
struct Case {
    const char* name;
    ControlMode mode;
    std::function<void(EndOfDay&)> run;
};

// Customers still shopping at closing time keep the day from ending. Two of them are brought to
// the point of carrying goods, the clock is set to closing, and they are served one by one while
// the time has to stay at 22:00.
void ClosingWithTwoShoppersHoldsTheClockUntilBothHavePaid(EndOfDay& t) {
    t.Stock();
    t.OpenSign();
    // Two customers with goods in hand at closing time (one who finds nothing is replaced).
    const auto carrying = [&] {
        int count = 0;
        for (const Customer* customer : t.manager->Customers())
            count += customer->Inventory().empty() ? 0 : 1;
        return count;
    };
    ASSERT_TRUE(t.game.StepUntil(
        [&] {
            // Tops the store up to two customers at a time instead of waiting for them to turn up.
            // One who leaves with nothing makes room for the next.
            if (t.manager->Customers().size() < 2)
                t.manager->TrySpawnCustomer();
            return carrying() == 2;
        },
        200 * 50));
    // Set to closing itself, not a minute before, so that both shoppers are still carrying when
    // the day ends.
    t.Clock().SetTime(22, 0);
    t.game.Step(2);
    ASSERT_TRUE(t.manager->IsTodayEnded());
    EXPECT_FALSE(t.manager->IsSpawning());
    int paid = 0;
    // Remembers who was served last. The same customer may still be the counter's current one in a
    // later frame and must not be counted twice.
    const Customer* atCounter = nullptr;
    while (!t.manager->Customers().empty()) {
        t.game.Step(1);
        ASSERT_EQ(t.Clock().TotalMinutes(), 22 * 60);
        // After one payment exactly one customer is left, after two none. A customer has to leave
        // the list within the frame after being served, and nobody may leave it unpaid.
        ASSERT_EQ(t.manager->Customers().size(), 2u - static_cast<std::size_t>(paid))
            << "nobody carrying goods gives up";
        ASSERT_FALSE(t.summary->IsShown());
        if (t.counter->CurrentCustomer() && t.counter->CurrentCustomer() != atCounter &&
            t.counter->CurrentState() == CheckoutCounter::State::Scanning) {
            atCounter = t.counter->CurrentCustomer();
            t.ServeAtCounter();
            ++paid;
        }
        // Counts the script's frames from the start of the test, so the time spent gathering the
        // two shoppers is part of the limit.
        ASSERT_LT(t.script->Frame(), 400 * 50);
    }
    EXPECT_EQ(paid, 2);
    EXPECT_TRUE(t.WaitForSummary(3));
    EXPECT_EQ(t.Clock().TotalMinutes(), 22 * 60);
    EXPECT_TRUE(t.manager->IsUIBlockingActions());
    EXPECT_TRUE(ActionBlocking::IsUIBlockingActions());
    t.game.Advance(30.0f);
    EXPECT_EQ(t.Clock().TotalMinutes(), 22 * 60) << "the clock stands while the summary is up";
    EXPECT_EQ(AudioManager::Instance()->CurrentBGM(), nullptr) << "the music stops";
}

void SkipBeforeMidnightAddsOneDayAndShowsTheOpeningTime(EndOfDay& t) {
    const std::int32_t days = t.Days();
    t.CloseSoon();
    ASSERT_TRUE(t.WaitForSummary());
    EXPECT_EQ(t.manager->LastTotalDays(), days);
    // Counted just before Continue, so that only its own clicks are in the difference below.
    const int clicks = t.Played(AudioID::Click);
    t.Continue(true);
    // This holds because the toggle starts switched off: Continue has to press it once before the
    // button.
    EXPECT_EQ(t.Played(AudioID::Click) - clicks, 2) << "the toggle and the button click";
    EXPECT_FALSE(t.dialog->IsShown());
    EXPECT_FALSE(t.manager->IsUIBlockingActions());
    // Midnight has not come yet, so the skip itself has to count the new day.
    t.ExpectNewDayAtOpening(days + 1);
}

// From 22:00 the clock passes midnight, which adds the day. The skip at 02:00 then has only the
// time left to move, and the total stays at one more than before.
void PlayingThroughMidnightCountsTheDayOnceAndASkipAt2AddsNone(EndOfDay& t) {
    const std::int32_t days = t.Days();
    t.CloseSoon();
    ASSERT_TRUE(t.WaitForSummary());
    t.Continue(false);
    ASSERT_TRUE(t.dialog->IsShown());
    EXPECT_TRUE(t.Clock().AllowTimeUpdate());
    ASSERT_TRUE(t.game.StepUntil([&] { return t.Clock().Hour() == 2; }, 400 * 50));
    EXPECT_EQ(t.Days(), days + 1) << "midnight counted the day";
    EXPECT_TRUE(t.dialog->IsShown());
    t.PressKey(engine::KeyCode::Z);
    EXPECT_FALSE(t.dialog->IsShown());
    t.ExpectNewDayAtOpening(days + 1);
}

// Nobody touches the dialog here. The clock runs the ten hours from 22:00 to 08:00 by itself, and
// midnight on the way adds the one day.
void WithoutASkipTheDialogClosesItselfAtOpeningTime(EndOfDay& t) {
    const std::int32_t days = t.Days();
    t.CloseSoon();
    ASSERT_TRUE(t.WaitForSummary());
    t.Continue(false);
    ASSERT_TRUE(t.dialog->IsShown());
    ASSERT_TRUE(t.game.StepUntil([&] { return !t.dialog->IsShown(); }, 700 * 50));
    EXPECT_EQ(t.Clock().Hour(), 8);
    EXPECT_FALSE(t.manager->IsTodayEnded());
    EXPECT_TRUE(t.manager->IsSpawning());
    EXPECT_EQ(t.Days(), days + 1);
    EXPECT_EQ(AudioManager::Instance()->CurrentBGM(), t.sounds.StoreMusic());
}

void TheSummaryReadsTheDaysFigures(EndOfDay& t) {
    DataManager& data = t.Data();
    // Written straight into the data, not through SetPlayerMoney, so that setting up the balance
    // is not booked as a sale or an order. The fresh summary then opens at the same 1,000.
    data.Data().PlayerMoney = Decimal(1000);
    data.Data().CurrentSummary = std::make_shared<SummaryData>(Decimal(1000));
    data.SetPlayerMoney(Decimal(1250));  // a sale
    data.SetPlayerMoney(Decimal(1150));  // an order
    t.CloseSoon();
    ASSERT_TRUE(t.WaitForSummary());
    // Going from 1,000 to 1,250 books 250 as revenue, and going on to 1,150 books 100 as spending.
    // The two are kept apart and not netted to 150.
    EXPECT_EQ(t.summary->Parts().valuesText->GetText(),
              "0\n$1,000.00\n<color=green>+$250.00\n<color=red>-$100.00\n<color=white>$1,150.00");
}

void TheSkipKeyDoesNothingInTouchMode(EndOfDay& t) {
    t.CloseSoon();
    ASSERT_TRUE(t.WaitForSummary());
    t.Continue(false);
    ASSERT_TRUE(t.dialog->IsShown());
    ASSERT_TRUE(t.dialog->IsMobileControl());
    EXPECT_FALSE(t.dialog->Parts().keyIcon->ActiveSelf());
    EXPECT_TRUE(t.dialog->Parts().panelToggle->ActiveSelf());
    // The same key that skips the night on the desktop. A second later the dialog must still be up
    // and the day still ended.
    t.PressKey(engine::KeyCode::Z);
    t.game.Advance(1.0f);
    EXPECT_TRUE(t.dialog->IsShown());
    EXPECT_TRUE(t.manager->IsTodayEnded());
    // Read right before the tap. The expected one day more relies on the clock still being short
    // of midnight.
    const std::int32_t days = t.Days();
    t.Press(*t.dialog->Parts().skipButton);
    EXPECT_FALSE(t.dialog->IsShown());
    t.ExpectNewDayAtOpening(days + 1);
}

void InKeyboardModeTheSkipButtonHasNoHandler(EndOfDay& t) {
    t.CloseSoon();
    ASSERT_TRUE(t.WaitForSummary());
    t.Continue(false);
    ASSERT_TRUE(t.dialog->IsShown());
    EXPECT_FALSE(t.dialog->IsMobileControl());
    EXPECT_TRUE(t.dialog->Parts().keyIcon->ActiveSelf());
    EXPECT_FALSE(t.dialog->Parts().panelToggle->ActiveSelf());
    // With no listener, a click on the button could do nothing; on the desktop the key does the
    // skipping.
    EXPECT_EQ(t.dialog->Parts().skipButton->OnClick().ListenerCount(), 0u);
}

void TheHiredCashierIsGoneNextDay(EndOfDay& t) {
    t.counter->SetHasCashier(true);
    t.CloseSoon();
    ASSERT_TRUE(t.WaitForSummary());
    // Checked twice: here, with the summary just up, and again five seconds into the next day, so
    // that the new day does not bring the cashier back.
    EXPECT_FALSE(t.counter->HasCashier()) << "sent home before the summary";
    t.Continue(true);
    t.game.Advance(5.0f);
    EXPECT_FALSE(t.counter->HasCashier());
}

const Case cases[] = {
    {"ClosingWithTwoShoppersHoldsTheClockUntilBothHavePaid", ControlMode::PC,
     ClosingWithTwoShoppersHoldsTheClockUntilBothHavePaid},
    {"SkipBeforeMidnightAddsOneDayAndShowsTheOpeningTime", ControlMode::PC,
     SkipBeforeMidnightAddsOneDayAndShowsTheOpeningTime},
    {"PlayingThroughMidnightCountsTheDayOnceAndASkipAt2AddsNone", ControlMode::PC,
     PlayingThroughMidnightCountsTheDayOnceAndASkipAt2AddsNone},
    {"WithoutASkipTheDialogClosesItselfAtOpeningTime", ControlMode::Mobile,
     WithoutASkipTheDialogClosesItselfAtOpeningTime},
    {"TheSummaryReadsTheDaysFigures", ControlMode::PC, TheSummaryReadsTheDaysFigures},
    {"TheSkipKeyDoesNothingInTouchMode", ControlMode::Mobile, TheSkipKeyDoesNothingInTouchMode},
    {"InKeyboardModeTheSkipButtonHasNoHandler", ControlMode::PC,
     InKeyboardModeTheSkipButtonHasNoHandler},
    {"TheHiredCashierIsGoneNextDay", ControlMode::PC, TheHiredCashierIsGoneNextDay},
};

class EndOfDayCase : public EndOfDay, public ::testing::WithParamInterface<Case> {};

TEST_P(EndOfDayCase, Runs) {
    // The cases run the clock six times as fast as Start's default, as several have to wait
    // through a night.
    Start(GetParam().mode, 60.0f);
    GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndOfDayCase, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name once, so the table's names have to keep to that.
                             return std::string(info.param.name);
                         });

// Three seeded days in a row with the shelves restocked each morning and the cashier hired:
// each closes, shows its figures — equal to the day's booked sales and purchases to the
// cent — and the next begins.
TEST_F(EndOfDay, ThreeSeededDaysEachCloseShowTheirFiguresAndTheNextBegins) {
    Start(ControlMode::PC);
    OpenSign();
    const std::int32_t firstDay = Days();
    // The test keeps its own books of sales, purchases and customers while the day runs, then
    // compares them with the summary, the money and the chart. Each round ends by skipping to the
    // next morning, whose opening state the next round relies on.
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1));
        Stock();
        // Hired anew each morning, because closing the store sends the cashier home.
        counter->SetHasCashier(true);
        const Decimal opening = Data().PlayerMoney();
        ASSERT_EQ(Data().Data().CurrentSummary->PreviousBalance, opening);
        Decimal sales;
        Decimal purchases;
        // Refs, so that a newcomer at a gone customer's address counts anew.
        std::vector<engine::Ref<Customer>> spawned;
        // Yesterday's last customers still walking off the street are none of today's.
        const std::vector<Customer*> today = manager->Customers();
        for (Customer* customer : game.Scene().FindObjectsOfType<Customer>())
            if (std::find(today.begin(), today.end(), customer) == today.end())
                spawned.emplace_back(*customer);
        // Those already in the scene but not on the manager's list go in first, and their number
        // is taken off at the end: 2 stragglers and 30 newcomers make 32 entries and 30 customers.
        const std::size_t yesterdays = spawned.size();
        // The customer whose basket was added last. Placing lasts for many frames, and without
        // this the basket would be added in each of them.
        const Customer* pricing = nullptr;
        int frame = 0;
        while (!summary->IsShown()) {
            game.Step(1);
            ASSERT_LT(++frame, 200 * 50) << "the day closes";
            // The game stands still under the interstitial the cashier's payments bring.
            for (HouseAdCard* card : game.Scene().FindObjectsOfType<HouseAdCard>())
                if (card->CanClose())
                    card->Close();
            // Those asked to leave are off the store's list but still walk the street.
            for (Customer* customer : game.Scene().FindObjectsOfType<Customer>())
                if (std::none_of(spawned.begin(), spawned.end(),
                                 [&](const auto& ref) { return ref.Get() == customer; }))
                    spawned.emplace_back(*customer);
            const Customer* customer = counter->CurrentCustomer();
            if (customer && customer != pricing &&
                counter->CurrentState() == CheckoutCounter::State::Placing) {
                // The basket is priced as soon as placing is seen, at the prices the store has
                // set, independently of what the counter books later.
                pricing = customer;
                for (const auto& product : customer->Inventory())
                    sales += Data().GetCustomProductPrice(*product);
            }
            // An order of goods at 10:00 and at 15:00, paid as the order computer pays.
            if (Clock().Minute() == 0 && (Clock().Hour() == 10 || Clock().Hour() == 15) &&
                Clock().ExactMinutes() - static_cast<float>(Clock().TotalMinutes()) < 0.2f) {
                // The order grows with the day: 37.45, 74.90, then 112.35, so a figure carried
                // over from the day before would not match. The decimals are exact, which lets the
                // sums below be compared to the cent.
                const Decimal order = *Decimal::Parse("37.45") * Decimal(day + 1);
                Data().SetPlayerMoney(Data().PlayerMoney() - order);
                // Raised in the same step as the money falls, so the two agree however many frames
                // fall within the window above.
                purchases += order;
            }
        }
        const SummaryData& figures = *Data().Data().CurrentSummary;
        const std::size_t customers = spawned.size() - yesterdays;
        std::printf("day %d: %zu customers, sales %s, purchases %s\n", day + 1, customers,
                    sales.ToString().c_str(), purchases.ToString().c_str());
        // Without a sale, the comparisons below would hold for an empty day too.
        EXPECT_GT(sales, Decimal(0));
        EXPECT_EQ(figures.TotalCustomers, static_cast<std::int32_t>(customers));
        EXPECT_EQ(figures.PreviousBalance, opening);
        EXPECT_EQ(figures.TotalRevenues, sales);
        EXPECT_EQ(figures.TotalSpending, purchases);
        EXPECT_EQ(Data().PlayerMoney(), opening + sales - purchases);
        // The text is compared with the screen's own formatting of the same figures; the exact
        // wording is pinned in TheSummaryReadsTheDaysFigures.
        EXPECT_EQ(summary->Parts().valuesText->GetText(),
                  SummaryScreen::ValuesText(figures, Data().PlayerMoney()));
        // The chart's bars add up to the revenues and its line ends at the balance.
        Decimal barred;
        // Each sale must be in exactly one bar. One left out or counted in two hours would break
        // the sum.
        for (const Decimal& hour : manager->TodayRecord().HourlyRevenues())
            barred += hour;
        EXPECT_EQ(barred, sales);
        EXPECT_EQ(manager->TodayRecord().Balances().back().balance, Data().PlayerMoney());
        // One bar for each hour from 08:00 to 22:00.
        EXPECT_EQ(summary->Parts().chart->BarCount(), 14u);

        Continue(true);
        ExpectNewDayAtOpening(firstDay + day + 1);
        EXPECT_FALSE(counter->HasCashier());
    }
}

}  // namespace
}  // namespace game
