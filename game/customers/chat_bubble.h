// ChatBubble: a rounded bubble on the HUD canvas showing one line over a speaker's head.
// It follows the screen point 2 m above the speaker after all frame updates, hides while
// that point is behind the camera, and removes itself after showTime seconds.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Camera;
class Text;
class Transform;
class UiImage;
}  // namespace engine

namespace game {

class ChatBubble : public engine::Component {
public:
    // How long the bubble lives [s].
    float showTime = 5.0f;
    // How far above the speaker's feet it floats [m].
    static constexpr float heightAboveSpeaker = 2.0f;

    // Finds its image and the first text below it; shows nothing until Show.
    void OnCreate() override;
    void OnLateUpdate() override;

    // Shows the line and starts following the speaker.
    void Show(const std::string& chat, engine::Transform& speaker);

    const std::string& Chat() const;
    // Whether the bubble is drawn this frame (its speaker in front of the camera).
    bool IsShowing() const;
    float Timer() const { return timer; }

private:
    engine::Camera* Cam();
    void SetVisible(bool visible);

    engine::Ref<engine::UiImage> bubble;
    engine::Ref<engine::Text> chatText;
    engine::Ref<engine::SceneObject> speaker;
    engine::Ref<engine::Camera> m_cam;
    float timer = 0.0f;
};

}  // namespace game
