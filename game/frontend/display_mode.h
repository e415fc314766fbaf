// IDisplayMode: the window's fullscreen switch as the settings window sees it. The app
// hands one in when it has a window; headless there is none and the choice is only stored.
#pragma once

namespace game {

class IDisplayMode {
public:
    virtual ~IDisplayMode() = default;

    virtual bool IsFullscreen() const = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
};

// What the front end needs from the app, handed in when its scenes are assembled.
struct FrontEndSetup {
    IDisplayMode* display = nullptr;  // none headless [must outlive the scenes]
};

}  // namespace game
