/*
 * Checks how the data and config folders are chosen from the environment, and what happens when
 * the environment gives nothing. The first test walks a table of variable settings and expected
 * paths, and the second asks for a folder while the working folder no longer exists. Environment
 * and working folder belong to the whole process, so both tests put back what they change.
 */
#include "engine/platform/folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/engine/platform/temp_folder.h"

namespace {

// Sets or unsets an environment variable for one scope and puts the old value back.
class ScopedVariable {
public:
    // The old value is copied into a string before the change, because setenv and unsetenv may
    // invalidate the pointer getenv returned. A null value unsets the variable, which differs from
    // setting it to "".
    ScopedVariable(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name))
            previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Kept as a bare pointer and used again in the destructor, so the text must outlive this
    // object; string literals do.
    const char* name;
    std::optional<std::string> previous;
};

struct FolderCase {
    const char* name;
    const char* xdg;
    const char* home;
    std::string expected;
};

TEST(FoldersTest, DataFolderFollowsXdgThenHomeThenTheUsersEntry) {
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    const std::string userHome = entry->pw_dir;
    const FolderCase cases[] = {
        {"xdg wins", "/x/data", "/h", "/x/data/quorvane"},
        {"relative xdg is ignored", "relative", "/h", "/h/.local/share/quorvane"},
        {"home without xdg", nullptr, "/h", "/h/.local/share/quorvane"},
        {"no home: the user's entry", nullptr, nullptr, userHome + "/.local/share/quorvane"},
        {"empty home: the user's entry", nullptr, "", userHome + "/.local/share/quorvane"},
    };
    for (const FolderCase& folder : cases) {
        SCOPED_TRACE(folder.name);
        const ScopedVariable xdg("XDG_DATA_HOME", folder.xdg);
        const ScopedVariable home("HOME", folder.home);
        EXPECT_EQ(engine::Folders::DataFolder(), folder.expected);
    }
}

TEST(FoldersTest, ADeletedWorkingFolderDoesNotThrow) {
    const std::filesystem::path before = std::filesystem::current_path();
    {
        // The folder is removed at the end of this scope while it is still the working folder.
        // From then on current_path() would throw, which is why the old one is read first.
        engine::testing::TempFolder gone;
        std::filesystem::current_path(gone.Path());
    }
    const ScopedVariable xdg("XDG_CONFIG_HOME", nullptr);
    const ScopedVariable home("HOME", nullptr);
    EXPECT_NO_THROW(EXPECT_FALSE(engine::Folders::ConfigFolder().empty()));
    std::filesystem::current_path(before);
}

}  // namespace
