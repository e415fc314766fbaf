// PriceShelfTask: sets the selling price of one shelved product to its market price, as a
// person does — looks at a shelf holding it, presses the price key, reads the market price
// off the panel, clicks the slider's track near it, steps the last cents with the - and +
// buttons and confirms. Each product is priced once: its market price does not move.
#pragma once

#include <cstdint>
#include <set>

#include "engine/scene/ref.h"
#include "game/autoplay/task.h"

namespace game {

class PriceCustomizer;
class Shelf;

class PriceShelfTask : public Task {
public:
    // priced: the product ids already priced [kept by the caller across tasks]; the task
    // adds its product whether it succeeds or not, so that a refusal is not tried forever.
    explicit PriceShelfTask(std::set<std::int32_t>& priced) : priced(priced) {}

    // Whether a registered shelf holds a product not yet priced.
    static bool WorkFor(engine::Scene& scene, const std::set<std::int32_t>& priced);

    TaskStatus Tick(TaskContext& context) override;
    std::string_view Name() const override { return "price"; }

private:
    TaskStatus Reach(TaskContext& context);
    TaskStatus SetPrice(TaskContext& context, PriceCustomizer& panel);

    std::set<std::int32_t>& priced;
    engine::Ref<Shelf> shelf;
    std::int32_t productId = 0;
    int tries = 0;
    int looks = 0;
    int steps = 0;
    bool trackClicked = false;
    bool confirmed = false;
};

}  // namespace game
