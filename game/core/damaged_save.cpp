/*
 * Moves an unreadable save to a time-stamped name in its own folder. KeepAside builds the name
 * with AsideName, then tries numbered variants until one can be taken without replacing a file.
 */
#include "game/core/damaged_save.h"

#include <ctime>
#include <system_error>

#include "engine/platform/atomic_file.h"

namespace game {
namespace {

std::string LocalStamp(const std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The stamp needs 17 characters and a terminator for a four-digit year.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::filesystem::path DamagedSave::AsideName(const std::filesystem::path& file,
                                             const std::chrono::system_clock::time_point foundAt) {
    std::filesystem::path aside = file;
    aside.replace_filename(file.stem().string() + ".damaged-" + LocalStamp(foundAt) +
                           file.extension().string());
    return aside;
}

KeepAsideResult DamagedSave::KeepAside(const std::filesystem::path& file,
                                       const std::chrono::system_clock::time_point foundAt) {
    const std::filesystem::path base = AsideName(file, foundAt);
    std::error_code ec;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::filesystem::path target = base;
        if (attempt > 1) {
            // Built from base each time, so the numbers do not pile up: the second try ends in
            // "-2.dat", the third in "-3.dat".
            target.replace_filename(base.stem().string() + "-" + std::to_string(attempt) +
                                    base.extension().string());
        }
        if (std::filesystem::exists(target, ec))
            continue;
        // A file may appear under this name after the check above, so "file exists" moves on to
        // the next number. Another error ends the search, since a new name would not cure it.
        if (!engine::PlaceWithoutOverwriting(file, target, ec)) {
            if (ec && ec != std::errc::file_exists)
                return {false, {}, target.string() + ": " + ec.message()};
            continue;
        }
        // Should the original stay, the next save replaces it; the copy aside is the one kept.
        std::filesystem::remove(file, ec);
        return {true, target, {}};
    }
    return {false, {}, "no free name beside " + base.string()};
}

}  // namespace game
