/*
 * Ignores a size with a zero or negative side, keeping the last usable one.
 */
#include "engine/render/screen.h"

namespace engine {

void Screen::SetSize(const int newWidth, const int newHeight) {
    if (newWidth <= 0 || newHeight <= 0)
        return;
    width = newWidth;
    height = newHeight;
}

}  // namespace engine
