// A store scene with nothing but a data manager, over a small catalog of its own and
// temporary data and config folders. A recorder stands in for what the data manager is
// handed (message line, sound player, clock, saved store, debug controls).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/folders.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "game/core/data_manager.h"
#include "game/core/dev_mode.h"
#include "game/core/save_system.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/game/core/asset_folder.h"

namespace game::testing {

// The colour is the one after the default is filled in, so a message sent without a colour is
// recorded as white.
struct ShownMessage {
    std::string text;
    glm::vec4 color;
    float seconds;
};

// A test first sets up saves, the clock or the linked flag, then calls StartStore or StartedStore,
// and last reads what the recorder wrote into the members below.
class DataManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Both folders are redirected before the settings load, so the tests neither read nor
        // overwrite the player's own files.
        engine::Folders::SetDataFolder(dataFolder.Path() / "data");
        engine::Folders::SetConfigFolder(dataFolder.Path() / "config");
        engine::Settings::Load();
        WriteCatalog();
    }
    // These settings are shared by the whole program. They are cleared while the temporary folder
    // still exists, since members are destroyed after TearDown.
    void TearDown() override {
        DevMode::SetEnabled(false);
        engine::Folders::SetDataFolder({});
        engine::Folders::SetConfigFolder({});
        engine::Log::SetEcho(true);
    }

    void WriteCatalog() const {
        assets.Write("GameConfig.json",
                     R"({"startingMoney": 2000, "baseExperience": 5, "growthFactor": 1.1,
            "openTime": {"startHour": 8, "startMinute": 30, "endHour": 22, "endMinute": 0}})");
        assets.Write("Boxes/SmallBox.json", R"({"colliderSize": [0.41, 0.31, 0.31]})");
        // The names go into the JSON unescaped, and the id doubles as the file name, so product 1
        // lands in Products/1.json.
        for (const auto& [id, name, cents] :
             {std::tuple{1, "Whole Milk", 119}, std::tuple{2, "Cola", 149},
              std::tuple{3, "Vanilla Ice Cream", 449}}) {
            assets.Write(
                "Products/" + std::to_string(id) + ".json",
                R"({"productId": )" + std::to_string(id) + R"(, "name": ")" + name +
                    R"(", "category": "FoodAndBeverages", "section": "Shelf", "priceInCents": )" +
                    std::to_string(cents) +
                    R"(, "box": "SmallBox", "model": {"shape": "Can", "size": [0.1, 0.1, 0.1]}})");
        }
        assets.Write(
            "Licenses/01_Basics.json",
            R"({"name": "Basics", "price": 0, "level": 1, "isOwnedByDefault": true, "products": [1, 2]})");
        // Product 3 belongs to this licence alone, which is not owned by default, so tests have
        // something that is still locked at the start.
        assets.Write("Licenses/02_Frozen.json",
                     R"({"name": "Frozen", "price": 1200, "level": 7, "products": [3]})");
        assets.Write(
            "Furnitures/01_Shelf.json",
            R"({"furnitureId": 1, "name": "Small Shelf", "priceInCents": 15000, "section": "Shelf",
                         "model": {"shape": "Shelving", "size": [1, 1.6, 0.5], "shelves": 4}})");
    }

    // One object plays all five roles and writes into the fixture, so a test can inspect the
    // results without reaching into the data manager.
    class Recorder : public IMessageLine,
                     public ISoundPlayer,
                     public IGameClock,
                     public ISavedStore,
                     public IDebugControls {
    public:
        explicit Recorder(DataManagerFixture& fixture) : fixture(fixture) {}
        void ShowMessage(std::string_view text, std::optional<glm::vec4> color,
                         float seconds) override {
            fixture.messages.push_back(
                {std::string(text), color.value_or(glm::vec4(1.0f)), seconds});
        }
        // Only the level-up sound is counted. Other sounds are dropped without a trace.
        void PlaySFX(AudioID id) override {
            if (id == AudioID::LevelUp)
                ++fixture.levelUpSounds;
        }
        std::int32_t TotalMinutes() const override { return fixture.clockMinutes.value_or(0); }
        // The money is noted at the moment of the call, which shows what the manager had already
        // loaded when it asked the store to restore itself.
        void Restore(DataManager& manager) override {
            fixture.restoredWithMoney = manager.PlayerMoney();
        }
        // Reading hands over the presses and clears them, so a press set by a test acts once, not
        // on each later read.
        DebugPresses Read() override { return std::exchange(fixture.presses, DebugPresses{}); }

    private:
        DataManagerFixture& fixture;
    };

    // What the data manager is handed: the recorder, or nothing at all once unlinked.
    DataManagerServices Services() {
        DataManagerServices services;
        if (!linked)
            return services;
        services.messages = engine::InterfaceRef<IMessageLine>::Unguarded(recorder);
        services.sounds = engine::InterfaceRef<ISoundPlayer>::Unguarded(recorder);
        // The clock is linked only if a time is set before the store starts. Once linked, the
        // minutes are read from the fixture at each call, so a test can move the time on.
        if (clockMinutes)
            services.clock = engine::InterfaceRef<IGameClock>::Unguarded(recorder);
        services.savedStore = engine::InterfaceRef<ISavedStore>::Unguarded(recorder);
        services.debugControls = engine::InterfaceRef<IDebugControls>::Unguarded(recorder);
        return services;
    }

    // A fresh store scene: the data manager loads as it is created.
    DataManager& StartStore() {
        // The loop was built on the scene, so it goes first. Both are replaced by new ones, and
        // references to the earlier data manager are no longer valid. Recorded messages and counts
        // carry over.
        loop.reset();
        scene.reset();
        scene.emplace();
        loop.emplace(*scene);
        return scene->CreateObject("DataManager").AddComponent<DataManager>(Services());
    }

    // The same, through its first frame: a store's data manager saves from then on.
    DataManager& StartedStore() {
        DataManager& manager = StartStore();
        loop->RunFrame(0.02f);
        return manager;
    }

    // Puts a save in the data folder as an earlier run would have left it.
    void WriteSave(const GameData& saved) const {
        // The data folder is a subfolder of the temporary one and may not exist yet. The save must
        // be written before StartStore, because the manager loads as it is created.
        std::filesystem::create_directories(engine::Folders::DataFolder());
        // A failed assertion here marks the test as failed but returns only from this helper, so
        // the test's remaining lines still run.
        ASSERT_TRUE(SaveSystem::SaveData(saved, "GameData", engine::Folders::DataFolder()).ok);
    }

    std::filesystem::path SaveFile() const {
        return engine::Folders::DataFolder() / "GameData.dat";
    }

    engine::testing::TempFolder dataFolder;
    AssetFolder assets;
    // The loop is declared after the scene it was built on, so it is destroyed before it.
    std::optional<engine::Scene> scene;
    std::optional<engine::FrameLoop> loop;

    std::vector<ShownMessage> messages;
    int levelUpSounds = 0;
    DebugPresses presses;
    // Empty means that no clock is handed over at all, which differs from a clock standing at
    // minute 0.
    std::optional<std::int32_t> clockMinutes;
    // This stays empty until Restore is called, so a test can tell "not called" from "called with
    // no money".
    std::optional<money::Decimal> restoredWithMoney;
    bool linked = true;  // false: the data manager is handed nothing
    Recorder recorder{*this};
};

}  // namespace game::testing
