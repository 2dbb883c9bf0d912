#include "Environment.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace platform::system {

QString userName()
{
    const QString fromEnvironment = qEnvironmentVariable("USERNAME");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // The account of the process, not the terminal's: the program may start without a terminal.
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

QString computerName()
{
    return QSysInfo::machineHostName();
}

} // namespace platform::system
