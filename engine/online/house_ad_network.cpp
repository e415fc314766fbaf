/*
 * Plays the part of an ad network with creatives from a local inventory. A load settles at once
 * which creative or error it gets, and posts that result to the main thread after the latency.
 * Showing an ad hands the presenter a set of callbacks that refer to the ad weakly, so an ad that
 * was destroyed or let go raises nothing. The network and its ads share one Shared object, so a
 * presenter or fault set later also applies to ads already loaded, and an ad can outlive the
 * network.
 */
#include "engine/online/house_ad_network.h"

#include <utility>

namespace engine {

// What the ads share with the network that made them, after a load completed.
struct HouseAdNetwork::Shared {
    MainThreadPoster mainThread;
    std::weak_ptr<HouseAdPresenter> presenter;
    HouseAdNetwork::Faults faults;
};

namespace {

// The part both kinds share: one show, its events, and what the card reports.
template <class Base>
class HouseAd : public Base, public std::enable_shared_from_this<HouseAd<Base>> {
public:
    HouseAd(std::shared_ptr<HouseAdNetwork::Shared> shared, std::string adUnitId,
            std::string creativeId, HouseAdFormat format)
        : shared(std::move(shared)),
          adUnitId(std::move(adUnitId)),
          creativeId(std::move(creativeId)),
          format(format) {}

    // An ad counts as shown from the first attempt, even if that attempt failed.
    bool CanShowAd() const override { return !destroyed && !shown; }
    void Destroy() override { destroyed = true; }
    std::string GetResponseInfo() const override {
        return "house ad " + creativeId + " for unit " + adUnitId;
    }

protected:
    // Gives the card to the presenter and posts either the opening events or a failure.
    // onWatchedToEnd may be empty, as it is for interstitials.
    void StartShow(std::function<void()> onWatchedToEnd) {
        if (destroyed || shown) {
            Later([](HouseAd& ad) {
                ad.OnAdFullScreenContentFailed.Raise(AdError{"The ad was already shown."});
            });
            return;
        }
        // Set before it is known whether the card opens, so a failed show uses up the ad and the
        // game has to load another.
        shown = true;
        if (shared->faults.showError) {
            // The message is copied now, so a later SetFaults does not alter a failure already on
            // its way.
            Later([error = *shared->faults.showError](HouseAd& ad) {
                ad.OnAdFullScreenContentFailed.Raise(AdError{error});
            });
            return;
        }
        const std::shared_ptr<HouseAdPresenter> presenter = shared->presenter.lock();
        // Stands when the presenter is gone; one that refuses can put its own reason here.
        std::string reason = "No screen to show the ad on.";
        // The presenter may keep these callbacks for as long as the card is up without keeping the
        // ad alive. The game must hold its shared_ptr until the ad closes, or the click, reward
        // and close are lost.
        std::weak_ptr<HouseAd> self = this->weak_from_this();
        HouseAdShowing showing;
        showing.format = format;
        showing.creativeId = creativeId;
        showing.clicked = [self] {
            if (const auto ad = self.lock(); ad && !ad->destroyed)
                ad->OnAdClicked.Raise();
        };
        showing.watchedToEnd = [self, onWatchedToEnd] {
            if (const auto ad = self.lock(); ad && !ad->destroyed && onWatchedToEnd)
                onWatchedToEnd();
        };
        showing.closed = [self] {
            if (const auto ad = self.lock(); ad && !ad->destroyed)
                ad->OnAdFullScreenContentClosed.Raise();
        };
        // The showing is moved away only if there is a presenter; the callbacks own copies of what
        // they need, so nothing here reads it afterwards.
        if (!presenter || !presenter->Present(std::move(showing), reason)) {
            Later([reason](HouseAd& ad) { ad.OnAdFullScreenContentFailed.Raise(AdError{reason}); });
            return;
        }
        // One posted item raises all three, so no other posted work comes between them.
        Later([](HouseAd& ad) {
            ad.OnAdFullScreenContentOpened.Raise();
            ad.OnAdImpressionRecorded.Raise();
            // The game's own promotions earn nothing, and say so as a network would.
            ad.OnAdPaid.Raise(AdValue{0, "USD"});
        });
    }

private:
    // Events arrive on the main loop after the call, as a network's do.
    void Later(std::function<void(HouseAd&)> raise) {
        std::weak_ptr<HouseAd> self = this->weak_from_this();
        // The ad is checked when the item runs, not when it is posted, so a Destroy in between
        // silences the event. The locked pointer keeps the ad alive while handlers run, even if
        // one drops the last outside reference.
        shared->mainThread.Post([self, raise = std::move(raise)] {
            if (const auto ad = self.lock(); ad && !ad->destroyed)
                raise(*ad);
        });
    }

    std::shared_ptr<HouseAdNetwork::Shared> shared;
    std::string adUnitId;
    std::string creativeId;
    HouseAdFormat format;
    bool shown = false;
    bool destroyed = false;
};

class HouseInterstitialAd final : public HouseAd<InterstitialAd> {
public:
    using HouseAd::HouseAd;
    void Show() override { StartShow({}); }
};

class HouseRewardedAd final : public HouseAd<RewardedAd> {
public:
    using HouseAd::HouseAd;
    void Show(std::function<void(const AdReward&)> onReward) override {
        // The reward is the same for every unit and creative.
        StartShow([onReward = std::move(onReward)] {
            if (onReward)
                onReward(AdReward{"coins", 100.0});
        });
    }
};

}  // namespace

// The member takes a copy of the poster and the body moves the parameter into Shared, so loads and
// ad events go through the same queue. A latency that is negative or not a number becomes 0.
HouseAdNetwork::HouseAdNetwork(MainThreadPoster mainThread, const float latencySeconds)
    : mainThread(mainThread),
      latency(latencySeconds > 0.0f ? latencySeconds : 0.0f),
      shared(std::make_shared<Shared>()) {
    shared->mainThread = std::move(mainThread);
}

HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::SetInventory(std::vector<std::string> creativeIds) {
    inventory = std::move(creativeIds);
    // A new inventory is served from its start; ads already loaded keep their creative.
    nextCreative = 0;
}

void HouseAdNetwork::SetPresenter(std::weak_ptr<HouseAdPresenter> presenter) {
    shared->presenter = std::move(presenter);
}

void HouseAdNetwork::SetFaults(Faults faults) {
    shared->faults = std::move(faults);
}

void HouseAdNetwork::Initialize(std::function<void(AdInitializationStatus)> done) {
    mainThread.PostAfter(latency, [done = std::move(done)] {
        if (done)
            done(AdInitializationStatus::Ready);
    });
}

std::optional<std::string> HouseAdNetwork::NextCreative() {
    // Also keeps the modulo below from dividing by zero.
    if (inventory.empty())
        return std::nullopt;
    // The counter runs on and wraps by modulo: with three creatives, a counter of 4 picks index 1.
    const std::string id = inventory[nextCreative % inventory.size()];
    ++nextCreative;
    return id;
}

void HouseAdNetwork::LoadInterstitial(const std::string& adUnitId, const AdRequest&,
                                      LoadCallback<InterstitialAd> done) {
    ++loadCount;
    // Taken before the faults are looked at, so a load made to fail still moves the rotation on.
    const std::optional<std::string> creative = NextCreative();
    std::optional<std::string> error = shared->faults.interstitialLoadError;
    // A fault's message wins over "No fill." when the inventory is empty as well.
    if (!error && !creative)
        error = "No fill.";
    std::shared_ptr<InterstitialAd> ad;
    if (!error)
        ad = std::make_shared<HouseInterstitialAd>(shared, adUnitId, *creative,
                                                   HouseAdFormat::Interstitial);
    // The waiting item holds the ad, so it lives until done receives it. Exactly one of ad and
    // error is set.
    mainThread.PostAfter(latency, [done = std::move(done), ad, error] {
        if (done)
            done(ad, error ? std::optional<AdError>(AdError{*error}) : std::nullopt);
    });
}

// Works as LoadInterstitial does, with its own fault. Both kinds draw on one rotation: with
// creatives A and B, an interstitial load gets A and a rewarded load after it gets B.
void HouseAdNetwork::LoadRewarded(const std::string& adUnitId, const AdRequest&,
                                  LoadCallback<RewardedAd> done) {
    ++loadCount;
    const std::optional<std::string> creative = NextCreative();
    std::optional<std::string> error = shared->faults.rewardedLoadError;
    if (!error && !creative)
        error = "No fill.";
    std::shared_ptr<RewardedAd> ad;
    if (!error)
        ad =
            std::make_shared<HouseRewardedAd>(shared, adUnitId, *creative, HouseAdFormat::Rewarded);
    mainThread.PostAfter(latency, [done = std::move(done), ad, error] {
        if (done)
            done(ad, error ? std::optional<AdError>(AdError{*error}) : std::nullopt);
    });
}

}  // namespace engine
