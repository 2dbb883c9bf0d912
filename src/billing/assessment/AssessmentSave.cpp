/*
 * Checks an assessment entry and saves it. checkAssessment tests the refusals in a fixed order and
 * reports the first that holds. SaveAssessment throws on a refusal; otherwise, inside one counter
 * transaction, Writer draws the number, replaces the patient's e-mail addresses when an e-mail
 * charge applies, writes each coded line under its posting department, and logs the user update. A
 * quotation is saved the same way and then revoked under its number.
 */
#include "AssessmentSave.h"

#include <db/Connection.h>
#include <db/Counter.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <department/AssessmentNumber.h>
#include <department/ExamListing.h>
#include <department/Site.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/Format.h>
#include <pricing/MarkUpAmounts.h>
#include <requests/common/CashierAssessment.h>
#include <shared/CommonLookups.h>

namespace billing::assessment {
namespace {

namespace rt = platform::runtime;

// Only a line with a code is checked for quantity, written or counted as priced; a particular
// without a code is skipped.
bool coded(const AssessmentLine& line)
{
    return !line.code.isEmpty();
}

// Holds references to the connection, entry and context, so it lives only within the save that
// makes it. m_day is set at the start of run and read by every writeLine.
class Writer {
public:
    Writer(db::Connection& c, const AssessmentEntry& e, const SaveContext& x, bool emailCharge)
        : m_c(c), m_e(e), m_x(x), m_emailCharge(emailCharge)
    {
    }

    QString run()
    {
        // The server's date, not the workstation's, is stamped on every line of this save.
        m_day = rt::Format(m_c.serverNow(), QStringLiteral("MM/dd/yyyy"));
        // The number is drawn before any line or address is written, because each of them carries
        // it.
        const QString number = drawNumber(m_c, m_x);
        if (m_emailCharge)
            saveAddresses(number);
        for (const AssessmentLine& line : m_e.lines) {
            if (coded(line))
                writeLine(line, number, m_x.departments.of(line.department));
        }
        m_c.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                 {m_x.actingEmployee, m_x.departments.current().revenueForm,
                  QStringLiteral("ASSESSMENT ENTRY; HOSPNUM:") + m_e.hospNum});
        return number;
    }

private:
    void saveAddresses(const QString& number)
    {
        const QString hospNum = m_e.hospNum.trimmed();
        // The patient's old addresses are deleted first, so the saved set replaces them. Empty
        // slots are skipped, but each saved address keeps its slot index.
        m_c.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbRISPatientEmailAddresses WHERE HospNum = ?")
            .bind(1, hospNum)
            .execute();
        for (int i = 0; i < m_e.emails.size(); ++i) {
            if (m_e.emails.at(i).isEmpty())
                continue;
            m_c.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveEmailAddresses"),
                     {hospNum, number, m_e.emails.at(i), QString::number(i)});
        }
    }

    void writeLine(const AssessmentLine& line, const QString& number,
                   const department::PostingDepartment& dept)
    {
        // The entry as the cashier route's request, its line as a row of it.
        const requests::common::AssessmentRequest request{
            m_e.hospNum,    m_e.idNum,  PatientName(m_e), m_e.doctorId,
            m_e.doctorName, m_e.reason, m_e.history};
        const requests::common::AssessmentRow row{line.department, line.code,  line.quantity,
                                                  line.amount,     line.films, line.reader,
                                                  line.readerFee};
        QVariantList site;
        // Site-specific extra values: QW passes an empty value and then the rad tech's id, ZEL
        // only the id, and other sites nothing.
        if (department::atSite(m_x.siteCode, department::Site::QW))
            site << QString() << m_e.radTechId;
        else if (department::atSite(m_x.siteCode, department::Site::ZEL))
            site << m_e.radTechId;
        requests::common::writeAssessmentItem(
            m_c, dept, request, row,
            {number, m_day, m_x.actingEmployee,
             m_x.featureQueueNumber ? m_x.queueNumber : QString()},
            {db::toStored(m_e.remarks), m_emailCharge, site});
    }

    db::Connection& m_c;
    const AssessmentEntry& m_e;
    const SaveContext& m_x;
    bool m_emailCharge;
    QString m_day;
};

} // namespace

QString drawNumber(db::Connection& connection, const SaveContext& context)
{
    const QString& revenueId = context.departments.current().revenueId;
    // Sites other than TARVO take the department's assessment number. TARVO draws from the charge
    // slip set-up's OPD or IPD counter: revenue "XR" with counter 105 gives "XR105".
    if (!department::atSite(context.siteCode, department::Site::TARVO))
        return department::drawAssessmentNumber(connection, revenueId);
    const std::optional<qlonglong> value = db::drawCounterAtCommit(
        connection, QStringLiteral("CLINICAL_AREA..tbchargeslipsetup"),
        context.outPatient ? QStringLiteral("OPDSlip") : QStringLiteral("IPDSlip"),
        QStringLiteral("Revenueid = ?"), {revenueId});
    // No counter value for the department means no number can be made, so the save throws
    // NoCounter.
    if (!value)
        throw platform::Error(platform::errnum::NoCounter,
                              QStringLiteral("Cannot save: the charge slip counter of department "
                                             "%1 is not set up.\nPlease contact IT department.")
                                  .arg(revenueId),
                              QStringLiteral("CLINICAL_AREA..tbchargeslipsetup"));
    return revenueId + QString::number(*value);
}

QString PatientName(const AssessmentEntry& e)
{
    return e.lastName.trimmed() + QStringLiteral(", ") + e.firstName.trimmed() +
           QStringLiteral(" ") + e.middleName.trimmed();
}

bool isFeeDepartment(const QString& revenueId)
{
    // Lines of these four departments are exempt from the quantity check and left out of
    // lineRevenues.
    for (const char* fee : {"RS", "SN", "RD", "MD"}) {
        if (revenueId == QLatin1String(fee))
            return true;
    }
    return false;
}

SaveCheck checkAssessment(db::Connection& connection, const AssessmentEntry& entry,
                          const SaveContext& context)
{
    SaveCheck check;
    // PatientName of three blank parts is ", ", which trims to ","; so this refuses only when
    // last, first and middle names are all blank.
    if (PatientName(entry).trimmed() == QLatin1String(",")) {
        check.refusal = Refusal::NoPatientName;
        return check;
    }
    bool entries = false;
    bool priced = false;
    for (const AssessmentLine& line : entry.lines) {
        // A particular on one line and a code on another together let the entry pass this check.
        entries = entries || !line.particular.isEmpty();
        priced = priced || coded(line);
    }
    // A grid of particulars without a code has nothing the cashier could take.
    if (!entries || !priced) {
        check.refusal = Refusal::NoEntries;
        return check;
    }
    // A doctor id of "0" passes without a lookup; any other id must exist.
    if (entry.doctorId != QLatin1String("0") && !shared::DoctorExists(connection, entry.doctorId)) {
        check.refusal = Refusal::UnknownDoctor;
        return check;
    }
    for (const AssessmentLine& line : entry.lines) {
        if (!coded(line) || isFeeDepartment(line.department))
            continue;
        // The amount is read back after pricing::formatAmount formats it, and the check compares
        // that value with zero.
        if (rt::Val(line.quantity) == 0 ||
            rt::Val(pricing::formatAmount(rt::Val(line.amount))) == 0) {
            check.refusal = Refusal::ZeroQuantity;
            check.particular = line.particular;
            return check;
        }
    }
    if (context.featureEmail) {
        QList<QPair<QString, QString>> items;
        for (const AssessmentLine& line : entry.lines) {
            if (!line.department.isEmpty() && coded(line))
                items.append({line.department, line.code});
        }
        // Lines without a department are left out of the e-mail charge lookup.
        check.emailCharge = department::anyEmailCharge(connection, items);
        // Only the first address slot is checked; an address in a later slot alone still refuses.
        if (check.emailCharge && entry.emails.value(0).isEmpty())
            check.refusal = Refusal::NoEmailAddress;
    }
    return check;
}

QString refusalText(const SaveCheck& check)
{
    switch (check.refusal) {
    case Refusal::NoPatientName:
        return QStringLiteral("Please enter the patient's lastname.");
    case Refusal::NoEntries:
        return QStringLiteral("There are no entries to be saved.");
    case Refusal::UnknownDoctor:
        return QStringLiteral("Please enter patient's requesting doctor");
    case Refusal::ZeroQuantity:
        return QStringLiteral("Please enter the quantity for the exam ") + check.particular +
               QStringLiteral(".");
    case Refusal::NoEmailAddress:
        return QStringLiteral("Atleast 1 email address is required.");
    case Refusal::None:
        break;
    }
    // Refusal::None gives an empty text.
    return QString();
}

QStringList lineRevenues(const AssessmentEntry& entry)
{
    QStringList revenues;
    for (const AssessmentLine& line : entry.lines) {
        // Gives the distinct departments in order of first appearance, leaving out uncoded lines
        // and fee departments.
        if (coded(line) && !isFeeDepartment(line.department) && !revenues.contains(line.department))
            revenues << line.department;
    }
    return revenues;
}

QString SaveAssessment(db::Connection& connection, const AssessmentEntry& entry,
                       const SaveContext& context, SaveKind kind)
{
    // This overload runs the check itself; the other takes a check the caller has already made, so
    // the database checks are not run twice.
    return SaveAssessment(connection, entry, context, kind,
                          checkAssessment(connection, entry, context));
}

QString SaveAssessment(db::Connection& connection, const AssessmentEntry& entry,
                       const SaveContext& context, SaveKind kind, const SaveCheck& check)
{
    if (check.refusal != Refusal::None)
        throw platform::Error(platform::errnum::InvalidProcedureCall, refusalText(check),
                              QStringLiteral("SaveAssessment"));
    // The number draw, the line writes, the log entry and a quotation's revoke all run inside the
    // one withCounterTransaction call.
    return db::withCounterTransaction(connection, [&] {
        const QString number = Writer(connection, entry, context, check.emailCharge).run();
        // A quotation is written as a normal assessment and then revoked by spAssess_Revoke with
        // its number and the current department; the first argument is passed as the text "NULL".
        if (kind == SaveKind::Quotation)
            connection.call(
                hospital::Database::Deduvuroz, QStringLiteral("spAssess_Revoke"),
                {QStringLiteral("NULL"), number, context.departments.current().revenueId});
        return number;
    });
}

} // namespace billing::assessment
