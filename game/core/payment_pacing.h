// IPaymentPacing: the one path by which a payment taken is counted ("ReceivePayment").
// Every fourth brings an interstitial: at once for a payment the hired cashier took, 1 s
// later for one the player took. The ad manager implements it at scene assembly.
#pragma once

namespace game {

class IPaymentPacing {
public:
    virtual ~IPaymentPacing() = default;
    virtual void CountPayment(bool byCashier) = 0;
};

}  // namespace game
