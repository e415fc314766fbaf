// The chain as the designer writes it: bad records are left out with errors naming the
// file and the field, and the shipped chain makes a curve a new player can follow, every
// target one that the catalogs hold. A failure of the second suite is a content fault.
#include "game/missions/mission_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "game/core/catalog_loader.h"
#include "tests/game/core/asset_folder.h"

namespace game::mission_catalog_tests {
namespace {

using Goal = Mission::Goal;

// One entry has to hold both the file name and the field; finding them in two separate entries
// does not count. The match is by substring, so a folder path before the name or more words around
// the field make no difference, and entries below error level are passed over.
bool AnErrorNames(const engine::LogCapture& capture, const std::string& file,
                  const std::string& field) {
    return std::any_of(
        capture.Entries().begin(), capture.Entries().end(), [&](const engine::LogEntry& e) {
            return e.level == engine::LogLevel::Error && e.text.find(file) != std::string::npos &&
                   e.text.find(field) != std::string::npos;
        });
}

// Seven files go in and two records come out. The sound ones, a.json and b.json, carry the ids 7
// and 2, so a result in the order 2, 7 proves sorting by id and not by file name. The other five
// each break one field, so each error can be tied to its cause.
TEST(MissionCatalogReading, LeavesOutBadRecordsNamingTheirFieldAndSortsTheRest) {
    // The errors below are expected, so the echo is off while they are made. The setting is static
    // and outlives this test, which is why it is turned back on after the inner scope has
    // destroyed the capture and the folder.
    engine::Log::SetEcho(false);
    {
        game::testing::AssetFolder assets;
        assets.Write("Missions/a.json",
                     R"({"missionId": 7, "goalType": "Sell", "targetId": 4, "goalAmount": 10,
                         "reward": 120})");
        // No targetId is given here, and the record still has to load, with a target of 0: a
        // revenue goal names no item.
        assets.Write(
            "Missions/b.json",
            R"({"missionId": 2, "goalType": "Revenue", "goalAmount": 5000, "reward": 100})");
        assets.Write("Missions/c.json", R"({"missionId": 3, "goalType": "Dance", "goalAmount": 1,
                         "reward": 1})");
        // Leaves out targetId as b.json does, but a restock goal has to name its product, so here
        // the omission is an error.
        assets.Write("Missions/d.json",
                     R"({"missionId": 4, "goalType": "Restock", "goalAmount": 1, "reward": 1})");
        assets.Write("Missions/e.json",
                     R"({"missionId": 5, "goalType": "Checkout", "goalAmount": 0, "reward": 1})");
        // Sound but for its id, which a.json already uses. The checks below want id 7 to be the
        // Sell mission with target 4, so the first record read keeps the id and the later one is
        // dropped.
        assets.Write("Missions/f.json",
                     R"({"missionId": 7, "goalType": "Checkout", "goalAmount": 1, "reward": 1})");
        assets.Write("Missions/g.json",
                     R"({"missionId": 8, "goalType": "Checkout", "goalAmount": 1, "reward": -5})");
        // The capture has to exist before the load, because the errors are written while the files
        // are read.
        engine::LogCapture capture;
        const MissionList missions = MissionCatalog::Load();

        // An assertion that stops the test, since the lines after it index the first two records.
        ASSERT_EQ(missions.size(), 2u);
        EXPECT_EQ(missions[0].missionId, 2);
        EXPECT_EQ(missions[0].goalType, Goal::Revenue);
        EXPECT_EQ(missions[0].targetId, 0);
        EXPECT_EQ(missions[0].goalAmount, 5000);
        EXPECT_EQ(missions[1].missionId, 7);
        EXPECT_EQ(missions[1].goalType, Goal::Sell);
        EXPECT_EQ(missions[1].targetId, 4);
        EXPECT_EQ(missions[1].reward, 120);
        EXPECT_TRUE(AnErrorNames(capture, "c.json", "goalType"));
        EXPECT_TRUE(AnErrorNames(capture, "d.json", "targetId"));
        EXPECT_TRUE(AnErrorNames(capture, "e.json", "goalAmount"));
        EXPECT_TRUE(AnErrorNames(capture, "f.json", "missionId"));
        EXPECT_TRUE(AnErrorNames(capture, "g.json", "reward"));
    }
    engine::Log::SetEcho(true);
}

// ---------------------------------------------------------------- the shipped chain

class MissionContent : public ::testing::Test {
protected:
    // The catalogs are read once for the suite and the tests only look at them. The order matters:
    // products are built from the boxes and licences from the products. The capture dies with this
    // function, so its entries are copied into a static member for the first test to check.
    static void SetUpTestSuite() {
        engine::Log::SetEcho(false);
        engine::Resources::SetRoot({});  // the shipped assets
        engine::LogCapture capture;
        const BoxTemplateMap boxes = CatalogLoader::LoadBoxTemplates();
        products = std::make_unique<ProductList>(CatalogLoader::LoadProducts(boxes));
        licenses = std::make_unique<LicenseList>(CatalogLoader::LoadLicenses(*products));
        furniture = std::make_unique<FurnitureList>(CatalogLoader::LoadFurniture());
        missions = std::make_unique<MissionList>(MissionCatalog::Load());
        complaints = capture.Entries();
        engine::Log::SetEcho(true);
    }
    static void TearDownTestSuite() {
        products.reset();
        licenses.reset();
        furniture.reset();
        missions.reset();
    }

    static bool IsProduct(const std::int32_t id) {
        return std::any_of(products->begin(), products->end(),
                           [id](const auto& product) { return product->ProductID() == id; });
    }
    static bool IsFurniture(const std::int32_t id) {
        return std::any_of(furniture->begin(), furniture->end(),
                           [id](const auto& record) { return record->FurnitureID() == id; });
    }
    // The level of the cheapest licence that sells the product [none: no licence does].
    static std::optional<std::int32_t> LicenceLevel(const std::int32_t productId) {
        std::optional<std::int32_t> level;
        for (const auto& license : *licenses)
            for (const auto& product : license->Products())
                if (product->ProductID() == productId) {
                    // A licence owned by default counts as level 0 whatever its own level says, so
                    // 0 means that a new game already sells the product. With a default licence
                    // and one of level 5 the result is min(0, 5) = 0.
                    const std::int32_t needed = license->IsOwnedByDefault() ? 0 : license->Level();
                    // The first match fills the empty optional and later ones can only lower it.
                    // Starting from 0 instead would make a product without a licence look like one
                    // that is free from the start.
                    level = level ? std::min(*level, needed) : needed;
                }
        return level;
    }

    // Static because the suite's set-up is a static function and the test framework builds a new
    // fixture object for each test.
    static inline std::unique_ptr<ProductList> products;
    static inline std::unique_ptr<LicenseList> licenses;
    static inline std::unique_ptr<FurnitureList> furniture;
    static inline std::unique_ptr<MissionList> missions;
    static inline std::vector<engine::LogEntry> complaints;
};

TEST_F(MissionContent, LoadsWithoutAnErrorAndRunsFromIdOne) {
    // Any entry captured during the load fails the test, whatever its level, and each is printed,
    // so one run shows all the faults in the content.
    for (const engine::LogEntry& entry : complaints)
        ADD_FAILURE() << entry.text;
    ASSERT_GE(missions->size(), 24u);
    // Index 0 has to hold id 1, index 1 id 2 and so on, which rules out gaps as well as a chain
    // that starts elsewhere.
    for (std::size_t i = 0; i < missions->size(); ++i)
        EXPECT_EQ((*missions)[i].missionId, static_cast<std::int32_t>(i + 1));
}

TEST_F(MissionContent, EveryTargetIsInTheCatalogsAndEveryProductCanBeLicensed) {
    for (const Mission& mission : *missions) {
        SCOPED_TRACE("mission " + std::to_string(mission.missionId));
        EXPECT_GT(mission.goalAmount, 0);
        EXPECT_GT(mission.reward, 0);
        switch (mission.goalType) {
            // Being in the product catalog is not enough: some licence has to sell the product
            // too, at whatever level.
            case Goal::Sell:
            case Goal::Restock:
                EXPECT_TRUE(IsProduct(mission.targetId)) << "no product " << mission.targetId;
                EXPECT_TRUE(LicenceLevel(mission.targetId).has_value())
                    << "no licence sells product " << mission.targetId;
                break;
            case Goal::Furnish:
                EXPECT_TRUE(IsFurniture(mission.targetId)) << "no furniture " << mission.targetId;
                break;
            // These goals count payments or money and no item, so a target other than 0 would be a
            // mistake in the record.
            case Goal::Checkout:
            case Goal::Revenue:
                EXPECT_EQ(mission.targetId, 0);
                break;
        }
    }
}

TEST_F(MissionContent, ANewPlayerCheckOutFirstThenRestocksWhatTheNewGameSells) {
    ASSERT_GE(missions->size(), 4u);
    EXPECT_EQ((*missions)[0].goalType, Goal::Checkout);
    EXPECT_EQ((*missions)[1].goalType, Goal::Checkout);
    const auto firstRestock =
        std::find_if(missions->begin(), missions->end(),
                     [](const Mission& m) { return m.goalType == Goal::Restock; });
    ASSERT_NE(firstRestock, missions->end());
    EXPECT_LE(firstRestock->missionId, 4);
    // An empty optional does not equal 0, so a product that no licence sells fails here just like
    // one whose licence has to be bought.
    EXPECT_EQ(LicenceLevel(firstRestock->targetId), 0) << "the first restock needs a licence";
    // Furnishing and licensed products come once the basics are learned.
    for (const Mission& mission : *missions) {
        // The missions are sorted by id, so the first id above 8 ends the check.
        if (mission.missionId > 8)
            break;
        EXPECT_NE(mission.goalType, Goal::Furnish) << "mission " << mission.missionId;
        if (mission.goalType == Goal::Sell || mission.goalType == Goal::Restock)
            EXPECT_EQ(LicenceLevel(mission.targetId), 0) << "mission " << mission.missionId;
    }
}

TEST_F(MissionContent, TargetsAndRewardsGrowAlongTheChain) {
    // The highest figures so far, kept apart for each kind of goal, so a revenue mission between
    // two checkout missions does not disturb their comparison.
    std::int32_t checkouts = 0;
    std::int32_t revenue = 0;
    std::int32_t level = 0;
    for (const Mission& mission : *missions) {
        SCOPED_TRACE("mission " + std::to_string(mission.missionId));
        if (mission.goalType == Goal::Checkout) {
            // Strictly more than the checkout mission before it: goals of 3, 10 and 10 would fail
            // at the third.
            EXPECT_GT(mission.goalAmount, checkouts);
            checkouts = mission.goalAmount;
        }
        if (mission.goalType == Goal::Revenue) {
            EXPECT_GT(mission.goalAmount, revenue);
            revenue = mission.goalAmount;
        }
        // Never a product that needs a licence of a lower level than one asked before.
        if (mission.goalType == Goal::Restock || mission.goalType == Goal::Sell) {
            const std::int32_t needed = LicenceLevel(mission.targetId).value_or(0);
            // Equal levels pass, so several products of one licence can follow each other; levels
            // 0, 2, 2, 5 are fine, while 0, 5, 2 fails at the last.
            EXPECT_GE(needed, level);
            level = needed;
        }
    }
    const Mission& first = missions->front();
    const Mission& last = missions->back();
    // With a first reward of 50 the last one has to be at least 1000.
    EXPECT_GE(last.reward, 20 * first.reward);
}

}  // namespace
}  // namespace game::mission_catalog_tests
