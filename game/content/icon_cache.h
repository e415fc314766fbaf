// IconCache: the icons the renderer drew, kept in a file of the user's cache folder so
// that the next start shows them at once instead of drawing them again. A file holds the
// pictures of one catalog and is named by a digest of everything they are drawn from, so
// a changed catalog (or a changed look of its models) finds no file and draws them anew.
// A file that cannot be read or reads wrong is ignored; nothing here throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/image.h"

namespace game {

struct CachedIcon {
    bool furniture = false;  // else a product
    std::int32_t id = 0;     // the product's or the piece's catalog id
    engine::Image image;
};

// Where the pictures of the catalog with that digest are kept.
std::filesystem::path IconCachePath(std::string_view digest);
// The pictures of a cache file; none when it is missing, short or not one of ours.
std::optional<std::vector<CachedIcon>> ReadIconCache(const std::filesystem::path& path);
// Replaces the file atomically and removes the files of other catalogs beside it; false
// (and a warning in the log) when it cannot be written.
bool WriteIconCache(const std::filesystem::path& path, const std::vector<CachedIcon>& icons);

}  // namespace game
