#pragma once

#include "Component.h"

#include <QString>

namespace components {

class UserComponent;

// The hospital system's utility component (report opener, result e-mail). This holds what the
// start-up gives it; the report and e-mail members come with the windows that use them.
class VantorComponent : public Component {
public:
    static QString classId();
    static QString libraryName();

    // The program folder, and the user component whose connection and identity it uses.
    QString EXEPath;
    UserComponent* VANTORUser = nullptr;
};

} // namespace components
