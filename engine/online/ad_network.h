// The advertising network as the game sees it: initialise once, load an interstitial or a
// rewarded ad for an ad unit, then ask it whether it can show, show it, and hear its
// full-screen events. Everything comes back on the main loop, never during the call that
// asked for it. The local house-ad provider (house_ad_network.h) serves it on a desktop;
// a platform SDK can stand behind the same interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/event.h"

namespace engine {

struct AdError {
    std::string message;
};

// What an impression earned: value in millionths of a currency unit, ISO currency code.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

// An ad request (targeting would go here; the game sends an empty one per load).
struct AdRequest {};

enum class AdInitializationStatus { Ready };

// One loaded full-screen ad. Its events are raised on the main loop; an ad shows once.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    virtual bool CanShowAd() const = 0;
    // Frees the ad; it can no longer show and raises nothing more.
    virtual void Destroy() = 0;
    // Where the ad came from, for the log.
    virtual std::string GetResponseInfo() const = 0;

    Event<const AdValue&> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const AdError&> OnAdFullScreenContentFailed;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // onReward is called once the ad was watched to its end, before it closes.
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
};

class AdNetwork {
public:
    template <class Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

    virtual ~AdNetwork() = default;

    // Once, before loading; done comes back on the main loop.
    virtual void Initialize(std::function<void(AdInitializationStatus)> done) = 0;
    // done gets the ad, or an error (on a failure the ad is null).
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback<InterstitialAd> done) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                              LoadCallback<RewardedAd> done) = 0;
};

}  // namespace engine
