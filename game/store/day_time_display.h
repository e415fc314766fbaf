// DayTimeDisplay: the day number and the clock on the HUD ("Day 3, 02:30 PM" in
// monospaced digits), redrawn on every minute of the clock. The word for "day" is fixed
// in the language in force when it starts.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class DayTimeDisplay : public engine::Component {
public:
    // Finds its text, fixes the day word, follows the clock and draws.
    void OnStart() override;
    void OnDisable() override;

    // "<mspace=0.7em>{day word} {days}, {hh:mm tt}".
    void UpdateDisplay();

private:
    engine::Ref<engine::Text> displayText;
    std::string dayText;
    engine::Subscription minutePassed;
    engine::Subscription languageChanged;
};

}  // namespace game
