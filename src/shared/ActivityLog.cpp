#include "ActivityLog.h"

#include "LoginSession.h"
#include "clsFunction.h"

namespace shared {

void LogActivity(const QString& text)
{
    static_cast<void>(functions().Update_LogFile(loginSession().CurrentEmployeeCode, text));
}

} // namespace shared
