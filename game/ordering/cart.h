// Cart: what the player has put in the order computer's cart — each purchasable once, with
// a count of units (a box of a product, a piece of furniture). Entries come out in the
// order they were added, except that one added after a removal takes the place of the
// entry removed most recently, as the game's players have always seen it order rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace game {

class IPurchasable;

using PurchasablePtr = std::shared_ptr<const IPurchasable>;

class Cart {
public:
    struct Entry {
        PurchasablePtr purchasable;
        std::int32_t count = 0;
    };

    // Adds amount units to the entry of purchasable, making it where it is new. Null is ignored.
    void Add(const PurchasablePtr& purchasable, std::int32_t amount);
    // Removes the entry whole, whatever its count; false when there was none.
    bool Remove(const IPurchasable& purchasable);
    void Clear();

    bool Empty() const { return Size() == 0; }
    std::size_t Size() const;
    // The count of purchasable, 0 when it has no entry.
    std::int32_t Count(const IPurchasable& purchasable) const;
    // The entries in the cart's order.
    std::vector<Entry> Entries() const;

private:
    std::optional<std::size_t> SlotOf(const IPurchasable& purchasable) const;

    std::vector<std::optional<Entry>> slots;
    std::vector<std::size_t> freed;  // the slot freed last at the back
};

}  // namespace game
