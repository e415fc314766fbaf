// The two payment panels of the HUD, built by the game: the cash register (a note or coin
// button per denomination, each showing its value, clear and confirm) and the card
// terminal (display, keypad 0–9 and point, back, confirm). Both wait below the screen's
// bottom edge and slide up when opened.
#pragma once

namespace engine {
class Transform;
}

namespace game {

class CashRegister;
class PaymentTerminal;

CashRegister& BuildCashRegister(engine::Transform& canvas);
PaymentTerminal& BuildPaymentTerminal(engine::Transform& canvas);

}  // namespace game
