/*
 * Holds the one registry for the whole process, created on the first call.
 */
#include "engine/render/render_registry.h"

namespace engine {

RenderRegistry& RenderRegistry::Instance() {
    static RenderRegistry registry;
    return registry;
}

}  // namespace engine
