#include "engine/platform/assets_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "temp_folder.h"

namespace engine {
namespace {

// A machine with an install under prefix/, a build folder build/release with its sources'
// assets in src/assets, and a lone copied binary in elsewhere/.
class AssetsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder :
             {"prefix/bin", "prefix/share/quorvane", "src/assets", "build/release/apps/quorvane",
              "build/release2/apps", "build/release/stage/bin",
              "build/release/stage/share/quorvane", "elsewhere", "chosen"}) {
            std::filesystem::create_directories(root.Path() / folder);
        }
    }
    AssetsFolderClues Clues(const std::string& executableFolder,
                            const std::string& environment = {}) {
        return {environment, At(executableFolder), At("build/release"), At("src/assets")};
    }
    std::filesystem::path At(const std::string& relative) const { return root.Path() / relative; }

    testing::TempFolder root;
};

TEST_F(AssetsFolderTest, EachPlaceABinaryRunsFromFindsItsOwnAssets) {
    struct Case {
        const char* executableFolder;
        const char* expected;  // empty: none is found
    };
    const Case cases[] = {
        {"prefix/bin", "prefix/share/quorvane"},
        {"build/release/apps/quorvane", "src/assets"},
        // An install staged inside the build folder is still an install.
        {"build/release/stage/bin", "build/release/stage/share/quorvane"},
        // A copy never falls back on a source tree, even one that is still there.
        {"elsewhere", ""},
        // A sibling folder whose name starts like the build folder's is not inside it.
        {"build/release2/apps", ""},
    };
    for (const Case& c : cases) {
        const AssetsFolderResult found = FindAssetsFolder(Clues(c.executableFolder));
        if (*c.expected) {
            EXPECT_TRUE(found) << c.executableFolder << ": " << found.error;
            EXPECT_EQ(found.folder, At(c.expected)) << c.executableFolder;
        } else {
            EXPECT_FALSE(found) << c.executableFolder;
            EXPECT_TRUE(found.folder.empty()) << c.executableFolder;
            EXPECT_NE(found.error.find("QUORVANE_ASSETS"), std::string::npos) << found.error;
        }
    }
}

TEST_F(AssetsFolderTest, TheEnvironmentWinsAndAMissingOneIsAnError) {
    const std::string chosen = At("chosen").string();
    EXPECT_EQ(FindAssetsFolder(Clues("prefix/bin", chosen)).folder, chosen);
    EXPECT_EQ(FindAssetsFolder(Clues("build/release/apps/quorvane", chosen)).folder, chosen);

    const std::string missing = At("missing").string();
    const AssetsFolderResult found = FindAssetsFolder(Clues("prefix/bin", missing));
    EXPECT_FALSE(found);
    EXPECT_NE(found.error.find(missing), std::string::npos) << found.error;
}

TEST_F(AssetsFolderTest, ABuildWhoseSourcesMovedAwaySaysWhereItLooked) {
    std::filesystem::remove_all(At("src"));
    const AssetsFolderResult found = FindAssetsFolder(Clues("build/release/apps/quorvane"));
    EXPECT_FALSE(found);
    EXPECT_NE(found.error.find(At("src/assets").string()), std::string::npos) << found.error;
}

TEST(AssetsFolder, ThisTestFindsTheSourceTreeFromItsBuildFolder) {
    unsetenv("QUORVANE_ASSETS");
    const AssetsFolderResult found = FindAssetsFolder();
    ASSERT_TRUE(found) << found.error;
    EXPECT_TRUE(std::filesystem::exists(found.folder / "GameConfig.json")) << found.folder;
}

}  // namespace
}  // namespace engine
