// IPaymentPacing: the one path by which a payment taken ("ReceivePayment") and an order
// paid on the computer ("CheckoutCount") are counted. Every fourth of either brings an
// interstitial: at once for a payment the hired cashier took, 1 s later otherwise. The ad
// manager implements it at scene assembly.
#pragma once

namespace game {

class IPaymentPacing {
public:
    virtual ~IPaymentPacing() = default;
    virtual void CountPayment(bool byCashier) = 0;
    virtual void CountOrderCheckout() = 0;
};

}  // namespace game
