#pragma once

#include "ResultRequest.h"

#include <db/Recordset.h>

#include <QList>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The verified versions of a result, kept in the history table of the request's department, and
// the encoding of the reason categories stored with each.
namespace results::entry {

// The history table of a department: the one its department row names, else the one of its
// form ("DEDUVUROZ..tbCTResultHistory" for CTSCAN ... "DEDUVUROZ..tbRadioResultHistory" for any
// other form).
QString historyTable(const ResultDepartment& dept);

// The version list of a request: one row per distinct version, verify date and verifier, with
// the columns Version ("0" for none), "Verify Date" (as "Dec 12 2026  9:30AM") and "Verified By"
// (the verifier's employee name).
db::Recordset versionList(db::Connection& conn, const ResultDepartment& dept,
                          const QString& requestNum);

// One version as the preview shows it; none when the request has no such version.
struct ResultVersion {
    QString version;
    QString verifyDate;
    QString interpretation; // rich text, apostrophes restored
    QString resident;       // the name of the version's radiologist
    QString reason;
    QString reasonCategory;
};
std::optional<ResultVersion> resultVersion(db::Connection& conn, const ResultDepartment& dept,
                                           const QString& requestNum, const QString& version);

// The server's date style 100: "mon dd yyyy hh:miAM", day and hour padded with a blank.
QString verifyDateText(const QDateTime& date);

// The categories as stored: every box's value in index order, joined by "|".
QString joinCategories(const QList<int>& values);
// The value of each of `boxes` boxes read from a stored list: a piece read as a number from its
// start, 0 for a missing or unreadable piece, and 0 for a value no box can take (not 0, 1 or 2).
QList<int> splitCategories(const QString& list, int boxes);

} // namespace results::entry
