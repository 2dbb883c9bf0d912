#pragma once

#include <QString>

namespace components {

// The base of every component the program creates by class identifier (see Registry). A
// component class also declares
//     static QString classId();       // the identifier it is registered under
//     static QString libraryName();   // the library file the creation messages name
class Component {
public:
    virtual ~Component() = default;

protected:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
};

} // namespace components
