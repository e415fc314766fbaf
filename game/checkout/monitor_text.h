// The counter monitor's text for a state and the sale's amounts, in Turkish or English,
// with the colour tags the world text understands (<color=…>; the cash layout's last two
// tags are left open on purpose: the text simply ends).
#pragma once

#include <cstdint>
#include <string>

#include "game/checkout/checkout_counter.h"
#include "lib/money/decimal.h"

namespace game {

struct MonitorAmounts {
    money::Decimal totalPrice;     // the items scanned so far
    money::Decimal customerMoney;  // what the customer handed over
    std::int32_t givenChange = 0;  // counted out so far [cents]
};

std::string MonitorText(CheckoutCounter::State state, const MonitorAmounts& amounts, bool turkish);

}  // namespace game
