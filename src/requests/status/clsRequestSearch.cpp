/*
 * Looks a number up with a stored procedure and, when nothing matches, lets the person choose a
 * request in frmSearchRequest and looks up that choice's ResultCode instead. Each public look-up
 * builds a LookUp through lookUp, which picks the procedure and title from CancelMode, then hands
 * it to run. run queries, falls back to the pick list when needed, and passes the rows to
 * readRows, which fills the fields the getters return. RevenueID and CancelMode must be set before
 * a look-up, because lookUp and run read them.
 */
#include "clsRequestSearch.h"

#include "RequestSearchLists.h"
#include "frmSearchRequest.h"

#include <department/RadioSetup.h>
#include <hospital/names/Databases.h>
#include <platform/ui/Form.h>
#include <shared/Program.h>

#include <QLocale>

namespace requests::status {

namespace ui = platform::ui;

// In CancelMode every look-up runs the same cancellation procedure, whatever normalProcedure is
// passed. The four look-ups then differ only by mode, modeAfterPick, title and gather. For
// example, ValidateFileNum in CancelMode first runs spRadio_SearchRequestCancel_New with mode "1".
clsRequestSearch::LookUp clsRequestSearch::lookUp(const QString& normalProcedure,
                                                  const QString& mode, const QString& afterPick,
                                                  const char* cancelTitle, const char* normalTitle,
                                                  bool gather) const
{
    LookUp how;
    how.procedure = {hospital::Database::Deduvuroz,
                     CancelMode ? QStringLiteral("spRadio_SearchRequestCancel_New")
                                : normalProcedure};
    how.mode = mode;
    how.modeAfterPick = afterPick;
    how.title = QString::fromLatin1(CancelMode ? cancelTitle : normalTitle);
    how.gather = gather;
    return how;
}

bool clsRequestSearch::Validate(const QString& requestNum)
{
    LookUp how =
        lookUp(QStringLiteral("spRadio_SearchRequest"), QStringLiteral("0"), QStringLiteral("0"),
               "Request Cancellation", "Request for Result Entry", false);
    // Only this look-up lets the search after a pick run in the department the pick list reports;
    // run applies this rule.
    how.pickedDepartment = true;
    return run(how, requestNum);
}

bool clsRequestSearch::ValidateORNum(const QString& orNum)
{
    return run(lookUp(QStringLiteral("spRadio_SearchRequest"), QStringLiteral("0"),
                      QStringLiteral("0"), "Requests for Cancellation", "Requests for Result Entry",
                      true),
               orNum);
}

bool clsRequestSearch::ValidateFileNumOR(const QString& fileNum)
{
    return run(lookUp(QStringLiteral("spRadio_SearchRequestFileNum"), QStringLiteral("3"),
                      QStringLiteral("3"), "Requests for Cancellation", "Requests for Result Entry",
                      true),
               fileNum);
}

bool clsRequestSearch::ValidateFileNum(const QString& fileNum)
{
    return run(lookUp(QStringLiteral("spRadio_SearchRequestFileNum"), QStringLiteral("1"),
                      QStringLiteral("0"), "Requests for Cancellation", "Requests for Result Entry",
                      true),
               fileNum);
}

bool clsRequestSearch::run(const LookUp& how, const QString& number)
{
    db::Connection& conn = shared::prog().db();
    // The first call uses mode with the typed number. The pick list opens only when this call
    // finds no row.
    db::Recordset rows = searchRequests(conn, how.procedure, how.mode, RevenueID, number);
    if (rows.Eof()) {
        frmSearchRequest& pick = ui::form<frmSearchRequest>();
        pick.CancelMode = CancelMode;
        pick.FormTitle = how.title;
        pick.Criteria = number;
        pick.Query = {how.procedure, RevenueID};
        // Every look-up hands the pick list its own procedure for the department buttons.
        pick.SP = how.procedure;
        pick.Show(ui::vbModal);
        // A pick list closed without a choice leaves every field as the previous look-up left it.
        if (!pick.Valid)
            return false;
        const bool buttons = department::radioSetup().SetupUnifiedSections;
        // The picked department is used only when three things hold: the look-up asked for it,
        // unified sections are set up, and the pick list reported a non-empty strRevenueID.
        // Otherwise RevenueID is used.
        const QString department = how.pickedDepartment && buttons && !pick.strRevenueID.isEmpty()
                                       ? pick.strRevenueID
                                       : RevenueID;
        // The second call uses modeAfterPick with the picked ResultCode. Its rows are read and
        // true is returned even when it finds no row.
        rows = searchRequests(conn, how.procedure, how.modeAfterPick, department, pick.ResultCode);
    }
    readRows(std::move(rows), how.gather);
    return true;
}

void clsRequestSearch::readRows(db::Recordset rows, bool gather)
{
    // Only these three fields are cleared. The others are overwritten by the first row, and keep
    // the previous look-up's values when there is no row.
    m_requestNum.clear();
    m_examId.clear();
    m_exam.clear();
    const QLocale c = QLocale::c();
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
        // An empty m_requestNum marks the first row. A first row whose RequestNum is empty
        // therefore makes the next row count as first again.
        if (m_requestNum.isEmpty()) {
            m_requestNum = rows.text(u"RequestNum");
            m_refNum = rows.text(u"RefNum");
            m_hospNum = rows.text(u"HospNum");
            m_idNum = rows.text(u"IdNum");
            m_examId = rows.text(u"examid");
            m_exam = rows.text(u"Exam");
            m_sectionId = rows.text(u"SectionID");
            m_doctorId = rows.text(u"DoctorID");
            m_status = rows.text(u"Status");
            const QDateTime when =
                rows.isNull(u"TransDate") ? QDateTime() : rows.dateTime(u"TransDate");
            m_transDate =
                when.isValid() ? c.toString(when, QStringLiteral("MM/dd/yyyy")) : QString();
            // The C locale keeps AM and PM in English whatever the system locale is; a time of
            // 14:05 becomes "02:05 PM".
            m_transTime = when.isValid() ? c.toString(when, QStringLiteral("hh:mm AP")) : QString();
        } else if (gather) {
            // For example, two rows with RequestNum 101 and 102 and Exam A and B give "101|102"
            // and "A / B".
            m_requestNum += QLatin1Char('|') + rows.text(u"RequestNum");
            m_examId += QStringLiteral(" | ") + rows.text(u"examid");
            m_exam += QStringLiteral(" / ") + rows.text(u"Exam");
        } else {
            // Without gather only the first row counts, so the loop stops at the second row.
            break;
        }
    }
}

} // namespace requests::status
