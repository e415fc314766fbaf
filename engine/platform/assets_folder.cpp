/*
 * Decides which folder the game's data is read from. The search itself works only on the clues it
 * is given, while the version without arguments collects those of the running process, so the same
 * rules can be run on made-up clues. Every outcome is either a folder or a one-line error, never
 * both.
 */
#include "engine/platform/assets_folder.h"

#include <cstdlib>
#include <system_error>

#include "engine/platform/build_tree.h"

namespace engine {
namespace {

// The installed layout: prefix/bin/quorvane beside prefix/share/quorvane.
std::filesystem::path InstalledAssets(const std::filesystem::path& executableFolder) {
    // For a binary in /usr/bin this gives /usr/share/quorvane.
    return executableFolder.parent_path() / "share" / "quorvane";
}

// The error code overload keeps an unreadable or missing path from throwing; it simply counts as
// no folder.
bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

// Whether path lies inside folder, comparing whole path components (build/release2 is not
// inside build/release) after resolving links in both.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // An empty folder has no components to compare, so without this test everything would seem to
    // lie inside it.
    if (path.empty() || folder.empty())
        return false;
    std::error_code ec;
    const std::filesystem::path inner = std::filesystem::weakly_canonical(path, ec);
    if (ec)
        return false;
    const std::filesystem::path outer = std::filesystem::weakly_canonical(folder, ec);
    if (ec)
        return false;
    auto part = inner.begin();
    for (const auto& outerPart : outer) {
        if (outerPart.empty())
            continue;  // a trailing separator
        // Every component of the outer path must match in turn; what is left of the inner path
        // does not matter, so a folder is also inside itself.
        if (part == inner.end() || *part != outerPart)
            return false;
        ++part;
    }
    return true;
}

AssetsFolderClues ProcessClues() {
    // The binary does not move while it runs, nor was it built anew.
    static const AssetsFolderClues fixed = [] {
        const BuildTree build = ThisBuildTree();
        return AssetsFolderClues{{}, ExecutableFolder(), build.folder, build.sourceAssets};
    }();
    // Only the environment is read anew on each call, so a change to the variable takes effect at
    // the next search.
    AssetsFolderClues clues = fixed;
    if (const char* value = std::getenv("QUORVANE_ASSETS"))
        clues.environment = value;
    return clues;
}

}  // namespace

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : executable.parent_path();
}

// Once a clue applies, its failure ends the search instead of falling through to a weaker one: a
// variable naming a missing folder is an error even if an installed folder exists.
AssetsFolderResult FindAssetsFolder(const AssetsFolderClues& clues) {
    if (!clues.environment.empty()) {
        if (IsFolder(clues.environment))
            return {clues.environment, {}};
        return {
            {},
            "the assets folder " + clues.environment + " named by QUORVANE_ASSETS is not there"};
    }
    if (!clues.executableFolder.empty()) {
        const std::filesystem::path installed = InstalledAssets(clues.executableFolder);
        if (IsFolder(installed))
            return {installed, {}};
        // Reached only when no installed folder was found, so inside a build tree too an installed
        // layout takes precedence over the source assets.
        if (IsInside(clues.executableFolder, clues.buildFolder)) {
            if (IsFolder(clues.sourceAssets))
                return {clues.sourceAssets, {}};
            return {{},
                    "the source tree's assets folder " + clues.sourceAssets.string() +
                        " is not there (set QUORVANE_ASSETS to the game's assets folder)"};
        }
        return {{},
                "no assets folder at " + installed.string() +
                    " (reinstall the game, or set QUORVANE_ASSETS to its assets folder)"};
    }
    return {{},
            "cannot tell where this program is, so no assets folder was found "
            "(set QUORVANE_ASSETS to the game's assets folder)"};
}

AssetsFolderResult FindAssetsFolder() {
    return FindAssetsFolder(ProcessClues());
}

}  // namespace engine
