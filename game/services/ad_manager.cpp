/*
 * Keeps an interstitial loaded ahead of use, loads rewarded ads on request, and decides when play
 * has earned an interstitial. Network initialisation leads to the first interstitial load; closing
 * an interstitial, or failing to display it, requests the next. A rewarded ad runs from load to
 * show to close, and the payout waits for the close. Paced events advance stored counters and may
 * start a delayed show, which waits for the registered holds. Network callbacks carry a Ref to the
 * manager and do nothing to it once it is gone.
 */
#include "game/services/ad_manager.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "game/core/data_manager.h"
#include "game/services/database_manager.h"
#include "game/services/game_panel_manager.h"
#include "lib/money/decimal.h"

namespace game {
namespace {

// A Ref rather than a raw pointer, so Instance() reads null after the manager is destroyed without
// anyone clearing it.
engine::Ref<AdManager> adManager;

// Paced interstitials after a payment at the till or an order show this long after it [s].
constexpr float pacedAdDelaySeconds = 1.0f;

// A load also counts as failed when it brings neither an ad nor an error, hence the fallback text.
std::string ErrorText(const std::optional<engine::AdError>& error) {
    return error ? error->message : std::string("no ad was returned");
}

// A reward's amount as a number prints: 100, 2.5.
std::string AmountText(const double amount) {
    // With 15 significant digits the longest finite result, such as -1.23456789012345e-308, takes
    // 22 characters, so 32 leaves room for the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", amount);
    return text;
}

void LoadPanel(const std::string_view name) {
    if (GamePanelManager* panels = GamePanelManager::Instance())
        panels->LoadPanel(name);
}

void ClosePanel(const std::string_view name) {
    if (GamePanelManager* panels = GamePanelManager::Instance())
        panels->ClosePanel(name);
}

}  // namespace

// Checks are found by id because std::function objects cannot be compared with each other. Ids
// count up from 1 and are not reused, so dropping one subscription cannot remove another's check.
struct AdManager::Holds {
    std::vector<std::pair<std::uint64_t, std::function<bool()>>> checks;
    std::uint64_t nextId = 0;
};

AdManager* AdManager::Instance() {
    return adManager.Get();
}

void AdManager::Configure(std::shared_ptr<engine::AdNetwork> adNetwork) {
    network = std::move(adNetwork);
}

void AdManager::OnCreate() {
    // A later duplicate destroys its whole object and leaves the living instance, with its loaded
    // ads and holds, untouched.
    if (adManager && adManager.Get() != this) {
        GetScene().Destroy(GetSceneObject());
        return;
    }
    adManager = this;
    holds = std::make_shared<Holds>();
    GetScene().KeepAcrossLoads(GetSceneObject());
}

void AdManager::OnStart() {
    // A duplicate that still gets its start must not initialise the network a second time.
    if (adManager.Get() != this)
        return;
    if (!network) {
        engine::Log::Error("No ad network was given; no ads will show.");
        return;
    }
    network->Initialize([self = engine::Ref<AdManager>(this)](engine::AdInitializationStatus) {
        if (AdManager* ads = self.Get())
            ads->LoadInterstitialAd();
    });
}

// ---------------------------------------------------------------- interstitials

void AdManager::LoadInterstitialAd() {
    // The old ad goes before the new request is made, so HasInterstitial() reads false until the
    // load callback stores a replacement. Its subscriptions go too; otherwise the list would grow
    // by six with each ad.
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
        interstitialEvents.clear();
    }
    if (!network)
        return;
    network->LoadInterstitial(
        std::string(adInterstitialUnitId), engine::AdRequest{},
        [self = engine::Ref<AdManager>(this)](std::shared_ptr<engine::InterstitialAd> ad,
                                              std::optional<engine::AdError> error) {
            AdManager* ads = self.Get();
            if (!ads)
                return;
            // An error counts as failure even if an ad came with it. Nothing is stored then, so
            // ShowInterstitialAd finds no ad.
            if (!ad || error) {
                engine::Log::Error("interstitial ad failed to load an ad with error : " +
                                   ErrorText(error));
                return;
            }
            engine::Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
            ads->_interstitialAd = ad;
            ads->RegisterEventHandlers(*ad);
        });
}

// Four of the six subscriptions only log. Closing and failing to display both request the next
// interstitial, but only closing counts as a watched ad.
void AdManager::RegisterEventHandlers(engine::InterstitialAd& interstitialAd) {
    const engine::Ref<AdManager> self(this);
    interstitialEvents.push_back(
        interstitialAd.OnAdPaid.Subscribe([](const engine::AdValue& value) {
            engine::Log::Info("Interstitial ad paid " + std::to_string(value.valueMicros) + " " +
                              value.currencyCode + ".");
        }));
    interstitialEvents.push_back(interstitialAd.OnAdImpressionRecorded.Subscribe(
        [] { engine::Log::Info("Interstitial ad recorded an impression."); }));
    interstitialEvents.push_back(interstitialAd.OnAdClicked.Subscribe(
        [] { engine::Log::Info("Interstitial ad was clicked."); }));
    interstitialEvents.push_back(interstitialAd.OnAdFullScreenContentOpened.Subscribe(
        [] { engine::Log::Info("Interstitial ad full screen content opened."); }));
    interstitialEvents.push_back(interstitialAd.OnAdFullScreenContentClosed.Subscribe([self] {
        engine::Log::Info("Interstitial ad full screen content closed.");
        if (AdManager* ads = self.Get()) {
            ads->LoadInterstitialAd();
            ads->CountWatchedAd();
        }
    }));
    interstitialEvents.push_back(
        interstitialAd.OnAdFullScreenContentFailed.Subscribe([self](const engine::AdError& error) {
            engine::Log::Error("Interstitial ad failed to open full screen content with error : " +
                               error.message);
            if (AdManager* ads = self.Get())
                ads->LoadInterstitialAd();
        }));
}

void AdManager::ShowInterstitialAd() {
    if (!_interstitialAd || !_interstitialAd->CanShowAd()) {
        engine::Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    engine::Log::Info("Showing interstitial ad.");
    // The ad stays stored after this call; its closed or failed event is what replaces it.
    _interstitialAd->Show();
}

// ---------------------------------------------------------------- rewarded ads

void AdManager::LoadRewardedAd() {
    // A rewarded ad left from an earlier request is dropped, with its subscriptions, before a new
    // one is asked for.
    if (_rewardedAd) {
        _rewardedAd->Destroy();
        _rewardedAd.reset();
        rewardedEvents.clear();
    }
    engine::Log::Info("Loading the rewarded ad.");
    if (!network) {
        ClosePanel("LoadingPanel");
        LoadPanel("ErrorPanel");
        return;
    }
    network->LoadRewarded(
        std::string(adRewardUnitId), engine::AdRequest{},
        [self = engine::Ref<AdManager>(this)](std::shared_ptr<engine::RewardedAd> ad,
                                              std::optional<engine::AdError> error) {
            AdManager* ads = self.Get();
            if (!ads)
                return;
            if (!ad || error) {
                engine::Log::Error("Rewarded ad failed to load an ad with error : " +
                                   ErrorText(error));
                ClosePanel("LoadingPanel");
                LoadPanel("ErrorPanel");
                return;
            }
            engine::Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo());
            // Stored before the show, because ShowRewardedAd works on the member and not on the
            // callback's argument.
            ads->_rewardedAd = ad;
            ClosePanel("LoadingPanel");
            ads->ShowRewardedAd();
        });
}

void AdManager::ShowRewardedAd() {
    if (!_rewardedAd || !_rewardedAd->CanShowAd()) {
        LoadPanel("ErrorPanel");
        return;
    }
    // Cleared before showing, so a reward flag left from an earlier ad cannot pay for this one.
    rewardEarned = false;
    const engine::Ref<AdManager> self(this);
    // The reward callback only records that the reward was earned; the money is paid by
    // HandleAdClosed after the ad has closed.
    _rewardedAd->Show([self](const engine::AdReward& reward) {
        engine::Log::Info("Rewarded ad rewarded the user. Type: " + reward.type +
                          ", amount: " + AmountText(reward.amount) + ".");
        if (AdManager* ads = self.Get())
            ads->rewardEarned = true;
    });
    RegisterReloadHandler(*_rewardedAd);
}

// Loads no ad: closing starts the HandleAdClosed routine, and a failed display is only logged. The
// next rewarded ad comes from another LoadRewardedAd call.
void AdManager::RegisterReloadHandler(engine::RewardedAd& ad) {
    const engine::Ref<AdManager> self(this);
    rewardedEvents.push_back(ad.OnAdFullScreenContentClosed.Subscribe([self] {
        engine::Log::Info("Rewarded Ad full screen content closed.");
        if (AdManager* ads = self.Get())
            ads->StartRoutine(ads->HandleAdClosed());
    }));
    rewardedEvents.push_back(
        ad.OnAdFullScreenContentFailed.Subscribe([](const engine::AdError& error) {
            engine::Log::Error("Rewarded ad failed to open full screen content with error : " +
                               error.message);
        }));
}

engine::Routine AdManager::HandleAdClosed() {
    // The frame's wait lets a reward reported just after the close, within the same frame, still
    // set rewardEarned before it is read.
    co_await engine::NextFrame();
    // The reward is for an ad watched to its end; one closed early pays nothing.
    if (!rewardEarned) {
        engine::Log::Info("Rewarded ad was closed before its end; no reward.");
        co_return;
    }
    // Spent before paying, so a repeated close event finds the flag down and pays nothing more.
    rewardEarned = false;
    GivePlayerReward();
    CountWatchedAd();
}

void AdManager::GivePlayerReward() {
    LoadPanel("RewardGivenPanel");
    DataManager* data = DataManager::Instance();
    if (!data) {
        engine::Log::Error(
            "The rewarded ad's reward needs the store's data manager; none is running.");
        return;
    }
    data->SetPlayerMoney(data->PlayerMoney() + money::Decimal(rewardAmount));
}

// Serves both kinds of ad: an interstitial counts when closed, a rewarded one only when its reward
// was earned. Without a database manager the ad goes uncounted.
void AdManager::CountWatchedAd() {
    if (DatabaseManager* database = DatabaseManager::Instance())
        database->IncreaseFirebaseInfo("watchedAdCount", 1);
}

// ---------------------------------------------------------------- pacing

bool AdManager::AdvancePacingCounter(const std::string_view key) {
    // The count is never reset; it is tested by remainder. A stored 3 becomes 4 and returns true,
    // a stored 4 becomes 5 and returns false, and the next hit is 8.
    const int next = engine::Settings::GetInt(key, 0) + 1;
    // Every payment counts: written at once, the count would stall the frame on the disk.
    engine::Settings::SetIntLazily(key, next);
    return next % 4 == 0;
}

// Both payment kinds share one counter, and the kind that completes the four decides the timing.
// Three cash payments followed by a cashier payment show the ad at once; four cash payments show
// it after the delay.
void AdManager::CountPacedEvent(const PacedEvent event) {
    const std::string_view key =
        event == PacedEvent::OrderCheckout ? "CheckoutCount" : "ReceivePayment";
    if (!AdvancePacingCounter(key))
        return;
    if (event == PacedEvent::CashierPayment)
        ShowInterstitialAd();
    else
        StartRoutine(ShowInterstitialLater(pacedAdDelaySeconds));
}

engine::Subscription AdManager::HoldInterstitialsWhile(std::function<bool()> holding) {
    if (!holds)
        holds = std::make_shared<Holds>();
    const std::uint64_t id = ++holds->nextId;
    holds->checks.emplace_back(id, std::move(holding));
    // The subscription holds the list weakly: it does not keep the list alive, and ending it after
    // the manager has gone does nothing.
    std::weak_ptr<Holds> weak = holds;
    return engine::Subscription([weak, id] {
        if (const auto alive = weak.lock())
            std::erase_if(alive->checks, [id](const auto& check) { return check.first == id; });
    });
}

// One check returning true is enough to hold. Empty functions are skipped because calling one
// throws std::bad_function_call.
bool AdManager::InterstitialsHeld() const {
    if (!holds)
        return false;
    for (const auto& [id, check] : holds->checks) {
        if (check && check())
            return true;
    }
    return false;
}

// Holds are looked at after the delay, so one that begins during that second still counts. The
// wait ends once no check returns true, and the show then uses whatever interstitial is loaded at
// that moment.
engine::Routine AdManager::ShowInterstitialLater(const float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Never over the cash register or the terminal while the player is counting.
    if (InterstitialsHeld())
        co_await engine::WaitWhile([this] { return InterstitialsHeld(); });
    ShowInterstitialAd();
}

}  // namespace game
