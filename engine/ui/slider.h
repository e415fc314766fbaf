// Slider: a value between a minimum and a maximum, set by pressing or dragging along its
// track; optionally whole numbers only. The fill (stretched from the start to the value)
// and the handle (at the value) are RectTransforms it moves; the track is the handle's
// parent, else the fill's, else the slider itself. Every change of value — by the
// pointer, by code, or by new bounds that pull it in — raises OnValueChanged once.
#pragma once

#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widget_event.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, BottomToTop };

    float MinValue() const { return minValue; }
    void SetMinValue(float value);  // the value is pulled into the new range
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    // Values round to whole numbers [default false].
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    Direction GetDirection() const { return direction; }
    void SetDirection(Direction value);

    float Value() const { return value; }
    // Clamped into the range (and rounded with WholeNumbers); NaN counts as the minimum.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // The value as a fraction of the range [0..1].
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    WidgetEvent<float>& OnValueChanged() { return onValueChanged; }

    RectTransform* FillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    unsigned HandledPointerEvents() const override;
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void Set(float newValue, bool notify);
    float Clamped(float candidate) const;
    void UpdateVisuals();
    void FollowPointer(const PointerEvent& event);
    const RectTransform& Track() const;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    WidgetEvent<float> onValueChanged;
};

}  // namespace engine
