/*
 * Checks how a list of command-line strings becomes a ParsedOptions, which pairs the options with
 * an error text that is empty on success. Most tests hand ParseOptions its arguments directly and
 * then read single fields; the frame test passes the options on to FramesToRun, which settles the
 * count by whether there is a window. The refusal table compares whole messages, so a change of
 * wording in the parser has to be matched here.
 */
#include "apps/quorvane/options.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
    const ParsedOptions parsed =
        ParseOptions({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--config-dir",
                      "/tmp/c", "--seed", "7", "--dev"});
    // A fatal check, so a refused option shows its one message instead of a run of field
    // mismatches.
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 120);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/d");
    EXPECT_EQ(parsed.options.configDir, "/tmp/c");
    EXPECT_EQ(parsed.options.seed, 7u);
    EXPECT_TRUE(parsed.options.dev);
}

TEST(OptionsTest, ReadsTheWindowOptions) {
    const ParsedOptions parsed = ParseOptions({"--windowed", "1280x720", "--control-mode", "mobile",
                                               "--screenshot", "shot.png", "--frames", "3"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.windowWidth, 1280);
    EXPECT_EQ(parsed.options.windowHeight, 720);
    EXPECT_EQ(parsed.options.controlMode, ControlModeChoice::Mobile);
    EXPECT_EQ(parsed.options.screenshotPath, "shot.png");
    EXPECT_TRUE(ParseOptions({"--fullscreen"}).options.fullscreen);
    EXPECT_EQ(ParseOptions({"--control-mode", "pc"}).options.controlMode, ControlModeChoice::Pc);
}

// One meaning with a window and without: the full 64-bit count, and 0 until quit.
TEST(OptionsTest, FramesMeanTheSameWithAndWithoutAWindow) {
    // Each row gives one argument list and two expected counts. With no options a window runs
    // until quit while a headless run stops at 300; a lone --screenshot gives the window a last
    // frame of 1 and leaves the headless 300 as it was.
    const struct {
        std::vector<std::string> arguments;
        // Wide enough for the rows beyond 32 bits: 4294967296 cut to 32 bits would be 0, which
        // means until quit, and 4294967297 would be 1.
        std::int64_t windowed;
        std::int64_t headless;
    } cases[] = {
        {{}, 0, 300},
        {{"--screenshot", "x.png"}, 1, 300},
        {{"--frames", "0"}, 0, 0},
        {{"--frames", "1"}, 1, 1},
        {{"--frames", "4294967296"}, 4294967296, 4294967296},
        {{"--frames", "4294967297"}, 4294967297, 4294967297},
        {{"--frames", "9223372036854775807"}, INT64_MAX, INT64_MAX},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.arguments);
        ASSERT_EQ(parsed.error, "") << ::testing::PrintToString(c.arguments);
        // One parse feeds both calls, so only the window flag can make the two results differ.
        EXPECT_EQ(FramesToRun(parsed.options, true), c.windowed);
        EXPECT_EQ(FramesToRun(parsed.options, false), c.headless);
    }
}

TEST(OptionsTest, TheAutomaticPlayerPlaysTheDaysAskedForOrOne) {
    const ParsedOptions parsed = ParseOptions({"--headless", "--autoplay", "--days", "30"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.autoplay);
    EXPECT_EQ(parsed.options.days, 30);
    // Without --days the field stays empty, so a reader of the options can tell "not asked" from a
    // number of days.
    EXPECT_EQ(ParseOptions({"--headless", "--autoplay"}).options.days, std::nullopt);
    EXPECT_FALSE(ParseOptions({"--headless"}).options.autoplay);
    // Without --headless it plays in a window, to be watched.
    const ParsedOptions watched = ParseOptions({"--autoplay", "--windowed", "1280x720"});
    ASSERT_EQ(watched.error, "");
    EXPECT_TRUE(watched.options.autoplay);
    EXPECT_FALSE(watched.options.headless);
}

TEST(OptionsTest, TheGameOpensAtTheMenuUnlessAskedOtherwise) {
    EXPECT_EQ(ParseOptions({}).options.scene, SceneChoice::Menu);
    EXPECT_EQ(ParseOptions({"--scene", "store"}).options.scene, SceneChoice::Store);
    EXPECT_EQ(ParseOptions({"--scene", "menu"}).options.scene, SceneChoice::Menu);
    EXPECT_EQ(ParseOptions({"--scene", "showcase"}).options.scene, SceneChoice::Showcase);
    const ParsedOptions timed = ParseOptions({"--start", "--until-playable"});
    EXPECT_TRUE(timed.options.pressStart);
    EXPECT_TRUE(timed.options.untilPlayable);
}

TEST(OptionsTest, RefusesWhatItDoesNotUnderstand) {
    // Shared by six rows: no value, a negative one, trailing letters, an empty one, a leading
    // space, and one more than the 64-bit maximum. The number has to fill the whole argument.
    const std::string framesError =
        "option --frames needs a number of frames from 0 (until quit) to 9223372036854775807";
    // Rows on options that depend on each other keep the rest valid, so the message has one cause:
    // set-fonts is a known tool but lacks --dev, while paint has --dev but is unknown. A
    // screenshot is taken on the last frame, which --frames 0 does not have.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--fly"}, "unknown option '--fly' (see --help)"},
        {{"--frames"}, framesError},
        {{"--frames", "-3"}, framesError},
        {{"--frames", "12x"}, framesError},
        {{"--frames", ""}, framesError},
        {{"--frames", " 5"}, framesError},
        {{"--frames", "9223372036854775808"}, framesError},
        {{"--frames", "0", "--screenshot", "x.png"},
         "option --screenshot needs a last frame; it cannot go with --frames 0"},
        {{"--seed", "99999999999"}, "option --seed needs a whole number from 0 to 4294967295"},
        {{"--data-dir"}, "option --data-dir needs a folder"},
        {{"--scene", "mall"}, "option --scene needs menu, store or showcase"},
        {{"--dev-tool", "set-fonts"}, "option --dev-tool needs --dev"},
        {{"--headless", "--days", "2"}, "option --days needs --autoplay"},
        {{"--headless", "--autoplay", "--days", "0"},
         "option --days needs a number of days from 1 to 100000"},
        {{"--headless", "--autoplay", "--days"},
         "option --days needs a number of days from 1 to 100000"},
        {{"--dev", "--dev-tool", "paint"}, "option --dev-tool needs convert-encoding or set-fonts"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseOptions(c.arguments).error, c.error);
}

}  // namespace
}  // namespace game
