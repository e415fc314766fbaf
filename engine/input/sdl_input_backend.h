// SdlInputBackend: keyboard, mouse, touch and typed text from SDL, as the main loop hands
// its events over. Mouse positions are turned into drawable pixels, touches from SDL's
// 0..1 into pixels too. Losing focus lets go of every held key and button.
#pragma once

#include <set>
#include <vector>

#include "engine/input/input_backend.h"
#include "engine/scene/event.h"

union SDL_Event;

namespace engine {

class MainLoop;

class SdlInputBackend : public InputBackend {
public:
    SdlInputBackend() = default;
    // Subscribes to the loop's events [the loop must outlive the backend].
    explicit SdlInputBackend(MainLoop& loop);

    // Turns one SDL event into input events (public so that tests can feed it).
    void HandleEvent(const SDL_Event& event);

    void Collect(float seconds, std::vector<InputEvent>& events) override;
    void ApplyCursor(bool locked, bool visible) override;

private:
    void Press(KeyCode key);
    void Release(KeyCode key);
    void ReleaseAll();

    std::vector<InputEvent> pending;
    std::set<KeyCode> held;
    Subscription subscription;
};

}  // namespace engine
