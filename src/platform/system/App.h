#pragma once

#include <QString>

namespace platform::system {

// The facts about the running program that the old App object gave.
struct AppInfo {
    QString Path;    // programFolder()
    QString EXEName; // the executable's file name without folder or extension
    int Major = 0;   // the parts of QCoreApplication::applicationVersion() "major.minor.revision";
    int Minor = 0;   // missing or non-numeric parts are 0
    int Revision = 0;
    QString Title;             // QCoreApplication::applicationName()
    bool PrevInstance = false; // what claimSingleInstance() found; false before it is called
};

AppInfo App();

// Claims the single-instance lock of this program (instanceName of the application name, so per
// user and display) and holds it until the program ends. Only the first call looks; later calls
// repeat its answer. Returns whether another copy was already running.
bool claimSingleInstance();

} // namespace platform::system
