#pragma once

#include <db/Recordset.h>
#include <shared/LoginSession.h>
#include <shared/clsFunction.h>

#include <QString>

// Small helpers the files of this module share; not used outside it.
namespace templates::detail {

inline const QString kDept = QStringLiteral("DEDUVUROZ");

// The rows a stand-in write reports it changed (its one-row answer RowsAffected).
inline qint64 rowsAffected(const db::Recordset& answer)
{
    return answer.Eof() ? 0 : answer.integer(u"RowsAffected");
}

// Appends a text to the activity log of the logged-in user.
inline void logActivity(const QString& text)
{
    shared::functions().Update_LogFile(shared::loginSession().CurrentEmployeeCode, text);
}

} // namespace templates::detail
