/*
 * Keeps a speech bubble over its speaker and ends it when its time is up. Creation finds the image
 * and text and hides them, showing sets the line and the speaker, and each late update projects
 * the head point to the screen, moves the bubble there and counts its age.
 */
#include "game/customers/chat_bubble.h"

#include <glm/vec2.hpp>

#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace game {

void ChatBubble::OnCreate() {
    bubble = GetSceneObject().GetComponent<engine::UiImage>();
    chatText = GetSceneObject().GetComponentInChildren<engine::Text>(true);
    SetVisible(false);
    if (engine::Text* text = chatText.Get())
        text->SetText("");
}

void ChatBubble::OnLateUpdate() {
    engine::SceneObject* speakerObject = speaker.Get();
    engine::Camera* camera = Cam();
    bool inFront = false;
    // A bubble whose speaker has gone stays hidden and still goes after its time.
    if (camera && speakerObject) {
        const glm::vec3 head =
            speakerObject->GetTransform().Position() + glm::vec3(0.0f, heightAboveSpeaker, 0.0f);
        const glm::vec3 screen = camera->WorldToScreenPoint(head);
        // A point behind the camera gets an x and y as well, so the depth has to decide whether
        // the bubble shows.
        inFront = screen.z > 0.0f;
        auto& rect = engine::RectTransform::Of(GetSceneObject());
        const engine::Canvas* canvas = rect.GetCanvas();
        const glm::vec2 point =
            canvas ? canvas->ScreenToCanvas({screen.x, screen.y}) : glm::vec2(screen.x, screen.y);
        // With both anchors in one corner, the anchored position is a plain offset from that
        // corner.
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetAnchoredPosition(point);
    }
    SetVisible(inFront);

    // The age runs from creation, hidden or not, and Show does not reset it.
    timer += engine::Time::DeltaTime();
    if (timer >= showTime)
        GetScene().Destroy(GetSceneObject());
}

void ChatBubble::Show(const std::string& chat, engine::Transform& speakerTransform) {
    if (engine::Text* text = chatText.Get())
        text->SetText(chat);
    speaker = &speakerTransform.GetSceneObject();
    // The bubble has no position over the speaker yet; the next late update sets it and may hide
    // the bubble again.
    SetVisible(true);
}

const std::string& ChatBubble::Chat() const {
    // Static, so that the returned reference stays valid when there is no text.
    static const std::string none;
    const engine::Text* text = chatText.Get();
    return text ? text->GetText() : none;
}

bool ChatBubble::IsShowing() const {
    const engine::UiImage* image = bubble.Get();
    return image && image->Enabled();
}

engine::Camera* ChatBubble::Cam() {
    if (!m_cam)
        m_cam = engine::Camera::Main();
    return m_cam.Get();
}

void ChatBubble::SetVisible(const bool visible) {
    if (engine::UiImage* image = bubble.Get())
        image->SetEnabled(visible);
    if (engine::Text* text = chatText.Get())
        text->SetEnabled(visible);
}

}  // namespace game
