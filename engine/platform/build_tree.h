// The build this binary came from: its build folder and the source tree's assets folder,
// as the build was configured. Only one object file knows them, so that every other object
// is the same whichever folder the sources were checked out in.
#pragma once

#include <filesystem>

namespace engine {

struct BuildTree {
    std::filesystem::path folder;        // the build folder (absolute)
    std::filesystem::path sourceAssets;  // the source tree's assets/ (absolute)
};

BuildTree ThisBuildTree();

}  // namespace engine
