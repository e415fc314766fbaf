// Finding the designer's data. The first of these wins:
//   1. $QUORVANE_ASSETS, when set and not empty (a folder that is not there is an error);
//   2. ../share/quorvane beside the running binary, where an install puts it;
//   3. the source tree's assets/, only for a binary that runs from inside the build folder
//      it was built in (tests, tools, a developer's game).
// A copied or installed binary therefore never reads a source tree that happens to be on the
// machine: a broken install shows as one, instead of working only where it was built.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

struct [[nodiscard]] AssetsFolderResult {
    std::filesystem::path folder;  // the assets folder; empty on failure
    std::string error;             // one line saying where it was looked for; empty when found
    explicit operator bool() const { return error.empty(); }
};

// What the search goes by; each part may be empty when unknown.
struct AssetsFolderClues {
    std::string environment;                 // the value of $QUORVANE_ASSETS
    std::filesystem::path executableFolder;  // the running binary's own folder, links resolved
    std::filesystem::path buildFolder;       // the build folder this binary was built in
    std::filesystem::path sourceAssets;      // that build's source tree assets/
};

// The assets folder for this process (see the order above).
AssetsFolderResult FindAssetsFolder();
// The same search, on given clues.
AssetsFolderResult FindAssetsFolder(const AssetsFolderClues& clues);
// The running binary's folder through /proc/self/exe, links resolved; empty when unknown.
std::filesystem::path ExecutableFolder();

}  // namespace engine
