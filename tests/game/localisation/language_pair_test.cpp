/*
 * Checks that a component given a Turkish and an English text passes the right one to its
 * callback: when added, after each language load while enabled, and when enabled again. The test
 * switches the stored setting and reloads the table, watching one string that the callback fills.
 */
#include "game/localisation/language_pair.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "game/localisation/language_manager.h"
#include "tests/engine/platform/temp_folder.h"

namespace game::language_pair_tests {
namespace {

// A text built once follows every later choice of language, and stops when disabled.
TEST(LanguagePairTest, ShowsTheLanguageInForceAndEveryLaterChoice) {
    engine::testing::TempFolder folder;
    engine::Log::SetEcho(false);
    engine::Settings::Load(folder.Path() / "settings.json");
    engine::Resources::SetRoot(folder.Path());
    // The pair brings its own texts; the table only gives the manager's loads both columns to
    // find.
    std::ofstream(folder.Path() / "DravellineLanguage(Sayfa1).csv", std::ios::binary)
        << "Key;Turkish;English\nHello;Merhaba;Hello\n";
    engine::Scene scene;
    LanguageManager& languages =
        scene.CreateObject("LanguageManager").AddComponent<LanguageManager>();

    std::string shown;
    engine::SceneObject& sign = scene.CreateObject("Sign");
    LanguagePair& pair = sign.AddComponent<LanguagePair>(
        "KAPALI", "CLOSED", [&shown](const std::string& text) { shown = text; });
    EXPECT_EQ(shown, "KAPALI");

    // The setting is stored before the load, so a text refreshed by the load already sees the new
    // language.
    engine::Settings::SetString("Language", "English");
    languages.LoadLocalizedText("English");
    EXPECT_EQ(shown, "CLOSED");
    engine::Settings::SetString("Language", "Turkish");
    languages.LoadLocalizedText("Turkish");
    EXPECT_EQ(shown, "KAPALI");

    pair.SetEnabled(false);
    engine::Settings::SetString("Language", "English");
    languages.LoadLocalizedText("English");
    EXPECT_EQ(shown, "KAPALI");
    // No load happens here: enabling alone catches up on the missed switch.
    pair.SetEnabled(true);
    EXPECT_EQ(shown, "CLOSED");

    // The callback refers to shown, which is destroyed before the scene, so the objects are
    // cleared first.
    scene.Clear();
    engine::Resources::SetRoot({});
    engine::Log::SetEcho(true);
}

}  // namespace
}  // namespace game::language_pair_tests
