// ServeCustomerTask: takes the customer at the counter through it as a person does —
// works the counter, clicks each laid item to scan it, clicks the note or card held out,
// then counts the exact change greedily on the register or keys the total on the terminal.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "game/autoplay/task.h"

namespace game {

class CheckoutCounter;

class ServeCustomerTask : public Task {
public:
    // itemsScanned: counts each item this task scans [must outlive the task].
    explicit ServeCustomerTask(std::int32_t& itemsScanned) : itemsScanned(itemsScanned) {}

    // Whether a customer waits at a counter nobody is hired for.
    static bool Waiting(engine::Scene& scene);
    // Where the one serving stands and what it looks at there, the counter's top; false
    // without a counter.
    static bool ServingSpot(engine::Scene& scene, glm::vec3& top, glm::vec3& feet);

    TaskStatus Tick(TaskContext& context) override;
    std::string_view Name() const override { return "serve"; }

private:
    TaskStatus WorkTheCounter(TaskContext& context, CheckoutCounter& counter);
    TaskStatus Scan(TaskContext& context, CheckoutCounter& counter);
    TaskStatus TakePayment(TaskContext& context, CheckoutCounter& counter, bool cash);
    bool ClickKey(TaskContext& context, const char* panelName, const std::string& key);

    std::int32_t& itemsScanned;
    const void* lastClicked = nullptr;
    int sameClicks = 0;
    bool paid = false;
    int standTries = 0;
};

}  // namespace game
