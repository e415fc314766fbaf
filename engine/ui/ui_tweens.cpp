/*
 * Turns a component's getter and setter into a value tween: each function wraps them in two
 * lambdas and passes the end value, the duration and the component as target. The lambdas hold the
 * component by reference and do not keep it alive, so the target is what ties the tween to the
 * component's lifetime.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tween_target.h"
#include "engine/tween/value_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Tween TweenAnchoredPosition(RectTransform& rect, const glm::vec2 end, const float seconds) {
    return TweenVec2([&rect] { return rect.AnchoredPosition(); },
                     [&rect](const glm::vec2& at) { rect.SetAnchoredPosition(at); }, end, seconds,
                     TweenTarget::Of(rect));
}

Tween TweenAnchoredPositionX(RectTransform& rect, const float end, const float seconds) {
    return TweenFloat([&rect] { return rect.AnchoredPosition().x; },
                      [&rect](const float x) {
                          // Reads y afresh at each step; a y captured at the start would undo what
                          // a vertical tween running at the same time has done.
                          rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
                      },
                      end, seconds, TweenTarget::Of(rect));
}

Tween TweenAnchoredPositionY(RectTransform& rect, const float end, const float seconds) {
    return TweenFloat([&rect] { return rect.AnchoredPosition().y; },
                      [&rect](const float y) {
                          // The mirror case: x is read back here, so a horizontal slide goes on
                          // undisturbed.
                          rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
                      },
                      end, seconds, TweenTarget::Of(rect));
}

Tween TweenFade(CanvasGroup& group, const float endAlpha, const float seconds) {
    return TweenFloat([&group] { return group.Alpha(); },
                      [&group](const float alpha) { group.SetAlpha(alpha); }, endAlpha, seconds,
                      TweenTarget::Of(group));
}

Tween TweenFade(Graphic& graphic, const float endAlpha, const float seconds) {
    return TweenFloat([&graphic] { return graphic.Alpha(); },
                      [&graphic](const float alpha) { graphic.SetAlpha(alpha); }, endAlpha, seconds,
                      TweenTarget::Of(graphic));
}

Tween TweenColor(Graphic& graphic, const glm::vec4& end, const float seconds) {
    // This call passes a getter and a setter, so it resolves to the value tween's overload and not
    // back to this function, which takes a Graphic.
    return engine::TweenColor([&graphic] { return graphic.Color(); },
                              [&graphic](const glm::vec4& color) { graphic.SetColor(color); }, end,
                              seconds, TweenTarget::Of(graphic));
}

}  // namespace engine
