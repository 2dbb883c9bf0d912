#include "ActivityLog.h"

#include "LoginSession.h"
#include "clsFunction.h"

namespace shared {

void LogActivity(const QString& text)
{
    static_cast<void>(LogActivity(text));
}

} // namespace shared
