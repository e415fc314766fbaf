// DayLine: one day of the automatic player's run, as it prints it.
#pragma once

#include <cstdint>
#include <string>

#include "lib/money/decimal.h"

namespace game {

struct DayLine {
    std::int32_t day = 0;
    std::int32_t customers = 0;
    std::int32_t itemsSold = 0;  // scanned at the counter by the player
    money::Decimal revenue;
    money::Decimal spending;
    money::Decimal balance;
    std::int32_t level = 0;
    std::int32_t mission = 0;   // the current mission's id; 0 once the chain is done
    std::int32_t licences = 0;  // bought, beyond those owned from the start
    std::int32_t rooms = 0;     // expansion rooms bought
    std::int32_t placed = 0;    // walks that ended with the player put where it was going
};

// "day 1: customers 12, items sold 30, revenue 84.50, spending 0.00, balance 1084.50,
// level 2, mission 3, licences 0, rooms 0, placed 0"
std::string FormatDayLine(const DayLine& line);

}  // namespace game
