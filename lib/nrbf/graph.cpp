/*
 * Stores the objects of a graph in one vector and hands out indexes into it as refs. Adding only
 * appends, so refs already given out stay valid even when the vector reallocates.
 */
#include "lib/nrbf/graph.h"

#include <utility>

namespace nrbf {

Graph::Graph(std::vector<Object> objects_, ObjectRef root_)
    : objects(std::move(objects_)), root(root_) {}

ObjectRef Graph::Add(Object object) {
    objects.push_back(std::move(object));
    // The new object is last: the first one added to an empty graph gets index 0.
    return ObjectRef{static_cast<std::uint32_t>(objects.size() - 1)};
}

ObjectRef Graph::AddString(std::string value) {
    return Add(StringObject{std::move(value)});
}

const StringObject* Graph::String(ObjectRef ref) const {
    // The bounds check must come first, since operator[] has none; get_if then gives nullptr for
    // another kind.
    return Contains(ref) ? std::get_if<StringObject>(&objects[ref.index]) : nullptr;
}

const ClassObject* Graph::Class(ObjectRef ref) const {
    return Contains(ref) ? std::get_if<ClassObject>(&objects[ref.index]) : nullptr;
}

const ArrayObject* Graph::Array(ObjectRef ref) const {
    return Contains(ref) ? std::get_if<ArrayObject>(&objects[ref.index]) : nullptr;
}

ClassObject* Graph::MutableClass(ObjectRef ref) {
    return Contains(ref) ? std::get_if<ClassObject>(&objects[ref.index]) : nullptr;
}

ArrayObject* Graph::MutableArray(ObjectRef ref) {
    return Contains(ref) ? std::get_if<ArrayObject>(&objects[ref.index]) : nullptr;
}

}  // namespace nrbf
