// An array in an [MS-NRBF] object graph: its shape (the BinaryArrayTypeEnumeration), its
// lengths and lower bounds per dimension, the declared type of its items and the items.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/nrbf/member_type.h"
#include "lib/nrbf/value.h"

namespace nrbf {

enum class ArrayShape : std::uint8_t {
    Single = 0,       // one dimension, from 0
    Jagged = 1,       // one dimension of arrays
    Rectangular = 2,  // several dimensions, each from 0
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

struct ArrayObject {
    ArrayShape shape = ArrayShape::Single;
    std::vector<std::int32_t> lengths;      // one per dimension [each >= 0]
    std::vector<std::int32_t> lowerBounds;  // one per dimension for the Offset shapes, else empty
    MemberType elementType;
    std::vector<Value> elements;  // row-major; as many as the lengths multiply to

    // A one-dimensional array from 0 holding `elements`.
    static ArrayObject Single(MemberType elementType, std::vector<Value> elements);

    bool operator==(const ArrayObject&) const = default;
};

}  // namespace nrbf
