/*
 * Checks and posts an in-patient request. checkInCharges applies its refusals in order and may
 * empty the rows a cash-basis rule refuses. saveInCharges rejects any failed check and otherwise
 * runs a Poster inside a counter transaction. The Poster draws one charge slip per posting
 * department, posts each coded row under its department's slip, then stores the file number and
 * writes the audit row. It keeps the slip numbers by revenue ID and collects activity-log lines
 * for the caller. sendToCashier instead copies the coded rows and the context into an assessment
 * request for the common cashier route.
 */
#include "InPatientSave.h"

#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <department/ChargeSlip.h>
#include <department/DepartmentContext.h>
#include <department/FileNumbers.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <requests/common/CashierAssessment.h>
#include <shared/CommonLookups.h>
#include <shared/StockCard.h>

#include <QHash>

namespace requests::inpatient {
namespace {

namespace rt = platform::runtime;
using pricing::ChargeRow;

// The clinical texts of the request rows; the additional-information texts of a CT request are
// not asked in this window and go empty.
QVariantList clinicalTexts()
{
    // Seven empty texts. QList's << appends a list item by item, so every statement that takes
    // them gets seven separate blank arguments.
    return {QString(), QString(), QString(), QString(), QString(), QString(), QString()};
}

// The statements of one save, with the values every statement shares.
class Poster {
public:
    // The Poster holds references to the request and the context, so it must not outlive them.
    // saveInCharges builds one inside the transaction and runs it at once.
    Poster(db::Connection& conn, const InPatientRequest& r, const InPatientContext& c,
           components::StockCardComponent* stock)
        : m_conn(conn), m_r(r), m_c(c), m_stock(stock)
    {
    }

    // The order matters: every slip is drawn before any row is posted, because postRow looks up
    // each department's slip in m_refs by revenue ID.
    Posted run()
    {
        Posted posted;
        QStringList revenues;
        // These are the coded rows' revenues in row order, duplicates kept; departmentsInLineOrder
        // picks the posting departments from them.
        for (const ChargeRow& row : m_r.rows) {
            if (pricing::isCodedRow(row))
                revenues << row.department;
        }
        for (const department::PostingDepartment& d :
             department::departmentsInLineOrder(m_c.departments, revenues)) {
            // Each department draws one slip. The new number is recorded both on its
            // PostedDepartment and in m_refs under its revenue ID.
            posted.slips << department::drawChargeSlip(m_conn, d.slips, true);
            posted.departments << department::PostedDepartment{d, posted.slips.last().number, {}};
            m_refs.insert(d.revenueId, posted.slips.last().number);
        }
        // The first posted department's number becomes the save's number and the e-mail reference.
        // When no department was drawn, value(0) gives a default-constructed entry rather than
        // failing.
        posted.number = posted.departments.value(0).first;
        saveEmailAddresses(posted.number);
        // Rows are posted in grid order, each under the department that of() resolves for its
        // revenue, which need not be the current one.
        for (const ChargeRow& row : m_r.rows)
            if (pricing::isCodedRow(row))
                postRow(row, m_c.departments.of(row.department));
        // The file number box is the department's of the click.
        const department::PostingDepartment& current = m_c.departments.current();
        // The file number is stored only with the feature on and a non-blank box. It goes under
        // the current department's revenue ID, together with the "*New" proposal and the patient's
        // names.
        if (m_c.featureFileNumber && !m_r.fileNumber.trimmed().isEmpty())
            department::storeFileNumberOfSave(
                m_conn, current.revenueId, m_r.fileNumber, m_r.fileNumberProposal,
                {m_r.hospNo, m_r.lastName, m_r.firstName, m_r.middleName});
        // The audit row is written last, after every row, with the acting employee, the current
        // department's revenue form and the caller's action text.
        m_conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                    {m_c.actingEmployee, current.revenueForm, m_c.auditAction});
        // These hold only the supply lines postExamSupplies logged, one per posted row.
        posted.activityLines = m_log;
        return posted;
    }

private:
    // The patient's stored addresses are replaced only when an address was entered.
    void saveEmailAddresses(const QString& reference)
    {
        // Whitespace-only text counts as entered, because isEmpty is tested without trimming.
        bool entered = false;
        for (const QString& address : m_r.emailAddresses)
            entered = entered || !address.isEmpty();
        // Both the feature and an entered address are required; otherwise the stored addresses are
        // left untouched.
        if (!m_c.featureEmail || !entered)
            return;
        const QString hospNum = m_r.hospNo.trimmed();
        // All stored addresses of the trimmed hospital number are deleted first. Then each
        // non-empty box is saved with its index as text, so box 2 keeps index "2" even when box 1
        // is empty.
        m_conn.execute(QStringLiteral("DELETE FROM DEDUVUROZ..tbRISPatientEmailAddresses "
                                      "WHERE HospNum = ?"),
                       {hospNum});
        for (int i = 0; i < m_r.emailAddresses.size(); ++i) {
            if (m_r.emailAddresses.at(i).isEmpty())
                continue;
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveEmailAddresses"),
                        {hospNum, reference, m_r.emailAddresses.at(i), QString::number(i)});
        }
    }

    // A row under its department's charge slip.
    void postRow(const ChargeRow& row, const department::PostingDepartment& dept)
    {
        // This is the slip run drew for the department's revenue ID. QHash::value returns an empty
        // string for an ID run did not draw.
        const QString ref = m_refs.value(dept.revenueId);
        // The amount is formatted once here and used for the doctor charge and for the request
        // rows of the other branches.
        const QString amount = pricing::moneyCellText(row.amount);
        // There are three cases by the row's department: the posting department's own exam, a
        // doctor's-fee department, or an item with a stock location. Anything else throws.
        if (row.department == dept.revenueId) {
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveInCharge"),
                        chargeArguments(row, dept, ref));
            // Fee lines follow the exam only when the department's set-up switches them on, and
            // feeLines still skips a fee without a named doctor or a positive amount.
            if (dept.setup.SetupItemReader)
                feeLines(row, row.readerCode, row.readerFee, true, dept, ref);
            if (dept.setup.SetupItemPF)
                feeLines(row, row.pfCode, row.pfFee, false, dept, ref);
        } else if (pricing::isDoctorDepartment(row.department)) {
            // A doctor's-fee row gets a doctor charge under the row's own code and department.
            // This branch passes the acting employee where stocked items and fee lines pass
            // userCode.
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_DoctorCharge"),
                        {QStringLiteral("I"), ref, m_r.admNo, row.code, amount, m_c.actingEmployee,
                         row.department});
            QVariantList a = common(row, row.code, amount, row.department, dept, ref);
            // After the ten common arguments come the employee, the seven blank clinical texts,
            // the reason and the history, both stored through toStored, then the stat flag and the
            // request type.
            a << m_c.actingEmployee << clinicalTexts() << db::toStored(m_r.reason)
              << db::toStored(m_r.briefHistory) << pricing::requestStatFlag(row.requestType)
              << pricing::requestTypeValue(row.requestType);
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveRequestOnly"),
                        a);
        } else if (!row.location.isEmpty()) {
            // The stock-card line is appended before the request row; the quantity and amount
            // texts are converted to numbers with rt::Val.
            appendStockCard(row.inventoryCode, row.code, rt::Val(row.quantity), rt::Val(amount),
                            row.location, ref);
            QVariantList a = common(row, row.code, amount, row.department, dept, ref);
            // Unlike the doctor's-fee branch, this one passes no reason or history, only the user
            // code, the blank texts, the stat flag and the request type.
            a << m_c.userCode << clinicalTexts() << pricing::requestStatFlag(row.requestType)
              << pricing::requestTypeValue(row.requestType);
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveRequestOnly"),
                        a);
        } else {
            // checkInCharges refuses such a row; one reaching here fails the whole save rather
            // than vanish from it.
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  pricing::unpostableRowsText(
                                      {row}, {0}, [&](const QString&) { return dept.revenueId; }),
                                  QStringLiteral("SaveInCharges"));
        }
        // Only a row that came from a ward request closes its ward request line; a row that
        // came from a booking marks that booking processed, and no other of the patient's.
        if (m_r.schedRequest && !row.wardRequestNum.trimmed().isEmpty())
            m_conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbRadioSchedule SET Status = 'X' "
                                          "WHERE sequencenum = ? AND IDNum = ?"),
                           {row.wardRequestNum.trimmed().toLongLong(), m_r.admNo});
        else if (!row.wardRequestNum.trimmed().isEmpty())
            m_conn.call(
                hospital::Database::Deduvuroz, QStringLiteral("spRadio_InNurseUpdate"),
                {m_r.hospNo, m_r.admNo, row.code, dept.revenueId, row.wardRequestNum.trimmed()});
        // This runs for every row that reached it, whichever branch posted the row, and logs one
        // line per row even when no supply matched.
        postExamSupplies(row, ref);
    }

    // This builds the positional argument list of spRadio_SaveInCharge, so its order must match
    // the procedure. A counter request for an XRAY department with a class "A" row sends the row's
    // film values; every other case sends blanks in those slots.
    QVariantList chargeArguments(const ChargeRow& row, const department::PostingDepartment& dept,
                                 const QString& ref) const
    {
        const bool films = !m_r.nursingRequest && dept.revenueForm == QLatin1String("XRAY") &&
                           row.classification == QLatin1String("A");
        QVariantList a{dept.gtype,
                       m_r.admNo.trimmed(),
                       row.code,
                       row.description,
                       row.quantity,
                       pricing::moneyCellText(row.amount),
                       m_r.hospNo.trimmed(),
                       m_r.doctorId.trimmed(),
                       m_r.roomNo.trimmed(),
                       m_c.actingEmployee,
                       ref};
        // There are always exactly seven film slots, and value(i) yields an empty string past the
        // end of row.films.
        for (int i = 0; i < 7; ++i)
            a << (films ? row.films.value(i) : QString());
        // The classification is sent only for a nursing request. row.department and, below, stat
        // each fill two separate positions.
        a << (m_r.nursingRequest ? row.classification : QString())
          << db::toStored(m_r.doctorName.trimmed()) << row.department << m_r.portable
          << row.department << row.wardRequestNum.trimmed();
        a << clinicalTexts() << db::toStored(m_r.reason) << db::toStored(m_r.briefHistory)
          << m_r.stat << m_r.stat << row.readerCode;
        // The trailing arguments depend on the site: QW adds "N" and the technologist, ZEL also
        // adds the trimmed remarks, and other sites add neither.
        if (department::atSite(m_c.siteCode, department::Site::QW))
            a << QStringLiteral("N") << m_r.radTechId;
        else if (department::atSite(m_c.siteCode, department::Site::ZEL))
            a << QStringLiteral("N") << m_r.radTechId << db::toStored(m_r.remarks.trimmed());
        return a;
    }

    // The ten arguments every request row begins with.
    QVariantList common(const ChargeRow& row, const QString& code, const QString& amount,
                        const QString& lineDepartment, const department::PostingDepartment& dept,
                        const QString& ref) const
    {
        // The order is revenue ID, hospital number, admission number, code, doctor, quantity,
        // amount, room, slip and line department. Callers append the rest to
        // spRadio_SaveRequestOnly's list.
        return {dept.revenueId, m_r.hospNo, m_r.admNo,  code, m_r.doctorId,
                row.quantity,   amount,     m_r.roomNo, ref,  lineDepartment};
    }

    // A reader's or professional fee of an exam row: its charge and its request row.
    void feeLines(const ChargeRow& row, const QString& doctor, const QString& fee, bool reader,
                  const department::PostingDepartment& dept, const QString& ref)
    {
        // A fee of "0" posts nothing, and neither does a code that namesDoctor rejects.
        if (!pricing::namesDoctor(doctor) || !(rt::Val(fee) > 0))
            return;
        m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_DoctorCharge"),
                    {QStringLiteral("I"), ref, m_r.admNo, doctor, fee, m_c.userCode});
        // The fee's request row uses the doctor as its code, the fee as its amount and "MD" as its
        // line department.
        QVariantList a = common(row, doctor, fee, QStringLiteral("MD"), dept, ref);
        a << m_c.userCode << pricing::requestStatFlag(row.requestType)
          << pricing::requestTypeValue(row.requestType);
        if (reader)
            a << QStringLiteral("-1"); // no transplant type is asked in this window
        m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveRequestOnly"), a);
    }

    // The stock-card line takes its hospital, admission and room numbers from the request. Exam
    // rows pass their amount here, while supplies pass 0.
    void appendStockCard(const QString& inventoryCode, const QString& code, double quantity,
                         double amount, const QString& location, const QString& ref)
    {
        shared::appendRequestStockCard(m_stock, m_conn,
                                       {inventoryCode, m_r.hospNo, m_r.admNo, code, ref, quantity,
                                        amount, QString(), location, m_r.roomNo},
                                       m_c.actingEmployee);
    }

    // The default supplies loaded for this very exam row, so that two rows of one exam never
    // post each other's supplies.
    void postExamSupplies(const ChargeRow& row, const QString& ref)
    {
        // Supplies carry their exam's grid row as text, so the comparison is between strings: an
        // exam at grid row 3 takes the supplies whose examRow is "3".
        const QString examRow = QString::number(row.gridRow);
        for (const pricing::SupplyRow& s : m_r.supplies) {
            if (s.code.isEmpty() || s.examRow != examRow)
                continue;
            // A supply posts only a stock-card line at amount 0, with no request row.
            appendStockCard(s.inventoryCode, s.code, rt::Val(s.quantity), 0, s.location, ref);
        }
        m_log << QStringLiteral("Save supplies from In-Patient Request Entry Form: ") + ref +
                     QStringLiteral(" and ") + row.code + QStringLiteral("; ");
    }

    db::Connection& m_conn;
    const InPatientRequest& m_r;
    const InPatientContext& m_c;
    components::StockCardComponent* m_stock;
    QHash<QString, QString> m_refs; // each department's charge slip, by its revenue ID
    // These are the activity-log lines, one per posted row, returned in Posted::activityLines.
    QStringList m_log;
};

// The lambda captures context by reference, so the returned function is valid only while that
// context lives; both callers use it within their own call.
pricing::PostingRevenueOf postingRevenueOf(const InPatientContext& context)
{
    return [&context](const QString& revenue) { return context.departments.of(revenue).revenueId; };
}

} // namespace

// The result is distinct and in first-seen order: rows coded under A, A and B give A, B, and a
// revenue that isDoctorDepartment accepts is left out.
QStringList rowRevenues(const InPatientRequest& request)
{
    QStringList revenues;
    for (const ChargeRow& row : request.rows) {
        if (pricing::isCodedRow(row) && !pricing::isDoctorDepartment(row.department) &&
            !revenues.contains(row.department))
            revenues << row.department;
    }
    return revenues;
}

bool hasCodedRow(const InPatientRequest& r)
{
    return pricing::hasCodedRow(r.rows);
}

// The check returns at the first refusal, so refusal names only the earliest failure. The
// cash-basis pass may already have emptied rows of the request before a later refusal.
SaveCheck checkInCharges(db::Connection& conn, InPatientRequest& request,
                         const InPatientContext& context)
{
    SaveCheck check;
    // A blank number after trimming counts as no patient loaded.
    if (request.admNo.trimmed().isEmpty() || request.hospNo.trimmed().isEmpty()) {
        check.refusal = Refusal::NoPatient;
        return check;
    }
    const department::PostingDepartment& current = context.departments.current();
    // featureCashBasisCheck is a number held as text. Any non-zero value switches from refusing
    // the whole request to removing the refused rows one by one.
    if (rt::Val(context.featureCashBasisCheck) != 0) {
        const shared::CashBasisRule rule{context.featureCashBasisCheck, current.revenueId,
                                         current.gtype};
        for (int i = 0; i < request.rows.size(); ++i) {
            ChargeRow& row = request.rows[i];
            if (!pricing::isCodedRow(row))
                continue;
            QString revenue = row.department;
            // A refused row has its department and code cleared in the caller's request, and its
            // index goes to removedRows.
            if (shared::GetSectionOkey(conn, rule, revenue, row.code, request.admNo))
                continue;
            row.department.clear();
            row.code.clear();
            check.removedRows << i;
        }
    } else if (!shared::isSectionOpen(conn, current.gtype, request.admNo)) {
        // Without the feature, a closed section refuses the whole request.
        check.refusal = Refusal::CashBasis;
        return check;
    }
    // Code "0" needs no lookup; any other code must belong to an existing doctor.
    if (request.doctorId != QLatin1String("0") && !shared::DoctorExists(conn, request.doctorId)) {
        check.refusal = Refusal::DoctorUnknown;
        return check;
    }
    // This is checked only after the cash-basis removal pass.
    if (!hasCodedRow(request)) {
        check.refusal = Refusal::NoEntries;
        return check;
    }
    const pricing::RowQuantityCheck quantities =
        pricing::checkRowQuantities(request.rows, true, request.nursingRequest);
    if (quantities.fault != pricing::RowQuantityFault::None) {
        // A BadQuantity fault maps to BadQuantity and any other fault to ZeroQuantity. The faulty
        // row's index comes back in check.row.
        check.refusal = quantities.fault == pricing::RowQuantityFault::BadQuantity
                            ? Refusal::BadQuantity
                            : Refusal::ZeroQuantity;
        check.row = quantities.row;
        return check;
    }
    // Unpostable rows are listed by index and the refusal is set, but the check still returns
    // normally.
    check.unpostable = pricing::unpostableRows(request.rows, postingRevenueOf(context));
    if (!check.unpostable.isEmpty())
        check.refusal = Refusal::Unpostable;
    return check;
}

QString unpostableText(const InPatientRequest& request, const SaveCheck& check,
                       const InPatientContext& context)
{
    return pricing::unpostableRowsText(request.rows, check.unpostable, postingRevenueOf(context));
}

Posted saveInCharges(db::Connection& conn, const InPatientRequest& request,
                     const InPatientContext& context, const SaveCheck& check,
                     components::StockCardComponent* stock)
{
    // Any refusal, Unpostable included, throws before a transaction is opened or a number is
    // drawn.
    if (check.refusal != Refusal::None)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("The request did not pass its checks."),
                              QStringLiteral("SaveInCharges"));
    // The Poster runs inside withCounterTransaction, so a throw from any of its calls rolls back
    // every write of the save.
    return db::withCounterTransaction(conn,
                                      [&] { return Poster(conn, request, context, stock).run(); });
}

Posted sendToCashier(db::Connection& conn, const InPatientRequest& request,
                     const InPatientContext& context)
{
    common::AssessmentRequest sent;
    sent.hospNo = request.hospNo;
    sent.visitNum = request.admNo;
    // The name is built from trimmed parts, so an empty middle name leaves a trailing space.
    sent.patientName = request.lastName.trimmed() + QStringLiteral(", ") +
                       request.firstName.trimmed() + QLatin1Char(' ') +
                       request.middleName.trimmed();
    sent.doctorId = request.doctorId;
    sent.doctorName = request.doctorName;
    sent.reason = request.reason;
    sent.briefHistory = request.briefHistory;
    // The route gets the ward request the window opened on, not each row's own ward request
    // number.
    sent.wardRequestNum = request.loadedRequestNum;
    for (const ChargeRow& row : request.rows) {
        // Only coded rows are sent, each with its reader code and fee; professional fees and
        // supplies are not sent.
        if (pricing::isCodedRow(row))
            sent.rows << common::AssessmentRow{row.department, row.code,  row.quantity,
                                               row.amount,     row.films, row.readerCode,
                                               row.readerFee};
    }
    common::AssessmentContext route;
    route.departments = context.departments;
    route.featureQueueNumber = context.featureQueueNumber;
    route.queueNumber = context.queueNumber;
    route.actingEmployee = context.actingEmployee;
    route.userCode = context.userCode;
    // This audit text is built here from the hospital number; context.auditAction is not used on
    // this route.
    route.auditAction = QStringLiteral("ASSESSMENT ENTRY; HOSPNUM:") + request.hospNo;
    Posted posted;
    // Only the assessment number is set, so departments, slips and activity lines stay empty.
    posted.number = common::sendToCashier(conn, sent, route);
    return posted;
}

} // namespace requests::inpatient
