// UILanguageManager: a fixed label of a scene that takes its text from the localisation
// table, looked up by the name of its own scene object. It refreshes itself when it is
// enabled, when it starts, and when the language is switched.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace game {

class UILanguageManager : public engine::Component {
public:
    // Finds the label on its object.
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

    // Re-reads its text from the live language manager's table.
    void UpdateText();

    // Refreshes every active label of the scene (after a language switch).
    static void RefreshAll(const engine::Scene& scene);

private:
    engine::Ref<engine::Text> UIText;
};

}  // namespace game
