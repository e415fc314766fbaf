/*
 * Converts between money and whole cents and lists the amounts a customer may hand over.
 * PaymentOptions reduces the total to cents once, and the helpers work on that number.
 */
#include "game/checkout/payment_options.h"

#include <cmath>

namespace game::payment {

money::Decimal CentsToMoney(const std::int64_t cents) {
    return money::Decimal::FromInt64(cents) / money::Decimal(100);
}

std::int32_t TotalToCents(const money::Decimal& total) {
    const float scaled = total.ToFloat() * 100.0f;
    // nearbyint follows the current rounding mode, which by default sends halves to even.
    return static_cast<std::int32_t>(std::nearbyint(scaled));
}

int DenominationIndex(const std::int32_t cents) {
    for (std::size_t i = 0; i < denominations.size(); ++i)
        if (denominations[i] == cents)
            return static_cast<int>(i);
    return -1;
}

bool HasExactChange(const std::int32_t cents, const float r) {
    return denominations.front() >= cents && r < 0.3f;
}

std::int32_t GetRoundedUpAmount(const std::int32_t cents) {
    for (const std::int32_t denomination : denominations)
        if (denomination >= cents)
            return denomination;
    return cents;
}

std::int32_t GetSmallestExcessAmount(const std::int32_t cents) {
    for (const std::int32_t denomination : denominations)
        if (denomination > cents)
            return denomination;
    return cents;
}

std::int32_t GetHigherDenomination(const std::int32_t cents) {
    // 730 cents gives 1.46, rounded up to 2, so 1000; an amount of 1000 stays 1000.
    const float fives = std::ceil(static_cast<float>(cents) / 500.0f);
    const auto rounded = static_cast<std::int32_t>(fives) * 500;
    return rounded > cents ? rounded : cents;
}

std::vector<money::Decimal> PaymentOptions(const money::Decimal& total, const float exactDraw) {
    const std::int32_t cents = TotalToCents(total);
    std::vector<money::Decimal> options;
    // The exact option is the total itself, not rebuilt from cents. For 7.30 and a draw of 0.5 it
    // is left out and the list is 50, 50, 10; repeats stay in and add weight to that amount in a
    // uniform draw.
    if (HasExactChange(cents, exactDraw))
        options.push_back(total);
    options.push_back(CentsToMoney(GetRoundedUpAmount(cents)));
    options.push_back(CentsToMoney(GetSmallestExcessAmount(cents)));
    options.push_back(CentsToMoney(GetHigherDenomination(cents)));
    return options;
}

}  // namespace game::payment
