// An instance of a class in an [MS-NRBF] object graph: its layout (class name, library,
// member names and types — shared by every instance of the class, which is what lets the
// writer emit ClassWithId for all but the first) and one value per member.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/nrbf/member_type.h"
#include "lib/nrbf/value.h"

namespace nrbf {

struct MemberInfo {
    std::string name;
    MemberType type;

    bool operator==(const MemberInfo&) const = default;
};

struct ClassLayout {
    std::string name;         // "Pellanor.Quorvane.GameData"
    std::string libraryName;  // the assembly's full name; empty for the system library
    std::vector<MemberInfo> members;
    // False for layouts read from ClassWithMembers records, which state no member types: every
    // member then has type Object and is written back the same way.
    bool typed = true;

    bool operator==(const ClassLayout&) const = default;
};

struct ClassObject {
    std::shared_ptr<const ClassLayout> layout;
    std::vector<Value> values;  // one per layout member, in layout order
    // Written inline where it is used, with no identity of its own, as .NET does for structs.
    // The reader sets it for class records it finds inside another record and that nothing
    // refers to by id.
    bool valueType = false;

    // Index of the first member called `name` [nullopt when there is none].
    std::optional<std::size_t> IndexOf(std::string_view name) const;

    // Equal layouts (by content), values and valueType.
    bool operator==(const ClassObject& other) const;
};

}  // namespace nrbf
