/*
 * Shows a coloured message by setting the text and animating the opacity of a canvas group. Log
 * writes the text, stops the running fades and starts a fade-in, whose completion starts the
 * delayed fade-out. Both fades are bound to the canvas group, which is how the next Log finds and
 * stops them.
 */
#include "game/ui/message.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/scene_object.h"
#include "engine/tween/value_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// Clamping keeps each channel within 0 to 255, so two hex digits are always enough; 0.5 gives
// 127.5, rounded to 128, or 80 in hex.
int Channel(const float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

engine::Tween FadeTo(engine::CanvasGroup& group, const float alpha) {
    return engine::TweenFloat([&group] { return group.Alpha(); },
                              [&group](const float value) { group.SetAlpha(value); }, alpha,
                              Message::FadeSeconds, engine::TweenTarget::Of(group));
}

}  // namespace

std::string ColorToHex(const glm::vec4& color) {
    // Eight digits and the terminating zero.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%02X%02X%02X%02X", Channel(color.r), Channel(color.g),
                  Channel(color.b), Channel(color.a));
    return digits;
}

void Message::OnCreate() {
    canvasGroup = GetSceneObject().GetComponent<engine::CanvasGroup>();
    if (!canvasGroup)
        canvasGroup = &GetSceneObject().AddComponent<engine::CanvasGroup>();
    messageText = GetSceneObject().GetComponentInChildren<engine::Text>(true);
    canvasGroup->SetAlpha(0.0f);
    if (messageText)
        messageText->SetText("");
}

void Message::Log(const std::string_view message, const std::optional<glm::vec4> color,
                  const float time) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr)
        return;
    if (engine::Text* line = messageText.Get())
        line->SetText("<color=#" + ColorToHex(color.value_or(glm::vec4(1.0f))) + ">" +
                      std::string(message));

    // Without this, an earlier message's pending fade-out could still run and hide the new one.
    engine::KillTweens(group);
    // A negative time counts as zero: the fade-out follows the fade-in at once.
    const float shown = std::max(time, 0.0f);
    FadeTo(*group, 1.0f).OnComplete([group, shown] { FadeTo(*group, 0.0f).SetDelay(shown); });
}

std::string Message::Text() const {
    return messageText ? messageText->GetText() : std::string();
}

float Message::Opacity() const {
    return canvasGroup ? canvasGroup->Alpha() : 0.0f;
}

}  // namespace game
