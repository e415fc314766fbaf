// The declared type of a class member or of an array's items, as an [MS-NRBF] stream
// states it: the BinaryTypeEnumeration and its additional information.
#pragma once

#include <cstdint>
#include <string>

#include "lib/nrbf/primitive_type.h"

namespace nrbf {

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray only
    std::string className;    // SystemClass and Class only: "System.Int32[]", "Ns.Type"
    std::string libraryName;  // Class only: the assembly's full name

    static MemberType Primitive(PrimitiveType type);
    static MemberType String();
    static MemberType Object();
    static MemberType SystemClass(std::string className);
    static MemberType Class(std::string className, std::string libraryName);
    static MemberType ObjectArray();
    static MemberType StringArray();
    static MemberType PrimitiveArray(PrimitiveType type);

    bool operator==(const MemberType&) const = default;
};

}  // namespace nrbf
