/*
 * Pins the amounts offered for paying a total, a set of till helpers and the checkout monitor's
 * text. The payment part feeds totals as text with a fixed draw, so an outcome that depends on
 * chance is repeatable, and compares the options in order. The helpers take whole cents instead of
 * decimals. The monitor part passes a state, the amounts and a language flag and compares whole
 * strings, so a changed space, line break or colour tag fails.
 */
#include <gtest/gtest.h>

#include "game/checkout/checkout_counter.h"
#include "game/checkout/monitor_text.h"
#include "game/checkout/payment_options.h"

namespace game::payment {
namespace {

// Dereferences the parse result unchecked, so a case must hold text that Decimal::Parse accepts.
money::Decimal Money(const char* text) {
    return *money::Decimal::Parse(text);
}

struct OptionsCase {
    const char* total;
    float exactDraw;
    std::vector<const char*> options;
};

TEST(PaymentOptions, OffersTheExactTotalTheFiftyNoteOrTheNextFive) {
    // For 7.35 a draw of 0.1 puts the exact total first, while 0.5 leaves it out. Above 50 that
    // extra entry is gone even at 0.0 and the total takes the place of both fifties, so 61.5
    // yields three options.
    const std::vector<OptionsCase> cases{
        {"7.35", 0.1f, {"7.35", "50", "50", "10"}},   {"7.35", 0.5f, {"50", "50", "10"}},
        {"10.00", 0.2f, {"10.00", "50", "50", "10"}}, {"50.00", 0.0f, {"50.00", "50", "50", "50"}},
        {"61.5", 0.0f, {"61.5", "61.5", "65"}},
    };
    for (const OptionsCase& c : cases) {
        const std::vector<money::Decimal> options = PaymentOptions(Money(c.total), c.exactDraw);
        ASSERT_EQ(options.size(), c.options.size()) << c.total;
        for (std::size_t i = 0; i < options.size(); ++i)
            EXPECT_EQ(options[i], Money(c.options[i])) << c.total << " option " << i;
    }
}

TEST(PaymentOptions, HelpersWalkTheTillLargestFirst) {
    EXPECT_EQ(GetRoundedUpAmount(5000), 5000);
    EXPECT_EQ(GetRoundedUpAmount(5001), 5001);
    EXPECT_EQ(GetSmallestExcessAmount(4999), 5000);
    EXPECT_EQ(GetSmallestExcessAmount(5000), 5000);
    EXPECT_EQ(GetHigherDenomination(735), 1000);
    EXPECT_EQ(GetHigherDenomination(1000), 1000);
    EXPECT_FALSE(HasExactChange(5001, 0.0f));
    EXPECT_EQ(DenominationIndex(25), 6);
    // 3 cents is no denomination, which is reported as -1.
    EXPECT_EQ(DenominationIndex(3), -1);
}

}  // namespace
}  // namespace game::payment

namespace game {
namespace {

using State = CheckoutCounter::State;

TEST(MonitorText, WritesEveryLayoutInBothLanguages) {
    const MonitorAmounts sale{*money::Decimal::Parse("1234.5"), *money::Decimal::Parse("1250"),
                              1550};
    // Change due is 10 - 7.35 = 2.65 but 250 cents are given, which turns the last line red; the
    // sale above gives its full 15.50 and stays green.
    const MonitorAmounts shortChange{*money::Decimal::Parse("7.35"), *money::Decimal::Parse("10"),
                                     250};
    EXPECT_EQ(MonitorText(State::Standby, {}, false), "\n\nStandby...");
    EXPECT_EQ(MonitorText(State::Placing, {}, true), "\n\nBekleniyor...");
    EXPECT_EQ(MonitorText(State::Scanning, sale, false),
              "Scanning...\n<color=#00a4ff>Total: $1,234.50</color>");
    EXPECT_EQ(MonitorText(State::Scanning, sale, true),
              "Taranıyor...\n<color=#00a4ff>Toplam: $1,234.50</color>");
    EXPECT_EQ(MonitorText(State::CardPay, sale, false),
              "Card Payment\n<color=#00a4ff>Total: $1,234.50</color>\nInput total amount in the "
              "payment terminal.");
    EXPECT_EQ(MonitorText(State::CardPay, sale, true),
              "Kartla Ödeme\n<color=#00a4ff>Total: $1,234.50</color>\nÖdeme terminaline toplam "
              "tutarı girin");
    EXPECT_EQ(MonitorText(State::CashPay, sale, false),
              "Cash Payment\n<color=#00a4ff>Total: $1,234.50</color>\nReceived: $1,250.00\n"
              "<color=yellow>Change: $15.50\n<color=green>Give: $15.50");
    EXPECT_EQ(MonitorText(State::CashPay, shortChange, true),
              "Nakit Ödeme\n<color=#00a4ff>Toplam: $7.35</color>\nAlınan: $10.00\n"
              "<color=yellow>Para Üstü: $2.65\n<color=red>Verilen: $2.50");
}

}  // namespace
}  // namespace game
