// Tweens of widgets, on top of engine/tween: a RectTransform's anchored position (both
// axes, or one while the other is left as it is at each step, so that slides of the two
// axes combine), and fades of a canvas group's or a graphic's alpha. Each is keyed by
// its component for KillTweens(&component) and ends silently once the component is gone.
//
//   TweenAnchoredPositionY(panel, 0.0f, 0.5f).OnComplete([this] { allowInput = true; });
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Every duration is `seconds` [s, >= 0]; positions in canvas units, alphas 0..1.
Tween TweenAnchoredPosition(RectTransform& rect, glm::vec2 end, float seconds);
Tween TweenAnchoredPositionX(RectTransform& rect, float end, float seconds);
Tween TweenAnchoredPositionY(RectTransform& rect, float end, float seconds);
Tween TweenFade(CanvasGroup& group, float endAlpha, float seconds);
Tween TweenFade(Graphic& graphic, float endAlpha, float seconds);
Tween TweenColor(Graphic& graphic, const glm::vec4& end, float seconds);

}  // namespace engine
