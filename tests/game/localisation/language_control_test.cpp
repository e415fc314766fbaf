/*
 * Checks how the stored "Language" setting decides between a Turkish and an English text. Each
 * test loads its settings from a temporary folder of its own, stores a value or leaves the setting
 * absent, and looks at which of the two texts comes back.
 */
#include "game/localisation/language_control.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "tests/engine/platform/temp_folder.h"

namespace game {
namespace {

// An absent setting (nullopt) and a stored empty string are different cases: the first gives
// Turkish, the second English.
struct LanguageCase {
    std::optional<std::string> stored;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LanguageCase.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.stored.value_or("(absent)");
}

// Test names may not be empty, so the two cases without letters get a word. Other values are used
// as they are and must be alphanumeric.
std::string CaseName(const ::testing::TestParamInfo<LanguageCase>& info) {
    if (!info.param.stored)
        return "Absent";
    return info.param.stored->empty() ? "Empty" : *info.param.stored;
}

class CheckLanguageTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Settings::Load(folder.Path() / "settings.json");
    }
    // The echo is shared by the whole process, so it is switched back on for later tests.
    void TearDown() override { engine::Log::SetEcho(true); }

    engine::testing::TempFolder folder;
};

TEST_P(CheckLanguageTest, TurkishOnlyForExactlyTurkishOrNothingStored) {
    if (GetParam().stored)
        engine::Settings::SetString("Language", *GetParam().stored);
    EXPECT_EQ(LanguageControl::CheckLanguage("Seviye Atlandı!", "Level Up!"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(StoredLanguage, CheckLanguageTest,
                         ::testing::Values(LanguageCase{std::nullopt, "Seviye Atlandı!"},
                                           LanguageCase{"Turkish", "Seviye Atlandı!"},
                                           LanguageCase{"English", "Level Up!"},
                                           LanguageCase{"turkish", "Level Up!"},
                                           LanguageCase{"German", "Level Up!"},
                                           LanguageCase{"", "Level Up!"}),
                         CaseName);

// A plain test on a parametrised fixture: it has no parameter and must not call GetParam().
TEST_F(CheckLanguageTest, FollowsASwitchAtTheNextCall) {
    EXPECT_EQ(LanguageControl::CheckLanguage("Evet", "Yes"), "Evet");
    engine::Settings::SetString("Language", "English");
    EXPECT_EQ(LanguageControl::CheckLanguage("Evet", "Yes"), "Yes");
}

}  // namespace
}  // namespace game
