// FirstRunTask: a new player's first panels — picks English on the language panel and
// signs up with a player's and a store's name.
#pragma once

#include "game/autoplay/task.h"

namespace game {

class FirstRunTask : public Task {
public:
    // Whether a first-run panel shows.
    static bool Showing(engine::Scene& scene);

    TaskStatus Tick(TaskContext& context) override;
    std::string_view Name() const override { return "first run"; }

private:
    int tries = 0;
};

}  // namespace game
