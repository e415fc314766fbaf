// The game's folders on disk: saves in the data folder ($XDG_DATA_HOME/quorvane, by
// default ~/.local/share/quorvane), settings in the config folder ($XDG_CONFIG_HOME/
// quorvane, by default ~/.config/quorvane), what the game can make again in the cache
// folder ($XDG_CACHE_HOME/quorvane, by default ~/.cache/quorvane). --data-dir and
// --config-dir override the first two, and tests all three, so that they never touch a
// player's files.
#pragma once

#include <filesystem>

namespace engine {

class Folders {
public:
    static std::filesystem::path DataFolder();
    static std::filesystem::path ConfigFolder();
    static std::filesystem::path CacheFolder();
    // An empty path goes back to the default.
    static void SetDataFolder(const std::filesystem::path& folder);
    static void SetConfigFolder(const std::filesystem::path& folder);
    static void SetCacheFolder(const std::filesystem::path& folder);
};

}  // namespace engine
