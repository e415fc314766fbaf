/*
 * Builds the game's systems around one frame loop and fills in a null renderer where no drawing
 * backend is given.
 */
#include "apps/quorvane/game_runtime.h"

#include "engine/render/null_backend.h"

namespace game {
namespace {

std::unique_ptr<engine::RenderBackend> OrNull(std::unique_ptr<engine::RenderBackend> backend) {
    return backend ? std::move(backend) : std::make_unique<engine::NullBackend>();
}

}  // namespace

// sounds asks the audio device for its output, so audio must stay declared ahead of it: members
// are built in order of declaration, not of this list.
GameRuntime::GameRuntime(RuntimeBackends backends)
    : audio(std::move(backends.audio), loop),
      renderer(loop, OrNull(std::move(backends.render))),
      ui(loop, std::move(backends.ui)),
      sounds(audio.Device().Output() == engine::AudioOutput::Null ? MusicMode::Silent
                                                                  : MusicMode::Composed) {
    physics.Attach(loop);
}

GameRuntime::~GameRuntime() {
    // scene is declared first and would otherwise be destroyed last.
    scene.Clear();
}

void GameRuntime::AttachInput(std::unique_ptr<engine::InputBackend> backend) {
    // The interface reads the input after it was polled, so the feed comes second.
    inputFeed.reset();
    input = std::make_unique<engine::InputSystem>(loop, std::move(backend));
    inputFeed = std::make_unique<engine::UiInputFeed>(loop, events);
}

}  // namespace game
