/*
 * Builds a new bubble for each line: a background image under the canvas, a text stretched inside
 * it, and last the component that drives both. Nothing is pooled or remembered here, so several
 * bubbles can exist at once. Without a canvas the result is an empty reference.
 */
#include "game/customers/chat_bubble_layer.h"

#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "game/customers/chat_bubble.h"

namespace game {
namespace {

constexpr glm::vec4 bubbleColor{0.98f, 0.98f, 0.96f, 0.94f};  // a light speech bubble
constexpr glm::vec4 bubbleText{0.10f, 0.11f, 0.13f, 1.0f};
constexpr float margin = 16.0f;

}  // namespace

engine::Ref<ChatBubble> ChatBubbleLayer::ShowChatBubble(const std::string_view chat,
                                                        engine::Transform& speaker) {
    engine::Canvas* canvas = target.Get();
    if (!canvas)
        return {};
    engine::Scene& scene = GetScene();
    engine::SceneObject& object = scene.CreateObject("ChatBubble", &canvas->GetTransform());
    object.GetTransform().SetSiblingIndex(0);
    object.SetLayer(canvas->GetSceneObject().Layer());
    auto& rect = engine::RectTransform::Of(object);
    // Anchored at the bottom left, its tip (bottom centre) on the point above the head.
    rect.Place({0.0f, 0.0f}, {width, height});
    rect.SetPivot({0.5f, 0.0f});
    auto& image = object.AddComponent<engine::UiImage>(bubbleColor);
    image.SetCornerRadius(engine::UiStyle::panelRadius);
    // Neither the image nor the text is a target for pointer rays, so a bubble does not catch
    // clicks meant for what lies under it.
    image.SetRaycastTarget(false);

    engine::SceneObject& label = scene.CreateObject("Text", &object.GetTransform());
    label.SetLayer(object.Layer());
    auto& text = label.AddComponent<engine::Text>();
    // Margins of 16 at the sides and 8 above and below leave 388 by 80 of the 420 by 96 bubble for
    // the text.
    engine::RectTransform::Of(label).Stretch(margin, margin * 0.5f, margin, margin * 0.5f);
    text.SetFontSize(textSize);
    text.SetColor(bubbleText);
    text.SetAlignment(engine::TextAlignment::Center);
    text.SetVerticalAlignment(engine::Text::VerticalAlignment::Middle);
    text.SetWrap(true);
    text.SetAutoSize(true, 18.0f);
    text.SetRaycastTarget(false);

    // Added last, because the bubble looks up its image and text when it is created.
    auto& bubble = object.AddComponent<ChatBubble>();
    bubble.Show(std::string(chat), speaker);
    return bubble;
}

}  // namespace game
