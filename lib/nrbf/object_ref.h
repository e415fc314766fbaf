// A handle to one object (string, class instance or array) of a Graph: its index there.
// Two members that hold the same ObjectRef hold the same object.
#pragma once

#include <cstdint>

namespace nrbf {

struct ObjectRef {
    std::uint32_t index = 0;

    bool operator==(const ObjectRef&) const = default;
};

}  // namespace nrbf
