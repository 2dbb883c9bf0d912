/*
 * Checks and posts the receivable window's charges. The free functions sort each line into an
 * exam, a doctor's fee or an issued item, run the pre-save checks in a fixed order and word their
 * refusals. saveReceivableCharges checks again and then runs a Poster inside one counter
 * transaction. The Poster draws one charge slip per posting department, keyed by revenue ID, and
 * then posts every coded line against its slip. After that it optionally records the visit
 * history, updates the receivable info and writes the audit log, in that order.
 */
#include "ReceivableSave.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <pricing/ChargeRows.h>
#include <pricing/MarkUpAmounts.h>
#include <shared/StockCard.h>

#include <QHash>

#include <algorithm>

namespace billing::receivables {
namespace {

namespace rt = platform::runtime;

// A line counts only when its code holds more than whitespace; slip drawing, posting, the checks
// and examRevenues all skip uncoded lines.
bool isCoded(const ReceivableLine& line)
{
    return !line.code.trimmed().isEmpty();
}

// The statements of one save, with the values every statement shares.
class Poster {
public:
    // Keeps references to the request and context rather than copies, so both must outlive the
    // Poster; saveReceivableCharges builds it only for the span of its transaction lambda.
    Poster(db::Connection& conn, const ReceivableRequest& r, const ReceivableContext& c,
           components::StockCardComponent* stock)
        : m_conn(conn), m_r(r), m_c(c), m_stock(stock)
    {
    }

    // Slips must be drawn before any line posts, because post() finds each line's slip in m_slips
    // by the revenue ID that postingRevenue gives it.
    SavedCharges run()
    {
        SavedCharges saved;
        QStringList revenues;
        // Each coded line adds its revenue, repeats included; departmentsInLineOrder turns that
        // list into the departments in the order of their first line.
        for (const ReceivableLine& line : m_r.lines) {
            if (isCoded(line))
                revenues << postingRevenue(line);
        }
        for (const department::PostingDepartment& d :
             department::departmentsInLineOrder(m_c.departments, revenues)) {
            // saved.slips and saved.departments grow in step, so last() is always the slip just
            // drawn for d.
            saved.slips << department::drawChargeSlip(m_conn, d.slips, false);
            saved.departments << department::PostedDepartment{d, saved.slips.last().number, {}};
            m_slips.insert(d.revenueId, saved.slips.last().number);
        }
        for (const ReceivableLine& line : m_r.lines) {
            if (isCoded(line))
                post(line);
        }
        // The history is written only when the department asks for it, while the receivable update
        // and the audit row follow every save.
        if (m_r.recordHistory)
            recordHistory();
        m_conn.call(hospital::Database::Billing,
                    QStringLiteral("sp_Pars_UpdateReceivableOtherInfo"),
                    {m_r.idNo.trimmed(), QStringLiteral("0")});
        // The audit row names the current department's form, even when some lines posted under
        // other departments.
        m_conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                    {m_c.actingEmployee, current().revenueForm, m_c.auditAction});
        return saved;
    }

private:
    const department::PostingDepartment& current() const { return m_c.departments.current(); }

    // An exam line posts under its own department; fees and issued items under the current one.
    QString postingRevenue(const ReceivableLine& line) const
    {
        // Under unified sections an exam line's own department can differ from the current one, so
        // it gets its own slip.
        return kindOf(line, m_c) == LineKind::Exam ? line.department : current().revenueId;
    }

    void post(const ReceivableLine& line)
    {
        // The same admission test picks the in-patient or out-patient exam charge and the "I" or
        // "O" passed with a doctor's fee.
        const bool admitted = isAdmission(m_r.idNo);
        // The amount is turned into money text once, and all three kinds post that same text.
        const QString amount = pricing::moneyCellText(line.amount);
        const department::PostingDepartment& dept = m_c.departments.of(postingRevenue(line));
        const QString slip = m_slips.value(dept.revenueId);
        switch (kindOf(line, m_c)) {
        case LineKind::Exam:
            if (admitted)
                m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveInCharge"),
                            inCharge(line, amount, dept, slip));
            else
                m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveOutCharge"),
                            outCharge(line, amount, dept, slip));
            return;
        case LineKind::DoctorFee:
            // The fee posts on the current department's slip but still passes the line's own
            // department as its last argument.
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_DoctorCharge"),
                        {admitted ? QStringLiteral("I") : QStringLiteral("O"), slip, m_r.idNo,
                         line.code, amount, m_c.actingEmployee, line.department});
            return;
        case LineKind::Item:
            // Items post under the current department's revenue and slip; line.department travels
            // separately as the revenue the item comes from.
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveRequestOnly"),
                        {dept.revenueId,
                         m_r.hospNo,
                         m_r.admNo,
                         line.code,
                         m_r.doctorId,
                         line.quantity,
                         amount,
                         m_r.roomNo,
                         slip,
                         line.department,
                         m_c.userCode,
                         m_r.media,
                         m_r.creatinine,
                         m_r.ekg,
                         m_r.oximeter,
                         m_r.particular,
                         m_r.relevant,
                         m_r.precaution,
                         QStringLiteral("0"),
                         QStringLiteral("Routine")});
            // The item leaves the stock only once its line is posted.
            shared::appendRequestStockCard(m_stock, m_conn,
                                           {line.inventoryCode, m_r.hospNo, m_r.admNo, line.code,
                                            slip, rt::Val(line.quantity), rt::Val(amount),
                                            QString(), line.location, m_r.roomNo},
                                           m_c.actingEmployee);
            return;
        }
    }

    // The list always has seven entries, so the argument positions after it stay fixed. An X-ray
    // department passes the line's counts, with missing ones empty through value(), and any other
    // department passes seven empty texts.
    static QVariantList films(const ReceivableLine& line, const department::PostingDepartment& dept)
    {
        QVariantList f;
        const bool xray = dept.revenueForm == QLatin1String("XRAY");
        for (int i = 0; i < 7; ++i)
            f << (xray ? line.films.value(i) : QString());
        return f;
    }

    // Passed as the text "1" or "0" rather than a bool.
    QString portable() const { return m_r.portable ? QStringLiteral("1") : QStringLiteral("0"); }

    // The in-patient list trims the ID, hospital, doctor and room numbers and includes the
    // description. outCharge passes them untrimmed, leaves out the description and orders them
    // differently, so the two argument lists cannot be swapped.
    QVariantList inCharge(const ReceivableLine& line, const QString& amount,
                          const department::PostingDepartment& dept, const QString& slip) const
    {
        QVariantList a{dept.gtype,
                       m_r.idNo.trimmed(),
                       line.code,
                       line.description,
                       line.quantity,
                       amount,
                       m_r.hospNo.trimmed(),
                       m_r.doctorId.trimmed(),
                       m_r.roomNo.trimmed(),
                       m_c.actingEmployee,
                       slip};
        a << films(line, dept);
        a << QString() << m_r.doctorName << QString() << portable() << line.department;
        return a;
    }

    QVariantList outCharge(const ReceivableLine& line, const QString& amount,
                           const department::PostingDepartment& dept, const QString& slip) const
    {
        QVariantList a{dept.gtype, m_r.idNo,     line.code,          line.quantity, amount,
                       m_r.hospNo, m_r.doctorId, m_c.actingEmployee, slip,          m_r.roomNo};
        a << films(line, dept);
        a << QString() << m_r.doctorName << portable() << line.department;
        return a;
    }

    // The chief complaint and the surgical history of the visit, kept with its clinical history.
    void recordHistory()
    {
        // The row is keyed by the trimmed ID. An existing row is updated and a missing one
        // inserted, and both texts go through db::toStored before binding.
        const QString idNum = m_r.idNo.trimmed();
        const QString reason = db::toStored(m_r.reason.trimmed());
        const QString surgical = db::toStored(m_r.surgical.trimmed());
        const bool known = !m_conn
                                .cached(DB_HERE, "SELECT idnum FROM PATIENT_DATA..tbPatientHistory "
                                                 "WHERE idnum = ?")
                                .bind(1, idNum)
                                .query()
                                .Eof();
        if (known)
            m_conn
                .cached(DB_HERE, "UPDATE PATIENT_DATA..tbPatientHistory SET ChiefComplaint = ?, "
                                 "BriefHistory = ? WHERE idnum = ?")
                .bind(1, reason)
                .bind(2, surgical)
                .bind(3, idNum)
                .execute();
        else
            m_conn
                .cached(DB_HERE, "INSERT INTO PATIENT_DATA..tbPatientHistory (idnum, "
                                 "ChiefComplaint, BriefHistory) VALUES (?, ?, ?)")
                .bind(1, idNum)
                .bind(2, reason)
                .bind(3, surgical)
                .execute();
    }

    db::Connection& m_conn;
    const ReceivableRequest& m_r;
    const ReceivableContext& m_c;
    components::StockCardComponent* m_stock;
    QHash<QString, QString> m_slips; // each department's charge slip, by its revenue ID
};

} // namespace

bool isAdmission(const QString& idNo)
{
    // "12345" counts as an admission and "12345B" does not; the empty check keeps back() from
    // being read on an empty ID.
    return !idNo.isEmpty() && idNo.back().isDigit();
}

LineKind kindOf(const ReceivableLine& line, const ReceivableContext& context)
{
    // The order of the tests matters. A line of the current department is an exam before anything
    // else is asked, and a doctor department is a fee even if it is also one of the radiology
    // departments. Only then do unified sections make other radiology lines exams, and everything
    // left over is an item.
    if (line.department == context.departments.current().revenueId)
        return LineKind::Exam;
    if (pricing::isDoctorDepartment(line.department))
        return LineKind::DoctorFee;
    if (context.unifiedSections && context.radiologyDepartments.contains(line.department))
        return LineKind::Exam;
    return LineKind::Item;
}

ReceivableCheck checkReceivableCharges(const ReceivableRequest& request,
                                       const ReceivableContext& context)
{
    ReceivableCheck check;
    // NoEntries looks at descriptions, not codes. A request of coded lines without descriptions is
    // refused here, while a described but uncoded line passes and leaves the loop below with no
    // refusal.
    const auto described = [](const ReceivableLine& l) { return !l.description.isEmpty(); };
    if (std::none_of(request.lines.cbegin(), request.lines.cend(), described)) {
        check.refusal = Refusal::NoEntries;
        return check;
    }
    // Each coded line is tested for zero amount, then quantity, then location, and the first
    // failure returns with check.line on that line.
    for (int i = 0; i < request.lines.size(); ++i) {
        const ReceivableLine& line = request.lines.at(i);
        if (!isCoded(line))
            continue;
        check.line = i;
        if (pricing::cellNumber(line.amount) == 0) {
            check.refusal = Refusal::ZeroAmount;
            return check;
        }
        if (!pricing::quantityFits(line.quantity)) {
            check.refusal = Refusal::BadQuantity;
            return check;
        }
        if (kindOf(line, context) == LineKind::Item && line.location.isEmpty()) {
            check.refusal = Refusal::NoLocation;
            return check;
        }
    }
    // Reset, because the loop leaves the last coded line's index in check.line even when
    // everything passed.
    check.line = -1;
    return check;
}

QString refusalText(const ReceivableCheck& check, const ReceivableRequest& request)
{
    // QList::value gives a default line for index -1, so None and NoEntries read an empty
    // description without going out of range.
    const QString description = request.lines.value(check.line).description.trimmed();
    switch (check.refusal) {
    case Refusal::None:
        return {};
    case Refusal::NoEntries:
        return QStringLiteral("There are no entries to be saved.");
    case Refusal::ZeroAmount:
        return QStringLiteral("Please indicate the quantity for the exam '") + description +
               QStringLiteral("'.");
    case Refusal::BadQuantity:
        return QStringLiteral("The quantity of '") + description +
               QStringLiteral("' is not a number a charge can hold.");
    case Refusal::NoLocation:
        return QStringLiteral("'") + description +
               QStringLiteral("' cannot be posted: its revenue has no stock location. Remove the "
                              "line or enter it under a revenue that is issued from stock.");
    }
    // Reached only for a value outside the enum's listed cases.
    return {};
}

QStringList examRevenues(const ReceivableRequest& request, const ReceivableContext& context)
{
    QStringList revenues;
    // Each exam revenue appears once, in order of first appearance: lines under X, Y, X give X, Y.
    // The current department is included whenever it has exam lines.
    for (const ReceivableLine& line : request.lines) {
        if (isCoded(line) && kindOf(line, context) == LineKind::Exam &&
            !revenues.contains(line.department))
            revenues << line.department;
    }
    return revenues;
}

SavedCharges saveReceivableCharges(db::Connection& conn, const ReceivableRequest& request,
                                   const ReceivableContext& context,
                                   components::StockCardComponent* stock)
{
    // Checking again here refuses an unchecked request with InvalidProcedureCall before the
    // transaction opens, so nothing is written or drawn.
    if (checkReceivableCharges(request, context).refusal != Refusal::None)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("The charges did not pass their checks."),
                              QStringLiteral("SaveReceivableCharges"));
    // The Poster and everything it posts live inside the lambda, so the slip draws, the line
    // posts, the history, the receivable update and the audit row commit or roll back as one.
    return db::withCounterTransaction(conn,
                                      [&] { return Poster(conn, request, context, stock).run(); });
}

} // namespace billing::receivables
