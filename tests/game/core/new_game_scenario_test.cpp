// A headless run of the store scene as a player lives it: a new game, some trade and
// experience, quitting, and coming back to find the store as it was left — then the
// save inspector's view of that save.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/folders.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings.h"
#include "engine/platform/time.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "tests/engine/platform/temp_folder.h"

namespace game {
namespace {

using money::Decimal;

// The result of Parse is dereferenced unchecked, so the text must be a valid decimal. Text also
// keeps binary floating point out of the amounts.
Decimal Money(const char* text) {
    return *Decimal::Parse(text);
}

// One start of the game: the store scene with its data manager, run for a few frames.
class StoreRun {
public:
    // The loop is built on the scene, so `scene` has to be declared before `loop`; it is then also
    // destroyed after it.
    StoreRun() : loop(scene) {
        manager = &scene.CreateObject("DataManager").AddComponent<DataManager>();
        // Five frames of 0.02 s give the new component a tenth of a second of game time before a
        // test reads its data.
        for (int frame = 0; frame < 5; ++frame)
            loop.RunFrame(0.02f);
    }
    DataManager& Manager() const { return *manager; }
    void Quit() { loop.RequestQuit(); }

private:
    engine::Scene scene;
    engine::FrameLoop loop;
    DataManager* manager = nullptr;
};

class NewGameScenarioTest : public ::testing::Test {
protected:
    // These settings are static and shared by the whole test program, so each test sets them anew.
    // The folders come before Settings::Load, which would otherwise look in the player's own
    // config folder.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Random::Seed(7);
        engine::Time::Reset();
        engine::Folders::SetDataFolder(folder.Path() / "data");
        engine::Folders::SetConfigFolder(folder.Path() / "config");
        engine::Settings::Load();
        engine::Resources::SetRoot({});  // the shipped assets
        GameConfig::ResetInstance();
    }
    // Runs before the member `folder` is destroyed, so the static folders no longer point into it
    // when it goes. An empty path takes the override back.
    void TearDown() override {
        engine::Folders::SetDataFolder({});
        engine::Folders::SetConfigFolder({});
        GameConfig::ResetInstance();
        engine::Log::SetEcho(true);
    }

    // A day's trade: stock bought, two sales, a price set, and the experience of twelve scans.
    static void PlayADay(DataManager& manager) {
        // From 2000 the balance goes to 1649.25, then 1679.25, then 1691.75. The summary is never
        // set directly: the drop is expected to show up as spending and the two rises as revenue.
        manager.SetPlayerMoney(manager.PlayerMoney() - Money("350.75"));
        manager.SetPlayerMoney(manager.PlayerMoney() + Money("30.00"));
        manager.SetPlayerMoney(manager.PlayerMoney() + Money("12.50"));
        manager.AddCustomProductPrice(std::make_shared<CustomPrice>(CustomPrice{2, 199}));
        manager.AddExperience(12);
    }

    // Has to agree with the data folder given in SetUp, or the checks for the file would look in
    // the wrong place.
    std::filesystem::path SaveFile() const { return folder.Path() / "data" / "GameData.dat"; }

    engine::testing::TempFolder folder;
};

TEST_F(NewGameScenarioTest, AQuitGameIsFoundAgainAtTheNextStart) {
    // A copy that lives outside the block, because the first run and its data are gone when the
    // second is compared with it.
    std::set<std::int32_t> defaultLicensed;
    {
        // The block ends the first run completely before the second starts, so the state can only
        // pass between them through the file.
        StoreRun first;
        const GameData& fresh = first.Manager().Data();
        EXPECT_EQ(fresh.PlayerMoney, Decimal(2000));
        EXPECT_EQ(fresh.CurrentLevel, 1);
        ASSERT_TRUE(fresh.LicensedProducts);
        EXPECT_FALSE(fresh.LicensedProducts->empty());
        defaultLicensed = *fresh.LicensedProducts;

        PlayADay(first.Manager());
        // Without this check, a save written during play would also satisfy the assertion after
        // the quit.
        EXPECT_FALSE(std::filesystem::exists(SaveFile()));  // nothing saves until the player leaves
        first.Quit();
    }
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));

    StoreRun second;
    const DataManager& manager = second.Manager();
    const GameData& data = manager.Data();
    EXPECT_EQ(data.StoreName, "AWESOME MART");
    EXPECT_EQ(data.PlayerMoney, Money("1691.75"));
    // Twelve points from level 1 with 0 experience: the two level-ups use 11 of them and 1 is
    // left.
    EXPECT_EQ(data.CurrentLevel, 3);
    EXPECT_EQ(data.CurrentExperience, 1);
    EXPECT_EQ(data.TotalDays, 1);
    EXPECT_EQ(data.TotalMinutes, 8 * 60);
    EXPECT_EQ(data.LicensedProducts, defaultLicensed);
    // The price was set as 199 cents and is read back as a decimal amount.
    EXPECT_EQ(manager.GetCustomProductPrice(*manager.GetProductById(2)), Money("1.99"));
    ASSERT_TRUE(data.CurrentSummary);
    // The figures agree with the balance above: 2000 + 42.50 - 350.75 = 1691.75.
    EXPECT_EQ(data.CurrentSummary->PreviousBalance, Decimal(2000));
    EXPECT_EQ(data.CurrentSummary->TotalRevenues, Money("42.50"));
    EXPECT_EQ(data.CurrentSummary->TotalSpending, Money("350.75"));
    ASSERT_TRUE(data.CurrentMission);
    EXPECT_EQ(data.CurrentMission->MissionID, 1);
}

// What the save inspector prints for the save the first run left behind.
std::optional<nlohmann::json> Dump(const std::filesystem::path& save) {
    // The quotes let the path contain spaces. Standard error is merged into the output so that the
    // tool's complaint reaches the failure message below.
    const std::string command =
        std::string(QUORVANE_SAVE_TOOL) + " dump '" + save.string() + "' 2>&1";
    // pclose as the deleter closes the pipe on each way out of the function; unique_ptr does not
    // call it when popen returned null.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return std::nullopt;
    std::string output;
    char buffer[4096];
    // The count is passed on because fread does not terminate the buffer with a zero.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        output.append(buffer, got);
    // The last argument turns exceptions off, so output that is not JSON comes back as a discarded
    // value and its text can be reported.
    const nlohmann::json parsed = nlohmann::json::parse(output, nullptr, false);
    if (parsed.is_discarded()) {
        ADD_FAILURE() << output;
        return std::nullopt;
    }
    return parsed;
}

TEST_F(NewGameScenarioTest, TheSaveInspectorShowsTheNewGamesValues) {
    if (std::string(QUORVANE_SAVE_TOOL).empty())
        GTEST_SKIP() << "the save inspector is not part of this build";
    {
        StoreRun first;
        // Quits without any trade, so the save holds the starting values alone.
        first.Quit();
    }
    const auto dump = Dump(SaveFile());
    ASSERT_TRUE(dump);
    const nlohmann::json& save = *dump;
    EXPECT_EQ(save["StoreName"], "AWESOME MART");
    // Amounts are strings in the dump; a JSON number 2000 would not compare equal to "2000".
    EXPECT_EQ(save["PlayerMoney"], "2000");
    EXPECT_EQ(save["CurrentLevel"], 1);
    EXPECT_EQ(save["CurrentExperience"], 0);
    // An empty array is not equal to a JSON null, so this also checks that a new game's lists are
    // present.
    EXPECT_EQ(save["SavedFurnitures"], nlohmann::json::array());
    EXPECT_EQ(save["SavedBoxes"], nlohmann::json::array());
    EXPECT_EQ(save["CustomPrices"], nlohmann::json::array());
    EXPECT_EQ(save["PendingOrdersValue"], "0");
    // The outer parentheses keep the macro from splitting the list at its commas. The numbers
    // stand in ascending order, as JSON arrays are compared by position.
    EXPECT_EQ(save["LicensedProducts"], (nlohmann::json{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(save["ExpansionLevel"], 0);
    EXPECT_EQ(save["TotalDays"], 1);
    EXPECT_EQ(save["TotalMinutes"], 480);
    EXPECT_EQ(save["CurrentSummary"]["PreviousBalance"], "2000");
    EXPECT_EQ(save["CurrentSummary"]["TotalRevenues"], "0");
    EXPECT_EQ(save["CurrentMission"]["MissionID"], 1);
    EXPECT_EQ(save["CurrentMission"]["Progress"], 0);
    EXPECT_EQ(save["CurrentMission"]["IsComplete"], false);
}

}  // namespace
}  // namespace game
