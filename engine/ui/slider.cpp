/*
 * Holds a value between two bounds and moves the fill and handle to match it. Presses and drags go
 * through FollowPointer, which turns a position on the track into a fraction, then through
 * SetNormalizedValue and SetValue to Set. Set is the one place that stores the value and raises
 * the event, and it does nothing when the clamped value is unchanged.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace engine {

void Slider::SetMinValue(const float newMin) {
    if (std::isnan(newMin) || newMin == minValue)
        return;
    minValue = newMin;
    Set(value, true);
    // Needed even when Set finds the value unchanged, because the fraction moves with the bounds:
    // 5 in 0..10 sits at 0.5, but in 4..10 at about 0.17.
    UpdateVisuals();
}

void Slider::SetMaxValue(const float newMax) {
    if (std::isnan(newMax) || newMax == maxValue)
        return;
    maxValue = newMax;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(const bool whole) {
    wholeNumbers = whole;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetDirection(const Direction newDirection) {
    direction = newDirection;
    UpdateVisuals();
}

float Slider::Clamped(const float candidate) const {
    // The bounds may be given in reverse, and std::clamp needs the lower one first.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float clamped = std::isnan(candidate) ? low : std::clamp(candidate, low, high);
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::SetValue(const float newValue) {
    Set(newValue, true);
}

void Slider::SetValueWithoutNotify(const float newValue) {
    Set(newValue, false);
}

void Slider::Set(const float newValue, const bool notify) {
    const float clamped = Clamped(newValue);
    if (clamped == value)
        return;
    value = clamped;
    // The value and the visuals are up to date before listeners run, so a listener that sets the
    // same value again stops at the check above.
    UpdateVisuals();
    if (notify)
        onValueChanged.Raise(value);
}

float Slider::NormalizedValue() const {
    // Equal bounds would divide by zero. Reversed ones work, as both differences change sign: 7
    // between a minimum of 10 and a maximum of 0 gives 0.3.
    if (maxValue == minValue)
        return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(const float fraction) {
    // NaN is ignored here, while SetValue turns it into the lower bound.
    if (std::isnan(fraction))
        return;
    SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float fraction = NormalizedValue();
    const int axis = direction == Direction::LeftToRight ? 0 : 1;
    // Only the anchors along the slider's axis change; those across it stay as they were set. The
    // fill spans 0 to the fraction, while the handle has both anchors at the fraction.
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 max = fill->AnchorMax();
        max[axis] = fraction;
        glm::vec2 min = fill->AnchorMin();
        min[axis] = 0.0f;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 min = handle->AnchorMin();
        glm::vec2 max = handle->AnchorMax();
        min[axis] = fraction;
        max[axis] = fraction;
        handle->SetAnchors(min, max);
    }
}

const RectTransform& Slider::Track() const {
    for (const RectTransform* part : {handleRect.Get(), fillRect.Get()}) {
        const Transform* parent = part ? part->GetTransform().Parent() : nullptr;
        if (const RectTransform* track =
                parent ? parent->GetSceneObject().GetComponent<RectTransform>() : nullptr) {
            return *track;
        }
    }
    return RectTransform::Of(GetSceneObject());
}

void Slider::FollowPointer(const PointerEvent& event) {
    if (event.button != PointerEvent::Button::Left || !IsInteractable())
        return;
    const RectTransform& track = Track();
    const UiRect rect = track.Rect();
    const glm::vec2 local = track.ScreenToLocalPoint(event.position);
    const int axis = direction == Direction::LeftToRight ? 0 : 1;
    const float length = rect.max[axis] - rect.min[axis];
    if (length <= 0.0f)
        return;
    // On a track from -100 to 100, a pointer at 50 gives 150 / 200 = 0.75, which is 7.5 in 0..10,
    // or 8 with whole numbers. A pointer past either end gives that end's value.
    SetNormalizedValue((local[axis] - rect.min[axis]) / length);
}

unsigned Slider::HandledPointerEvents() const {
    return PointerEvents::Press | PointerEvents::Drag;
}

void Slider::OnPointerDown(const PointerEvent& event) {
    // The base records the press for the pressed tint; the value then jumps to the pointer without
    // waiting for a drag.
    Selectable::OnPointerDown(event);
    FollowPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    FollowPointer(event);
}

}  // namespace engine
