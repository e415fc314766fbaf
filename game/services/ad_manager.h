// AdManager: loads and shows the game's full-screen ads — interstitials at fixed points of
// play (every fourth payment and every fourth order, counted across runs in the stored
// settings "ReceivePayment" and "CheckoutCount") and rewarded ads the player asks for,
// which pay 100 once watched to their end and closed. One manager lives for the whole
// run; a later duplicate destroys its object. The network is handed in when the scene is
// assembled (the local house-ad network on a desktop).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/online/ad_network.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace game {

class AdManager : public engine::Component {
public:
    // What brought a paced interstitial.
    enum class PacedEvent {
        CashierPayment,  // a payment handed to the hired cashier: the ad shows at once
        Payment,         // a cash payment accepted or a card amount confirmed: 1 s later
        OrderCheckout,   // an order paid on the computer: 1 s later
    };

    // The live manager, or null.
    static AdManager* Instance();

    // The ad network, before the manager starts.
    void Configure(std::shared_ptr<engine::AdNetwork> network);

    // --- lifecycle ---
    // Takes over as the instance and survives scene loads, unless one already lives.
    void OnCreate() override;
    // Initialises the network; once it is ready, loads the first interstitial.
    void OnStart() override;

    // --- interstitials ---
    void LoadInterstitialAd();
    // Shows the loaded interstitial; with none ready the occasion is lost (logged).
    void ShowInterstitialAd();

    // --- rewarded ads ---
    // Loads a rewarded ad and shows it once loaded ("LoadingPanel" closes, or "ErrorPanel"
    // opens when it fails).
    void LoadRewardedAd();
    void ShowRewardedAd();
    // Opens "RewardGivenPanel" and adds 100 to the balance (booked as revenue).
    void GivePlayerReward();

    // --- pacing ---
    // Advances the event's stored counter and, on every fourth, arranges an interstitial.
    void CountPacedEvent(PacedEvent event);
    // Reads the stored integer key [default 0] as n, stores n + 1, and says whether n + 1
    // is a multiple of 4.
    static bool AdvancePacingCounter(std::string_view key);
    // While the given check holds (the player counting change or keying a card amount), a
    // paced interstitial waits; the check is dropped with the subscription.
    [[nodiscard]] engine::Subscription HoldInterstitialsWhile(std::function<bool()> holding);

    // The configured ad units.
    static constexpr std::string_view adInterstitialUnitId = "quorvane-house-interstitial";
    static constexpr std::string_view adRewardUnitId = "quorvane-house-rewarded";
    // The reward of a rewarded ad [whole currency units].
    static constexpr std::int32_t rewardAmount = 100;

    bool HasInterstitial() const { return static_cast<bool>(_interstitialAd); }

private:
    void RegisterEventHandlers(engine::InterstitialAd& interstitialAd);
    void RegisterReloadHandler(engine::RewardedAd& ad);
    engine::Routine HandleAdClosed();
    engine::Routine ShowInterstitialLater(float seconds);
    bool InterstitialsHeld() const;
    void CountWatchedAd();

    std::shared_ptr<engine::AdNetwork> network;
    std::shared_ptr<engine::InterstitialAd> _interstitialAd;
    std::shared_ptr<engine::RewardedAd> _rewardedAd;
    std::vector<engine::Subscription> interstitialEvents;
    std::vector<engine::Subscription> rewardedEvents;
    bool rewardEarned = false;
    struct Holds;
    std::shared_ptr<Holds> holds;
};

}  // namespace game
