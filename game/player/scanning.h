// Scanning: what the player's clicks reach while working a checkout counter. The counter
// is a scan station that says whether it takes scans now; each item on it is scannable.
#pragma once

namespace game {

class IScanStation {
public:
    virtual ~IScanStation() = default;
    // False while the counter is still being set out with items.
    virtual bool AcceptsScans() const = 0;
};

class IScannable {
public:
    virtual ~IScannable() = default;
    virtual void Scan() = 0;
};

}  // namespace game
