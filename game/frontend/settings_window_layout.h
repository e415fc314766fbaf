// SettingsWindowLayout: the settings window as the designer lays it out at 1920 x 1080 —
// a rounded dark panel over a black backdrop, its title on top and "close" at the
// bottom. On the desktop a column of rows (music, effects, hints, look sensitivity,
// invert look, field of view, fullscreen, language) with the list of keys beside it; in
// touch controls the same rows in two columns, taller, with thumb-sized handles and
// boxes, and no keys to list.
#pragma once

namespace engine {
class SceneObject;
}

namespace game {

class IDisplayMode;
class SettingsWindow;

// Builds the window on panel (a full-screen object that becomes the backdrop) and adds
// its SettingsWindow. [display may be null; it must outlive the panel]
SettingsWindow& BuildSettingsWindow(engine::SceneObject& panel, bool touch, IDisplayMode* display);

}  // namespace game
