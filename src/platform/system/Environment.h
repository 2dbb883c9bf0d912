#pragma once

#include <QString>

namespace platform::system {

// The workstation user: the environment variable USERNAME when set, else the login name of the
// account running the program. Returned as it is; callers store it in the database's form.
QString userName();

// The workstation's network name.
QString computerName();

} // namespace platform::system
