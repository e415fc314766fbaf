// A temporary assets folder that the engine's resources read from while it lives, with
// helpers to write the designer's files into it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/resources.h"
#include "game/core/game_config.h"
#include "tests/engine/platform/temp_folder.h"

namespace game::testing {

class AssetFolder {
public:
    AssetFolder() {
        engine::Resources::SetRoot(folder.Path());
        GameConfig::ResetInstance();
    }
    ~AssetFolder() {
        engine::Resources::SetRoot({});
        GameConfig::ResetInstance();
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    // Writes text to a file named relative to the folder, making its folders.
    void Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = folder.Path() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path& Path() const { return folder.Path(); }

private:
    engine::testing::TempFolder folder;
};

}  // namespace game::testing
