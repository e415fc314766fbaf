#include "apps/quorvane/options.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
    const ParsedOptions parsed = ParseOptions({"--headless", "--frames", "120", "--data-dir", "/tmp/d",
                                               "--config-dir", "/tmp/c", "--seed", "7", "--dev"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 120);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/d");
    EXPECT_EQ(parsed.options.configDir, "/tmp/c");
    EXPECT_EQ(parsed.options.seed, 7u);
    EXPECT_TRUE(parsed.options.dev);
}

TEST(OptionsTest, ReadsTheWindowOptions) {
    const ParsedOptions parsed = ParseOptions(
        {"--windowed", "1280x720", "--control-mode", "mobile", "--screenshot", "shot.png", "--frames", "3"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.windowWidth, 1280);
    EXPECT_EQ(parsed.options.windowHeight, 720);
    EXPECT_EQ(parsed.options.controlMode, ControlModeChoice::Mobile);
    EXPECT_EQ(parsed.options.screenshotPath, "shot.png");
    EXPECT_TRUE(ParseOptions({"--fullscreen"}).options.fullscreen);
    EXPECT_EQ(ParseOptions({"--control-mode", "pc"}).options.controlMode, ControlModeChoice::Pc);
}

TEST(OptionsTest, RefusesWhatItDoesNotUnderstand) {
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--fly"}, "unknown option '--fly' (see --help)"},
        {{"--frames"}, "option --frames needs a number of frames (0 or more)"},
        {{"--frames", "-3"}, "option --frames needs a number of frames (0 or more)"},
        {{"--frames", "12x"}, "option --frames needs a number of frames (0 or more)"},
        {{"--seed", "99999999999"}, "option --seed needs a whole number from 0 to 4294967295"},
        {{"--data-dir"}, "option --data-dir needs a folder"},
        {{"--dev-tool", "set-fonts"}, "option --dev-tool needs --dev"},
        {{"--dev", "--dev-tool", "paint"}, "option --dev-tool needs convert-encoding or set-fonts"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseOptions(c.arguments).error, c.error);
}

}  // namespace
}  // namespace game
