/*
 * Tests loading JSON assets by name and by folder, the refusal of names outside the root, and the
 * error texts of the field reader. The fixture points the static resource root at a temporary
 * folder filled with small files and clears it afterwards. Failures are observed through log
 * captures or the reader's own error list, not through exceptions.
 */
#include "engine/platform/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/asset_reader.h"
#include "engine/platform/log.h"
#include "temp_folder.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Resources::SetRoot(folder.Path());
        std::filesystem::create_directories(folder.Path() / "Products");
        Write("GameConfig.json", R"({"startingMoney": 500})");
        // Written before 01_Bread so that the expected order has to come from the file names and
        // not from the order of creation.
        Write("Products/02_Milk.json", R"({"id": 2})");
        Write("Products/01_Bread.json", R"({"id": 1})");
        Write("Products/03_Broken.json", R"({"id": )");
    }
    void TearDown() override {
        // The root is static and would otherwise still name this test's folder after it is
        // deleted.
        Resources::SetRoot({});
        Log::SetEcho(true);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() / name) << text;
    }

    testing::TempFolder folder;
};

TEST_F(ResourcesTest, LoadsByNameAndByFolderInFileOrder) {
    const auto config = Resources::LoadJson("GameConfig");
    ASSERT_TRUE(config);
    EXPECT_EQ((*config->json)["startingMoney"], 500);

    LogCapture capture;
    const auto products = Resources::LoadJsonFolder("Products");
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].name, "Products/01_Bread");
    EXPECT_EQ(products[1].name, "Products/02_Milk");
    // The broken file is skipped with a single message, and its neighbours still load.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_NE(capture.Entries()[0].text.find("03_Broken.json"), std::string::npos);
}

TEST_F(ResourcesTest, NamesMayNotLeaveTheAssetsFolder) {
    LogCapture capture;
    EXPECT_FALSE(Resources::LoadJson("../secret"));
    EXPECT_FALSE(Resources::LoadJson("/etc/passwd"));
    EXPECT_FALSE(Resources::LoadJson("Missing"));
    // One message for each refused name, whether it climbs out, is absolute or just does not
    // exist.
    EXPECT_EQ(capture.Entries().size(), 3u);
}

// With no assets folder found, a name is never looked up in the working folder.
TEST_F(ResourcesTest, WithoutAnAssetsFolderNothingIsRead) {
    Resources::SetRoot({});
    // The variable names a folder that does not exist, so neither it nor the cleared root offers a
    // place to read from.
    setenv("QUORVANE_ASSETS", (folder.Path() / "gone").c_str(), 1);
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());  // where GameConfig.json is
    LogCapture capture;
    EXPECT_FALSE(Resources::PathOf("GameConfig"));
    EXPECT_FALSE(Resources::LoadJson("GameConfig"));
    // Moved back before the fixture deletes the folder, so later tests do not run in a missing
    // working folder.
    std::filesystem::current_path(workingFolder);
    unsetenv("QUORVANE_ASSETS");
}

TEST(AssetReaderTest, ErrorsNameTheFileAndTheField) {
    // Four faults are planted: 1.5 is not whole, size has two numbers, 40 is above 24, and section
    // is absent. The name and color are valid and must add no error.
    const nlohmann::json product = nlohmann::json::parse(
        R"({"name": "Milk", "priceInCents": 1.5, "size": [1, 2], "color": "#FF8000", "boxQuantity": 40})");
    AssetReader reader("Products/Milk.json", product);
    EXPECT_EQ(reader.String("name"), "Milk");
    reader.Integer("priceInCents");
    reader.Vec3("size", glm::vec3(0));
    const glm::vec4 color = reader.Color("color", glm::vec4(0));
    reader.Integer("boxQuantity", 1, 24);
    reader.String("section");
    // The green digits 80 are hexadecimal for 128, so the channel is 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(color.g, 128.0f / 255.0f);
    // The reader carries on after an error and lists the errors in the order the fields were asked
    // for.
    EXPECT_EQ(reader.Errors(),
              (std::vector<std::string>{
                  "Products/Milk.json: priceInCents: expected a whole number",
                  "Products/Milk.json: size: expected [x, y, z]",
                  "Products/Milk.json: boxQuantity: expected a whole number from 1 to 24",
                  "Products/Milk.json: section: missing",
              }));
}

}  // namespace
}  // namespace engine
