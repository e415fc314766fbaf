// A store scene with the real online services: the house-ad network and its cards, a
// statistics store the test chooses, the managers, panels and stopwatch as the game
// assembles them, and the data manager for the rewarded ad's pay. Continuations come
// back through the loop's own main-thread queue.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/online/house_ad_network.h"
#include "engine/online/main_thread_queue.h"
#include "engine/online/realtime_database.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/ui/input_field.h"
#include "game/core/data_manager.h"
#include "game/services/database_manager.h"
#include "game/services/online_services.h"
#include "game/services/sign_up_panel.h"
#include "tests/engine/online/database_fixture.h"
#include "tests/support/headless_game.h"

namespace game::testing {

class OnlineStore {
public:
    OnlineStore() = default;
    ~OnlineStore() { game.Scene().Clear(); }

    // Builds the store's data manager and the online services over a store, for a device.
    void Start(std::shared_ptr<engine::RealtimeDatabase> store, std::string deviceId = "device-a",
               const bool withDataManager = true) {
        database = store;
        if (withDataManager)
            data = &game.Scene().CreateObject("DataManager").AddComponent<DataManager>();
        online.statistics = std::move(store);
        online.deviceId = std::move(deviceId);
        InstallOnlineServices(game.Scene(), online);
        game.Step(1);
        // Until the database answered its dependency check, one way or the other.
        WaitFor([this] {
            const DatabaseManager* manager = DatabaseManager::Instance();
            return (manager && manager->IsConnected()) || game.Log().Any(engine::LogLevel::Error) ||
                   engine::Settings::GetInt("Statistics", 1) == 0;
        });
    }

    // Steps frames (with a breath of real time, for the database's thread) until the
    // condition holds [at most 30 s of real time].
    bool WaitFor(const std::function<bool()>& condition) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            game.Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Waits without running frames, so game time stands still (for reads straight from the store).
    bool DrainUntil(const std::function<bool()>& condition) {
        return testing_support::DrainUntil(queue, condition);
    }
    bool WaitForLog(const engine::LogLevel level, const std::string& text) {
        return WaitFor([&] { return game.Log().Contains(level, text); });
    }

    // Types into the sign-up panel and presses its button.
    void SignUp(const std::string& username, const std::string& storeName) {
        const SignUpPanel* panel = game.Scene().FindObjectOfType<SignUpPanel>(true);
        ASSERT_NE(panel, nullptr);
        panel->GetParts().usernameInput->SetText(username);
        panel->GetParts().storeNameInput->SetText(storeName);
        game.Log().Clear();
        DatabaseManager::Instance()->Save();
    }
    void SignUpAndWait(const std::string& username = "ayşe",
                       const std::string& storeName = "istanbul") {
        SignUp(username, storeName);
        ASSERT_TRUE(WaitForLog(engine::LogLevel::Info, "Kayıt başarılı"));
    }

    // The node at a path under "users"/<device>, read straight from the store.
    engine::DataSnapshot Read(const std::string& statName = "") {
        engine::DatabaseReference at =
            database->RootReference().Child("users").Child(DatabaseManager::Instance()->UserId());
        if (!statName.empty())
            at = at.Child(statName);
        std::optional<engine::DataSnapshot> read;
        at.GetValueAsync([&](engine::DataSnapshot snapshot) { read = std::move(snapshot); });
        EXPECT_TRUE(DrainUntil([&] { return read.has_value(); }));
        return read.value_or(engine::DataSnapshot{});
    }
    // Writes a statistic straight to the store.
    void Write(const std::string& statName, const std::int64_t value) {
        bool done = false;
        database->RootReference()
            .Child("users")
            .Child(DatabaseManager::Instance()->UserId())
            .Child(statName)
            .SetValueAsync(value, [&](const engine::DatabaseResult& result) {
                EXPECT_TRUE(result.ok) << result.error;
                done = true;
            });
        EXPECT_TRUE(DrainUntil([&] { return done; }));
    }

    testing_support::HeadlessGame game;
    engine::MainThreadQueue queue{game.Loop()};
    OnlineServices online{queue.Poster()};
    std::shared_ptr<engine::RealtimeDatabase> database;
    DataManager* data = nullptr;
};

}  // namespace game::testing
