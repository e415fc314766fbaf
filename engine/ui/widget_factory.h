// Building the standard widgets in the game's look (ui_style.h), each as a small tree of
// scene objects under a parent. Every widget comes centred on its parent at a default
// size; place it with RectTransform::Of(widget object). The parts (labels, fills,
// handles, check marks, carets) are found by name under the widget: "Label", "Fill",
// "Handle", "Check", "Text", "Placeholder", "Caret", "Content".
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/ui_style.h"

namespace engine {

class Button;
class Canvas;
class InputField;
class Scene;
class ScrollList;
class Slider;
class Text;
class Toggle;
class Transform;
class UiImage;

// A screen-space canvas (a root object) at a sort order.
Canvas& CreateCanvas(Scene& scene, std::string name, int sortOrder = 0);
// A world-space canvas of a size [canvas units]; its Transform places it, scaled so
// that one canvas unit is metresPerUnit [m, > 0]; text is rasterised at pixelsPerUnit.
Canvas& CreateWorldCanvas(Scene& scene, std::string name, glm::vec2 size, float metresPerUnit,
                          float pixelsPerUnit);

// A translucent dark rounded panel [default 600 x 400].
UiImage& CreatePanel(Transform& parent, std::string name, const glm::vec4& color = UiStyle::panel);
// A plain rectangle of colour [default 100 x 100], square corners.
UiImage& CreateImage(Transform& parent, std::string name, const glm::vec4& color);
// Rich text [default 400 x 60], white, body size.
Text& CreateText(Transform& parent, std::string name, std::string text,
                 float size = UiStyle::bodySize);
// A rounded accent button with a centred label "Label" [default 240 x 64].
Button& CreateButton(Transform& parent, std::string name, std::string label);
// A horizontal slider 0..1: track, "Fill", round "Handle" [default 400 x 48].
Slider& CreateSlider(Transform& parent, std::string name);
// A check box "Check" with a label "Label" to its right [default 400 x 48].
Toggle& CreateToggle(Transform& parent, std::string name, std::string label);
// A field with "Text", "Placeholder" and "Caret" in a masked text area [default 420 x 64].
InputField& CreateInputField(Transform& parent, std::string name, std::string placeholder);
// A vertical scroll list with its "Content" [default 600 x 400]; add items under Content.
ScrollList& CreateScrollList(Transform& parent, std::string name);

}  // namespace engine
