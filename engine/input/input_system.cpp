/*
 * Connects one input backend to the frame loop: each Input-phase tick drains the backend into a
 * reused event list and replays it, in order, between Input's BeginFrame and EndFrame.
 */
#include "engine/input/input_system.h"

#include "engine/input/input.h"
#include "engine/scene/frame_loop.h"

namespace engine {
namespace {

InputSystem* current = nullptr;

}  // namespace

InputSystem::InputSystem(FrameLoop& loop, std::unique_ptr<InputBackend> backend)
    : backend(std::move(backend)) {
    current = this;
    Input::Reset();
    work = loop.AddWork(FramePhase::Input, [this](const float seconds) { Poll(seconds); });
}

InputSystem::~InputSystem() {
    // A system created later may already have taken the slot; its registration must survive this
    // destructor.
    if (current == this)
        current = nullptr;
}

InputSystem* InputSystem::Current() {
    return current;
}

void InputSystem::Poll(const float seconds) {
    events.clear();
    backend->Collect(seconds, events);
    Input::BeginFrame();
    for (const InputEvent& event : events)
        Input::Apply(event);
    Input::EndFrame();
}

}  // namespace engine
