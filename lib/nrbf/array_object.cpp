/*
 * Builds one-dimensional arrays, with shape and lower bounds left at their defaults.
 */
#include "lib/nrbf/array_object.h"

#include <utility>

namespace nrbf {

ArrayObject ArrayObject::Single(MemberType elementType, std::vector<Value> elements) {
    ArrayObject array;
    // Must precede the move below, which takes the items out of `elements`.
    array.lengths = {static_cast<std::int32_t>(elements.size())};
    array.elementType = std::move(elementType);
    array.elements = std::move(elements);
    return array;
}

}  // namespace nrbf
