// The HUD's lines, panels and indicators, and how it starts in each control mode.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/input/input.h"
#include "engine/platform/settings.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/data_manager.h"
#include "game/localisation/language_manager.h"
#include "game/ui/action_ui.h"
#include "game/ui/box_info.h"
#include "game/ui/empty_screen.h"
#include "game/ui/interact_button.h"
#include "game/ui/interact_message.h"
#include "game/ui/joystick.h"
#include "game/ui/message.h"
#include "tests/game/ui/hud_fixture.h"

namespace game {
namespace {

using engine::KeyCode;
using testing::HudFixture;

// Exercises the HUD through its public calls, scripted keys and pointer events, then reads the
// widgets back through Parts(). Settings and options have to be in place before StartHud, so the
// tests that vary them start the HUD themselves, while HudTest and TouchHudTest start it in SetUp.
// Changes driven by input or time show up after a frame has run. The Shown helpers treat a null
// pointer as hidden and otherwise ask whether the widget and its parents are active.
bool Shown(const engine::Component* component) {
    return component != nullptr && component->GetSceneObject().ActiveInHierarchy();
}

// For parts held as whole objects. Unlike ActiveSelf, it is also false when just a parent is
// switched off.
bool Shown(const engine::SceneObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

// Leaves starting the HUD to the tests, since they differ in mode and options.
class HudStartTest : public HudFixture {};

TEST_F(HudStartTest, DesktopHudCentresItsPromptsAndLocksThePointer) {
    StartHud(ControlMode::PC);
    const UIManager::Setup& parts = hud->Parts();

    EXPECT_FALSE(hud->IsMobileControl());
    EXPECT_FALSE(Shown(parts.actionButtonsParent.Get()));
    EXPECT_TRUE(Shown(parts.actionPromptsParent.Get()));
    // Zero offset from the anchor is what puts the prompts in the middle.
    EXPECT_EQ(parts.actionPromptsParent->AnchoredPosition().x, 0.0f);
    EXPECT_TRUE(engine::Input::CursorLocked());
    EXPECT_FALSE(engine::Input::CursorVisible());
    EXPECT_EQ(hud->InteractMessage()->ControlMode(), ControlMode::PC);
    EXPECT_TRUE(Shown(parts.crosshair.Get()));
}

TEST_F(HudStartTest, TouchHudUsesItsButtonsAndLeavesThePointerAlone) {
    StartHud(ControlMode::Mobile);
    const UIManager::Setup& parts = hud->Parts();

    EXPECT_TRUE(hud->IsMobileControl());
    EXPECT_TRUE(Shown(parts.actionButtonsParent.Get()));
    EXPECT_FALSE(Shown(parts.actionPromptsParent.Get()));
    EXPECT_FALSE(engine::Input::CursorLocked());
    EXPECT_EQ(hud->InteractMessage()->ControlMode(), ControlMode::Mobile);
    EXPECT_TRUE(Shown(parts.joystick.Get()));
}

TEST_F(HudStartTest, WhatWaitsForGameplayStartsHidden) {
    // Both modes run in one test, so the first HUD has to be gone before the second is made.
    for (const ControlMode mode : {ControlMode::PC, ControlMode::Mobile}) {
        StartHud(mode);
        const UIManager::Setup& parts = hud->Parts();
        EXPECT_FALSE(Shown(parts.boxInfo.Get()));
        EXPECT_FALSE(Shown(parts.interactButton.Get()));
        EXPECT_FALSE(Shown(parts.holdProgressImage.Get()));
        EXPECT_FALSE(Shown(parts.deliveryTimerText.Get()));
        EXPECT_FALSE(hud->InteractMessage()->IsShown());
        // The message line is hidden by its opacity, not by being switched off, so Shown would not
        // tell.
        EXPECT_EQ(hud->Message()->Opacity(), 0.0f);
        for (const ActionType type : AllActionTypes) {
            ASSERT_NE(hud->ActionUI(type), nullptr) << ActionTypeName(type);
            // ActionUI returns an interface, so the cast crosses over to the component behind it
            // to reach its scene object.
            EXPECT_FALSE(Shown(dynamic_cast<engine::Component*>(hud->ActionUI(type))));
        }
        // The extra frame lets the destruction finish before StartHud builds the next HUD.
        game.Scene().Destroy(hud->GetSceneObject());
        game.Step(1);
    }
}

TEST_F(HudStartTest, ScreensAreReachedThroughTheHudAndStartClosed) {
    StartHud(ControlMode::PC);
    // Relies on the screens being numbered from 0 to ScreenCount - 1 without gaps.
    for (int i = 0; i < UIManager::ScreenCount; ++i) {
        const auto screen = static_cast<UIManager::Screen>(i);
        // Asking for a SceneObject yields the panel itself. Asking for a component type yields
        // that component on the panel, or null if the panel lacks it.
        engine::SceneObject* panel = hud->ScreenAs<engine::SceneObject>(screen);
        ASSERT_NE(panel, nullptr) << i;
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_NE(hud->ScreenAs<EmptyScreen>(screen), nullptr);
    }
    using Screen = UIManager::Screen;
    // Two names are checked to show that a screen's number leads to the panel meant for it.
    EXPECT_EQ(hud->ScreenAs<EmptyScreen>(Screen::SettingsWindow)->GetSceneObject().Name(),
              "SettingsWindow");
    EXPECT_EQ(hud->ScreenAs<engine::SceneObject>(Screen::PriceCustomizer)->Name(),
              "PriceCustomizer");
}

TEST_F(HudStartTest, ScreenBuilderReplacesTheEmptyPanel) {
    HudOptions options;
    // The return value tells the HUD whether the panel was filled. On false it gets the
    // EmptyScreen placeholder, as SkipDialog shows below; on true it is left as built.
    options.buildScreen = [](const UIManager::Screen screen, engine::SceneObject& panel) {
        if (screen != UIManager::Screen::SummaryScreen)
            return false;
        panel.AddComponent<engine::Text>("summary");
        return true;
    };
    StartHud(ControlMode::PC, std::move(options));
    EXPECT_EQ(hud->ScreenAs<EmptyScreen>(UIManager::Screen::SummaryScreen), nullptr);
    EXPECT_EQ(hud->ScreenAs<engine::Text>(UIManager::Screen::SummaryScreen)->GetText(), "summary");
    EXPECT_NE(hud->ScreenAs<EmptyScreen>(UIManager::Screen::SkipDialog), nullptr);
}

TEST_F(HudStartTest, HudBringsALanguageManagerForItsLabels) {
    StartHud(ControlMode::PC);
    ASSERT_NE(LanguageManager::Instance(), nullptr);
    // The label is looked up by object names, so renaming either object in the layout breaks this
    // path.
    const engine::Transform* label = hud->Parts()
                                         .actionPromptsParent->GetTransform()
                                         .Find("PromptPlace")
                                         ->Find("PlaceActionText");
    ASSERT_NE(label, nullptr);
    // No language has been set, so this is the Turkish default.
    EXPECT_EQ(label->GetSceneObject().GetComponent<engine::Text>()->GetText(), "Yerleştir");
}

// For tests that are happy with the default options on the desktop; the HUD is already running
// when the body starts.
class HudTest : public HudFixture {
protected:
    void SetUp() override { StartHud(ControlMode::PC); }
};

// The fill is compared just for cases that expect the ring to be shown.
struct RingCase {
    float progress;
    bool shown;
    float fill;
};

class HoldRingTest : public HudFixture, public ::testing::WithParamInterface<RingCase> {};

TEST_P(HoldRingTest, RingShowsOnlyAboveAFifth) {
    StartHud(ControlMode::Mobile);
    // Brings the ring up first, so the hidden cases prove that a low value takes it down again and
    // not merely that it starts hidden.
    hud->UpdateHoldProgress(0.7f);
    hud->UpdateHoldProgress(GetParam().progress);
    const engine::UiImage* ring = hud->Parts().holdProgressImage.Get();
    EXPECT_EQ(Shown(ring), GetParam().shown);
    if (GetParam().shown)
        EXPECT_FLOAT_EQ(ring->FillAmount(), GetParam().fill);
}

// The limit is exclusive: 0.2 itself hides the ring, while 0.25 shows it filled to 0.25. Progress
// beyond 1 is capped, so 1.3 fills the ring exactly.
INSTANTIATE_TEST_SUITE_P(Progress, HoldRingTest,
                         ::testing::Values(RingCase{0.2f, false, 0.0f}, RingCase{0.0f, false, 0.0f},
                                           RingCase{-1.0f, false, 0.0f},
                                           RingCase{0.25f, true, 0.25f},
                                           RingCase{1.3f, true, 1.0f}));

// Without a language the setting is left untouched and the default text is expected.
struct TimerCase {
    std::optional<std::string> language;
    int seconds;
    std::optional<std::string> shown;  // none: hidden
};

class DeliveryTimerTest : public HudFixture, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(DeliveryTimerTest, TimerShowsMinutesAndSecondsLeft) {
    if (GetParam().language)
        engine::Settings::SetString("Language", *GetParam().language);
    StartHud(ControlMode::PC);
    // Shows the timer first, so that zero and negative times have to hide it.
    hud->UpdateDeliveryTimer(30);
    hud->UpdateDeliveryTimer(GetParam().seconds);

    const engine::Text* timer = hud->Parts().deliveryTimerText.Get();
    EXPECT_EQ(Shown(timer), GetParam().shown.has_value());
    if (GetParam().shown)
        EXPECT_EQ(timer->GetText(), *GetParam().shown);
}

// Hours are dropped: 3725 seconds is 1 hour, 2 minutes and 5 seconds, shown as 02:05. One second
// still shows; zero and below hide the timer.
INSTANTIATE_TEST_SUITE_P(Seconds, DeliveryTimerTest,
                         ::testing::Values(TimerCase{"English", 65, "Next Delivery:\n01:05"},
                                           TimerCase{"English", 3725, "Next Delivery:\n02:05"},
                                           TimerCase{std::nullopt, 65, "Sonraki Teslimat:\n01:05"},
                                           TimerCase{"English", 1, "Next Delivery:\n00:01"},
                                           TimerCase{"English", 0, std::nullopt},
                                           TimerCase{"English", -5, std::nullopt}));

// Logging again replaces the text at once but keeps the opacity reached so far, so the line goes
// on fading in without a blink. The time on show starts afresh with the second message.
TEST_F(HudTest, MessageLoggedTwiceWithinASecondShowsOnlyTheSecond) {
    game::Message& line = *hud->Message();
    line.Log("first");
    game.Advance(0.3f);
    const float reached = line.Opacity();
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, 1.0f);

    line.Log("second");
    // The line is the colour tag, white by default, followed by the text, with no closing tag.
    EXPECT_EQ(line.Text(), "<color=#FFFFFFFF>second");
    EXPECT_EQ(line.Opacity(), reached);
    game.Step(1);
    EXPECT_GT(line.Opacity(), reached);

    // The first message's fade-out would have begun 2.5 s after it; the second holds on.
    game.Advance(2.4f);
    // About 2.7 s after the first message, so its fade-out would be under way by now if the second
    // had not replaced it.
    EXPECT_EQ(line.Opacity(), 1.0f);
    game.Advance(0.7f);
    EXPECT_EQ(line.Opacity(), 0.0f);
    // Fading out leaves the text in place; it stays until the next message.
    EXPECT_EQ(line.Text(), "<color=#FFFFFFFF>second");
}

// One second on show sits between two half-second fades: full at 0.5 s, still full at 1.45 s, gone
// by 2.05 s.
TEST_F(HudTest, MessageStaysForItsTimeAndFades) {
    game::Message& line = *hud->Message();
    line.Log("Yeterli paran yok!", glm::vec4(1, 0, 0, 1), 1.0f);
    EXPECT_EQ(line.Text(), "<color=#FF0000FF>Yeterli paran yok!");
    game.Advance(0.5f);
    EXPECT_EQ(line.Opacity(), 1.0f);
    game.Advance(0.95f);
    EXPECT_EQ(line.Opacity(), 1.0f);
    game.Advance(0.6f);
    EXPECT_EQ(line.Opacity(), 0.0f);
}

struct HexCase {
    glm::vec4 color;
    std::string hex;
};

class ColorHexTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorHexTest, EightHexDigits) {
    EXPECT_EQ(ColorToHex(GetParam().color), GetParam().hex);
}

// Channels are written as red, green, blue, alpha, clamped to 0 to 1 and rounded. 0.92156863 x 255
// is 235, or EB; 0.5 x 255 is 127.5, which rounds up to 80 in hex; 2 becomes FF and -1 becomes 00.
INSTANTIATE_TEST_SUITE_P(Colors, ColorHexTest,
                         ::testing::Values(HexCase{{1, 1, 1, 1}, "FFFFFFFF"},
                                           HexCase{{1, 0, 0, 1}, "FF0000FF"},
                                           HexCase{{1, 0.92156863f, 0.015686275f, 1}, "FFEB04FF"},
                                           HexCase{{0, 0.5f, 2, -1}, "0080FF00"}));

TEST_F(HudTest, DataManagerMessagesReachTheMessageLine) {
    DataManagerServices services;
    // The HUD itself serves as the receiver of the data manager's messages.
    services.messages = *hud;
    DataManager& data =
        game.Scene().CreateObject("DataManager").AddComponent<DataManager>(std::move(services));
    game.Step(1);
    // Exactly the amount needed is enough to level up, which logs the yellow line.
    data.AddExperience(data.CalculateExperienceForNextLevel());
    EXPECT_EQ(hud->Message()->Text(), "<color=#FFEB04FF>Seviye Atlandı!");
}

TEST_F(HudTest, HintLineFollowsThePlayersSetting) {
    InteractMessage& hint = *hud->InteractMessage();
    hint.Display("Tap to pick up this box");
    EXPECT_TRUE(hint.IsShown());
    EXPECT_EQ(hint.Text(), "Tap to pick up this box");

    // The setting is changed while the HUD runs, so Display has to look it up when called. With it
    // off, the call neither shows the line nor replaces the old text.
    engine::Settings::SetInt("Display Interact Message", 0);
    hint.Hide();
    hint.Display("Hold to move");
    EXPECT_FALSE(hint.IsShown());
    EXPECT_EQ(hint.Text(), "Tap to pick up this box");
}

class BoxPanelTest : public HudFixture,
                     public ::testing::WithParamInterface<std::optional<std::string>> {};

// An untouched box has no name and no capacity, which gives the red lines. The size is turned from
// metres to centimetres and written as x, z, y: {0.6, 0.4, 0.5} reads 60x50x40. Only the titles
// differ between the two languages here.
TEST_P(BoxPanelTest, NeverFilledBoxShowsEmptyInRed) {
    if (GetParam())
        engine::Settings::SetString("Language", *GetParam());
    StartHud(ControlMode::PC);
    BoxContents box;
    box.size = {0.6f, 0.4f, 0.5f};
    hud->DisplayBoxInfo(box);

    const BoxInfo& panel = *hud->Parts().boxInfo;
    EXPECT_TRUE(Shown(&panel));
    EXPECT_EQ(
        panel.InfoText(),
        ": <color=red>Empty</color>\n: <color=red>0/0</color>\n: <color=green>60x50x40</color>");
    EXPECT_EQ(panel.TitleText(),
              GetParam() ? "Name\nQuantity\nBox Size" : "İsim\nMiktar\nKutu Boyutu");
    hud->HideBoxInfo();
    EXPECT_FALSE(Shown(&panel));
}

INSTANTIATE_TEST_SUITE_P(Languages, BoxPanelTest,
                         ::testing::Values(std::nullopt, std::optional<std::string>("English")));

TEST_F(HudTest, BoxWithAProductShowsItsIconNameAndFill) {
    const engine::UiImage& icon = *hud->Parts()
                                       .boxInfo->GetTransform()
                                       .Find("IconBack")
                                       ->Find("Icon")
                                       ->GetSceneObject()
                                       .GetComponent<engine::UiImage>();
    // Taken before a box is shown, so this is the picture the panel starts with and must return
    // to.
    const engine::UiSprite empty = icon.Sprite();
    BoxContents box;
    box.productName = "Whole Milk";
    // This box brings its own picture; the HUD was started without a productIcon option.
    box.productIcon = {engine::Texture::Solid({1, 1, 1, 1})};
    box.quantity = 7;
    box.capacity = 12;
    box.size = {0.4f, 0.3f, 0.5f};
    hud->DisplayBoxInfo(box);
    EXPECT_EQ(hud->Parts().boxInfo->InfoText(),
              ": <color=green>Whole Milk</color>\n: <color=green>7/12</color>\n: "
              "<color=green>40x50x30</color>");
    EXPECT_EQ(icon.Sprite().texture, box.productIcon.texture);

    // Just the name is removed. The box still has a picture and a quantity, yet the panel goes
    // back to the empty one, so the name decides.
    box.productName.reset();
    hud->DisplayBoxInfo(box);
    EXPECT_EQ(icon.Sprite().texture, empty.texture);
}

// Starts the HUD in the test, because the icon lookup has to be passed in at creation.
class BoxIconTest : public HudFixture {};

// A box names its product's id; the panel finds the picture, shown untinted.
TEST_F(BoxIconTest, ThePanelShowsTheProductsOwnIconAndTheEmptyBoxWhereThereIsNone) {
    const engine::UiSprite milk{engine::Texture::Solid({0.2f, 0.4f, 0.9f, 1})};
    HudOptions options;
    options.productIcon = [milk](const std::int32_t id) {
        // An empty sprite means there is no picture for this id, and the panel then falls back to
        // its empty box.
        return id == 1 ? milk : engine::UiSprite{};
    };
    StartHud(ControlMode::PC, std::move(options));
    const engine::UiImage& icon = *hud->Parts()
                                       .boxInfo->GetTransform()
                                       .Find("IconBack")
                                       ->Find("Icon")
                                       ->GetSceneObject()
                                       .GetComponent<engine::UiImage>();
    const engine::UiSprite empty = icon.Sprite();
    const glm::vec4 emptyTint = icon.Color();
    struct Case {
        std::optional<std::string> name;
        std::int32_t productId;
        bool showsMilk;
    };
    // The cases share one panel, so a picture or tint left over from the case before would show.
    // Id 1 without a name must still give the empty box, and the last case goes from empty back to
    // milk.
    for (const Case& c : {Case{"Whole Milk", 1, true}, Case{"Mystery", 99, false},
                          Case{std::nullopt, 1, false}, Case{"Whole Milk", 1, true}}) {
        BoxContents box;
        box.productName = c.name;
        box.productId = c.productId;
        box.quantity = c.name ? 3 : 0;
        hud->DisplayBoxInfo(box);
        SCOPED_TRACE(c.productId);
        EXPECT_EQ(icon.Sprite().texture, c.showsMilk ? milk.texture : empty.texture);
        // A product picture is drawn in plain white so its own colours come through; the empty box
        // gets its original tint back.
        EXPECT_EQ(icon.Color(), c.showsMilk ? glm::vec4(1.0f) : emptyTint);
    }
}

TEST_F(HudTest, DesktopHidesTheInteractButtonAndFreesThePointerWithoutTheCrosshair) {
    // Asking for the button is allowed on the desktop but has no visible effect.
    hud->ToggleInteractButton(true);
    EXPECT_FALSE(Shown(hud->Parts().interactButton.Get()));

    // The pointer follows the crosshair: hiding it frees the pointer, for use on a screen, and
    // showing it locks the pointer again.
    hud->ToggleCrosshair(false);
    EXPECT_FALSE(Shown(hud->Parts().crosshair.Get()));
    EXPECT_TRUE(engine::Input::CursorVisible());
    EXPECT_FALSE(engine::Input::CursorLocked());
    hud->ToggleCrosshair(true);
    EXPECT_TRUE(engine::Input::CursorLocked());
}

TEST_F(HudTest, SettingsKeyOpensAndClosesTheSettingsWindow) {
    const engine::SceneObject& window =
        *hud->ScreenAs<engine::SceneObject>(UIManager::Screen::SettingsWindow);
    // Press runs one frame for the key going down and one for it coming up, so the window must
    // switch once per press and not again on release.
    Press(KeyCode::Escape);
    EXPECT_TRUE(window.ActiveSelf());
    Press(KeyCode::Escape);
    EXPECT_FALSE(window.ActiveSelf());
}

// A minimal bubble that records what it was given. ShowChatBubble passes the text and the speaker
// on to Show, so the name and parameters must fit that call.
struct Bubble : engine::Component {
    void Show(const std::string& text, engine::Transform& speaker) {
        chat = text;
        follows = &speaker;
    }
    std::string chat;
    engine::Transform* follows = nullptr;
};

TEST_F(HudFixture, ChatBubbleIsDrawnBehindTheRestOfTheHud) {
    HudOptions options;
    options.chatBubble = engine::Template("ChatBubble", [](engine::SceneObject& root) {
        engine::RectTransform::Of(root);
        root.AddComponent<Bubble>();
    });
    StartHud(ControlMode::Mobile, std::move(options));
    engine::SceneObject& customer = game.Scene().CreateObject("Customer");

    Bubble* bubble = hud->ShowChatBubble<Bubble>("Too expensive!", customer.GetTransform());

    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->chat, "Too expensive!");
    EXPECT_EQ(bubble->follows, &customer.GetTransform());
    // Children are drawn in order, so being first on the canvas puts the bubble under the others.
    EXPECT_EQ(&hud->HudCanvas()->GetTransform().GetChild(0), &bubble->GetTransform());
}

TEST_F(HudFixture, NoBubbleTemplateGivesNoBubble) {
    StartHud(ControlMode::Mobile);
    engine::SceneObject& customer = game.Scene().CreateObject("Customer");
    // With no template in the options the call returns null, so callers have to check the result.
    EXPECT_EQ(hud->ShowChatBubble<Bubble>("Hello", customer.GetTransform()), nullptr);
}

class TouchHudTest : public HudFixture {
protected:
    void SetUp() override { StartHud(ControlMode::Mobile); }
};

TEST_F(TouchHudTest, InteractButtonHoldsTheInteractInputUntilLiftedOrHidden) {
    hud->ToggleInteractButton(true);
    engine::SceneObject& button = *hud->Parts().interactButton;
    // The button is switched on before its centre is taken, since that lays out the canvas to find
    // where it really is.
    const glm::vec2 at = CentreOf(button);

    events.PointerDown(at);
    game.Step(1);
    EXPECT_TRUE(engine::Input::GetButton("Interact"));
    events.PointerUp(at);
    game.Step(1);
    EXPECT_FALSE(engine::Input::GetButton("Interact"));

    events.PointerDown(at);
    // Hidden while the finger is still down and with no PointerUp sent, the button has to let go
    // of the input itself, or the player would go on interacting.
    hud->ToggleInteractButton(false);
    game.Step(1);
    EXPECT_FALSE(engine::Input::GetButton("Interact"));
}

// On touch the one crosshair switch also governs the stick, so both go away together when a screen
// needs the space.
TEST_F(TouchHudTest, CrosshairAndJoystickShowTogether) {
    hud->ToggleCrosshair(false);
    EXPECT_FALSE(Shown(hud->Parts().joystick.Get()));
    EXPECT_FALSE(Shown(hud->Parts().crosshair.Get()));
    hud->ToggleCrosshair(true);
    EXPECT_TRUE(Shown(hud->Parts().joystick.Get()));
}

TEST_F(TouchHudTest, JoystickPushedToItsEdgeWalksAtFullSpeedUntilLetGo) {
    engine::SceneObject& pad = *hud->Parts().joystick;
    const glm::vec2 centre = CentreOf(pad);
    // Half the pad's width is the distance at which the stick reaches full deflection.
    const float radius = engine::RectTransform::Of(pad).ScreenRect().Width() * 0.5f;

    // Half the radius to the right gives half speed, so the response is linear.
    events.PointerDown(centre + glm::vec2(radius * 0.5f, 0.0f));
    game.Step(1);
    EXPECT_NEAR(engine::Input::GetAxis("Horizontal"), 0.5f, 1e-3f);

    // Three radii out is still the same touch, and the value is capped at 1.
    events.PointerMove(centre + glm::vec2(radius * 3.0f, 0.0f));
    game.Step(1);
    EXPECT_NEAR(engine::Input::GetAxis("Horizontal"), 1.0f, 1e-4f);
    EXPECT_NEAR(engine::Input::GetAxis("Vertical"), 0.0f, 1e-4f);

    // Screen y grows downwards, so subtracting moves the finger up, which must give a positive
    // Vertical.
    events.PointerMove(centre - glm::vec2(0.0f, radius));  // up the screen
    game.Step(1);
    EXPECT_NEAR(engine::Input::GetAxis("Vertical"), 1.0f, 1e-4f);

    events.PointerUp(centre - glm::vec2(0.0f, radius));
    game.Step(1);
    // Compared exactly: letting go must set the axes to zero at once, with no drift left.
    EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(engine::Input::GetAxis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace game
