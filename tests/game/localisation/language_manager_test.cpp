/*
 * Checks how a semicolon-separated table of texts is read and looked up, and how the one manager
 * holding it lives across scenes. The fixture points settings and resources at a temporary folder,
 * tests write a table there, and creating a manager loads the column of the stored language.
 * Lookups then return the text or, failing that, the key. Settings, resource root, log echo and
 * manager instance are shared by the process, so the order of setup, creation and clearing
 * matters.
 */
#include "game/localisation/language_manager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "tests/engine/platform/temp_folder.h"

namespace game::language_manager_tests {
namespace {

using engine::LogLevel;

// The scene is declared after the folder and so is destroyed first, while the folder still exists.
class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Settings::Load(folder.Path() / "settings.json");
        engine::Resources::SetRoot(folder.Path());
    }
    void TearDown() override {
        // Takes the shared root off the temporary folder, which is deleted right after this test.
        engine::Resources::SetRoot({});
        engine::Log::SetEcho(true);
    }
    // Binary mode keeps line ends and byte-order marks exactly as the case gives them. The stream
    // closes at the end of the statement, so the table can be loaded at once.
    void WriteTable(const std::string& bytes) {
        std::ofstream(folder.Path() / "DravellineLanguage(Sayfa1).csv", std::ios::binary) << bytes;
    }
    // Adding the component already loads the table, so a test that wants it filled from the start
    // calls WriteTable first.
    LanguageManager& CreateManager(const std::string& name = "LanguageManager") {
        return scene.CreateObject(name).AddComponent<LanguageManager>();
    }

    engine::testing::TempFolder folder;
    engine::Scene scene;
};

struct TableCase {
    std::string description;
    std::string bytes;
    std::string language;
    std::string key;
    std::string expected;  // the key itself when the entry is missing
};

void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.description;
}

class LanguageTableTest : public LanguageManagerTest,
                          public ::testing::WithParamInterface<TableCase> {};

TEST_P(LanguageTableTest, ReadsTheChosenColumn) {
    // Creation and the first load both happen before the table is written, so a text found later
    // can only come from the load after WriteTable.
    LanguageManager& manager = CreateManager();
    manager.LoadLocalizedText("Turkish");  // a table loaded before must be forgotten
    WriteTable(GetParam().bytes);
    manager.LoadLocalizedText(GetParam().language);
    engine::LogCapture capture;
    EXPECT_EQ(manager.GetLocalizedValue(GetParam().key), GetParam().expected)
        << GetParam().description;
}

// A std::string rather than a literal, so that the cases below can join it to literals with +.
const std::string header = "Key;Turkish;English\n";

// "spaces around header names" → "spaces_around_header_names", so ctest lists the case.
std::string CaseName(const ::testing::TestParamInfo<TableCase>& info) {
    std::string name;
    for (const char c : info.param.description) {
        // The cast matters because isalnum is undefined for negative values, which char may hold
        // for non-ASCII bytes. Each other character becomes one underscore, so descriptions must
        // differ in more than punctuation.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// Each case changes one detail of the format. With Windows line ends the last column is the
// delicate one: an untrimmed "\r" would make the header "English\r", which matches no language,
// and the text "QUIT\r". A row that ends before the chosen column, such as "Quit;ÇIK" for English,
// counts as missing and gives back the key. A lone \xC3 starts a two-byte character that never
// comes; it turns into one U+FFFD, and the semicolon after it still separates the fields.
INSTANTIATE_TEST_SUITE_P(
    Tables, LanguageTableTest,
    ::testing::Values(
        TableCase{"plain", header + "PlayButton;OYNA;PLAY\n", "English", "PlayButton", "PLAY"},
        TableCase{"Turkish column", header + "PlayButton;OYNA;PLAY\n", "Turkish", "PlayButton",
                  "OYNA"},
        TableCase{"byte-order mark before the header",
                  "\xEF\xBB\xBF" + header + "PlayButton;OYNA;PLAY\n", "Turkish", "PlayButton",
                  "OYNA"},
        TableCase{"Windows line ends",
                  "Key;Turkish;English\r\nPlayButton;OYNA;PLAY\r\nQuit;ÇIK;QUIT\r\n", "English",
                  "PlayButton", "PLAY"},
        TableCase{"Windows line ends, last column", "Key;Turkish;English\r\nQuit;ÇIK;QUIT\r\n",
                  "English", "Quit", "QUIT"},
        TableCase{"spaces around header names", "Key; Turkish ;  English \nQuit;ÇIK;QUIT\n",
                  "English", "Quit", "QUIT"},
        TableCase{"spaces around key and text", header + "  Quit \t; ÇIK ;  QUIT  \n", "Turkish",
                  "Quit", "ÇIK"},
        TableCase{"first of two equal keys", header + "Quit;ÇIK;QUIT\nQuit;KAPAT;CLOSE\n",
                  "English", "Quit", "QUIT"},
        TableCase{"only a Turkish field", header + "Quit;ÇIK\n", "English", "Quit", "Quit"},
        TableCase{"no final line feed", header + "Quit;ÇIK;QUIT", "English", "Quit", "QUIT"},
        TableCase{"empty lines between entries", header + "\n\nQuit;ÇIK;QUIT\n\n", "English",
                  "Quit", "QUIT"},
        TableCase{"first matching column", "Key;English;English\nQuit;QUIT;CLOSE\n", "English",
                  "Quit", "QUIT"},
        TableCase{"broken UTF-8 becomes U+FFFD", header + "Quit;\xC3;QUIT\n", "Turkish", "Quit",
                  "\xEF\xBF\xBD"}),
    CaseName);

TEST_F(LanguageManagerTest, AMissingKeyShowsTheKeyWithAWarning) {
    WriteTable(header + "Quit;ÇIK;QUIT\n");
    LanguageManager& manager = CreateManager();
    engine::LogCapture capture;
    EXPECT_EQ(manager.GetLocalizedValue("SettingsTitle"), "SettingsTitle");
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "Localized text not found for key: SettingsTitle"));
}

TEST_F(LanguageManagerTest, AnUnknownLanguageLeavesTheTableEmptyWithAnError) {
    WriteTable(header + "Quit;ÇIK;QUIT\n");
    LanguageManager& manager = CreateManager();
    engine::LogCapture capture;
    // Creation has already loaded the Turkish column with its one entry, so a count of zero shows
    // that the failed load also drops the old texts.
    manager.LoadLocalizedText("German");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Language 'German' not found in CSV file"));
    EXPECT_EQ(manager.EntryCount(), 0u);
}

TEST_F(LanguageManagerTest, AMissingTableIsAnErrorAndAnEmptyTable) {
    // The capture starts before the manager is created because the error is logged during
    // creation.
    engine::LogCapture capture;
    LanguageManager& manager = CreateManager();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Localization CSV file not found in Resources!"));
    EXPECT_EQ(manager.EntryCount(), 0u);
}

TEST_F(LanguageManagerTest, LoadsTheStoredLanguageWhenCreated) {
    WriteTable(header + "Quit;ÇIK;QUIT\n");
    // Nothing is stored yet, and Turkish is what an absent setting gives.
    EXPECT_EQ(CreateManager().GetLocalizedValue("Quit"), "ÇIK");
    // The first manager has to go, or the next one would be a duplicate and be destroyed.
    scene.Clear();

    engine::Settings::SetString("Language", "English");
    LanguageManager& manager = CreateManager();
    EXPECT_EQ(manager.CurrentLanguage(), "English");
    EXPECT_EQ(manager.GetLocalizedValue("Quit"), "QUIT");
}

TEST_F(LanguageManagerTest, ALaterDuplicateDestroysItsObjectAndTheFirstStays) {
    WriteTable(header + "Quit;ÇIK;QUIT\n");
    LanguageManager& first = CreateManager("First");
    LanguageManager& second = CreateManager("Second");
    EXPECT_EQ(LanguageManager::Instance(), &first);
    // Destruction is only pending at this point, so the second object can still be asked about it.
    EXPECT_TRUE(second.GetSceneObject().IsDestroyPending());
    EXPECT_FALSE(first.GetSceneObject().IsDestroyPending());
}

TEST_F(LanguageManagerTest, SurvivesLoadingAnotherScene) {
    WriteTable(header + "Quit;ÇIK;QUIT\n");
    // The new scene builds nothing, so whatever is found after the load was carried over.
    scene.RegisterBuild(1, [](engine::Scene&) {});
    LanguageManager& manager = CreateManager();
    scene.LoadScene(1);
    scene.RunCleanup();
    EXPECT_EQ(LanguageManager::Instance(), &manager);
    // Comparing addresses proves that it is the same object, not a new one under the same name.
    EXPECT_EQ(scene.Find("LanguageManager"), &manager.GetSceneObject());
}

}  // namespace
}  // namespace game::language_manager_tests
