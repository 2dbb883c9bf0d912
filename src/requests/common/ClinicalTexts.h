#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace requests::common {

// A stored free text as the request windows show it: in its stored form, with grave accents for
// apostrophes, as a text typed in these windows is (their key handler turns ' into `), so that a
// text read and saved again is stored unchanged.
QString shownStoredText(const QString& stored);

// The visit's brief-history record (Radio_BriefHistory), its texts as shownStoredText gives them.
struct BriefHistory {
    QString chiefComplaint;
    QString admDiagnosis;
    QString reason;
    QString surgicalReason;
};
// The first brief-history row of the visit or admission `number`, sent the reason and history
// the window holds; none when the procedure returns no row. Database errors go to the caller.
std::optional<BriefHistory> readBriefHistory(db::Connection& conn, const QString& number,
                                             const QString& reason, const QString& history);

// The reason of the patient's ward request in department `revenueId` (of request `requestNum`
// when one is given); none when there is no such request.
std::optional<QString> readWardReason(db::Connection& conn, const QString& revenueId,
                                      const QString& idNum, const QString& requestNum = {});

} // namespace requests::common
