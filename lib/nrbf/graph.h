// An [MS-NRBF] object graph: the objects of one stream and its root. Objects refer to each
// other through ObjectRef, so shared objects and cycles need no ownership tricks: the graph
// owns every object, and an object referenced twice is one object.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "lib/nrbf/array_object.h"
#include "lib/nrbf/class_object.h"
#include "lib/nrbf/object_ref.h"

namespace nrbf {

struct StringObject {
    std::string value;  // UTF-8

    bool operator==(const StringObject&) const = default;
};

using Object = std::variant<StringObject, ClassObject, ArrayObject>;

class Graph {
public:
    Graph() = default;
    // Takes `objects` as they are, refs being indexes into it.
    Graph(std::vector<Object> objects, ObjectRef root);

    // Adds an object and returns its ref. Pointers from the accessors below may move.
    ObjectRef Add(Object object);
    ObjectRef AddString(std::string value);
    // Makes room for `count` objects in all, so that adding them does not reallocate.
    void Reserve(std::size_t count) { objects.reserve(count); }

    std::size_t Size() const { return objects.size(); }
    bool Contains(ObjectRef ref) const { return ref.index < objects.size(); }
    // The object, or nullptr when `ref` is out of range or names another kind of object.
    const StringObject* String(ObjectRef ref) const;
    const ClassObject* Class(ObjectRef ref) const;
    const ArrayObject* Array(ObjectRef ref) const;
    ClassObject* MutableClass(ObjectRef ref);
    ArrayObject* MutableArray(ObjectRef ref);
    const std::vector<Object>& Objects() const { return objects; }

    ObjectRef Root() const { return root; }
    void SetRoot(ObjectRef ref) { root = ref; }

    // Same objects at the same indexes and the same root.
    bool operator==(const Graph&) const = default;

private:
    std::vector<Object> objects;
    ObjectRef root;
};

}  // namespace nrbf
