/*
 * Builds member types by filling the four fields in declaration order: binary type, primitive,
 * class name, library name. Fields that a kind does not use get Null or an empty string, so the
 * defaulted operator== finds two types of the same kind equal whenever their meaningful fields
 * match.
 */
#include "lib/nrbf/member_type.h"

#include <utility>

namespace nrbf {

MemberType MemberType::Primitive(PrimitiveType type) {
    return {BinaryType::Primitive, type, {}, {}};
}

MemberType MemberType::String() {
    return {BinaryType::String, PrimitiveType::Null, {}, {}};
}

MemberType MemberType::Object() {
    return {BinaryType::Object, PrimitiveType::Null, {}, {}};
}

MemberType MemberType::SystemClass(std::string className) {
    return {BinaryType::SystemClass, PrimitiveType::Null, std::move(className), {}};
}

MemberType MemberType::Class(std::string className, std::string libraryName) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(className), std::move(libraryName)};
}

MemberType MemberType::ObjectArray() {
    return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}};
}

MemberType MemberType::StringArray() {
    return {BinaryType::StringArray, PrimitiveType::Null, {}, {}};
}

MemberType MemberType::PrimitiveArray(PrimitiveType type) {
    // `type` is that of the items; only binaryType tells this apart from a single primitive.
    return {BinaryType::PrimitiveArray, type, {}, {}};
}

}  // namespace nrbf
