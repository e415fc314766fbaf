// IHudScreen: a screen of the HUD that opens over the store and closes again (the
// settings window, the summary, ...). The settings key toggles the settings window
// through it.
#pragma once

namespace game {

class IHudScreen {
public:
    virtual ~IHudScreen() = default;

    virtual bool IsOpen() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

}  // namespace game
