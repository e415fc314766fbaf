// SkipDialog: the small panel at the top of the screen through the night. On the desktop
// it shows the skip key's cap and the key skips; in touch controls it shows the skip
// button instead, and a tab under it slides it up out of the way and back. Skipping calls
// the caller's handler, clicks and hides the dialog.
#pragma once

#include <functional>

#include "engine/input/key_code.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class PanelToggle;

class SkipDialog : public engine::Component {
public:
    struct Setup {
        engine::Ref<engine::Button> skipButton;  // touch controls
        engine::KeyCode skipKey = engine::KeyCode::Z;
        engine::Ref<engine::SceneObject> keyIcon;      // desktop
        engine::Ref<engine::SceneObject> panelToggle;  // touch controls: the slide tab
        engine::Ref<engine::Text> toggleGlyph;         // on the tab: which way it slides
    };

    // Builds the dialog into a HUD screen (hidden) and puts the component on it.
    static SkipDialog& Build(engine::SceneObject& screen);

    SkipDialog() = default;
    explicit SkipDialog(Setup setup) : setup(std::move(setup)) {}

    void OnUpdate() override;

    void Show(std::function<void()> onSkip);
    void Hide();
    void SkipTheDay();
    bool IsShown() const;
    bool IsMobileControl() const { return isMobileControl; }
    const Setup& Parts() const { return setup; }

private:
    void Prepare();

    Setup setup;
    bool isMobileControl = false;
    bool prepared = false;
    std::function<void()> onSkip;
};

}  // namespace game
