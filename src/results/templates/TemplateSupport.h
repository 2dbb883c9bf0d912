#pragma once

#include <db/Recordset.h>
#include <shared/LoginSession.h>
#include <shared/clsFunction.h>

#include <QString>

// Small helpers the files of this module share; not used outside it.
namespace results::templates::detail {

// The rows a stand-in write reports it changed (its one-row answer RowsAffected).
inline qint64 rowsAffected(const db::Recordset& answer)
{
    return answer.Eof() ? 0 : answer.integer(u"RowsAffected");
}

} // namespace results::templates::detail
