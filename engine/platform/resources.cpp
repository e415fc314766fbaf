/*
 * Turns asset names into paths under the root folder and reads the files there as JSON or text.
 * LoadJson, LoadJsonFolder and LoadText first pass their name through PathOf, which refuses
 * absolute names and names with a ".." part; both JSON loaders then share ParseJson. Nothing is
 * cached: each call looks up the root and reads from disk again, so SetRoot affects later loads
 * only.
 */
#include "engine/platform/resources.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/platform/assets_folder.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

std::filesystem::path rootOverride;

std::optional<JsonResource> ParseJson(std::string name, const std::filesystem::path& file) {
    std::string error;
    const auto text = ReadWholeFile(file, &error);
    if (!text) {
        Log::Error("Missing asset " + name + ": " + error);
        return std::nullopt;
    }
    try {
        // Malformed text makes parse throw; the catch below turns that into a log line and an
        // empty result, so a folder load can go on with its other files.
        auto json = std::make_shared<const nlohmann::json>(nlohmann::json::parse(*text));
        return JsonResource{std::move(name), file, std::move(json)};
    } catch (const nlohmann::json::parse_error& failure) {
        Log::Error("Asset " + file.string() + " is not valid JSON: " + failure.what());
        return std::nullopt;
    }
}

}  // namespace

std::filesystem::path Resources::Root() {
    if (!rootOverride.empty())
        return rootOverride;
    return FindAssetsFolder().folder;
}

void Resources::SetRoot(const std::filesystem::path& folder) {
    rootOverride = folder;
}

std::optional<std::filesystem::path> Resources::PathOf(const std::string_view name) {
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute())
        return std::nullopt;
    for (const auto& part : relative) {
        // Compared part by part: "a..b" passes, while "Products/../GameConfig" is refused although
        // it would end up inside the root.
        if (part == "..")
            return std::nullopt;
    }
    // Without an assets folder a name would be read from the working folder.
    const std::filesystem::path root = Root();
    if (root.empty())
        return std::nullopt;
    return root / relative;
}

std::optional<JsonResource> Resources::LoadJson(const std::string_view name) {
    const auto path = PathOf(name);
    if (!path) {
        Log::Error("Asset name " + std::string(name) + " is not inside the assets folder");
        return std::nullopt;
    }
    std::filesystem::path file = *path;
    // Appended, because replace_extension would cut the name at its last dot: "v1.2" becomes
    // "v1.2.json", not "v1.json".
    file += ".json";
    return ParseJson(std::string(name), file);
}

std::vector<JsonResource> Resources::LoadJsonFolder(const std::string_view folder) {
    std::vector<JsonResource> loaded;
    const auto path = PathOf(folder);
    std::error_code ec;
    if (!path || !std::filesystem::is_directory(*path, ec)) {
        Log::Error("Missing asset folder " + std::string(folder) + " in " + Root().string());
        return loaded;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(*path, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // A directory iterator gives entries in no set order; sorting keeps the result the same from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // Folder "Products" with Milk.json gives "Products/Milk", a name LoadJson takes too.
        const std::string name = std::string(folder) + "/" + file.stem().string();
        if (auto resource = ParseJson(name, file))
            loaded.push_back(std::move(*resource));
    }
    return loaded;
}

std::optional<std::string> Resources::LoadText(const std::string_view name,
                                               const std::vector<std::string>& extensions) {
    const auto path = PathOf(name);
    if (!path) {
        Log::Error("Asset name " + std::string(name) + " is not inside the assets folder");
        return std::nullopt;
    }
    // The first extension with a file present wins, so the list's order settles which of two
    // same-named files is read.
    for (const std::string& extension : extensions) {
        std::filesystem::path file = *path;
        file += extension;
        if (std::filesystem::exists(file))
            return ReadWholeFile(file);
    }
    Log::Error("Missing asset " + std::string(name) + " in " + Root().string());
    return std::nullopt;
}

}  // namespace engine
