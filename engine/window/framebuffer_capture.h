// Reads back what the current OpenGL context has drawn, for screenshots and tests.
#pragma once

#include "engine/platform/image.h"

namespace engine {

// The pixels of the bound read framebuffer, rows from the top [width, height: pixels, > 0].
// Needs a current GL context.
Image ReadFramebuffer(int width, int height);

}  // namespace engine
