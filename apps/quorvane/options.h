// The game's command line. Parsing never exits: it returns the options or the one-line
// error to print, so that main decides the exit status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/control_mode.h"

namespace game {

// Which controls the player gets; Configured keeps the configuration's choice.
enum class ControlModeChoice { Configured, Pc, Mobile };

// Where the game opens: the main menu, the store scene straight away (tests and
// benchmarks), or the renderer's showcase.
enum class SceneChoice { Menu, Store, Showcase };

// The development tools, reachable only from a --dev command line.
enum class DevTool { None, ConvertEncoding, SetFonts };

struct GameOptions {
    bool headless = false;
    int windowWidth = 0;  // --windowed WxH [pixels; 0: the default size]
    int windowHeight = 0;
    bool fullscreen = false;
    ControlModeChoice controlMode = ControlModeChoice::Configured;
    SceneChoice scene = SceneChoice::Menu;
    bool pressStart = false;             // --start: the menu presses "start" as soon as it stands
    bool untilPlayable = false;          // --until-playable: quit at the store's first frame, timed
    std::string screenshotPath;          // write the last frame here, then quit
    std::optional<std::int64_t> frames;  // --frames: this many, then quit as a player would
    std::string dataDir;
    std::string configDir;
    std::optional<std::uint32_t> seed;
    bool autoplay = false;    // --autoplay: the automatic player plays
    std::optional<int> days;  // --days: how many days it plays [1 when not given]
    bool dev = false;
    DevTool devTool = DevTool::None;  // --dev-tool: run one development tool headless, then quit
    bool help = false;
};

struct ParsedOptions {
    GameOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);
// The control mode asked for on the command line; none keeps the configuration's.
std::optional<ControlMode> ChosenControlMode(const GameOptions& options);
// The frames a run is to last, with or without a window [0: until quit]: --frames when
// given; else until quit with a window (one frame for a screenshot) and 300 headless.
std::int64_t FramesToRun(const GameOptions& options, bool windowed);
// The text of --help.
std::string OptionsHelp();

}  // namespace game
