/*
 * Joins one day's figures into a single line of labelled values in a fixed order, the counts
 * through std::to_string and the money through its own ToString, with no line break at the end.
 */
#include "game/autoplay/day_line.h"

namespace game {

std::string FormatDayLine(const DayLine& line) {
    return "day " + std::to_string(line.day) + ": customers " + std::to_string(line.customers) +
           ", items sold " + std::to_string(line.itemsSold) + ", revenue " +
           line.revenue.ToString() + ", spending " + line.spending.ToString() + ", balance " +
           line.balance.ToString() + ", level " + std::to_string(line.level) + ", mission " +
           std::to_string(line.mission) + ", licences " + std::to_string(line.licences) +
           ", rooms " + std::to_string(line.rooms) + ", placed " + std::to_string(line.placed);
}

}  // namespace game
