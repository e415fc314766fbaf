// Task: one short job of the automatic player (serve a customer, open the store, ...).
// The player ticks the current task whenever its hands are free; the task looks at the
// scene, acts through the hands and says whether it goes on.
#pragma once

#include <string_view>

namespace engine {
class Scene;
}

namespace game {

class Hands;
class PlayerController;

enum class TaskStatus { Running, Done, Failed };

struct TaskContext {
    engine::Scene& scene;
    Hands& hands;
    PlayerController& player;
};

class Task {
public:
    virtual ~Task() = default;
    virtual TaskStatus Tick(TaskContext& context) = 0;
    // A short name for reports and the stuck check ("serve", "stock", ...).
    virtual std::string_view Name() const = 0;
    // Whether a customer waiting at the counter may stop the walk under way, for the task
    // to make way (at its next tick) for serving [default: no, the task finishes first].
    virtual bool YieldsToTheCounter() const { return false; }
};

}  // namespace game
