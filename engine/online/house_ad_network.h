// HouseAdNetwork: an ad network inside the game that serves the game's own promotions. It
// behaves as a network SDK does — initialise and load complete after a short latency on
// the main loop, an ad shows once and raises its full-screen events — and it lets tests
// make loads and shows fail. Creatives are identifiers served in turn; the presenter
// draws them. An empty inventory is a load failure ("No fill.").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/online/ad_network.h"
#include "engine/online/house_ad_presenter.h"
#include "engine/online/main_thread_queue.h"

namespace engine {

class HouseAdNetwork final : public AdNetwork {
public:
    struct Faults {
        std::optional<std::string> interstitialLoadError;  // every interstitial load fails
        std::optional<std::string> rewardedLoadError;      // every rewarded load fails
        std::optional<std::string> showError;              // every show fails to open
    };

    // latencySeconds: real time an initialise or a load takes [s, >= 0].
    explicit HouseAdNetwork(MainThreadPoster mainThread, float latencySeconds = 0.25f);
    ~HouseAdNetwork() override;

    void SetInventory(std::vector<std::string> creativeIds);
    // Not owned; while it is gone, shows fail to open.
    void SetPresenter(std::weak_ptr<HouseAdPresenter> presenter);
    void SetFaults(Faults faults);
    // Loads asked for so far, of both kinds.
    int LoadCount() const { return loadCount; }

    void Initialize(std::function<void(AdInitializationStatus)> done) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> done) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                      LoadCallback<RewardedAd> done) override;

    struct Shared;

private:
    std::optional<std::string> NextCreative();

    MainThreadPoster mainThread;
    float latency;
    std::shared_ptr<Shared> shared;
    std::vector<std::string> inventory;
    std::size_t nextCreative = 0;
    int loadCount = 0;
};

}  // namespace engine
