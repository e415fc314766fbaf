// The house-ad provider behaves as a network SDK: completions after its latency on the
// main loop, one show per ad with its events, and failures a test can cause.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/online/house_ad_network.h"
#include "engine/online/main_thread_queue.h"

namespace engine {
namespace {

class RecordingPresenter : public HouseAdPresenter {
public:
    bool Present(HouseAdShowing showing, std::string&) override {
        shown.push_back(std::move(showing));
        return true;
    }
    std::vector<HouseAdShowing> shown;
};

class HouseAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        network.SetInventory({"milk", "license-frozen"});
        network.SetPresenter(presenter);
    }
    std::shared_ptr<InterstitialAd> LoadInterstitial() {
        std::shared_ptr<InterstitialAd> loaded;
        network.LoadInterstitial("unit", AdRequest{},
                                 [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
                                     loaded = std::move(ad);
                                 });
        queue.Drain(0.5f);
        return loaded;
    }

    MainThreadQueue queue;
    HouseAdNetwork network{queue.Poster(), 0.5f};
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
};

TEST_F(HouseAdNetworkTest, LoadCompletesAfterItsLatencyOnTheMainLoop) {
    bool completed = false;
    network.LoadInterstitial("unit", AdRequest{},
                             [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                                 completed = true;
                                 EXPECT_TRUE(ad);
                                 EXPECT_FALSE(error);
                                 EXPECT_EQ(ad->GetResponseInfo(), "house ad milk for unit unit");
                             });
    EXPECT_FALSE(completed);
    queue.Drain(0.4f);
    EXPECT_FALSE(completed);
    queue.Drain(0.1f);
    EXPECT_TRUE(completed);
}

TEST_F(HouseAdNetworkTest, ShownAdRaisesItsEventsOnceAndCannotShowAgain) {
    const std::shared_ptr<InterstitialAd> ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    std::vector<Subscription> subscriptions;
    subscriptions.push_back(
        ad->OnAdFullScreenContentOpened.Subscribe([&] { events.push_back("opened"); }));
    subscriptions.push_back(
        ad->OnAdImpressionRecorded.Subscribe([&] { events.push_back("impression"); }));
    subscriptions.push_back(
        ad->OnAdPaid.Subscribe([&](const AdValue&) { events.push_back("paid"); }));
    subscriptions.push_back(ad->OnAdClicked.Subscribe([&] { events.push_back("clicked"); }));
    subscriptions.push_back(
        ad->OnAdFullScreenContentClosed.Subscribe([&] { events.push_back("closed"); }));
    subscriptions.push_back(ad->OnAdFullScreenContentFailed.Subscribe(
        [&](const AdError& error) { events.push_back("failed: " + error.message); }));

    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_TRUE(events.empty()) << "events come on the main loop, not during Show";
    queue.Drain();
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown[0].creativeId, "milk");
    presenter->shown[0].clicked();
    presenter->shown[0].closed();
    ad->Show();
    queue.Drain();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid", "clicked", "closed",
                                                "failed: The ad was already shown."}));
}

TEST_F(HouseAdNetworkTest, InjectedFailuresFailLoadsAndShows) {
    network.SetFaults({"Network error.", std::nullopt, std::nullopt});
    std::optional<AdError> error;
    network.LoadInterstitial(
        "unit", AdRequest{},
        [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> failed) {
            EXPECT_FALSE(ad);
            error = failed;
        });
    queue.Drain(1.0f);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "Network error.");

    network.SetFaults({std::nullopt, std::nullopt, "Full screen blocked."});
    const std::shared_ptr<InterstitialAd> ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    std::string failure;
    Subscription failed =
        ad->OnAdFullScreenContentFailed.Subscribe([&](const AdError& e) { failure = e.message; });
    ad->Show();
    queue.Drain();
    EXPECT_EQ(failure, "Full screen blocked.");
    EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(HouseAdNetworkTest, RewardedAdRewardsOnlyWhenWatchedToItsEnd) {
    std::shared_ptr<RewardedAd> ad;
    network.LoadRewarded(
        "unit", AdRequest{},
        [&](std::shared_ptr<RewardedAd> loaded, std::optional<AdError>) { ad = loaded; });
    queue.Drain(0.5f);
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->Show([&](const AdReward& reward) {
        ++rewards;
        EXPECT_EQ(reward.amount, 100.0);
    });
    queue.Drain();
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown[0].format, HouseAdFormat::Rewarded);
    EXPECT_EQ(rewards, 0);
    presenter->shown[0].watchedToEnd();
    EXPECT_EQ(rewards, 1);
}

TEST_F(HouseAdNetworkTest, EmptyInventoryIsNoFill) {
    network.SetInventory({});
    std::optional<AdError> error;
    network.LoadRewarded(
        "unit", AdRequest{},
        [&](std::shared_ptr<RewardedAd>, std::optional<AdError> failed) { error = failed; });
    queue.Drain(1.0f);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "No fill.");
}

TEST(MainThreadQueueTest, PostsFromAnotherThreadRunOnDrainAndNotAfterTheQueueIsGone) {
    MainThreadPoster poster;
    int ran = 0;
    {
        MainThreadQueue queue;
        poster = queue.Poster();
        std::thread([&] { poster.Post([&] { ++ran; }); }).join();
        EXPECT_EQ(ran, 0);
        queue.Drain();
        EXPECT_EQ(ran, 1);
        poster.Post([&] { ++ran; });
    }
    EXPECT_FALSE(poster.IsAlive());
    poster.Post([&] { ++ran; });
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace engine
