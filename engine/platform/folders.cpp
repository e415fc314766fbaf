#include "engine/platform/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path dataOverride;
std::filesystem::path configOverride;
std::filesystem::path cacheOverride;

// The user's home: $HOME, else the password database's entry (HOME is unset under some
// service managers); empty when neither knows.
std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    const passwd* entry = getpwuid(getuid());
    if (entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return {};
}

// $XDG_name/quorvane, else home/fallback/quorvane, else a folder beside the working folder.
// Never throws: a working folder that was deleted leaves a relative path.
std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    const char* xdg = std::getenv(variable);
    if (xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "quorvane";
    const std::filesystem::path home = HomeFolder();
    if (!home.empty())
        return home / fallback / "quorvane";
    std::error_code error;
    const std::filesystem::path working = std::filesystem::current_path(error);
    return error ? std::filesystem::path("quorvane-data") : working / "quorvane-data";
}

}  // namespace

std::filesystem::path Folders::DataFolder() {
    return dataOverride.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : dataOverride;
}

std::filesystem::path Folders::ConfigFolder() {
    return configOverride.empty() ? XdgFolder("XDG_CONFIG_HOME", ".config") : configOverride;
}

std::filesystem::path Folders::CacheFolder() {
    return cacheOverride.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : cacheOverride;
}

void Folders::SetDataFolder(const std::filesystem::path& folder) {
    dataOverride = folder;
}

void Folders::SetConfigFolder(const std::filesystem::path& folder) {
    configOverride = folder;
}

void Folders::SetCacheFolder(const std::filesystem::path& folder) {
    cacheOverride = folder;
}

}  // namespace engine
