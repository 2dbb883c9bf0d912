/*
 * Looks up requests, and reads and writes a department's film folder loans, through stored
 * procedures. Loans and returns use the same procedure, told apart by a second argument of "0" or
 * "1". Each loan or return is written together with an audit row in one immediate transaction, so
 * a failure leaves neither. The readers return the procedures' recordsets unchanged.
 */
#include "FolderLoans.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace films::folders {

namespace {

void audit(db::Connection& conn, const QString& employee, const QString& module,
           const QString& action)
{
    // The audit row is written through the build-file database, not the one that holds the loan.
    conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
              {employee, module, action});
}

} // namespace

std::optional<RequestFound> findRequest(db::Connection& conn, const QString& revenueId,
                                        const QString& requestNum)
{
    db::Recordset row =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SearchRequest"),
                  {QStringLiteral("0"), revenueId, requestNum});
    // Only the first row is read; no row gives nullopt.
    if (row.Eof())
        return std::nullopt;
    RequestFound r;
    r.RequestNum = row.text(u"RequestNum");
    r.RefNum = row.text(u"RefNum");
    r.HospNum = row.text(u"HospNum");
    r.IdNum = row.text(u"IdNum");
    r.examid = row.text(u"examid");
    r.Exam = db::fromStored(row.text(u"Exam"));
    r.SectionID = row.text(u"SectionID");
    r.DoctorID = row.text(u"DoctorID");
    r.Status = row.text(u"Status");
    const QDateTime when = row.dateTime(u"TransDate");
    // An invalid or null date leaves both text fields empty. Otherwise a time of 14:05 is written
    // as "02:05 PM".
    if (when.isValid()) {
        r.TransDate = when.toString(QStringLiteral("MM/dd/yyyy"));
        r.TransTime = when.toString(QStringLiteral("hh:mm AP"));
    }
    return r;
}

void saveLoan(db::Connection& conn, const FilmLoan& loan, const QString& employee,
              const QString& module, const QString& idNum)
{
    db::withImmediateTransaction(conn, [&] {
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveBorrowedFilm1"),
                  {loan.revenueId, QStringLiteral("0"), loan.requestNum,
                   db::toStored(loan.borrowedBy), db::toStored(loan.location), employee,
                   db::toStored(loan.borrowerCode.trimmed()),
                   loan.byFolder ? QStringLiteral("1") : QStringLiteral("0"),
                   loan.folder.join(QLatin1Char('|'))});
        audit(conn, employee, module, QStringLiteral("SAVE BORROWED FILM; IDNUM:") + idNum);
    });
}

void saveReturn(db::Connection& conn, const QString& revenueId, const QString& requestNum,
                const QString& returnedBy, const QString& returnerCode, const QString& employee,
                const QString& module, const QString& idNum)
{
    db::withImmediateTransaction(conn, [&] {
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveBorrowedFilm1"),
                  {revenueId, QStringLiteral("1"), requestNum, db::toStored(returnedBy), QString(),
                   employee, db::toStored(returnerCode.trimmed())});
        audit(conn, employee, module, QStringLiteral("SAVE RETURNED FILM; IDNUM:") + idNum);
    });
}

db::Recordset folderLoanStatus(db::Connection& conn, const QString& revenueId, const QString& mode,
                               const QString& text)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_BorrowedFilmStatus"),
                     {revenueId, mode, text});
}

db::Recordset loadFolderLoan(db::Connection& conn, const QString& revenueId,
                             const QString& requestNum)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_LoadBorrowedFilm"),
                     {revenueId, requestNum});
}

db::Recordset examsInFolder(db::Connection& conn, const QString& requestNum,
                            const QString& revenueId)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_GetExamsPerFolder"),
                     {requestNum, revenueId});
}

} // namespace films::folders
