/*
 * Turns the command line into a GameOptions and answers questions that depend on it. ParseOptions
 * walks the arguments once, each option that takes a value also consuming the argument behind it,
 * and stops at the first one it cannot accept; the rules between options are checked after the
 * walk. Options filled in before an error stay filled in, so a caller has to look at error first.
 * FramesToRun and ChosenControlMode then read the finished options without changing them.
 */
#include "apps/quorvane/options.h"

#include <charconv>

namespace game {
namespace {

// Accepts a text only if the whole of it is a number that fits Number: "12x" stops before the end,
// an empty text has no digits and 4294967296 overflows a 32-bit seed. std::from_chars takes no
// leading space or plus sign and ignores the locale.
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

// "1280x720": both sides 1..16384.
bool ParseSize(const std::string& text, int& width, int& height) {
    // For "1280x720" x is 4, which gives "1280" and "720". Only the first x splits, so
    // "1280x720x2" fails on its second half, "720x2".
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height))
        return false;
    return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace

// The limits and defaults quoted here are plain text: a change to the 300 frames in FramesToRun or
// the 100000 days in ParseOptions has to be made here too.
std::string OptionsHelp() {
    return "Usage: quorvane [options]\n"
           "  --headless          run without a window or sound device\n"
           "  --windowed WxH      open a window of W by H pixels (default 1280x720)\n"
           "  --fullscreen        fill the screen (F11 or Alt+Enter toggles)\n"
           "  --control-mode M    pc (keyboard and mouse) or mobile (touch; the mouse is the "
           "finger)\n"
           "  --scene S           menu (the default), store (straight into the store) or\n"
           "                      showcase (the renderer's shop)\n"
           "  --start             press \"start\" on the menu as soon as it stands\n"
           "  --until-playable    quit at the store's first frame and print the start-up times\n"
           "  --screenshot PATH   write the last frame as a PNG to PATH and quit (with --frames "
           "N)\n"
           "  --frames N          run N frames (0 to 9223372036854775807), then quit as a player\n"
           "                      would; 0 runs until quit (the window closed, or SIGTERM or\n"
           "                      SIGINT, which save the game as quitting does); without it a\n"
           "                      window runs until quit and --headless runs 300 frames\n"
           "  --data-dir DIR      keep saves in DIR instead of the user's data folder\n"
           "  --config-dir DIR    keep settings in DIR instead of the user's config folder\n"
           "  --seed N            seed the random source so that a run repeats exactly\n"
           "  --autoplay          the automatic player plays the store, headless as fast as\n"
           "                      it can with --headless, else in a window to watch: it\n"
           "                      shelves the boxes, prices, orders, opens, serves, buys\n"
           "                      upgrades, collects rewards and ends each day; one line a\n"
           "                      day, a verdict, exit status 1 if it got\n"
           "                      stuck or the money does not add up; saves and settings\n"
           "                      go to fresh folders unless --data-dir or --config-dir name\n"
           "                      them\n"
           "  --days N            with --autoplay: play N days (1 to 100000; default 1)\n"
           "  --dev               developer mode: debug keys and development tools\n"
           "  --dev-tool T        with --dev: convert-encoding (label table to UTF-8) or\n"
           "                      set-fonts (one font for every text of the store)\n"
           "  --help              show this text\n";
}

// When an option is repeated, the later value replaces the earlier one.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    GameOptions& options = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // Only records the message; each caller returns right after it, so an error found here is
        // never replaced by the checks at the end.
        auto needValue = [&](const char* what) {
            parsed.error = "option " + argument + " needs " + what;
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--dev") {
            options.dev = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--frames") {
            std::int64_t frames = 0;
            // hasValue comes first because arguments[i + 1] lies past the end for the last
            // argument. The type is signed, so "-1" parses and is turned down by the range check.
            if (!hasValue || !ParseNumber(arguments[i + 1], frames) || frames < 0) {
                needValue("a number of frames from 0 (until quit) to 9223372036854775807");
                return parsed;
            }
            options.frames = frames;
            // Steps over the value, which the loop would otherwise read as an option of its own.
            ++i;
        } else if (argument == "--seed") {
            std::uint32_t seed = 0;
            // The unsigned type makes from_chars refuse a minus sign, so no range check is needed.
            if (!hasValue || !ParseNumber(arguments[i + 1], seed)) {
                needValue("a whole number from 0 to 4294967295");
                return parsed;
            }
            options.seed = seed;
            ++i;
        } else if (argument == "--autoplay") {
            options.autoplay = true;
        } else if (argument == "--days") {
            std::int64_t days = 0;
            if (!hasValue || !ParseNumber(arguments[i + 1], days) || days < 1 || days > 100000) {
                needValue("a number of days from 1 to 100000");
                return parsed;
            }
            // At most 100000 by the check above, so the cast to int loses nothing.
            options.days = static_cast<int>(days);
            ++i;
        } else if (argument == "--start") {
            options.pressStart = true;
        } else if (argument == "--until-playable") {
            options.untilPlayable = true;
        } else if (argument == "--fullscreen") {
            options.fullscreen = true;
        } else if (argument == "--windowed") {
            if (!hasValue ||
                !ParseSize(arguments[i + 1], options.windowWidth, options.windowHeight)) {
                needValue("a size such as 1280x720");
                return parsed;
            }
            ++i;
        } else if (argument == "--control-mode") {
            // A missing value becomes an empty string, which is neither name and so gives the same
            // error as a wrong one.
            const std::string mode = hasValue ? arguments[i + 1] : std::string();
            if (mode != "pc" && mode != "mobile") {
                needValue("pc or mobile");
                return parsed;
            }
            options.controlMode = mode == "pc" ? ControlModeChoice::Pc : ControlModeChoice::Mobile;
            ++i;
        } else if (argument == "--dev-tool") {
            const std::string tool = hasValue ? arguments[i + 1] : std::string();
            if (tool != "convert-encoding" && tool != "set-fonts") {
                needValue("convert-encoding or set-fonts");
                return parsed;
            }
            options.devTool = tool == "set-fonts" ? DevTool::SetFonts : DevTool::ConvertEncoding;
            ++i;
        } else if (argument == "--scene") {
            const std::string scene = hasValue ? arguments[i + 1] : std::string();
            if (scene != "menu" && scene != "showcase" && scene != "store") {
                needValue("menu, store or showcase");
                return parsed;
            }
            options.scene = scene == "menu"    ? SceneChoice::Menu
                            : scene == "store" ? SceneChoice::Store
                                               : SceneChoice::Showcase;
            ++i;
        } else if (argument == "--screenshot") {
            if (!hasValue || arguments[i + 1].empty()) {
                needValue("a file to write");
                return parsed;
            }
            options.screenshotPath = arguments[i + 1];
            ++i;
        } else if (argument == "--data-dir" || argument == "--config-dir") {
            // An empty folder is refused because main takes an empty dataDir or configDir to mean
            // that none was given.
            if (!hasValue || arguments[i + 1].empty()) {
                needValue("a folder");
                return parsed;
            }
            (argument == "--data-dir" ? options.dataDir : options.configDir) = arguments[i + 1];
            ++i;
        } else {
            parsed.error = "unknown option '" + argument + "' (see --help)";
            return parsed;
        }
    }
    // These checks wait for the end because options may come in any order: "--days 3 --autoplay"
    // is as good as the reverse. They do not return, so when several fail the last message is the
    // one reported.
    if (options.headless && !options.screenshotPath.empty()) {
        parsed.error = "option --screenshot needs a window; it cannot go with --headless";
    }
    // An optional without a value is not equal to 0, so only an explicit --frames 0 is caught;
    // without --frames a screenshot run lasts one frame.
    if (!options.screenshotPath.empty() && options.frames == 0) {
        parsed.error = "option --screenshot needs a last frame; it cannot go with --frames 0";
    }
    if (options.days && !options.autoplay) {
        parsed.error = "option --days needs --autoplay";
    }
    if (options.devTool != DevTool::None && !options.dev) {
        parsed.error = "option --dev-tool needs --dev";
    }
    return parsed;
}

std::int64_t FramesToRun(const GameOptions& options, const bool windowed) {
    // Without --frames a headless run shows the engine works and stops: five seconds of game.
    constexpr std::int64_t defaultHeadlessFrames = 300;
    // Tests that a value is there, not that it is nonzero: --frames 0 has to reach the caller as
    // 0.
    if (options.frames)
        return *options.frames;
    if (!windowed)
        return defaultHeadlessFrames;
    return options.screenshotPath.empty() ? 0 : 1;
}

std::optional<ControlMode> ChosenControlMode(const GameOptions& options) {
    // Configured leaves the switch and yields no value, so the command line then overrides
    // nothing.
    switch (options.controlMode) {
        case ControlModeChoice::Pc:
            return ControlMode::PC;
        case ControlModeChoice::Mobile:
            return ControlMode::Mobile;
        case ControlModeChoice::Configured:
            break;
    }
    return std::nullopt;
}

}  // namespace game
