// OrderStockTask: buys boxes on the order computer when the shelves run low — walks up to
// the computer, uses it, waits for the program, clicks "Add to Cart" on each licensed
// product that is nearly gone and has a shelf to go to, checks the cart out and leaves.
// The boxes then arrive one at a time at the delivery point, for the stocking task.
#pragma once

#include <deque>

#include "game/autoplay/task.h"
#include "lib/money/decimal.h"

namespace game {

class PCMonitor;
class Product;

class OrderStockTask : public Task {
public:
    // Share of the balance one order may spend [percent, 0..100].
    static constexpr int budgetPercent = 50;

    // Whether the computer is free, nothing ordered is still on its way and some licensed
    // product is nearly gone, has room on a shelf and fits the budget.
    static bool WorkFor(engine::Scene& scene);

    TaskStatus Tick(TaskContext& context) override;
    std::string_view Name() const override { return "order"; }

private:
    enum class Step { Reach, Choose, Add, Checkout, Leave };

    TaskStatus AddNext(TaskContext& context, PCMonitor& program);

    Step step = Step::Reach;
    std::deque<const Product*> wanted;
    money::Decimal balanceBefore;
    int tries = 0;
    int reaches = 0;
    int scrolls = 0;
};

}  // namespace game
