/*
 * Builds each widget as scene objects under a parent: small helpers make a sized or rounded
 * object, and the public functions combine them and apply the style's values. In the composite
 * controls the root object carries the control component and an image that can be hit. The
 * graphics on child objects have raycasts turned off, so that a hit lands on the root, where the
 * control is. A control is linked to its child parts after those parts have been created.
 */
#include "engine/ui/widget_factory.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"

namespace engine {
namespace {

// The size is stored as a size delta, so it is the real size while the anchors meet in one point.
// Areas such as "Fill Area" pass zero and are stretched afterwards to take their extent from the
// parent.
SceneObject& CreateWidget(Transform& parent, std::string name, const glm::vec2 size) {
    SceneObject& object = parent.GetSceneObject().GetScene().CreateObject(std::move(name), &parent);
    RectTransform::Of(object).SetSizeDelta(size);
    return object;
}

UiImage& AddRounded(SceneObject& object, const glm::vec4& color, const float radius) {
    UiImage& image = object.AddComponent<UiImage>(color);
    image.SetCornerRadius(radius);
    return image;
}

// A bar across the middle of its parent, inset at both ends [canvas units].
RectTransform& MiddleBar(SceneObject& object, const float height, const float inset) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // The anchors span the parent's width, so this delta is added to it: an inset of 10 in a
    // parent 400 wide gives -20 and a bar of 380.
    rect.SetSizeDelta({-2.0f * inset, height});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

}  // namespace

Canvas& CreateCanvas(Scene& scene, std::string name, const int sortOrder) {
    SceneObject& object = scene.CreateObject(std::move(name));
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    return canvas;
}

Canvas& CreateWorldCanvas(Scene& scene, std::string name, const glm::vec2 size,
                          const float metresPerUnit, const float pixelsPerUnit) {
    SceneObject& object = scene.CreateObject(std::move(name));
    // The size stays in canvas units and the scale below turns it into metres: 1000 units at 0.002
    // metres per unit are 2 m wide.
    RectTransform::Of(object).SetSizeDelta(size);
    object.GetTransform().SetLocalScale(glm::vec3(metresPerUnit));
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetRenderMode(Canvas::RenderMode::WorldSpace);
    canvas.SetWorldPixelsPerUnit(pixelsPerUnit);
    return canvas;
}

UiImage& CreatePanel(Transform& parent, std::string name, const glm::vec4& color) {
    return AddRounded(CreateWidget(parent, std::move(name), {600.0f, 400.0f}), color,
                      UiStyle::panelRadius);
}

UiImage& CreateImage(Transform& parent, std::string name, const glm::vec4& color) {
    return CreateWidget(parent, std::move(name), {100.0f, 100.0f}).AddComponent<UiImage>(color);
}

// The labels of the composite widgets come from here too; those callers then replace the rectangle
// and the vertical alignment, and turn raycasts off.
Text& CreateText(Transform& parent, std::string name, std::string text, const float size) {
    Text& label =
        CreateWidget(parent, std::move(name), {400.0f, 60.0f}).AddComponent<Text>(std::move(text));
    label.SetFontSize(size);
    label.SetColor(UiStyle::text);
    return label;
}

Button& CreateButton(Transform& parent, std::string name, std::string label) {
    SceneObject& object = CreateWidget(parent, std::move(name), {240.0f, UiStyle::controlHeight});
    UiImage& background = AddRounded(object, UiStyle::accent, UiStyle::controlRadius);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&background);

    Text& text = CreateText(object.GetTransform(), "Label", std::move(label));
    // Keeps 12 units free at each side, so a default button 240 wide has 216 for its label.
    RectTransform::Of(text.GetSceneObject()).Stretch(12.0f, 0.0f, 12.0f, 0.0f);
    text.SetAlignment(TextAlignment::Center);
    text.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    text.SetColor(UiStyle::white);
    text.SetWrap(false);
    // Without wrapping the label stays on one line, so a long one has to shrink to fit; the
    // style's smallest text size is passed as the limit.
    text.SetAutoSize(true, UiStyle::captionSize);
    // WalkWidgetsTopFirst offers children before their parent, so a label that took raycasts would
    // be met before the button's background.
    text.SetRaycastTarget(false);
    return button;
}

Slider& CreateSlider(Transform& parent, std::string name) {
    // Half of this insets both areas below. In the default 400 units they run from 18 to 382, so a
    // handle centred on either end reaches exactly 0 or 400 and does not stick out.
    constexpr float handleSize = 36.0f;
    SceneObject& object = CreateWidget(parent, std::move(name), {400.0f, 48.0f});
    // A clear hit area as tall as the slider, so that the bar is easy to grab.
    object.AddComponent<UiImage>(glm::vec4(0.0f));
    Slider& slider = object.AddComponent<Slider>();

    SceneObject& track = CreateWidget(object.GetTransform(), "Background", {0.0f, 0.0f});
    // No inset here: the bed spans the slider's full width, beyond both ends of the fill area.
    MiddleBar(track, 12.0f, 0.0f);
    AddRounded(track, UiStyle::track, 6.0f).SetRaycastTarget(false);

    SceneObject& fillArea = CreateWidget(object.GetTransform(), "Fill Area", {0.0f, 0.0f});
    RectTransform::Of(fillArea).Stretch(handleSize / 2.0f, 0.0f, handleSize / 2.0f, 0.0f);
    SceneObject& fill = CreateWidget(fillArea.GetTransform(), "Fill", {0.0f, 0.0f});
    // The anchors and the centred position are kept from this call; the size and pivot are
    // replaced next.
    RectTransform& fillRect = MiddleBar(fill, 12.0f, 0.0f);
    fillRect.SetSizeDelta({handleSize / 2.0f, 12.0f});  // reaches back under the rounded start
    // With the pivot on the right edge the extra 18 units extend to the left: the fill begins at
    // 18 - 18 = 0, level with the track, while its right edge stays on the right anchor.
    fillRect.SetPivot({1.0f, 0.5f});
    AddRounded(fill, UiStyle::accent, 6.0f).SetRaycastTarget(false);

    SceneObject& handleArea =
        CreateWidget(object.GetTransform(), "Handle Slide Area", {0.0f, 0.0f});
    RectTransform::Of(handleArea).Stretch(handleSize / 2.0f, 0.0f, handleSize / 2.0f, 0.0f);
    SceneObject& handle =
        CreateWidget(handleArea.GetTransform(), "Handle", {handleSize, handleSize});
    // A radius of half the size, 18 of 36, turns the square into a circle.
    UiImage& knob = AddRounded(handle, UiStyle::white, handleSize / 2.0f);
    knob.SetRaycastTarget(false);

    slider.SetFillRect(&fillRect);
    slider.SetHandleRect(&RectTransform::Of(handle));
    // The knob is the target because the root's own image is fully transparent.
    slider.SetTargetGraphic(&knob);
    return slider;
}

Toggle& CreateToggle(Transform& parent, std::string name, std::string label) {
    constexpr float boxSize = 40.0f;
    SceneObject& object = CreateWidget(parent, std::move(name), {400.0f, 48.0f});
    object.AddComponent<UiImage>(glm::vec4(0.0f));  // the whole row takes the click
    Toggle& toggle = object.AddComponent<Toggle>();

    SceneObject& box = CreateWidget(object.GetTransform(), "Box", {boxSize, boxSize});
    RectTransform::Of(box).Place({0.0f, 0.5f}, {boxSize, boxSize});
    UiImage& bed = AddRounded(box, UiStyle::track, 10.0f);
    bed.SetRaycastTarget(false);
    // The mark is 26 units against the box's 40, so a rim of 7 units of the bed stays visible
    // around it.
    SceneObject& check =
        CreateWidget(box.GetTransform(), "Check", {boxSize - 14.0f, boxSize - 14.0f});
    UiImage& mark = AddRounded(check, UiStyle::accent, 6.0f);
    mark.SetRaycastTarget(false);

    Text& text = CreateText(object.GetTransform(), "Label", std::move(label));
    // The label begins 40 + 16 = 56 units from the left, which leaves a gap of 16 after the box.
    RectTransform::Of(text.GetSceneObject()).Stretch(boxSize + 16.0f, 0.0f, 0.0f, 0.0f);
    text.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    text.SetWrap(false);
    text.SetRaycastTarget(false);

    toggle.SetTargetGraphic(&bed);
    toggle.SetCheckGraphic(&mark);
    return toggle;
}

InputField& CreateInputField(Transform& parent, std::string name, std::string placeholder) {
    SceneObject& object = CreateWidget(parent, std::move(name), {420.0f, UiStyle::controlHeight});
    UiImage& background = AddRounded(object, UiStyle::panelRaised, UiStyle::controlRadius);
    background.SetBorderWidth(0.0f);
    InputField& field = object.AddComponent<InputField>();
    field.SetTargetGraphic(&background);

    SceneObject& area = CreateWidget(object.GetTransform(), "Text Area", {0.0f, 0.0f});
    // In the default 420 x 64 field this leaves 384 x 52 for the text.
    RectTransform::Of(area).Stretch(18.0f, 6.0f, 18.0f, 6.0f);
    // Masks clip what is under them, so text longer than the field is cut at this area's edge and
    // does not run across the background's padding.
    area.AddComponent<RectMask>();

    Text& hint = CreateText(area.GetTransform(), "Placeholder", std::move(placeholder));
    // The placeholder and the text are stretched over the same area, so one sits exactly where the
    // other does.
    RectTransform::Of(hint.GetSceneObject()).Stretch();
    hint.SetColor(UiStyle::mutedText);
    hint.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    hint.SetWrap(false);
    hint.SetRaycastTarget(false);

    Text& shown = CreateText(area.GetTransform(), "Text", "");
    RectTransform::Of(shown.GetSceneObject()).Stretch();
    shown.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    shown.SetRaycastTarget(false);

    // A child of the text object, so it is placed relative to the text's rectangle and is cut by
    // the same mask.
    SceneObject& caret =
        CreateWidget(shown.GetSceneObject().GetTransform(), "Caret", {3.0f, 30.0f});
    UiImage& bar = caret.AddComponent<UiImage>(UiStyle::accent);
    bar.SetRaycastTarget(false);

    field.SetTextComponent(&shown);
    field.SetPlaceholder(&hint);
    field.SetCaret(&bar);
    return field;
}

ScrollList& CreateScrollList(Transform& parent, std::string name) {
    SceneObject& object = CreateWidget(parent, std::move(name), {600.0f, 400.0f});
    // Clear, but it catches drags and the wheel between the items.
    object.AddComponent<UiImage>(glm::vec4(0.0f));
    ScrollList& list = object.AddComponent<ScrollList>();
    // Content is linked while still empty; callers fill it later, and the spacing below goes
    // between the items.
    SceneObject& content = CreateWidget(object.GetTransform(), "Content", {0.0f, 0.0f});
    list.SetContent(&RectTransform::Of(content));
    list.SetSpacing(12.0f);
    return list;
}

}  // namespace engine
