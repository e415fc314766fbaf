// Our save files against a real MS-NRBF implementation, Mono's BinaryFormatter: Mono reads
// what we write as the same objects, and we read exactly what Mono writes. Skipped when
// Mono is not installed (scripts/setup installs it, so CI runs it).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "game/core/save_system.h"
#include "tests/game/core/game_data_equality.h"
#include "tests/interop/interop_state.h"

// POSIX leaves this declaration to the program; passing it to posix_spawn gives the child our
// environment.
extern char** environ;

namespace game {
namespace {

namespace fs = std::filesystem;

// Tries the PATH folders in order and returns the first executable match. An empty entry, as in
// "/bin::/usr/bin", means the current folder. With PATH unset the loop never runs and the result
// is empty.
std::optional<fs::path> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

struct Outcome {
    int status = -1;  // the exit status; -1 when it could not run or was killed
    std::string output;
};

// Runs a program without a shell, its output and errors collected in `log`.
Outcome RunProgram(const std::vector<std::string>& arguments, const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Order matters: descriptor 1 is opened on the log first, then 2 is made a copy of it, so both
    // streams share one file offset and don't overwrite each other.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // posix_spawn wants non-const pointers. They point into the strings of `arguments`, which
        // outlive the call.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first argument must be a path to the program, such
    // as FindProgram returns.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    int status = 0;
    // The exit status is decoded only after a successful spawn and wait. A child ended by a signal
    // fails WIFEXITED and leaves -1, so it can't pass for exit status 0.
    if (spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        outcome.status = WEXITSTATUS(status);
    }
    // Read after the wait, when the child has finished writing.
    std::ifstream file(log);
    outcome.output.assign(std::istreambuf_iterator<char>(file), {});
    return outcome;
}

// The static fields carry the setup result to each test: no folder means skip, a folder without
// monoPath means the compilation failed, and both set means the tests can run.
class MonoInteropTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto mcs = FindProgram("mcs");
        const auto mono = FindProgram("mono");
        if (!mcs || !mono) {
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "quorvane-interop-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the string must be writable and holds
        // the real folder name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        folder = fs::path(pattern);
        // The assembly is named as ours, so that Mono finds the classes our files name.
        const fs::path program = *folder / "Assembly-CSharp.exe";
        const Outcome compiled =
            RunProgram({mcs->string(), "-nologo", "-warn:0", "-out:" + program.string(),
                        QUORVANE_INTEROP_RECORDS, QUORVANE_INTEROP_PROGRAM},
                       *folder / "mcs.log");
        compileLog = compiled.output;
        // Set only on success, so that SetUp fails each test with the compiler's output instead of
        // running a missing program.
        if (compiled.status == 0) {
            monoPath = mono->string();
        }
    }

    static void TearDownTestSuite() {
        // The folder is empty when setup returned early, and then there is nothing to delete.
        if (folder) {
            fs::remove_all(*folder);
        }
        folder.reset();
        monoPath.reset();
    }

    void SetUp() override {
        if (!folder) {
            GTEST_SKIP() << "Mono (mcs and mono) is not installed";
        }
        ASSERT_TRUE(monoPath.has_value()) << "the C# side did not compile:\n" << compileLog;
    }

    // Runs the compiled program with the given arguments, the first being its command: "check",
    // "write" or "copy". Relies on SetUp having confirmed monoPath. Each run truncates mono.log,
    // so the returned Outcome holds the text of its own run only.
    Outcome Mono(const std::vector<std::string>& arguments) const {
        std::vector<std::string> command = {*monoPath, (*folder / "Assembly-CSharp.exe").string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunProgram(command, *folder / "mono.log");
    }

    static fs::path Path(const char* name) { return *folder / name; }

    // Made once for the suite: compiling the C# side takes a second or two.
    static inline std::optional<fs::path> folder;
    static inline std::optional<std::string> monoPath;
    static inline std::string compileLog;
};

TEST_F(MonoInteropTest, MonoReadsOurSaveAsTheSameObjects) {
    const SaveResult saved = SaveSystem::WriteFile(testing::InteropState(), Path("ours.dat"));
    ASSERT_TRUE(saved.ok) << saved.message;
    // The C# program gives its verdict as the exit status; its output is shown only if that is not
    // 0.
    const Outcome checked = Mono({"check", Path("ours.dat").string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST_F(MonoInteropTest, WeReadMonosSaveExactly) {
    const Outcome written = Mono({"write", Path("theirs.dat").string()});
    // An ASSERT, since without a written file the load below would have nothing to read.
    ASSERT_EQ(written.status, 0) << written.output;
    const LoadResult loaded = SaveSystem::ReadFile(Path("theirs.dat"));
    // Must hold before loaded.data is dereferenced.
    ASSERT_EQ(loaded.status, LoadResult::Status::Loaded) << loaded.message;
    testing::ExpectSameGameData(testing::InteropState(), *loaded.data);
}

// Chains both directions: we write there.dat, Mono copies it to back.dat, and we read that back.
// The result is compared with a newly built state, so nothing is shared with the one saved.
TEST_F(MonoInteropTest, OurSaveSurvivesARoundTripThroughMono) {
    ASSERT_TRUE(SaveSystem::WriteFile(testing::InteropState(), Path("there.dat")).ok);
    const Outcome copied = Mono({"copy", Path("there.dat").string(), Path("back.dat").string()});
    ASSERT_EQ(copied.status, 0) << copied.output;
    const LoadResult loaded = SaveSystem::ReadFile(Path("back.dat"));
    ASSERT_EQ(loaded.status, LoadResult::Status::Loaded) << loaded.message;
    testing::ExpectSameGameData(testing::InteropState(), *loaded.data);
}

}  // namespace
}  // namespace game
