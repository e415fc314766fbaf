// Building the frame's UiDrawList from the active root canvases: one pass per canvas in
// drawing order, every active graphic's quads in widget order. Selectables refresh their
// tint on the way, so a canvas group that forbids use shows at once. Works headless.
#pragma once

namespace engine {

class UiDrawList;

// Clears out and fills it.
void BuildUiDrawList(UiDrawList& out);

}  // namespace engine
