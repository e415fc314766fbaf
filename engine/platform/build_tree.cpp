#include "engine/platform/build_tree.h"

namespace engine {

// Both paths reach this file alone, through its own compile definitions.
BuildTree ThisBuildTree() {
    return {QUORVANE_BUILD_DIR, QUORVANE_SOURCE_ASSETS_DIR};
}

}  // namespace engine
