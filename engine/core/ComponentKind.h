#pragma once

#include <typeinfo>

namespace engine {

// A small number for each class of component, given the first time an object takes one of
// that class in: the hot lookups (getComponent<T>, findObjectsOfType<T>) answer "is it a T"
// from a table per T indexed by it, instead of a dynamic_cast that compares type names.
class ComponentKind {
public:
    static int of(const std::type_info& type);
};

} // namespace engine
