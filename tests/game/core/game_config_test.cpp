// The configuration asset: a new record's defaults, the designer's overrides, what a bad
// field does, and the cached instance.
#include "game/core/game_config.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/platform/asset_reader.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "tests/game/core/asset_folder.h"

namespace game {
namespace {

using engine::LogLevel;

// Reads a configuration from JSON text without touching the disk. The text must be valid JSON, as
// parse throws otherwise; a field with a bad value is no exception but an entry in the reader's
// errors. Those are complete only after Read, hence the copy at the end, which replaces what the
// caller's list held. Pass no list when the errors do not matter.
GameConfig ReadConfig(const std::string& json, std::vector<std::string>* errors = nullptr) {
    const nlohmann::json parsed = nlohmann::json::parse(json);
    engine::AssetReader reader("GameConfig.json", parsed);
    GameConfig config = GameConfig::Read(reader);
    if (errors)
        *errors = reader.Errors();
    return config;
}

TEST(GameConfigTest, ANewRecordCarriesTheDefaults) {
    const GameConfig config;
    EXPECT_EQ(config.DefaultStoreName(), "AWESOME MART");
    EXPECT_EQ(config.StoreNameMaxCharacters(), 15);
    EXPECT_EQ(config.StartingMoney(), 2000);
    EXPECT_EQ(config.BaseMaxCustomers(), 5);
    EXPECT_EQ(config.OpenTime().StartHour, 0);
    EXPECT_EQ(config.OpenTime().EndMinute, 0);
    EXPECT_EQ(config.CashierCost(), 1000);
    EXPECT_EQ(config.CleanerCost(), 500);
    EXPECT_EQ(config.BaseExperience(), 5);
    EXPECT_FLOAT_EQ(config.GrowthFactor(), 1.1f);
    // A layer mask with no bit set: no layer is chosen until the designer names one.
    EXPECT_EQ(config.InteractableLayer(), 0u);
    EXPECT_TRUE(config.NotFoundDialogue().Lines().empty());
    EXPECT_EQ(config.ControlMode(), ControlMode::Mobile);
    // The wait is random, so many draws are checked against the default limits of 5 and 15, both
    // of them allowed.
    for (int i = 0; i < 100; ++i) {
        const float wait = config.GetRandomSpawnTime();
        ASSERT_GE(wait, 5.0f);
        ASSERT_LE(wait, 15.0f);
    }
}

TEST(GameConfigTest, ReadsTheDesignersValues) {
    std::vector<std::string> errors;
    const GameConfig config = ReadConfig(R"({
        "defaultStoreName": "CORNER SHOP", "startingMoney": 750, "minSpawnTime": 7, "maxSpawnTime": 7,
        "openTime": {"startHour": 8, "startMinute": 30, "endHour": 22, "endMinute": 0},
        "interactableLayer": [6], "groundLayer": [9, 3],
        "overpricedDialogue": ["{product} costs too much!", "No way."],
        "backgroundMusic": "Audio/StoreMusic", "controlMode": "PC"})",
                                         &errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(config.DefaultStoreName(), "CORNER SHOP");
    EXPECT_EQ(config.StartingMoney(), 750);
    EXPECT_EQ(config.OpenTime().StartHour, 8);
    EXPECT_EQ(config.OpenTime().StartMinute, 30);
    EXPECT_EQ(config.OpenTime().EndHour, 22);
    // Layer numbers become bits: 6 gives 64, and 9 with 3 gives 512 + 8 = 520, in whatever order
    // they are listed.
    EXPECT_EQ(config.InteractableLayer(), 1u << 6);
    EXPECT_EQ(config.GroundLayer(), (1u << 9) | (1u << 3));
    ASSERT_EQ(config.OverpricedDialogue().Lines().size(), 2u);
    EXPECT_EQ(config.OverpricedDialogue().Lines()[0].Text, "{product} costs too much!");
    EXPECT_EQ(config.BackgroundMusic(), "Audio/StoreMusic");
    EXPECT_EQ(config.ControlMode(), ControlMode::PC);
    // With the shortest and longest wait both 7, the random draw has one possible result and can
    // be compared exactly.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(config.GetRandomSpawnTime(), 7.0f);
}

// One faulty document and the text expected right after the file name in its error. A nested field
// is written with its parent, as in "openTime: startHour".
struct BadFieldCase {
    std::string json;
    std::string field;
};

void PrintTo(const BadFieldCase& c, std::ostream* out) {
    *out << c.json;
}

class BadConfigFieldTest : public ::testing::TestWithParam<BadFieldCase> {};

TEST_P(BadConfigFieldTest, KeepsTheDefaultAndNamesTheField) {
    std::vector<std::string> errors;
    const GameConfig config = ReadConfig(GetParam().json, &errors);
    // Exactly one error: a bad field must not make others fail along with it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("GameConfig.json: " + GetParam().field), std::string::npos)
        << errors[0];
    // A level must cost something, or one point of experience levels up without end.
    EXPECT_GE(config.BaseExperience(), 1);
    EXPECT_GE(config.GrowthFactor(), 1.0f);
    // Holds for the minSpawnTime of 20 too, which must not push the wait past the default longest
    // of 15.
    EXPECT_LE(config.GetRandomSpawnTime(), 15.0f);
}

// The minSpawnTime case names maxSpawnTime, because 20 is a valid number by itself and clashes
// with the default maximum of 15. Layer 32 is one past the last bit of a 32-bit mask.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadConfigFieldTest,
    ::testing::Values(BadFieldCase{R"({"baseExperience": 0})", "baseExperience"},
                      BadFieldCase{R"({"growthFactor": 0})", "growthFactor"},
                      BadFieldCase{R"({"startingMoney": "lots"})", "startingMoney"},
                      BadFieldCase{R"({"minSpawnTime": 20})", "maxSpawnTime"},
                      BadFieldCase{R"({"interactableLayer": [32]})", "interactableLayer"},
                      BadFieldCase{R"({"openTime": {"startHour": 25}})", "openTime: startHour"},
                      BadFieldCase{R"({"notFoundDialogue": [1, 2]})", "notFoundDialogue"},
                      BadFieldCase{R"({"controlMode": "Gamepad"})", "controlMode"}));

TEST(GameConfigInstanceTest, LoadsOnceAndCachesTheAsset) {
    engine::Log::SetEcho(false);
    testing::AssetFolder assets;
    assets.Write("GameConfig.json", R"({"startingMoney": 900})");
    const GameConfig* first = GameConfig::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->StartingMoney(), 900);
    // Changes the file behind the cached instance. The same pointer and the old 900 below show
    // that it is not read again.
    assets.Write("GameConfig.json", R"({"startingMoney": 100})");
    EXPECT_EQ(GameConfig::Instance(), first);
    EXPECT_EQ(GameConfig::Instance()->StartingMoney(), 900);
    engine::Log::SetEcho(true);
}

// Relies on no configuration being cached when it begins, whichever test ran before.
TEST(GameConfigInstanceTest, WithoutTheAssetEveryReadTriesAgainAndSaysWhereItBelongs) {
    engine::Log::SetEcho(false);
    testing::AssetFolder assets;
    {
        engine::LogCapture capture;
        EXPECT_EQ(GameConfig::Instance(), nullptr);
        // Other entries may be logged too, so the search takes the first error that mentions the
        // menu entry, and then checks that it also gives the full path of the missing file.
        const auto said =
            std::find_if(capture.Entries().begin(), capture.Entries().end(), [](const auto& e) {
                return e.level == LogLevel::Error &&
                       e.text.find("Tools > Quorvane > Game Config") != std::string::npos;
            });
        ASSERT_NE(said, capture.Entries().end());
        EXPECT_NE(said->text.find((assets.Path() / "GameConfig").string() + ".json"),
                  std::string::npos);
    }
    assets.Write("GameConfig.json", R"({"startingMoney": 300})");
    // The failed read was not remembered: once the file is there, the next call loads it.
    ASSERT_NE(GameConfig::Instance(), nullptr);
    EXPECT_EQ(GameConfig::Instance()->StartingMoney(), 300);
    engine::Log::SetEcho(true);
}

}  // namespace
}  // namespace game
