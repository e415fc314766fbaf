#include "engine/platform/folders.h"

#include <cstdlib>

namespace engine {
namespace {

std::filesystem::path dataOverride;
std::filesystem::path configOverride;

// $XDG_name/quorvane, else $HOME/fallback/quorvane, else a folder beside the game.
std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    const char* xdg = std::getenv(variable);
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "quorvane";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / fallback / "quorvane";
    return std::filesystem::current_path() / "quorvane-data";
}

}  // namespace

std::filesystem::path Folders::DataFolder() {
    return dataOverride.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : dataOverride;
}

std::filesystem::path Folders::ConfigFolder() {
    return configOverride.empty() ? XdgFolder("XDG_CONFIG_HOME", ".config") : configOverride;
}

void Folders::SetDataFolder(const std::filesystem::path& folder) { dataOverride = folder; }

void Folders::SetConfigFolder(const std::filesystem::path& folder) { configOverride = folder; }

}  // namespace engine
