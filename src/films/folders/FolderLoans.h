#pragma once

#include <db/Recordset.h>

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace films::folders {

// One request of a department, as the request look-up finds it by number.
struct RequestFound {
    QString RequestNum, RefNum, HospNum, IdNum, examid, Exam, SectionID, DoctorID, Status;
    QString TransDate; // "MM/dd/yyyy", empty when the request has no date
    QString TransTime; // "hh:mm AM/PM"
};
// The request `requestNum` of department `revenueId`; nullopt when it has none.
std::optional<RequestFound> findRequest(db::Connection& conn, const QString& revenueId,
                                        const QString& requestNum);

// A loan of a request's films, alone or with the marked requests of its folder.
struct FilmLoan {
    QString revenueId;
    QString requestNum;
    QString borrowedBy;
    QString borrowerCode;
    QString location;
    bool byFolder = false;
    QStringList folder; // the request numbers of the folder lent, empty when not by folder
};
// Records the loan and its audit row ("SAVE BORROWED FILM; IDNUM:" and the admission number) in
// one transaction. Throws platform::Error; then nothing is written.
void saveLoan(db::Connection& conn, const FilmLoan& loan, const QString& employee,
              const QString& module, const QString& idNum);

// Records the return of the request's films (its whole folder when it was lent by folder) and
// the audit row, in one transaction.
void saveReturn(db::Connection& conn, const QString& revenueId, const QString& requestNum,
                const QString& returnedBy, const QString& returnerCode, const QString& employee,
                const QString& module, const QString& idNum);

// The department's folder loans as `mode` lists them ("1" all, "4" the loan of the request `text`,
// else those `text` finds). Throws platform::Error.
db::Recordset folderLoanStatus(db::Connection& conn, const QString& revenueId, const QString& mode,
                               const QString& text);

// The loan of the request's folder, or no row when it is not lent. Throws platform::Error.
db::Recordset loadFolderLoan(db::Connection& conn, const QString& revenueId,
                             const QString& requestNum);

// The exams in the request's folder. Throws platform::Error.
db::Recordset examsInFolder(db::Connection& conn, const QString& requestNum,
                            const QString& revenueId);

} // namespace films::folders
