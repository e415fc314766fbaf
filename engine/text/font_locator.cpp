/*
 * Finds a font file by name in a fixed list of folders and loads it. GameFont calls
 * LoadDejaVuSans, which gets a path from FindSystemFont and hands it to Font::Load. A failure at
 * either step travels back as an error text, which GameFont logs before returning null.
 */
#include "engine/text/font_locator.h"

#include <array>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/platform/log.h"

namespace engine {

namespace {

// Debian's folder first, then where other systems and a user's own fonts live.
constexpr std::array<std::string_view, 5> kFontFolders = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
    "/usr/share/fonts/truetype", "/usr/local/share/fonts"};

}  // namespace

FontFileResult FindSystemFont(std::string_view fileName) {
    std::error_code error;
    for (const std::string_view folder : kFontFolders) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / fileName;
        // The error_code overload returns false for a missing or unreadable folder instead of
        // throwing, so the search moves on. The earlier folder wins when several hold the file.
        if (std::filesystem::is_regular_file(candidate, error)) {
            return {candidate, {}};
        }
    }
    if (const char* home = std::getenv("HOME"); home != nullptr) {
        const std::filesystem::path candidate =
            std::filesystem::path(home) / ".local/share/fonts" / fileName;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return {candidate, {}};
        }
    }
    return {{},
            "Font " + std::string(fileName) + " was not found in " + std::string(kFontFolders[0]) +
                " or the other font folders; install the package fonts-dejavu-core"};
}

FontLoadResult LoadDejaVuSans(FontWeight weight) {
    const FontFileResult file =
        FindSystemFont(weight == FontWeight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    if (!file) {
        return {nullptr, file.error};
    }
    return Font::Load(file.file);
}

// Each slot is tried once per run. A failure is remembered too, so later calls return null without
// searching or logging again; after a success, callers share one font and its atlas.
std::shared_ptr<Font> GameFont(const FontWeight weight) {
    static std::array<std::shared_ptr<Font>, 2> fonts;
    static std::array<bool, 2> tried{};
    const std::size_t slot = weight == FontWeight::Bold ? 1 : 0;
    if (!tried[slot]) {
        tried[slot] = true;
        FontLoadResult loaded = LoadDejaVuSans(weight);
        if (loaded) {
            fonts[slot] = std::move(loaded.font);
        } else {
            Log::Error("The game's font could not be loaded: " + loaded.error);
        }
    }
    return fonts[slot];
}

}  // namespace engine
