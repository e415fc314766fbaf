// The game's ads through the real house-ad network and its cards: the pacing of the
// interstitials, a failed load, a shown and closed interstitial, and the rewarded ad from
// its button to its pay.
#include <gtest/gtest.h>

#include "engine/online/memory_database.h"
#include "engine/platform/settings.h"
#include "engine/platform/time.h"
#include "game/services/ad_manager.h"
#include "game/services/game_panel_manager.h"
#include "game/services/house_ad_card.h"
#include "game/services/play_ad_button.h"
#include "tests/game/services/online_fixture.h"

namespace game {
namespace {

using engine::LogLevel;

// Each test gets a new store and calls Start itself, because the faults it wants have to be chosen
// first.
class AdManagerTest : public ::testing::Test {
protected:
    // Faults are set before the store starts because the first interstitial is requested during
    // the start. Their order is interstitial load, rewarded load, opening full screen; an empty
    // entry means that step succeeds.
    void Start(engine::HouseAdNetwork::Faults faults = {}) {
        store.online.adNetwork->SetFaults(std::move(faults));
        store.Start(engine::OpenMemoryDatabase(store.queue.Poster()));
        engine::Settings::SetInt("Login", 1);
        // An error in the log ends the wait as well, so a test that wants a failed load gets past
        // this point without an interstitial.
        ASSERT_TRUE(store.WaitFor([this] {
            return AdManager::Instance()->HasInterstitial() ||
                   store.game.Log().Any(LogLevel::Error);
        }));
    }
    // The true lets Find return inactive objects too, so a hidden panel is found and judged by its
    // own flag. A panel that doesn't exist counts as not shown.
    bool PanelShown(const char* name) {
        const engine::SceneObject* panel = store.game.Scene().Find(name, true);
        return panel && panel->ActiveSelf();
    }
    // Null while no ad is on screen. Ask again after each step rather than keep the pointer, since
    // closing ends the card.
    HouseAdCard* Card() { return store.online.adCards->Current(); }
    // Waits out a card's countdown and closes it.
    void WatchAndClose() {
        // The wait below dereferences the card in every round, so its presence is settled first.
        ASSERT_NE(Card(), nullptr);
        ASSERT_TRUE(store.WaitFor([&] { return Card()->CanClose(); }));
        Card()->Close();
        store.game.Step(3);
    }
    // Counts exact log texts since the last Clear, so clearing the log also resets this count.
    int Shows() const {
        int shows = 0;
        for (const engine::LogEntry& entry : store.game.Log().Entries())
            shows += entry.text == "Showing interstitial ad." ? 1 : 0;
        return shows;
    }
    money::Decimal Money() const { return store.data->PlayerMoney(); }

    testing::OnlineStore store;
};

// One row of the pacing table: the two stored counters before, the events counted in a single
// frame, then the counters and the number of ads expected after.
struct PacingCase {
    const char* name;
    int receivePayment;  // stored before
    int checkoutCount;
    std::vector<AdManager::PacedEvent> events;
    int storedPayments;  // stored after
    int storedCheckouts;
    int shows;
};

// Payments and orders have separate counters, and an ad is due when the one just raised is a
// multiple of four. From 7 a payment gives 8 and an ad; from 8 it gives 9 and none. Three payments
// and one order make four events but leave 3 and 1, so nothing shows. A cashier's payment raises
// the same counter as the player's.
TEST_F(AdManagerTest, EveryFourthPaymentOrOrderCountedAcrossRunsBringsAnInterstitial) {
    using Event = AdManager::PacedEvent;
    const std::vector<PacingCase> cases = {
        {"the 8th payment shows one a second later", 7, 0, {Event::Payment}, 8, 0, 1},
        {"the 9th shows none", 8, 0, {Event::Payment}, 9, 0, 0},
        {"three payments and one order show none",
         0,
         0,
         {Event::Payment, Event::Payment, Event::Payment, Event::OrderCheckout},
         3,
         1,
         0},
        {"the 4th order shows one", 0, 3, {Event::OrderCheckout}, 0, 4, 1},
        {"a cashier's 4th payment shows one", 3, 0, {Event::CashierPayment}, 4, 0, 1},
    };
    Start();
    for (const PacingCase& pacing : cases) {
        SCOPED_TRACE(pacing.name);
        // All rows run on one started store, so both counters and the log are set afresh to keep
        // the previous row out of this one.
        engine::Settings::SetInt("ReceivePayment", pacing.receivePayment);
        engine::Settings::SetInt("CheckoutCount", pacing.checkoutCount);
        store.game.Log().Clear();
        for (const Event event : pacing.events)
            AdManager::Instance()->CountPacedEvent(event);
        EXPECT_EQ(engine::Settings::GetInt("ReceivePayment"), pacing.storedPayments);
        EXPECT_EQ(engine::Settings::GetInt("CheckoutCount"), pacing.storedCheckouts);
        store.game.Step(75);  // 1.5 s: a card that comes stops game time
        EXPECT_EQ(Shows(), pacing.shows);
        // A card left open would keep game time stopped, and the next row's one-second delay would
        // never run out.
        if (Card())
            WatchAndClose();
        // Closing a card starts the next load. Without waiting for it, the next due ad could find
        // nothing ready and be lost.
        store.WaitFor([] { return AdManager::Instance()->HasInterstitial(); });
    }
}

// Brackets the delay: nothing after 0.9 s, and an ad after ten more frames of 0.02 s, at 1.1 s.
TEST_F(AdManagerTest, OrderInterstitialShowsOneSecondAfterTheOrder) {
    Start();
    engine::Settings::SetInt("CheckoutCount", 3);
    AdManager::Instance()->CountPacedEvent(AdManager::PacedEvent::OrderCheckout);
    store.game.Advance(0.9f);
    EXPECT_EQ(Shows(), 0);
    store.game.Step(10);
    EXPECT_EQ(Shows(), 1);
    EXPECT_NE(Card(), nullptr);
}

TEST_F(AdManagerTest, FailedLoadIsLoggedNotRetriedAndLaterOccasionsAreLost) {
    Start({"Network error.", std::nullopt, std::nullopt});
    EXPECT_TRUE(store.game.Log().Contains(
        LogLevel::Error, "interstitial ad failed to load an ad with error : Network error."));
    // Half a minute would give a retry time to happen; the count of 1 is the failed attempt
    // itself.
    store.game.Advance(30.0f);
    EXPECT_EQ(store.online.adNetwork->LoadCount(), 1);

    // The next payment makes 4, so an ad is due although none is loaded. The missed occasion must
    // not start a load either.
    engine::Settings::SetInt("ReceivePayment", 3);
    AdManager::Instance()->CountPacedEvent(AdManager::PacedEvent::Payment);
    store.game.Advance(1.5f);
    EXPECT_TRUE(store.game.Log().Contains(LogLevel::Error, "Interstitial ad is not ready yet."));
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(store.online.adNetwork->LoadCount(), 1);
}

TEST_F(AdManagerTest, ClosedInterstitialCountsAWatchedAdPaysNothingAndLoadsTheNext) {
    Start();
    // Increments before sign-up change nothing, so the watched ad could not be counted without
    // this.
    store.SignUpAndWait();
    const money::Decimal before = Money();
    store.game.Log().Clear();
    AdManager::Instance()->ShowInterstitialAd();
    store.game.Step(2);
    EXPECT_TRUE(
        store.game.Log().Contains(LogLevel::Info, "Interstitial ad full screen content opened."));
    EXPECT_TRUE(
        store.game.Log().Contains(LogLevel::Info, "Interstitial ad recorded an impression."));
    EXPECT_TRUE(store.game.Log().Contains(LogLevel::Info, "Interstitial ad paid 0 USD."));
    ASSERT_NE(Card(), nullptr);
    store.game.Step(125);  // 2.5 s on screen
    EXPECT_FALSE(Card()->CanClose()) << "the close button comes after a few seconds";
    WatchAndClose();
    EXPECT_TRUE(
        store.game.Log().Contains(LogLevel::Info, "Interstitial ad full screen content closed."));
    // One load from the start and one after the closing.
    EXPECT_EQ(store.online.adNetwork->LoadCount(), 2);
    // The counter is written asynchronously; reading it before this line is logged could still
    // give 0.
    ASSERT_TRUE(store.WaitForLog(LogLevel::Info, "watchedAdCount kaydedildi."));
    EXPECT_EQ(store.Read("watchedAdCount").AsInt64(), 1);
    EXPECT_EQ(Money(), before);
}

TEST_F(AdManagerTest, InterstitialWaitsWhileThePlayerIsCounting) {
    Start();
    // The predicate holds this variable by reference, so it is declared before the subscription
    // and outlives it.
    bool counting = true;
    const engine::Subscription hold =
        AdManager::Instance()->HoldInterstitialsWhile([&] { return counting; });
    engine::Settings::SetInt("ReceivePayment", 3);
    AdManager::Instance()->CountPacedEvent(AdManager::PacedEvent::Payment);
    // Far beyond the one-second delay, so it is the hold that keeps the card away.
    store.game.Advance(5.0f);
    EXPECT_EQ(Card(), nullptr);
    counting = false;
    // No new event is counted here: the held ad was kept waiting, not dropped.
    store.game.Step(2);
    EXPECT_NE(Card(), nullptr);
}

TEST_F(AdManagerTest, RewardedAdPaysOneHundredOnceAfterItIsWatchedAndClosed) {
    Start();
    store.SignUpAndWait();
    const money::Decimal before = Money();
    const money::Decimal revenueBefore = store.data->Data().CurrentSummary->TotalRevenues;
    store.game.Scene().Find("PlayAdButton")->GetComponent<PlayAdButton>()->PlayRewardedAd();
    EXPECT_TRUE(PanelShown("LoadingPanel"));
    EXPECT_TRUE(store.game.Log().Contains(LogLevel::Info, "Loading the rewarded ad."));
    ASSERT_TRUE(store.WaitFor([&] { return Card() != nullptr; }));
    EXPECT_FALSE(PanelShown("LoadingPanel"));
    EXPECT_TRUE(Card()->IsRewarded());
    EXPECT_TRUE(store.game.Log().Contains(
        LogLevel::Info,
        "Rewarded ad loaded with response : house ad promotion-licenses for unit "
        "quorvane-house-rewarded"));

    // At 50 frames a second, 225 frames are 4.5 s. Neither the close button nor the pay may have
    // come by then.
    store.game.Step(225);  // 4.5 s on screen
    EXPECT_FALSE(Card()->CanClose());
    EXPECT_EQ(Money(), before);
    WatchAndClose();
    EXPECT_TRUE(store.game.Log().Contains(
        LogLevel::Info, "Rewarded ad rewarded the user. Type: coins, amount: 100."));
    EXPECT_TRUE(
        store.game.Log().Contains(LogLevel::Info, "Rewarded Ad full screen content closed."));
    EXPECT_EQ(Money(), before + money::Decimal(100));
    // The reward is booked as revenue of the current summary as well as added to the money.
    EXPECT_EQ(store.data->Data().CurrentSummary->TotalRevenues,
              revenueBefore + money::Decimal(100));
    EXPECT_TRUE(PanelShown("RewardGivenPanel"));
    ASSERT_TRUE(store.WaitForLog(LogLevel::Info, "watchedAdCount kaydedildi."));
    EXPECT_EQ(store.Read("watchedAdCount").AsInt64(), 1);

    store.game.Advance(10.0f);
    EXPECT_EQ(Money(), before + money::Decimal(100)) << "paid once";
    // The two loads are the interstitial from the start and this rewarded ad.
    EXPECT_EQ(store.online.adNetwork->LoadCount(), 2) << "nothing reloads a rewarded ad";
}

TEST_F(AdManagerTest, RewardedAdThatFailsToLoadOpensTheErrorPanel) {
    Start({std::nullopt, "No fill.", std::nullopt});
    store.game.Scene().Find("PlayAdButton")->GetComponent<PlayAdButton>()->PlayRewardedAd();
    ASSERT_TRUE(store.WaitForLog(LogLevel::Error,
                                 "Rewarded ad failed to load an ad with error : No fill."));
    EXPECT_FALSE(PanelShown("LoadingPanel"));
    EXPECT_TRUE(PanelShown("ErrorPanel"));
}

TEST_F(AdManagerTest, RewardedAdThatFailsToOpenPaysNothing) {
    Start();
    // Set after Start, so the first interstitial has already loaded normally and just the opening
    // of the rewarded ad fails.
    store.online.adNetwork->SetFaults({std::nullopt, std::nullopt, "Full screen blocked."});
    const money::Decimal before = Money();
    AdManager::Instance()->LoadRewardedAd();
    ASSERT_TRUE(store.WaitForLog(
        LogLevel::Error,
        "Rewarded ad failed to open full screen content with error : Full screen blocked."));
    store.game.Advance(10.0f);
    EXPECT_EQ(Money(), before);
    EXPECT_FALSE(PanelShown("RewardGivenPanel"));
}

// As under a phone's full-screen ad, the game stands still while a card is up — the clock,
// customers and timed routines with it — and goes on at its own pace once it is closed.
TEST_F(AdManagerTest, GameTimeStandsStillWhileAnAdIsUp) {
    Start();
    // A pace other than 1 tells restoring the earlier scale apart from resetting it to normal.
    engine::Time::SetTimeScale(2.0f);  // whatever pace it had
    AdManager::Instance()->ShowInterstitialAd();
    store.game.Step(2);
    ASSERT_NE(Card(), nullptr);
    const double shownAt = engine::Time::GameTime();
    store.game.Step(100);
    EXPECT_EQ(engine::Time::GameTime(), shownAt);
    WatchAndClose();
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
    store.game.Step(10);
    EXPECT_GT(engine::Time::GameTime(), shownAt);
    // The time scale is global and would carry over into later tests.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace game
