// Fixed labels, the language button and the first-run language panel over the
// designer's label table.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/localisation/language_control.h"
#include "game/localisation/language_manager.h"
#include "game/services/language_button.h"
#include "game/services/panel_manager.h"
#include "game/services/ui_language_manager.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

// Checks that the stored language, the label table and the panels agree on what the player sees. A
// label looks up its text by its object's name on its first frame, and a language switch then
// rewrites the active labels at once. Tests therefore build their objects, step a frame so that
// the components start, and only then press or select. The derived fixture adds panels to test
// what opens on a first run, how panels are found by name and what they do to the pointer.
class LanguageUiTest : public ::testing::Test {
protected:
    LanguageUiTest() {
        game.Scene().CreateObject("LanguageManager").AddComponent<LanguageManager>();
    }

    // A fixed label: its object's name is its key.
    engine::Text& AddLabel(const std::string& key, engine::Transform* parent = nullptr) {
        engine::SceneObject& object = game.Scene().CreateObject(key, parent);
        // The placeholder matches no expected text, so a label that is never filled in fails its
        // test.
        engine::Text& text = object.AddComponent<engine::Text>("unset");
        object.AddComponent<UILanguageManager>();
        return text;
    }

    // The language button with its label as a child.
    engine::Button& AddLanguageButton() {
        engine::SceneObject& object = game.Scene().CreateObject("LanguageButton");
        engine::Button& button = object.AddComponent<engine::Button>();
        // The starting text is neither language's name, which lets a test tell an untouched button
        // from a refreshed one.
        buttonLabel = &game.Scene()
                           .CreateObject("Label", &object.GetTransform())
                           .AddComponent<engine::Text>("LANGUAGE");
        object.AddComponent<LanguageButton>();
        return button;
    }

    testing_support::HeadlessGame game;
    engine::Text* buttonLabel = nullptr;
};

TEST_F(LanguageUiTest, LabelsReadTheTurkishColumnUntilOneClickSwitchesEverythingToEnglish) {
    engine::Text& start = AddLabel("StartButtonText");
    engine::Button& button = AddLanguageButton();
    game.Step(1);
    // The test stores no language beforehand, so Turkish is what the labels fall back to.
    ASSERT_EQ(start.GetText(), "BAŞLA");
    ASSERT_EQ(buttonLabel->GetText(), "TURKCE");
    ASSERT_EQ(LanguageControl::CheckLanguage("Evet", "Yes"), "Evet");

    // No frame is stepped after the press: the setting and both texts must change within the call
    // itself.
    button.Press();

    EXPECT_EQ(engine::Settings::GetString("Language"), "English");
    EXPECT_EQ(start.GetText(), "START");
    EXPECT_EQ(buttonLabel->GetText(), "ENGLISH");
    EXPECT_EQ(LanguageControl::CheckLanguage("Evet", "Yes"), "Yes");

    button.Press();
    EXPECT_EQ(engine::Settings::GetString("Language"), "Turkish");
    EXPECT_EQ(start.GetText(), "BAŞLA");
    EXPECT_EQ(buttonLabel->GetText(), "TURKCE");
}

TEST_F(LanguageUiTest, UnknownStoredLanguageLeavesTheButtonAsItIs) {
    // Stored before the button's first frame, so the button starts with a language it does not
    // know. It must neither relabel itself nor overwrite the setting, even when pressed.
    engine::Settings::SetString("Language", "German");
    engine::Button& button = AddLanguageButton();
    game.Step(1);
    EXPECT_EQ(buttonLabel->GetText(), "LANGUAGE");
    button.Press();
    EXPECT_EQ(buttonLabel->GetText(), "LANGUAGE");
    EXPECT_EQ(engine::Settings::GetString("Language"), "German");
}

TEST_F(LanguageUiTest, SwitchRefreshesActiveLabelsAndAHiddenOneCatchesUpWhenShown) {
    engine::SceneObject& panel = game.Scene().CreateObject("Panel");
    engine::Text& shown = AddLabel("QuitButtonText");
    engine::Text& hidden = AddLabel("SettingsButtonText", &panel.GetTransform());
    // The panel is still active for this frame, so the label inside it gets its Turkish text
    // before it is hidden.
    game.Step(1);
    panel.SetActive(false);

    PanelManager& panels = game.Scene().CreateObject("PanelManager").AddComponent<PanelManager>();
    panels.SelectLanguageButton("English");
    EXPECT_EQ(shown.GetText(), "QUIT");
    // Still the old language: the switch passes over a label whose parent is inactive.
    EXPECT_EQ(hidden.GetText(), "AYARLAR");

    // Activation alone must bring the text up to date, as no frame runs before the check.
    panel.SetActive(true);
    EXPECT_EQ(hidden.GetText(), "SETTINGS");
}

TEST_F(LanguageUiTest, LabelWithoutEntryShowsItsKey) {
    engine::Text& label = AddLabel("NoSuchLabel");
    game.Step(1);
    EXPECT_EQ(label.GetText(), "NoSuchLabel");
    EXPECT_TRUE(game.Log().Contains(engine::LogLevel::Warning,
                                    "Localized text not found for key: NoSuchLabel"));
}

class LanguagePanelTest : public LanguageUiTest {
protected:
    PanelManager& AddPanels() {
        languagePanel = &game.Scene().CreateObject("LanguagePanel");
        // Shares its name with the first panel on purpose: opening or closing by name has to act
        // on every match, not just the first.
        secondLanguagePanel = &game.Scene().CreateObject("LanguagePanel");
        signUp = &game.Scene().CreateObject("SignUpPanel");
        // All start closed, so a panel found open later was opened by the manager.
        for (engine::SceneObject* panel : {languagePanel, secondLanguagePanel, signUp})
            panel->SetActive(false);
        PanelManager& panels =
            game.Scene().CreateObject("PanelManager").AddComponent<PanelManager>();
        // The list is handed over before any frame runs, because the first-run decision is made on
        // the manager's first frame.
        panels.SetPanels({languagePanel, secondLanguagePanel, signUp});
        return panels;
    }

    engine::SceneObject* languagePanel = nullptr;
    engine::SceneObject* secondLanguagePanel = nullptr;
    engine::SceneObject* signUp = nullptr;
};

TEST_F(LanguagePanelTest, FirstRunShowsTheLanguagePanel) {
    AddPanels();
    game.Step(1);
    EXPECT_TRUE(languagePanel->ActiveSelf());
    EXPECT_TRUE(secondLanguagePanel->ActiveSelf());
    EXPECT_FALSE(signUp->ActiveSelf());
    EXPECT_EQ(PanelManager::Instance(), game.Scene().FindObjectOfType<PanelManager>());
}

TEST_F(LanguagePanelTest, SignedUpPlayerIsNotAskedAgain) {
    // A stored Login of 1 marks the player as signed up and must be set before the manager starts.
    engine::Settings::SetInt("Login", 1);
    AddPanels();
    game.Step(1);
    EXPECT_FALSE(languagePanel->ActiveSelf());
}

TEST_F(LanguagePanelTest, PanelsOpenAndCloseByName) {
    PanelManager& panels = AddPanels();
    panels.LoadPanel("SignUpPanel");
    EXPECT_TRUE(signUp->ActiveSelf());
    panels.ClosePanel("SignUpPanel");
    EXPECT_FALSE(signUp->ActiveSelf());
    // An unknown name is ignored and leaves the known panels as they were.
    panels.LoadPanel("NoSuchPanel");
    EXPECT_FALSE(signUp->ActiveSelf());
}

// In the store the view locks the pointer; a first-run panel there must still be clickable.
TEST_F(LanguagePanelTest, APanelFreesALockedPointerUntilNoneShows) {
    PanelManager& panels = AddPanels();
    engine::Input::SetCursorLocked(true);
    engine::Input::SetCursorVisible(false);
    game.Step(2);  // the first run's language panel comes up
    EXPECT_FALSE(engine::Input::CursorLocked());
    EXPECT_TRUE(engine::Input::CursorVisible());
    // Closes both panels of that name; with one still open the pointer would stay free. The next
    // frame then restores the locked, hidden pointer set above.
    panels.ClosePanel("LanguagePanel");
    game.Step(1);
    EXPECT_TRUE(engine::Input::CursorLocked());
    EXPECT_FALSE(engine::Input::CursorVisible());
}

}  // namespace
}  // namespace game
