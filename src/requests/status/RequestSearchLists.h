#pragma once

#include "RequestSearchProcedure.h"

#include <db/Recordset.h>

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The statements of the request search, its pick list and the requests master windows. Each
// takes the connection and values and returns the rows; none shows a message. Typed texts are
// bound, with the stored grave accent in place of an apostrophe.
namespace requests::status {

// How many lines the pick list shows at most.
inline constexpr int kPickListMost = 500;

// The pick list's rows, the newest `most` lines only: `type` "1" searches by last name (or film
// file number), "2" by charge slip; `cut` when older lines were left out.
struct RequestListPage {
    db::Recordset rows;
    bool cut = false;
};
RequestListPage searchRequestPage(db::Connection& conn, const RequestListQuery& query,
                                  const QString& type, const QString& text,
                                  int most = kPickListMost);

// The request search's call: `mode` and the number in the department `revenueId`.
db::Recordset searchRequests(db::Connection& conn, const RequestSearchProcedure& procedure,
                             const QString& mode, const QString& revenueId, const QString& number);

// The filters of the requests master list.
struct RequestMasterFilter {
    QString revenueId;
    QString search;  // hospital number or the beginning of a last name
    QString radCode; // empty: every doctor's
    bool verified = false;
    QString patientType; // "1" admitted, "2" charged, "3" cash, "" all
    int most = 0;        // 0: every request, by name; otherwise the newest `most`, newest first
};
db::Recordset requestMasterList(db::Connection& conn, const RequestMasterFilter& filter);

// How many requests the master list window shows at most.
inline constexpr int kMasterListMost = 500;

// The master list as the window shows it: the newest `most` requests of the filter (`most`
// of the filter is ignored), by name as the whole list is; `cut` when older ones were left out.
struct MasterList {
    db::Recordset rows;
    bool cut = false;
};
MasterList newestMasterList(db::Connection& conn, RequestMasterFilter filter,
                            int most = kMasterListMost);

// A patient's requests in a department: column 0 is the request number.
db::Recordset requestFile(db::Connection& conn, const QString& hospNum, const QString& revenueId);

// The radiologists whose code is the text or whose name begins with it: name, then code.
db::Recordset radiologistList(db::Connection& conn, const QString& text);

// The logged-in user's own doctor record when it is a radiologist's.
struct Radiologist {
    QString doctorId;
    QString lastName;
    QString firstName;
};
std::optional<Radiologist> loggedInRadiologist(db::Connection& conn, const QString& employeeCode);

} // namespace requests::status
