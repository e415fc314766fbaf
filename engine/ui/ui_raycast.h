// Finding the widget under the pointer: the topmost graphic that is a raycast target,
// on the screen-space canvases (highest sort order first), inside the masks above it
// and not under a canvas group that lets the pointer through.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class Graphic;

struct UiRaycastHit {
    Graphic* graphic = nullptr;  // for the call's duration
    Canvas* canvas = nullptr;

    explicit operator bool() const { return graphic != nullptr; }
};

// The hit at a screen point [px from the top-left], or an empty hit.
UiRaycastHit RaycastUi(glm::vec2 screenPoint);

}  // namespace engine
