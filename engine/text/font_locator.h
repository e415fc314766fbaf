// Finding the game's font, DejaVu Sans, among the system's fonts (Debian's
// fonts-dejavu-core puts it in /usr/share/fonts/truetype/dejavu).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/font.h"

namespace engine {

enum class FontWeight { Regular, Bold };

// Either where a font file is or a message saying where it was looked for.
struct [[nodiscard]] FontFileResult {
    std::filesystem::path file;
    std::string error;

    explicit operator bool() const { return error.empty(); }
};

// Looks for fileName ("DejaVuSans.ttf") in the system's font folders.
FontFileResult FindSystemFont(std::string_view fileName);
// DejaVuSans.ttf or DejaVuSans-Bold.ttf, found and loaded.
FontLoadResult LoadDejaVuSans(FontWeight weight = FontWeight::Regular);
// The game's font, loaded once and shared by everything that sets type (one glyph atlas per
// weight); null, with one error in the log, when it is missing.
std::shared_ptr<Font> GameFont(FontWeight weight = FontWeight::Regular);

}  // namespace engine
