// Odd things where the settings file or the save should be, and what kills and links leave:
// nothing hangs or crashes, each says why, and what is there stays as it is.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "game/core/save_system.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/game/core/game_data_equality.h"
#include "tests/game/core/sample_game_states.h"

namespace game {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The two files the game reads at start, each with how to read it and how to write it.
struct GameFile {
    const char* name;
    const char* fileName;
    // Reads the file; true when it was refused with a reason (defaults used).
    std::function<bool(const fs::path& file)> refused;
    // Starts as the game does (reading the file), then writes something new.
    std::function<void(const fs::path& file)> write;
    // Whether the file holds what `write` wrote.
    std::function<bool(const fs::path& file)> written;
};

bool SettingsRefused(const fs::path& file) {
    const engine::LogCapture log;
    engine::Settings::Load(file);
    engine::Settings::SetString("Language", "English");  // must not replace what is there
    return engine::Settings::GetString("Language") == "English" && log.Any(engine::LogLevel::Error);
}

bool SaveRefused(const fs::path& file) {
    const LoadResult loaded = SaveSystem::LoadData("GameData", file.parent_path());
    return loaded.status == LoadResult::Status::Error &&
           loaded.message.find(file.string()) != std::string::npos;
}

const GameFile settingsFile{
    "Settings", "settings.json", SettingsRefused,
    [](const fs::path& file) {
        engine::Settings::Load(file);
        engine::Settings::SetString("Language", "English");
    },
    [](const fs::path& file) { return Contents(file).find("English") != std::string::npos; }};

const GameFile saveFile{
    "Save", "GameData.dat", SaveRefused,
    [](const fs::path& file) {
        (void)SaveSystem::LoadData("GameData", file.parent_path());  // as the game starts
        ASSERT_TRUE(SaveSystem::SaveData(testing::EdgeCases(), "GameData", file.parent_path()).ok);
    },
    [](const fs::path& file) {
        const LoadResult loaded = SaveSystem::ReadFile(file);
        return loaded.status == LoadResult::Status::Loaded;
    }};

struct OddThing {
    const char* name;
    // Puts it where the file should be; the file is in folder/"inner".
    std::function<void(const fs::path& file)> make;
    // What it must still be afterwards.
    std::function<bool(const fs::path& file)> unchanged;
    bool needsAnOrdinaryUser = false;  // the superuser reads any folder
};

const OddThing oddThings[] = {
    {"Pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
     [](const fs::path& f) { return fs::is_fifo(f); }},
    {"Folder", [](const fs::path& f) { fs::create_directory(f); },
     [](const fs::path& f) { return fs::is_directory(f); }},
    {"LinkToItself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
     [](const fs::path& f) { return fs::is_symlink(f); }},
    {"LargerThanItCanBe",
     [](const fs::path& f) {
         std::ofstream(f).put('{');
         fs::resize_file(f, SaveSystem::MaxFileSize + 1);  // sparse: costs no disk
     },
     [](const fs::path& f) { return fs::file_size(f) == SaveSystem::MaxFileSize + 1; }},
    {"UnreadableFolder",
     [](const fs::path& f) {
         std::ofstream(f) << "{}";
         fs::permissions(f.parent_path(), fs::perms::none);
     },
     [](const fs::path& f) {
         fs::permissions(f.parent_path(), fs::perms::owner_all);
         return Contents(f) == "{}";
     },
     true},
};

class OddFileTest : public ::testing::TestWithParam<std::tuple<GameFile, OddThing>> {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder.Path() / "inner", fs::perms::owner_all, ec);
        engine::Log::SetEcho(true);
    }
    engine::testing::TempFolder folder;
};

TEST_P(OddFileTest, IsRefusedWithAReasonAndLeftAsItIs) {
    const auto& [file, odd] = GetParam();
    if (odd.needsAnOrdinaryUser && ::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads any folder";
    fs::create_directory(folder.Path() / "inner");
    const fs::path path = folder.Path() / "inner" / file.fileName;
    odd.make(path);
    EXPECT_TRUE(file.refused(path));
    EXPECT_TRUE(odd.unchanged(path));
}

INSTANTIATE_TEST_SUITE_P(Files, OddFileTest,
                         ::testing::Combine(::testing::Values(settingsFile, saveFile),
                                            ::testing::ValuesIn(oddThings)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

class GameFileTest : public ::testing::TestWithParam<GameFile> {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override { engine::Log::SetEcho(true); }
    engine::testing::TempFolder folder;
};

// A file linked into another folder (a synced one, say) stays linked: the game reads and
// writes through the link and leaves nothing of its own beside either.
TEST_P(GameFileTest, ALinkedFileIsWrittenThroughAndStaysALink) {
    const fs::path synced = folder.Path() / "synced";
    const fs::path game = folder.Path() / "game";
    fs::create_directories(synced);
    fs::create_directories(game);
    const fs::path target = synced / GetParam().fileName;
    const fs::path link = game / GetParam().fileName;
    std::ofstream(target) << "{}";
    fs::create_symlink(target, link);

    GetParam().write(link);

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), target);
    EXPECT_TRUE(GetParam().written(target));
    EXPECT_EQ(std::distance(fs::directory_iterator(synced), {}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(game), {}), 1);
}

// A kill during a write leaves "name.XXXXXX"; the next start removes those that are stale,
// and nothing else.
TEST_P(GameFileTest, StaleTemporaryFilesOfOurOwnAreRemovedAtStart) {
    const fs::path file = folder.Path() / GetParam().fileName;
    const std::string name = GetParam().fileName;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const std::string left : {".a1B2c3", ".ZZZZZZ"}) {
        std::ofstream(file.string() + left) << "cut short";
        fs::last_write_time(file.string() + left, old);
    }
    const std::string kept[] = {".Fresh1", ".damaged", ".a1B2c3d", ".a1-2c3"};
    for (const std::string& other : kept) {
        std::ofstream(file.string() + other) << "not ours to remove";
        if (other != ".Fresh1")
            fs::last_write_time(file.string() + other, old);
    }
    GetParam().write(file);  // a start: the file is read, then written

    EXPECT_FALSE(fs::exists(file.string() + ".a1B2c3"));
    EXPECT_FALSE(fs::exists(file.string() + ".ZZZZZZ"));
    for (const std::string& other : kept)
        EXPECT_TRUE(fs::exists(file.string() + other)) << other;
}

INSTANTIATE_TEST_SUITE_P(Files, GameFileTest, ::testing::Values(settingsFile, saveFile),
                         [](const auto& info) { return std::string(info.param.name); });

// An unreadable config folder named by XDG_CONFIG_HOME once ended the game with an exception.
TEST(SettingsFolderTest, AConfigFolderThatCannotBeReachedGivesTheDefaults) {
    engine::Log::SetEcho(false);
    const engine::testing::TempFolder folder;
    const fs::path loop = folder.Path() / "loop";
    fs::create_symlink("loop", loop);
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = before ? before : "";
    ::setenv("XDG_CONFIG_HOME", loop.c_str(), 1);
    engine::Folders::SetConfigFolder({});
    const engine::LogCapture log;
    engine::Settings::Load();
    EXPECT_EQ(engine::Settings::GetString("Language", "Turkish"), "Turkish");
    EXPECT_TRUE(log.Any(engine::LogLevel::Error));
    if (before)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    engine::Log::SetEcho(true);
}

}  // namespace
}  // namespace game
