// Which objects a member or array item of a given declared type may hold: a String slot a
// string, a PrimitiveArray slot an array of that primitive, and so on. The reader refuses a
// stream that breaks these rules and the writer a graph that does. Not part of the interface.
#pragma once

#include "lib/nrbf/graph.h"
#include "lib/nrbf/member_type.h"

namespace nrbf {

enum class SlotKind : std::uint8_t {
    Raw,             // a primitive written bare; never an object
    Any,             // Object, SystemClass, Class: any object or a boxed primitive
    String,          // strings only
    ArrayOfObjects,  // arrays whose items are references
    ArrayOfStrings,
    ArrayOfPrimitive,
};

struct SlotRule {
    SlotKind kind = SlotKind::Any;
    PrimitiveType primitive = PrimitiveType::Null;  // ArrayOfPrimitive and Raw
};

SlotRule RuleFor(const MemberType& type);
// Whether a slot under `rule` may refer to `object`.
bool Admits(const SlotRule& rule, const Object& object);

}  // namespace nrbf
