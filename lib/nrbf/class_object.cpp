/*
 * Finds members by name and compares instances by content.
 */
#include "lib/nrbf/class_object.h"

namespace nrbf {

std::optional<std::size_t> ClassObject::IndexOf(std::string_view name) const {
    if (!layout) {
        return std::nullopt;
    }
    // Linear scan, so the index also selects the matching entry in `values`.
    for (std::size_t i = 0; i < layout->members.size(); ++i) {
        if (layout->members[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

bool ClassObject::operator==(const ClassObject& other) const {
    // Pointer equality settles shared layouts and two nulls without a deep comparison; one null
    // against a layout is unequal.
    const bool sameLayout =
        layout == other.layout || (layout && other.layout && *layout == *other.layout);
    return sameLayout && values == other.values && valueType == other.valueType;
}

}  // namespace nrbf
