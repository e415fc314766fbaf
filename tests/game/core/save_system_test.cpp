// Save files: the named file in the folder, no file as a new game, plain names only,
// damaged files reported and left alone, and a failed save that keeps the previous one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/core/save_system.h"
#include "tests/game/core/game_data_equality.h"
#include "tests/game/core/sample_game_states.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder to save into. The folder sits one level below root, so that a
// save escaping through ".." still lands inside the temporary tree, where a test can look for it
// and TearDown removes it.
class SaveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string and
        // holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "quorvane-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = root / "data";
        fs::create_directory(folder);
    }

    void TearDown() override {
        // A test may have taken the write permission away; without it the entries inside the
        // folder could not be deleted. This has to come before remove_all.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }

    // The iterator's order is unspecified, so compare the result with a list only where at most
    // one entry is expected. Files whose names start with a dot are listed too, which lets a
    // leftover temporary file show.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Reads the raw bytes without skipping white space. A file that cannot be opened gives an
    // empty string, the same as an empty file.
    static std::string Contents(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // The unnamed stream is closed at the end of the statement, so the bytes are in the file
    // before the caller goes on. An existing file is replaced.
    static void Put(const fs::path& path, const std::string& contents) {
        std::ofstream(path, std::ios::binary) << contents;
    }

    fs::path root;
    fs::path folder;
};

TEST_F(SaveSystemTest, SavesToTheNamedDatFileAndLoadsItBackExactly) {
    const GameData store = testing::LargeStore();
    const SaveResult saved = SaveSystem::SaveData(store, "GameData", folder);
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(Entries(), std::vector<std::string>{"GameData.dat"}) << "no temporary file is left";

    const LoadResult loaded = SaveSystem::LoadData("GameData", folder);
    // An assertion rather than an expectation, because the next line dereferences data, which is
    // absent when loading fails.
    ASSERT_EQ(loaded.status, LoadResult::Status::Loaded) << loaded.message;
    testing::ExpectSameGameData(store, *loaded.data);
}

TEST_F(SaveSystemTest, ASecondSaveReplacesTheFirst) {
    ASSERT_TRUE(SaveSystem::SaveData(testing::LargeStore(), "GameData", folder).ok);
    // The second state differs from the first, so a save that was skipped or appended would not
    // load back as EdgeCases.
    ASSERT_TRUE(SaveSystem::SaveData(testing::EdgeCases(), "GameData", folder).ok);
    const LoadResult loaded = SaveSystem::LoadData("GameData", folder);
    ASSERT_EQ(loaded.status, LoadResult::Status::Loaded) << loaded.message;
    testing::ExpectSameGameData(testing::EdgeCases(), *loaded.data);
    EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(SaveSystemTest, NoFileOfThatNameIsANewGameEvenBesideFilesOfOtherNames) {
    // Three near misses: another stem with the right extension, the right stem with another
    // extension, and the bare name without one.
    Put(folder / "Other.dat", "x");
    Put(folder / "GameData.bak", "x");
    Put(folder / "GameData", "x");
    const LoadResult loaded = SaveSystem::LoadData("GameData", folder);
    EXPECT_EQ(loaded.status, LoadResult::Status::NoFile);
    EXPECT_FALSE(loaded.data.has_value());
    // A folder that does not exist counts as a new game as well, not as an error.
    EXPECT_EQ(SaveSystem::LoadData("GameData", root / "never-made").status,
              LoadResult::Status::NoFile);
}

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from SaveSystemTest.
class PlainNameTest : public SaveSystemTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PlainNameTest, NamesThatAreNotPlainAreRefusedAndNothingIsWritten) {
    const std::string& name = GetParam();
    const SaveResult saved = SaveSystem::SaveData(GameData(), name, folder);
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("not a plain file name"), std::string::npos) << saved.message;
    const LoadResult loaded = SaveSystem::LoadData(name, folder);
    EXPECT_EQ(loaded.status, LoadResult::Status::Error);
    EXPECT_TRUE(Entries().empty());
    // This is where "../GameData" would end up if it were joined to the folder; Entries() looks
    // only inside the folder and would miss it.
    EXPECT_FALSE(fs::exists(root / "GameData.dat"));
}

// The length 9 counts 4 letters, the null character and 4 more letters. Without it the string
// would end at "Game", which is a plain name and would not test the embedded null.
INSTANTIATE_TEST_SUITE_P(Names, PlainNameTest,
                         ::testing::Values("", ".", "..", "a/b", "../GameData", "/tmp/GameData",
                                           "a\\b", std::string("Game\0Data", 9)));

TEST_F(SaveSystemTest, ADamagedFileIsAnErrorNamingItAndIsLeftAsItWas) {
    const fs::path path = folder / "GameData.dat";
    Put(path, "not a save at all");
    const LoadResult loaded = SaveSystem::LoadData("GameData", folder);
    EXPECT_EQ(loaded.status, LoadResult::Status::Error);
    EXPECT_FALSE(loaded.data.has_value());
    EXPECT_NE(loaded.message.find(path.string()), std::string::npos) << loaded.message;
    EXPECT_NE(loaded.message.find("not a readable save"), std::string::npos) << loaded.message;
    // Loading must not repair, truncate or delete the file, so the player's bytes are still there
    // to be rescued.
    EXPECT_EQ(Contents(path), "not a save at all");
}

TEST_F(SaveSystemTest, AFolderWhereTheFileShouldBeIsAnErrorAndStaysAFolder) {
    fs::create_directory(folder / "GameData.dat");
    EXPECT_EQ(SaveSystem::LoadData("GameData", folder).status, LoadResult::Status::Error);
    EXPECT_FALSE(SaveSystem::SaveData(GameData(), "GameData", folder).ok);
    EXPECT_TRUE(fs::is_directory(folder / "GameData.dat"));
    // One entry means that the refused save left no temporary file beside the folder.
    EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(SaveSystemTest, APipeWhereTheFileShouldBeIsRefusedWithoutWaiting) {
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // A loader that opened it that way would hang this test rather than fail it.
    ASSERT_EQ(::mkfifo((folder / "GameData.dat").c_str(), 0600), 0);
    const LoadResult loaded = SaveSystem::LoadData("GameData", folder);
    EXPECT_EQ(loaded.status, LoadResult::Status::Error);
    EXPECT_NE(loaded.message.find("not a regular file"), std::string::npos) << loaded.message;
}

TEST_F(SaveSystemTest, AFileTooLargeToBeASaveIsRefusedUnread) {
    const fs::path path = folder / "GameData.dat";
    Put(path, "");
    // One byte over the limit is the smallest size that must be refused.
    fs::resize_file(path, SaveSystem::MaxFileSize + 1);  // sparse: costs no disk
    const LoadResult loaded = SaveSystem::LoadData("GameData", folder);
    EXPECT_EQ(loaded.status, LoadResult::Status::Error);
    EXPECT_NE(loaded.message.find("too large"), std::string::npos) << loaded.message;
}

// Makes every write of this process beyond `bytes` fail, as a full disk would.
class FileSizeLimit {
public:
    // A write beyond RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring the
    // signal first turns it into an ordinary write error that the code under test can report.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: the limit goes back up before the signal gets its old handler,
    // so no write can meet the low limit with the deadly default in place.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, previousHandler);
    }
    // A copy would restore the limit and the handler a second time, possibly while another guard
    // is still in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    sighandler_t previousHandler = SIG_DFL;
};

TEST_F(SaveSystemTest, AWriteThatFailsHalfwayLeavesThePreviousSaveIntact) {
    const GameData previous = testing::EdgeCases();
    ASSERT_TRUE(SaveSystem::SaveData(previous, "GameData", folder).ok);
    const std::string before = Contents(folder / "GameData.dat");

    // Declared outside the block so that the result outlives the limit. The block ends before the
    // checks because the limit covers the whole process, including any file the test runner itself
    // writes.
    SaveResult saved;
    {
        // The first 4096 bytes still go through, so the save breaks off partway instead of failing
        // at the start.
        const FileSizeLimit limit(4096);  // the large store needs far more
        saved = SaveSystem::SaveData(testing::LargeStore(), "GameData", folder);
    }
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("cannot write"), std::string::npos) << saved.message;
    EXPECT_EQ(Contents(folder / "GameData.dat"), before);
    EXPECT_EQ(Entries(), std::vector<std::string>{"GameData.dat"})
        << "the temporary file is removed";
    const LoadResult loaded = SaveSystem::LoadData("GameData", folder);
    ASSERT_EQ(loaded.status, LoadResult::Status::Loaded) << loaded.message;
    testing::ExpectSameGameData(previous, *loaded.data);
}

TEST_F(SaveSystemTest, ASaveIntoAReadOnlyFolderFailsAndKeepsThePreviousSave) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders";
    }
    ASSERT_TRUE(SaveSystem::SaveData(testing::EdgeCases(), "GameData", folder).ok);
    const std::string before = Contents(folder / "GameData.dat");
    // Without write permission on the folder no file can be created or renamed in it, but the
    // existing save itself stays writable. A save that overwrote it in place would therefore
    // succeed, and the checks below would catch it.
    fs::permissions(folder,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const SaveResult saved = SaveSystem::SaveData(testing::LargeStore(), "GameData", folder);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(Contents(folder / "GameData.dat"), before);
}

}  // namespace
}  // namespace game
