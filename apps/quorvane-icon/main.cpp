// quorvane-icon: draws the game's icon into an icon theme folder, one PNG a size:
// FOLDER/hicolor/NxN/apps/quorvane.png. The build runs it; players never do.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "apps/quorvane-icon/app_icon.h"
#include "engine/window/png_writer.h"

int main(const int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: quorvane-icon FOLDER  (writes FOLDER/hicolor/NxN/apps/quorvane.png)\n",
                   stderr);
        return 2;
    }
    for (const int size : game::appIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder =
            std::filesystem::path(argv[1]) / "hicolor" / name / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string file = (folder / "quorvane.png").string();
        const engine::PngWriteResult written =
            engine::WritePng(file, game::DrawAppIcon(size), /*keepAlpha=*/true);
        if (!written) {
            std::fprintf(stderr, "quorvane-icon: %s: %s\n", file.c_str(), written.error.c_str());
            return 1;
        }
    }
    return 0;
}
