// EndDayTask: at the summary, ticks "skip the night" and continues; the next day opens at
// once.
#pragma once

#include "game/autoplay/task.h"

namespace game {

class EndDayTask : public Task {
public:
    TaskStatus Tick(TaskContext& context) override;
    std::string_view Name() const override { return "end day"; }

private:
    int clicks = 0;
};

}  // namespace game
