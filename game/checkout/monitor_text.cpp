/*
 * Builds the monitor text from the counter's state and the sale's amounts, without keeping
 * anything between calls. The state picks the layout; the scanning and cash layouts share the line
 * with the total, and the cash layout works out the change itself from the amounts handed in.
 */
#include "game/checkout/monitor_text.h"

#include "game/checkout/payment_options.h"
#include "lib/text/format.h"

namespace game {
namespace {

const char* Pick(const bool turkish, const char* tr, const char* en) {
    return turkish ? tr : en;
}

// Starts with a line break, so it can be appended straight after a heading.
std::string TotalLine(const bool turkish, const money::Decimal& total) {
    return text::Format("\n<color=#00a4ff>{0} ${1:N2}</color>", Pick(turkish, "Toplam:", "Total:"),
                        total);
}

std::string CashText(const MonitorAmounts& amounts, const bool turkish) {
    // For a total of 7.30 paid with 10.00 the change is 2.70. With 200 cents counted out, given is
    // 2.00 and its line is red; at 270 cents it turns green, and stays so above that.
    const money::Decimal change = amounts.customerMoney - amounts.totalPrice;
    const money::Decimal given = payment::CentsToMoney(amounts.givenChange);
    std::string text = Pick(turkish, "Nakit Ödeme", "Cash Payment");
    text += TotalLine(turkish, amounts.totalPrice);
    text +=
        text::Format("\n{0} ${1:N2}", Pick(turkish, "Alınan:", "Received:"), amounts.customerMoney);
    text +=
        text::Format("\n<color=yellow>{0} ${1:N2}", Pick(turkish, "Para Üstü:", "Change:"), change);
    text += text::Format("\n<color={0}>{1} ${2:N2}", given >= change ? "green" : "red",
                         Pick(turkish, "Verilen:", "Give:"), given);
    return text;
}

}  // namespace

std::string MonitorText(const CheckoutCounter::State state, const MonitorAmounts& amounts,
                        const bool turkish) {
    using State = CheckoutCounter::State;
    switch (state) {
        case State::Standby:
            // One side has to be a std::string, since two C strings cannot be joined with +.
            return std::string("\n\n") + Pick(turkish, "Beklemede...", "Standby...");
        case State::Placing:
            return Pick(turkish, "\n\nBekleniyor...", "\n\nWaiting...");
        case State::Scanning:
            return Pick(turkish, "Taranıyor...", "Scanning...") +
                   TotalLine(turkish, amounts.totalPrice);
        case State::CashPay:
            return CashText(amounts, turkish);
        case State::CardPay:
            return std::string(Pick(turkish, "Kartla Ödeme", "Card Payment")) +
                   text::Format("\n<color=#00a4ff>Total: ${0:N2}</color>", amounts.totalPrice) +
                   Pick(turkish, "\nÖdeme terminaline toplam tutarı girin",
                        "\nInput total amount in the payment terminal.");
    }
    // Reached only by a state that none of the cases names; the monitor text is then empty.
    return {};
}

}  // namespace game
