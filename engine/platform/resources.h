// Resources: the designer's data in assets/, loaded by name ("GameConfig" is
// assets/GameConfig.json) or by folder ("Products" is every .json in assets/Products/,
// in file-name order). Names are relative to the assets folder and may not leave it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct JsonResource {
    std::string name;            // the resource's name, e.g. "Products/Milk"
    std::filesystem::path file;  // where it was read from
    std::shared_ptr<const nlohmann::json> json;
};

class Resources {
public:
    // The assets folder set here, else the one FindAssetsFolder finds (empty when none is).
    static std::filesystem::path Root();
    static void SetRoot(const std::filesystem::path& folder);

    // A JSON asset by name, or nothing with the reason in the log (file and position).
    static std::optional<JsonResource> LoadJson(std::string_view name);
    // Every JSON asset of a folder; files that fail are logged and left out.
    static std::vector<JsonResource> LoadJsonFolder(std::string_view folder);
    // A text asset by name; the extension is tried in order (e.g. ".csv", ".txt").
    static std::optional<std::string> LoadText(std::string_view name,
                                               const std::vector<std::string>& extensions = {
                                                   ".txt"});
    // The file a name stands for, or nothing when the name would leave the assets folder or
    // there is no assets folder.
    static std::optional<std::filesystem::path> PathOf(std::string_view name);
};

}  // namespace engine
