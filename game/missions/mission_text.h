// MissionText: a text that shows a fixed sample mission card in the current language, for
// a layout to be judged by before any mission is live (the designer's preview).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class MissionText : public engine::Component {
public:
    // Takes the text of its own scene object.
    void OnCreate() override;
    // Writes the sample card.
    void OnStart() override;

private:
    engine::Ref<engine::Text> missionText;
};

}  // namespace game
