// Stopwatch: counts play time — while it runs, every 60 seconds of game time adds one
// minute to the statistic "gameTime", the first after 60 seconds.
#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace game {

class Stopwatch : public engine::Component {
public:
    void OnStart() override;

private:
    engine::Routine UpdateGameTime();
};

}  // namespace game
