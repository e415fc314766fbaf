// The store's layout asset: the designer's file reads cleanly, and a damaged one says
// which field is wrong, keeps the rest, and still builds a scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/scene/scene.h"
#include "game/content/store_layout.h"
#include "game/content/store_scene.h"
#include "tests/game/content/template_test_support.h"

namespace game {
namespace {

// Uses EXPECT because ASSERT returns without a value and so compiles only in void functions. When
// loading fails, the test is marked as failed and gets an empty resource.
engine::JsonResource DesignerLayout() {
    std::optional<engine::JsonResource> resource = engine::Resources::LoadJson(storeLayoutName);
    EXPECT_TRUE(resource);
    return resource ? *resource : engine::JsonResource{};
}

// Gives the designer's layout with one edit applied. Everything in the resource except the JSON
// stays as loaded, so the errors still name the real file.
engine::JsonResource Changed(const std::function<void(nlohmann::json&)>& change) {
    engine::JsonResource resource = DesignerLayout();
    // A deep copy: the resource holds its JSON through a pointer, and an edit in place would reach
    // whoever else holds it.
    auto json = std::make_shared<nlohmann::json>(*resource.json);
    change(*json);
    resource.json = json;
    return resource;
}

TEST(StoreLayoutTest, TheDesignersLayoutReadsWithoutErrors) {
    const StoreLayoutResult result = LoadStoreLayout();
    // Reports each error as a failure with its own text, which says more than a comparison of the
    // count with 0.
    for (const std::string& error : result.errors)
        ADD_FAILURE() << error;
    const StoreLayout& layout = result.layout;
    // The floor is a flat area, so y is its second axis on the ground and not a height: the shop
    // measures 14 by 10.
    EXPECT_FLOAT_EQ(layout.shop.floor.max.x - layout.shop.floor.min.x, 14.0f);
    EXPECT_FLOAT_EQ(layout.shop.floor.max.y - layout.shop.floor.min.y, 10.0f);
    EXPECT_EQ(layout.street.spawnPoints.size(), 2u);
    EXPECT_EQ(layout.street.lanes.size(), 2u);
    EXPECT_EQ(layout.expansions.size(), 2u);
    EXPECT_EQ(layout.startingFurniture.size(), 4u);
}

struct BrokenField {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores, and must be unique in the list.
    const char* name;
    std::function<void(nlohmann::json&)> change;
    // The whole message, compared word for word: the file, the path to the field, and what was
    // expected there.
    const char* error;
};

class StoreLayoutErrorTest : public ::testing::TestWithParam<BrokenField> {};

TEST_P(StoreLayoutErrorTest, ABrokenFieldIsNamedAndTheRestOfTheLayoutIsKept) {
    const StoreLayoutResult result = ReadStoreLayout(Changed(GetParam().change));
    // Exactly one error: a broken field must not set off further ones. It is an ASSERT because the
    // next line reads errors[0]; the conditional keeps the failure message from doing so on an
    // empty list.
    ASSERT_EQ(result.errors.size(), 1u) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_EQ(result.errors[0], GetParam().error);
    // These two lists are touched by none of the edits, so their full sizes show that reading went
    // on past the broken field.
    EXPECT_EQ(result.layout.startingFurniture.size(), 4u);
    EXPECT_EQ(result.layout.street.spawnPoints.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, StoreLayoutErrorTest,
    ::testing::Values(
        BrokenField{"yaw", [](nlohmann::json& j) { j["checkout"]["yaw"] = "west"; },
                    "Scenes/Store.json: checkout: yaw: expected a number"},
        BrokenField{"missingPoint", [](nlohmann::json& j) { j["deliveryPoint"].erase("position"); },
                    "Scenes/Store.json: deliveryPoint: position: missing"},
        BrokenField{"farAway",
                    [](nlohmann::json& j) {
                        // A valid number in a valid triple, refused for its size alone.
                        j["trashCan"]["position"] = {1e9, 0, 0};
                    },
                    "Scenes/Store.json: trashCan: position: expected coordinates within 10 km"},
        BrokenField{"wall",
                    [](nlohmann::json& j) {
                        // Three numbers where a wall's end takes two. The index in the expected
                        // message counts from 0, so walls[1] is the second wall.
                        j["shop"]["walls"][1]["to"] = {1, 0, 4};
                    },
                    "Scenes/Store.json: shop: walls[1]: to: expected [x, z]"},
        BrokenField{"area",
                    [](nlohmann::json& j) {
                        // The pair is well formed; the error comes only from comparing it with the
                        // area's min.
                        j["expansions"][0]["floor"]["max"] = {-20, 0};
                    },
                    "Scenes/Store.json: expansions[0]: floor: max: expected to lie beyond min on "
                    "both axes"},
        BrokenField{"emptyBox", [](nlohmann::json& j) { j["startingBoxes"][0]["productId"] = 0; },
                    "Scenes/Store.json: startingBoxes[0]: box: missing: an empty box names its "
                    "template"},
        BrokenField{
            "lining",
            [](nlohmann::json& j) {
                // A vector of length zero points nowhere and can't be normalised.
                j["checkout"]["liningDirection"] = {0, 0, 0};
            },
            "Scenes/Store.json: checkout: liningDirection: expected a direction, not zero"}),
    [](const ::testing::TestParamInfo<BrokenField>& info) { return std::string(info.param.name); });

TEST(StoreLayoutTest, ALayoutThatIsNoObjectIsOneErrorAndBuildsAnEmptyStoreWithoutCrashing) {
    engine::JsonResource resource = DesignerLayout();
    // Valid JSON whose root has the wrong type. There are no fields to look at, so one error
    // stands for the whole file instead of one for each missing field.
    resource.json = std::make_shared<nlohmann::json>(nlohmann::json::array({1, 2}));
    const StoreLayoutResult result = ReadStoreLayout(resource);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], "Scenes/Store.json: expected an object");
    engine::Scene scene;
    // Builds from the layout in spite of the error: the player is still made, and only what the
    // file would have listed is absent.
    const StoreScene store = BuildStoreScene(scene, testing::DesignerLibrary(), result.layout);
    EXPECT_TRUE(store.player.body);
    EXPECT_TRUE(store.startingFurniture.empty());
}

TEST(StoreLayoutTest, StartingObjectsTheCatalogLacksAreLoggedByNameAndLeftOut) {
    // All three edits are well formed, so the reader accepts them. Only BuildStoreScene, which has
    // the library at hand, can tell that the ids and the box name don't exist.
    StoreLayoutResult result = ReadStoreLayout(Changed([](nlohmann::json& j) {
        j["startingFurniture"][1]["furnitureId"] = 404;
        j["startingBoxes"][2]["productId"] = 9999;
        j["startingBoxes"][0]["box"] = "CrateOfDreams";
    }));
    ASSERT_TRUE(result.Ok());
    // Has to exist before the scene is built, as the messages checked below are logged during the
    // build.
    engine::LogCapture log;
    engine::Scene scene;
    const StoreScene store = BuildStoreScene(scene, testing::DesignerLibrary(), result.layout);
    // One of the four pieces is left out. Two boxes are dropped, the one with the unknown product
    // and the one with the unknown template, so a single box remains.
    EXPECT_EQ(store.startingFurniture.size(), 3u);
    EXPECT_EQ(store.startingBoxes.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Scenes/Store.json: startingFurniture[1]: no furniture 404 in the "
                             "catalog; the piece is left out"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Scenes/Store.json: startingBoxes[2]: no product 9999 with a box in "
                             "the catalog; the box is left out"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Scenes/Store.json: startingBoxes[0]: no box template "
                             "\"CrateOfDreams\" in Boxes; the box is left out"));
}

}  // namespace
}  // namespace game
