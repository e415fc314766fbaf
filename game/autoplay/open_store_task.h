// OpenStoreTask: turns the sign from inside the shop to open the store.
#pragma once

#include "game/autoplay/task.h"

namespace game {

class OpenStoreTask : public Task {
public:
    TaskStatus Tick(TaskContext& context) override;
    std::string_view Name() const override { return "open"; }

private:
    int tries = 0;
};

}  // namespace game
