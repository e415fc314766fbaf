/*
 * Copies the main camera's position, forward and up directions to the sound device's listener in
 * each late update. Without an audio system or a main camera, the listener is left as it was.
 */
#include "game/services/camera_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace game {

void CameraListener::OnLateUpdate() {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    const engine::Camera* camera = engine::Camera::Main();
    if (audio == nullptr || camera == nullptr)
        return;
    const engine::Transform& eye = camera->GetTransform();
    engine::AudioListener& ears = audio->Device().Listener();
    ears.SetPosition(eye.Position());
    ears.SetOrientation(eye.Forward(), eye.Up());
}

}  // namespace game
