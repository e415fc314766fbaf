/*
 * Plays back input from a list of steps. AtFrame and AtTime only set the moment that later
 * additions are stamped with; the helpers all go through Add, which stores the step. Collect
 * advances the frame count and clock, hands out the steps that are due and forgets them.
 */
#include "engine/input/scripted_input_backend.h"

#include <algorithm>

namespace engine {

ScriptedInputBackend& ScriptedInputBackend::AtFrame(const int newFrame) {
    byTime = false;
    atFrame = std::max(1, newFrame);
    return *this;
}

ScriptedInputBackend& ScriptedInputBackend::AtTime(const double seconds) {
    byTime = true;
    atTime = seconds;
    return *this;
}

ScriptedInputBackend& ScriptedInputBackend::Add(InputEvent event) {
    // The moment is copied into the step, so a later AtFrame or AtTime leaves it alone. A step
    // stamped with a moment already past goes out at the next Collect.
    steps.push_back({byTime, atFrame, atTime, std::move(event)});
    return *this;
}

ScriptedInputBackend& ScriptedInputBackend::KeyDown(const KeyCode key) {
    return Add(InputEvent::KeyDown(key));
}
ScriptedInputBackend& ScriptedInputBackend::KeyUp(const KeyCode key) {
    return Add(InputEvent::KeyUp(key));
}
ScriptedInputBackend& ScriptedInputBackend::MoveMouse(const glm::vec2 delta) {
    return Add(InputEvent::MouseMove(delta));
}
ScriptedInputBackend& ScriptedInputBackend::Scroll(const glm::vec2 notches) {
    return Add(InputEvent::Scroll(notches));
}
ScriptedInputBackend& ScriptedInputBackend::PointerAt(const glm::vec2 position) {
    return Add(InputEvent::PointerAt(position));
}
ScriptedInputBackend& ScriptedInputBackend::TouchBegin(const int id, const glm::vec2 position) {
    return Add(InputEvent::Touch(InputEvent::Kind::TouchBegin, id, position));
}
ScriptedInputBackend& ScriptedInputBackend::TouchMove(const int id, const glm::vec2 position) {
    return Add(InputEvent::Touch(InputEvent::Kind::TouchMove, id, position));
}
ScriptedInputBackend& ScriptedInputBackend::TouchEnd(const int id, const glm::vec2 position) {
    return Add(InputEvent::Touch(InputEvent::Kind::TouchEnd, id, position));
}
ScriptedInputBackend& ScriptedInputBackend::Type(std::string text) {
    return Add(InputEvent::Typed(std::move(text)));
}

bool ScriptedInputBackend::IsDue(const Step& step) const {
    // The tolerance keeps 0.1 s frames from missing a step at 0.3 s to rounding.
    return step.byTime ? step.time <= time + 1e-9 : step.frame <= frame;
}

// Due steps go out in the order they were written.
void ScriptedInputBackend::Collect(const float seconds, std::vector<InputEvent>& events) {
    // Counted before the steps are tested, so the first poll is frame 1 and already includes its
    // own length in the time.
    ++frame;
    time += seconds;
    for (const Step& step : steps) {
        if (IsDue(step))
            events.push_back(step.event);
    }
    // Frame and time have not changed since the loop above, so this removes exactly the steps just
    // handed out, and each plays once.
    std::erase_if(steps, [this](const Step& step) { return IsDue(step); });
}

void ScriptedInputBackend::ApplyCursor(const bool locked, const bool visible) {
    cursorLocked = locked;
    cursorVisible = visible;
}

}  // namespace engine
