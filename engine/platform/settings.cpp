#include "engine/platform/settings.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// Settings are a few hundred bytes; a larger file is not ours.
constexpr std::uintmax_t maxFileSize = 1u << 20;  // [bytes]
// Lazily set counts wait at most this long after the last write for one of their own.
constexpr std::chrono::seconds lazyWriteInterval{60};

std::string Text(const nlohmann::json& values) {
    return values.dump(2) + "\n";
}

struct Store {
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // The program ends: counts not yet written go now. Nothing is logged, as the log may
    // be gone already.
    ~Store() { WriteUnwritten(); }

    void WriteUnwritten() {
        // A folder removed meanwhile (a test's, say) is not made again for a count.
        std::error_code ec;
        if (unwritten && !keepFile && !file.empty() &&
            std::filesystem::is_directory(file.has_parent_path() ? file.parent_path() : ".", ec))
            (void)WriteFileAtomically(file, Text(values));
        unwritten = false;
    }

    nlohmann::json values = nlohmann::json::object();
    std::filesystem::path file;
    bool loaded = false;
    // The file is there but could not be read: writing would replace it with just the
    // changes of this run, so changes stay in memory.
    bool keepFile = false;
    bool unwritten = false;  // a lazily set count is not on disk yet
    std::chrono::steady_clock::time_point written{};
};

Store& Instance() {
    static Store store;
    return store;
}

Store& Loaded() {
    Store& store = Instance();
    if (!store.loaded)
        Settings::Load();
    return store;
}

void Persist() {
    Store& store = Instance();
    store.unwritten = false;
    store.written = std::chrono::steady_clock::now();
    if (store.keepFile)
        return;
    const FileStatus status = WriteFileAtomically(store.file, Text(store.values));
    if (!status)
        Log::Error(status.error);
}

const nlohmann::json* Find(const std::string_view key) {
    const nlohmann::json& values = Loaded().values;
    const auto found = values.find(std::string(key));
    return found == values.end() ? nullptr : &*found;
}

void Put(const std::string_view key, nlohmann::json value) {
    Loaded().values[std::string(key)] = std::move(value);
    Persist();
}

// settings.json.damaged, then settings.json.damaged-2, -3, …: every damaged file is kept.
void KeepDamaged(const std::filesystem::path& file) {
    std::error_code ec;
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::filesystem::path aside = file;
        aside += ".damaged";
        if (attempt > 1)
            aside += "-" + std::to_string(attempt);
        if (!PlaceWithoutOverwriting(file, aside, ec)) {
            if (ec && ec != std::errc::file_exists)
                break;
            continue;
        }
        std::filesystem::remove(file, ec);
        Log::Error("The settings file " + file.string() + " is damaged; it was kept as " +
                   aside.string() + " and the defaults are used");
        return;
    }
    Instance().keepFile = true;
    Log::Error("The settings file " + file.string() +
               " is damaged and could not be kept aside; the defaults are used and changes are "
               "not saved, so that it stays as it is");
}

}  // namespace

void Settings::Load(const std::filesystem::path& file) {
    Store& store = Instance();
    // What the store being left counted lately; its folder may be gone, which costs a count.
    store.WriteUnwritten();
    store.file = file.empty() ? Folders::ConfigFolder() / "settings.json" : file;
    store.values = nlohmann::json::object();
    store.loaded = true;
    store.keepFile = false;
    RemoveStaleTemporaries(store.file);
    const FileRead read = ReadRegularFile(store.file, maxFileSize);
    if (read.status == FileRead::Status::Missing)
        return;
    if (read.status != FileRead::Status::Read) {
        store.keepFile = true;
        Log::Error("The settings could not be read (" + read.error +
                   "); the defaults are used and changes are not saved");
        return;
    }
    nlohmann::json parsed = nlohmann::json::parse(read.bytes, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        KeepDamaged(store.file);
        return;
    }
    store.values = std::move(parsed);
}

std::filesystem::path Settings::File() {
    return Loaded().file;
}

std::string Settings::GetString(const std::string_view key, const std::string_view defaultValue) {
    const nlohmann::json* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

int Settings::GetInt(const std::string_view key, const int defaultValue) {
    const nlohmann::json* value = Find(key);
    if (!value || !value->is_number_integer())
        return defaultValue;
    const auto number = value->get<std::int64_t>();
    return number < INT32_MIN || number > INT32_MAX ? defaultValue : static_cast<int>(number);
}

float Settings::GetFloat(const std::string_view key, const float defaultValue) {
    const nlohmann::json* value = Find(key);
    return value && value->is_number_float() ? value->get<float>() : defaultValue;
}

void Settings::SetString(const std::string_view key, const std::string_view value) {
    Put(key, std::string(value));
}

void Settings::SetInt(const std::string_view key, const int value) {
    Put(key, value);
}

void Settings::SetIntLazily(const std::string_view key, const int value) {
    Store& store = Loaded();
    store.values[std::string(key)] = value;
    if (std::chrono::steady_clock::now() - store.written >= lazyWriteInterval)
        Persist();
    else
        store.unwritten = true;
}

void Settings::SetFloat(const std::string_view key, const float value) {
    if (!std::isfinite(value)) {
        Log::Error("Setting " + std::string(key) + " was given a value that is not a number");
        return;
    }
    // The shortest text of the float, so that the file says 0.8 and not 0.800000011920929;
    // a JSON float even when whole, so that it reads back as a float.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    Put(key, nlohmann::json(std::strtod(std::string(text, end).c_str(), nullptr)));
}

bool Settings::HasKey(const std::string_view key) {
    return Find(key) != nullptr;
}

void Settings::DeleteKey(const std::string_view key) {
    if (Loaded().values.erase(std::string(key)) > 0)
        Persist();
}

void Settings::DeleteAll() {
    Loaded().values = nlohmann::json::object();
    Persist();
}

}  // namespace engine
