/*
 * Tests that settings survive reloads, failed writes, damaged files and the end of the process.
 * The settings are static, so each test begins by loading a file in its own temporary folder, and
 * calling Load again on that file plays the part of a restart. Ordinary setters reach the disk at
 * once, while lazily set counts wait for a later event. The disk tests therefore look at the raw
 * file as well as at the values read back.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "temp_folder.h"

namespace engine {
namespace {

// Lets files grow to a few bytes only while it lives, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(const rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Ignored before the limit drops: by default this signal ends the process, whereas when
        // ignored the oversized write fails with an error the code can handle.
        previous = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit is lowered, so the destructor can raise it again without special
        // rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, previous);
    }
    // A copy would restore the limit and the signal handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    sighandler_t previous = SIG_DFL;
};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Settings::Load(file);
    }
    void TearDown() override { Log::SetEcho(true); }

    testing::TempFolder folder;
    // Built from folder, so it must stay declared after it; members are initialised in order of
    // declaration.
    std::filesystem::path file = folder.Path() / "settings.json";
};

TEST_F(SettingsTest, ValuesSurviveARestartWithTheirTypes) {
    Settings::SetString("Language", "English");
    Settings::SetInt("Login", 1);
    Settings::SetFloat("BGM Volume", 0.8f);
    Settings::SetFloat("SFX Volume", 1.0f);

    Settings::Load(file);
    EXPECT_EQ(Settings::GetString("Language", "Turkish"), "English");
    EXPECT_EQ(Settings::GetInt("Login"), 1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("BGM Volume", 0.5f), 0.8f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("SFX Volume", 0.5f), 1.0f);
    EXPECT_TRUE(Settings::HasKey("Login"));
}

TEST_F(SettingsTest, DefaultsForMissingKeysAndForAnotherType) {
    Settings::SetInt("ReceivePayment", 3);
    EXPECT_EQ(Settings::GetString("Language", "Turkish"), "Turkish");
    // A stored integer is not converted: asking for 3 as a float gives the default 0.25, not 3.0.
    EXPECT_FLOAT_EQ(Settings::GetFloat("ReceivePayment", 0.25f), 0.25f);
    EXPECT_EQ(Settings::GetString("ReceivePayment", "x"), "x");
    Settings::DeleteKey("ReceivePayment");
    EXPECT_FALSE(Settings::HasKey("ReceivePayment"));
    // The reload shows that the deletion reached the file and not just the values in memory.
    Settings::Load(file);
    EXPECT_FALSE(Settings::HasKey("ReceivePayment"));
}

TEST_F(SettingsTest, InterruptedWriteLeavesTheOldFile) {
    Settings::SetString("StoreName", "KÖŞE BAKKAL");
    // A crash mid-write leaves a partial temporary file beside the real one.
    std::ofstream(file.string() + ".x4Yz7Q") << "{\"StoreName\": \"HA";
    Settings::Load(file);
    EXPECT_EQ(Settings::GetString("StoreName"), "KÖŞE BAKKAL");
    std::filesystem::remove(file.string() + ".x4Yz7Q");

    // A write that stops halfway (here: the disk allows no more than a few bytes) is
    // reported and changes nothing on disk.
    LogCapture capture;
    {
        // The limit covers the whole process, so this scope holds nothing but the one write that
        // has to fail.
        const FileSizeLimit full(8);
        Settings::SetString("StoreName", "A NAME LONG ENOUGH NOT TO FIT");
    }
    EXPECT_TRUE(capture.Any(LogLevel::Error));
    Settings::Load(file);
    EXPECT_EQ(Settings::GetString("StoreName"), "KÖŞE BAKKAL");
    // The planted partial file was removed above, so a name with a further suffix here could only
    // come from the failed write.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().string().find("settings.json."), std::string::npos)
            << "left behind: " << entry.path();
    }
}

// Read back at once; in the file after the next other change, a reload, or the program's
// end, and not before.
TEST_F(SettingsTest, ALazilySetCountIsWrittenWithTheNextChangeAReloadOrTheEnd) {
    // Searches the raw text, so it relies on the file having one space after the colon. A file
    // that cannot be read counts as not containing the number.
    const auto onDisk = [this](const int count) {
        return ReadWholeFile(file).value_or("").find("\"ReceivePayment\": " +
                                                     std::to_string(count)) != std::string::npos;
    };
    Settings::SetString("Language", "English");
    Settings::SetIntLazily("ReceivePayment", 1);
    EXPECT_EQ(Settings::GetInt("ReceivePayment"), 1);
    EXPECT_FALSE(onDisk(1));
    Settings::SetFloat("BGM Volume", 0.5f);
    EXPECT_TRUE(onDisk(1));

    Settings::SetIntLazily("ReceivePayment", 2);
    EXPECT_FALSE(onDisk(2));
    Settings::Load(file);
    EXPECT_TRUE(onDisk(2));
    EXPECT_EQ(Settings::GetInt("ReceivePayment"), 2);

    // The end of the program is tried in a child process. std::exit runs the exit handlers and
    // static destructors but does not destroy the fixture, so the temporary folder stays for the
    // parent. _Exit skips that work and reports a count written too early as status 2.
    const pid_t child = ::fork();
    if (child == 0) {
        Settings::SetIntLazily("ReceivePayment", 3);
        if (onDisk(3))
            std::_Exit(2);
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "written before the end";
    // The parent's own count of 2 was already written by the earlier reload, so nothing pending
    // replaces the child's 3.
    Settings::Load(file);
    EXPECT_EQ(Settings::GetInt("ReceivePayment"), 3);
}

// A count left unwritten when its folder has gone (a finished test's, say) does not make the
// folder again.
TEST_F(SettingsTest, ALazilySetCountDoesNotMakeAGoneFolderAgain) {
    const std::filesystem::path gone = folder.Path() / "gone";
    std::filesystem::create_directory(gone);
    Settings::Load(gone / "settings.json");
    Settings::SetString("Language", "English");
    Settings::SetIntLazily("ReceivePayment", 1);
    std::filesystem::remove_all(gone);
    // Switching files is the moment a pending count would be written to the old path, which no
    // longer exists.
    Settings::Load(file);
    EXPECT_FALSE(std::filesystem::exists(gone));
}

TEST_F(SettingsTest, DamagedFileIsKeptAsideAndDefaultsApply) {
    std::ofstream(file) << "not json";
    LogCapture capture;
    Settings::Load(file);
    // The default of -1 cannot be mistaken for a stored value or for a plain zero.
    EXPECT_EQ(Settings::GetInt("Login", -1), -1);
    EXPECT_TRUE(capture.Any(LogLevel::Error));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Each load moves the damaged file to the first free name: .damaged, then .damaged-2, then
// .damaged-3. It is moved and not copied, so no settings file remains at the end.
TEST_F(SettingsTest, EveryDamagedFileIsKeptNoneWrittenOver) {
    for (const char* damaged : {"first damage", "second damage", "third damage"}) {
        std::ofstream(file) << damaged;
        Settings::Load(file);
    }
    EXPECT_EQ(ReadWholeFile(file.string() + ".damaged"), "first damage");
    EXPECT_EQ(ReadWholeFile(file.string() + ".damaged-2"), "second damage");
    EXPECT_EQ(ReadWholeFile(file.string() + ".damaged-3"), "third damage");
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace engine
