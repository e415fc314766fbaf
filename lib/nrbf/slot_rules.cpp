/*
 * Maps a declared type to the kind of slot it makes and tests an object against that slot, keeping
 * no state between the two, so that a rule can be stored and applied once its object exists.
 */
#include "lib/nrbf/slot_rules.h"

namespace nrbf {

SlotRule RuleFor(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
            return {SlotKind::Raw, type.primitive};
        case BinaryType::String:
            return {SlotKind::String, PrimitiveType::Null};
        case BinaryType::ObjectArray:
            return {SlotKind::ArrayOfObjects, PrimitiveType::Null};
        case BinaryType::StringArray:
            return {SlotKind::ArrayOfStrings, PrimitiveType::Null};
        case BinaryType::PrimitiveArray:
            return {SlotKind::ArrayOfPrimitive, type.primitive};
        // The class name plays no part here: a member declared as one class admits an object of
        // another, or a string or an array.
        case BinaryType::Object:
        case BinaryType::SystemClass:
        case BinaryType::Class:
            break;
    }
    return {SlotKind::Any, PrimitiveType::Null};
}

bool Admits(const SlotRule& rule, const Object& object) {
    // Null when the object is not an array, which the array cases test before they look at the
    // element type.
    const auto* array = std::get_if<ArrayObject>(&object);
    switch (rule.kind) {
        case SlotKind::Raw:
            return false;
        case SlotKind::Any:
            return true;
        case SlotKind::String:
            return std::holds_alternative<StringObject>(object);
        case SlotKind::ArrayOfObjects:
            // Arrays are covariant: an object[] member may hold a string[] or a Foo[].
            return array && array->elementType.binaryType != BinaryType::Primitive;
        case SlotKind::ArrayOfStrings:
            return array && array->elementType.binaryType == BinaryType::String;
        case SlotKind::ArrayOfPrimitive:
            return array && array->elementType.binaryType == BinaryType::Primitive &&
                   array->elementType.primitive == rule.primitive;
    }
    return false;
}

}  // namespace nrbf
