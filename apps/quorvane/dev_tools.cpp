/*
 * Runs one development tool on the scene a runtime already holds and turns its outcome into an
 * exit status. Each tool is a component put on a new object of that scene and called once
 * directly, without a frame being run in between.
 */
#include "apps/quorvane/dev_tools.h"

#include <cstdio>

#include "apps/quorvane/game_runtime.h"
#include "engine/text/font_locator.h"
#include "game/services/encoding_converter.h"
#include "game/services/set_fonts.h"

namespace game {
namespace {

int ConvertEncoding(GameRuntime& runtime) {
    EncodingConverter& converter =
        runtime.Scene().CreateObject("EncodingConverter").AddComponent<EncodingConverter>();
    // The file names are the ones a new component carries, so no path comes from the command line.
    const bool written =
        converter.ConvertFileEncoding(converter.inputFileName, converter.outputFileName);
    std::printf("quorvane: %s\n", written ? "the label table was written as UTF-8"
                                          : "the label table could not be converted (see the log)");
    return written ? 0 : 1;
}

int SetAllFonts(GameRuntime& runtime) {
    // The font is loaded before the scene is touched, so a failed load leaves no object behind.
    engine::FontLoadResult font = engine::LoadDejaVuSans(engine::FontWeight::Bold);
    if (!font) {
        std::fprintf(stderr, "quorvane: %s\n", font.error.c_str());
        return 1;
    }
    SetFonts& tool = runtime.Scene().CreateObject("SetFonts").AddComponent<SetFonts>();
    tool.newFont = font.font;
    std::printf("quorvane: %d texts now use the bold font\n", tool.ReplaceAllFontsInScene());
    return 0;
}

}  // namespace

int RunDevTool(const DevTool tool, GameRuntime& runtime) {
    switch (tool) {
        case DevTool::ConvertEncoding:
            return ConvertEncoding(runtime);
        case DevTool::SetFonts:
            return SetAllFonts(runtime);
        case DevTool::None:
            break;
    }
    return 0;
}

}  // namespace game
