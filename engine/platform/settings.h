// Settings: the player's preferences as a typed key-value store (string, int, float),
// kept in settings.json in the config folder. Every change is written at once and
// atomically, so preferences survive a crash and an interrupted write keeps the old file;
// only counts set with SetIntLazily wait a while. A value read as another type than it was
// stored with gives the default.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    // For a count that changes many times a minute and that a crash may set back a little
    // (how many payments since the last ad), not for a preference: read back at once, but
    // written only with the next other change, by the first such count a minute or more
    // after the last write, when the store is loaded anew, and when the program ends.
    static void SetIntLazily(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Reads the store from a file (the config folder's settings.json unless given).
    // A missing file is an empty store; a damaged one is kept aside as
    // settings.json.damaged (then .damaged-2, -3, … so that none is written over), logged,
    // and replaced by an empty store. A file that cannot be read (an unreadable folder, a
    // pipe or folder in its place, over a megabyte) is logged and left alone: the defaults
    // are used and changes stay in memory. Never throws, never waits on a pipe. Temporary
    // files of writes cut short by a kill are removed.
    static void Load(const std::filesystem::path& file = {});
    // Where the store is written.
    static std::filesystem::path File();
};

}  // namespace engine
