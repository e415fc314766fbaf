// Message: the HUD's message line. Refusals and results fade in, stay for a while and
// fade out; a new message cuts the one on screen short and starts again from the
// opacity the line has. Between messages the line is transparent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class Message : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.5f;

    // Finds its canvas group and its text; the line starts transparent and empty.
    void OnCreate() override;

    // Shows a message for `time` seconds after its fade-in [s, >= 0], in `color` [RGBA
    // 0..1; none: white] written as a leading colour tag.
    void Log(std::string_view message, std::optional<glm::vec4> color = std::nullopt,
             float time = 2.0f);

    // What the line shows, tags included.
    std::string Text() const;
    float Opacity() const;

private:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> messageText;
};

// A colour as the eight hexadecimal digits RRGGBBAA of its 8-bit channels ("FF0000FF").
std::string ColorToHex(const glm::vec4& color);

}  // namespace game
