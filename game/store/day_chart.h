// DayChart: the day as a picture on the summary screen — a bar for the revenues of each
// hour of the opening time, on a scale from nothing to ValueTop(), and over them the
// balance through the day as a stepped line between BalanceBottom() and BalanceTop().
// It fills its rectangle and draws with plain quads; the screen around it writes the
// scales and the hours.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/graphic.h"
#include "game/store/day_record.h"

namespace game {

class DayChart : public engine::Graphic {
public:
    static constexpr glm::vec4 barColor{0.20f, 0.78f, 0.42f, 1.0f};
    static constexpr glm::vec4 lineColor{1.0f, 0.80f, 0.25f, 1.0f};
    static constexpr glm::vec4 gridColor{1.0f, 1.0f, 1.0f, 0.14f};

    DayChart() { SetRaycastTarget(false); }

    // Takes a copy of the record and works out its scales.
    void SetRecord(const DayRecord& value);
    const DayRecord& Record() const { return record; }

    // The top of the bars' scale: a round figure at or above the best hour [dollars, ≥ 10].
    double ValueTop() const { return valueTop; }
    // The span the balance line is drawn in [dollars, bottom < top].
    double BalanceBottom() const { return balanceBottom; }
    double BalanceTop() const { return balanceTop; }
    std::size_t BarCount() const { return record.HourlyRevenues().size(); }

    void BuildQuads(engine::UiDrawList& out, const engine::GraphicContext& at) override;

private:
    DayRecord record;
    double valueTop = 10.0;
    double balanceBottom = 0.0;
    double balanceTop = 1.0;
};

// The smallest of 1, 2, 2.5 and 5 times a power of ten at or above value [value > 0].
double RoundScaleUp(double value);

}  // namespace game
