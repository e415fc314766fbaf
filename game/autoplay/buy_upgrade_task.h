// BuyUpgradeTask: buys a licence or the next expansion room on the order computer — walks
// up to it, opens the licence or the expansion screen, scrolls to the offer's "Purchase"
// button, clicks it and leaves. What it buys, and when, is the player's rule below.
#pragma once

#include "game/autoplay/task.h"
#include "game/ordering/pc_monitor.h"

namespace engine {
class Button;
}

namespace game {

class BuyUpgradeTask : public Task {
public:
    // Money an upgrade must leave for stock [whole currency units].
    static constexpr int reserve = 500;
    // What a room must leave on top: a room brings no shopper of its own, and a player who
    // cannot restock after it sells less for days [whole currency units].
    static constexpr int roomReserve = 1000;

    // An offer the player takes: its "Purchase" button can be clicked and it leaves the
    // reserve. The next room first; else a licence that brings products to a shelving
    // unit with none of its section or that the open mission sells or restocks, or else
    // one that leaves the next room's price too — the cheapest first. Null when there is none; tab:
    // the screen that shows it.
    static engine::Button* Offer(engine::Scene& scene, const PCMonitor& program,
                                 PCMonitor::Tab& tab);
    // Whether the computer is free and there is an offer to take.
    static bool WorkFor(engine::Scene& scene);

    TaskStatus Tick(TaskContext& context) override;
    std::string_view Name() const override { return "upgrade"; }

private:
    enum class Step { Reach, Buy, Leave };

    Step step = Step::Reach;
    int tries = 0;
    int reaches = 0;
    int scrolls = 0;
};

}  // namespace game
