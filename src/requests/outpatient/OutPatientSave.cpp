/*
 * Checks and posts an out-patient request. checkOutCharges runs the refusal checks in a fixed
 * order and stops at the first that fails. SaveOutCharges accepts only a check with no refusal,
 * then runs a Poster inside one counter transaction. Poster::run first settles the numbers of
 * every department the coded rows go to, keyed by revenue ID in m_numbers. It then posts each
 * coded row under its department's numbers, and finally does the request-level writes and the
 * audit row. The Poster reads the request, context and check by reference, reuses one fund object
 * for every fund posting, and remembers cost centers without allocations for the rest of the save.
 */
#include "OutPatientSave.h"

#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <department/ExamListing.h>
#include <department/Site.h>
#include <fund/clsPDAF.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <shared/StockCard.h>

#include <QHash>
#include <QSet>

namespace requests::outpatient {
namespace {

namespace rt = platform::runtime;

// The statements of one save, with the values every statement shares.
class Poster {
public:
    Poster(db::Connection& conn, const OutPatientRequest& r, const SaveContext& c,
           const SaveCheck& check, components::StockCardComponent* stock)
        : m_conn(conn), m_r(r), m_c(c), m_check(check), m_stock(stock), m_fund(conn)
    {
    }

    // Numbers come first because every row, e-mail address and fee line is written under them. Any
    // throw leaves the caller's transaction to undo the drawn slips.
    SavedRequest run()
    {
        SavedRequest saved;
        QStringList revenues;
        // Doctors' rows are included here; departmentsInLineOrder decides which posting
        // departments they map to and in what order.
        for (const ChargeRow& row : m_r.rows) {
            if (pricing::isCodedRow(row))
                revenues << row.department;
        }
        for (const department::PostingDepartment& d :
             department::departmentsInLineOrder(m_c.departments, revenues)) {
            department::PostedDepartment posted{d, {}, {}};
            // In receipt mode every department posts under the same trimmed receipt number and no
            // slip is drawn, so saved.slips stays empty.
            if (isReceiptMode(m_r)) {
                posted.first = m_r.orNo.trimmed();
            } else {
                saved.slips << department::drawChargeSlip(m_conn, d.slips, false);
                posted.first = saved.slips.last().number;
                // The reader-fee slip is drawn right after the department's own slip. For example,
                // if department A separates fees and B does not, slips holds A's charge slip, A's
                // fee slip, then B's charge slip.
                if (d.setup.SetupSeparateRFCS) {
                    saved.slips << department::drawChargeSlip(m_conn, d.slips, false);
                    posted.second = saved.slips.last().number;
                }
            }
            saved.departments << posted;
            m_numbers.insert(d.revenueId, posted);
        }
        // value(0) gives empty numbers if no department was listed.
        saved.first = saved.departments.value(0).first;
        saved.second = saved.departments.value(0).second;
        // The addresses are stored under the first department's number only, even when rows span
        // several departments.
        if (m_check.emailCharge)
            saveEmailAddresses(saved.first);
        for (const ChargeRow& row : m_r.rows) {
            if (pricing::isCodedRow(row))
                postRow(row, m_numbers.value(m_c.departments.of(row.department).revenueId));
        }
        requestLevelWrites(saved);
        // The audit row carries the revenue form of the department current at the click, not that
        // of any row's department.
        m_conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                    {m_c.actingEmployee, current().revenueForm, m_c.auditAction});
        saved.fundUnposted = m_fundUnposted;
        return saved;
    }

private:
    const department::PostingDepartment& current() const { return m_c.departments.current(); }

    void saveEmailAddresses(const QString& reference)
    {
        const QString hospNum = m_r.hospNo.trimmed();
        // Every stored address of the patient is removed first, so the save replaces the set.
        // Empty boxes are skipped but keep their index; for example, boxes "a", "", "c" store
        // indexes 0 and 2.
        m_conn.execute(QStringLiteral("DELETE FROM DEDUVUROZ..tbRISPatientEmailAddresses "
                                      "WHERE HospNum = ?"),
                       {hospNum});
        for (int i = 0; i < m_r.emailAddresses.size(); ++i) {
            const QString address = m_r.emailAddresses.at(i);
            if (address.isEmpty())
                continue;
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveEmailAddresses"),
                        {hospNum, reference, address, QString::number(i)});
        }
    }

    // A row under its department's numbers.
    void postRow(const ChargeRow& row, const department::PostedDepartment& to)
    {
        const department::PostingDepartment& dept = to.department;
        const QString quantity = row.quantity;
        const QString amount = pricing::moneyCellText(row.amount);
        // Three cases. Another department's item that is no doctor's fee goes out through the
        // stock card. A doctor department's row becomes a doctor charge. A row of the posting
        // department itself is an exam. Supplies follow in every case.
        if (row.department != dept.revenueId && !isDoctorDepartment(row.department)) {
            // Another department's item, issued from its stock location. checkOutCharges
            // refuses one kept at none; one reaching here fails the whole save rather than
            // vanish from it.
            if (row.location.isEmpty())
                throw platform::Error(
                    platform::errnum::InvalidProcedureCall,
                    pricing::unpostableRowsText({row}, {0},
                                                [&](const QString&) { return dept.revenueId; }),
                    QStringLiteral("SaveOutCharges"));
            // Quantity and amount are converted with Val for the stock card, while the request
            // line keeps their text.
            appendStockCard(row.inventoryCode, row.code, rt::Val(quantity), rt::Val(amount),
                            row.location, to.first);
            requestOnly(row, row.code, quantity, amount, to, row.department);
            postFund(row.code, amount, to.first, dept.revenueId);
        } else if (row.department != dept.revenueId) {
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_DoctorCharge"),
                        {QStringLiteral("O"), to.first, m_r.opdNo, row.code, amount,
                         m_c.actingEmployee, row.department});
            requestOnly(row, row.code, quantity, amount, to, row.department);
        } else {
            postExam(row, to);
        }
        postExamSupplies(row, to.first);
    }

    void postExam(const ChargeRow& row, const department::PostedDepartment& to)
    {
        const department::PostingDepartment& dept = to.department;
        const bool receipt = isReceiptMode(m_r);
        // In receipt mode the paid cashier line is updated before the exam is saved, and no fee
        // lines follow.
        if (receipt)
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_CashUpdate"),
                        {m_r.orNo, row.code, dept.revenueId});
        m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveOutCharge"),
                    chargeArguments(row, to));
        postFund(row.code, pricing::moneyCellText(row.amount), to.first, dept.revenueId);
        // With separate reader-fee slips, the reader's fee goes under the second number; the
        // professional fee always goes under the first.
        if (!receipt) {
            if (pricing::namesDoctor(row.readerCode))
                feeLine(row, row.readerCode, row.readerFee,
                        dept.setup.SetupSeparateRFCS ? to.second : to.first, dept);
            if (pricing::namesDoctor(row.pfCode))
                feeLine(row, row.pfCode, row.pfFee, to.first, dept);
        }
        // Only a row that came from a ward request closes its ward request line.
        if (m_r.nursingRequest && !row.wardRequestNum.trimmed().isEmpty())
            m_conn.call(
                hospital::Database::Deduvuroz, QStringLiteral("spRadio_InNurseUpdate"),
                {m_r.hospNo, m_r.opdNo, row.code, dept.revenueId, row.wardRequestNum.trimmed()});
        // A line that came from a booking marks that booking processed, and no other of the
        // patient's.
        if (m_r.schedRequest && !row.wardRequestNum.trimmed().isEmpty())
            m_conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbRadioSchedule SET Status = 'X' "
                                          "WHERE sequencenum = ? AND IDNum = ?"),
                           {row.wardRequestNum.trimmed().toLongLong(), m_r.opdNo});
    }

    // The arguments are positional for spRadio_SaveOutCharge, so their order must not change.
    QVariantList chargeArguments(const ChargeRow& row, const department::PostedDepartment& to) const
    {
        const bool fromRequest = m_r.nursingRequest || m_r.schedRequest;
        // Film cells are sent only for an X-ray department's direct request; ward or scheduled
        // requests send seven empty cells.
        const bool films = !fromRequest && to.department.revenueForm == QLatin1String("XRAY");
        QVariantList a{to.department.gtype,
                       m_r.opdNo,
                       row.code,
                       row.quantity,
                       pricing::moneyCellText(row.amount),
                       m_r.hospNo,
                       m_r.doctorId,
                       m_c.actingEmployee,
                       to.first,
                       m_r.roomNo};
        // value(i) yields an empty string for a missing film cell, so exactly seven entries are
        // always added.
        for (int i = 0; i < 7; ++i)
            a << (films ? row.films.value(i) : QString());
        a << (fromRequest ? row.classification : QString()) << m_r.doctorName.trimmed()
          << (m_r.portable ? QStringLiteral("1") : QStringLiteral("0")) << row.department
          << row.wardRequestNum.trimmed();
        a << clinicalTexts();
        // The stat flag fills two consecutive arguments.
        const QString stat = m_r.stat ? QStringLiteral("1") : QStringLiteral("0");
        a << stat << stat << row.readerCode << QStringLiteral("0")
          << (m_check.emailCharge ? QStringLiteral("1") : QStringLiteral("0"))
          << (m_c.featureQueueNumber ? m_c.queueNumber : QString());
        // Only the QW and ZEL sites add four trailing arguments, in different orders: QW puts the
        // technologist last, while ZEL puts the technologist third and the stored remarks last.
        // Other sites add none.
        if (department::atSite(m_c.siteCode, department::Site::QW))
            a << QString() << QString() << QString() << m_r.radTechId;
        else if (department::atSite(m_c.siteCode, department::Site::ZEL))
            a << QString() << QString() << m_r.radTechId << db::toStored(m_r.remarks.trimmed());
        return a;
    }

    // The seven additional-information texts, the reason and the brief history, in the stored
    // form of free text.
    QVariantList clinicalTexts() const
    {
        // Order matters: this list is appended positionally to both the charge and the
        // request-only argument lists.
        return {db::toStored(m_r.media),       db::toStored(m_r.creatinine),
                db::toStored(m_r.ekg),         db::toStored(m_r.oximeter),
                db::toStored(m_r.particular),  db::toStored(m_r.relevant),
                db::toStored(m_r.precaution),  db::toStored(m_r.reason),
                db::toStored(m_r.briefHistory)};
    }

    void requestOnly(const ChargeRow& row, const QString& code, const QString& quantity,
                     const QString& amount, const department::PostedDepartment& to,
                     const QString& lineDept)
    {
        // Positional arguments of spRadio_SaveRequestOnly. Here the line's own department comes
        // after the reference, and the clinical texts follow the acting employee.
        QVariantList a{to.department.revenueId,
                       m_r.hospNo,
                       m_r.opdNo,
                       code,
                       m_r.doctorId,
                       quantity,
                       amount,
                       m_r.roomNo,
                       to.first,
                       lineDept,
                       m_c.actingEmployee};
        a << clinicalTexts();
        a << pricing::requestStatFlag(row.requestType)
          << pricing::requestTypeValue(row.requestType);
        m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveRequestOnly"), a);
    }

    // A reader's or professional fee of an exam row, charged under `reference`.
    void feeLine(const ChargeRow& row, const QString& doctor, const QString& fee,
                 const QString& reference, const department::PostingDepartment& dept)
    {
        // A zero or non-numeric fee writes no charge or request line. postFund below still runs,
        // and it can record "MD" as a cost center without funds.
        if (rt::Val(fee) > 0) {
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_DoctorCharge1"),
                        {QStringLiteral("O"), reference, m_r.opdNo, doctor, fee, m_c.userCode,
                         m_r.hospNo, m_r.accountNum});
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveRequestOnly"),
                        {dept.revenueId, m_r.hospNo, m_r.opdNo, doctor, m_r.doctorId, row.quantity,
                         fee, m_r.roomNo, reference, QStringLiteral("MD"), m_c.userCode,
                         pricing::requestStatFlag(row.requestType),
                         pricing::requestTypeValue(row.requestType)});
        }
        postFund(doctor, fee, reference, QStringLiteral("MD"));
    }

    // A charged line paid from the patient's fund, when the site has one and the patient has
    // allocations for the line's cost center; what the fund does not cover stays on the bill.
    void postFund(const QString& code, const QString& amount, const QString& reference,
                  const QString& department)
    {
        // A cost center the patient has no allocation of is looked up once a save.
        if (!m_c.siteFund || m_noFund.contains(department))
            return;
        // The same fund object serves every posting of the save, so each field is set again on
        // every call.
        m_fund.AccountNum = m_r.accountNum.trimmed();
        m_fund.DeptID = department;
        m_fund.DrCr = QStringLiteral("C");
        m_fund.HospNum = m_r.hospNo.trimmed();
        m_fund.IdNum = m_r.opdNo.trimmed();
        m_fund.ItemAmount = rt::Val(amount);
        m_fund.ItemID = code;
        m_fund.RefNum = reference;
        m_fund.RevenueID = department;
        m_fund.UserID = m_c.userCode;
        // After a miss, later lines of the same cost center return early without asking again.
        if (!m_fund.With_Fund()) {
            m_noFund.insert(department);
            return;
        }
        // Only a positive amount is saved to the fund. The part it did not cover is added to the
        // save's total.
        if (m_fund.ItemAmount > 0) {
            m_fund.Save_PDAF();
            m_fundUnposted += m_fund.Unposted();
        }
    }

    void appendStockCard(const QString& inventoryCode, const QString& code, double quantity,
                         double amount, const QString& location, const QString& reference)
    {
        shared::appendRequestStockCard(m_stock, m_conn,
                                       {inventoryCode, m_r.hospNo, m_r.opdNo, code, reference,
                                        quantity, amount, QString(), location, m_r.roomNo},
                                       m_c.actingEmployee);
    }

    // The default supplies of the exam on the row: those the supplies grid holds for that very
    // row, so that two rows of one exam never post each other's supplies.
    void postExamSupplies(const ChargeRow& row, const QString& reference)
    {
        // gridRow is compared as text with the supply's examRow; for example, row 2 matches only
        // supplies whose examRow is "2".
        const QString examRow = QString::number(row.gridRow);
        for (const SupplyRow& s : m_r.supplies) {
            if (s.code.isEmpty() || s.examRow != examRow)
                continue;
            // Supplies go on the stock card with amount 0, under the reference of the exam they
            // belong to.
            appendStockCard(s.inventoryCode, s.code, rt::Val(s.quantity), 0, s.location, reference);
        }
    }

    void requestLevelWrites(const SavedRequest& saved)
    {
        // The receipt's paid lines of every department the rows went to are taken.
        if (isReceiptMode(m_r)) {
            for (const department::PostedDepartment& posted : saved.departments)
                m_conn.call(hospital::Database::Deduvuroz,
                            QStringLiteral("Radio_UpdateCashCommunicationFile"),
                            {m_r.orNo.trimmed(), posted.department.revenueId});
        }
        // The file number box is the department's of the click.
        const QString fileNumber = m_r.fileNumber.trimmed();
        // The file number is stored only with the feature on and a non-blank box, under the
        // department current at the click.
        if (m_c.featureFileNumber && !fileNumber.isEmpty())
            department::storeFileNumberOfSave(
                m_conn, current().revenueId, fileNumber, m_r.fileNumberProposal,
                {m_r.hospNo, m_r.lastName, m_r.firstName, m_r.middleName});
    }

    db::Connection& m_conn;
    const OutPatientRequest& m_r;
    const SaveContext& m_c;
    const SaveCheck& m_check;
    components::StockCardComponent* m_stock;
    fund::clsPDAF m_fund;
    QHash<QString, department::PostedDepartment> m_numbers; // by department's revenue ID
    QSet<QString> m_noFund; // cost centers the patient has no allocation of
    // The sum of what the fund did not cover over every fund posting of this save.
    platform::runtime::Currency m_fundUnposted;
};

} // namespace

// Lists each department once, in the order of its first coded row, and leaves out doctors'
// departments. For example, rows of X, a doctor, X and Y give X then Y.
QStringList rowRevenues(const OutPatientRequest& request)
{
    QStringList revenues;
    for (const ChargeRow& row : request.rows) {
        if (pricing::isCodedRow(row) && !isDoctorDepartment(row.department) &&
            !revenues.contains(row.department))
            revenues << row.department;
    }
    return revenues;
}

bool isReceiptMode(const OutPatientRequest& request)
{
    // The "OR" test is case-sensitive and untrimmed, so "or12" or " OR12" is not receipt mode
    // unless the request was handed over paid.
    return request.paidReceipt || request.orNo.left(2) == QLatin1String("OR");
}

namespace {

pricing::PostingRevenueOf postingRevenueOf(const SaveContext& context)
{
    // The lambda holds a reference to context, so it is valid only while that context lives; both
    // callers use it within their own call.
    return [&context](const QString& revenue) { return context.departments.of(revenue).revenueId; };
}

// Whether the cashier issued `receipt` for exams of group `gtype`.
bool receiptIssued(db::Connection& conn, const QString& receipt, const QString& gtype)
{
    // The group is read as a number and truncated, e.g. "3.7" is sent as "3". Any returned row
    // counts as issued.
    return !conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_ListOutExams"),
                      {receipt.trimmed(), QString::number(int(rt::Val(gtype)))})
                .Eof();
}

} // namespace

SaveCheck checkOutCharges(db::Connection& conn, const OutPatientRequest& request,
                          const SaveContext& context)
{
    SaveCheck check;
    // The checks run in the header's order; the first failure is returned, and later fields of the
    // check are left at their defaults.
    if (request.hospNo.trimmed().isEmpty()) {
        check.refusal = Refusal::NoPatient;
        return check;
    }
    if (!pricing::hasCodedRow(request.rows)) {
        check.refusal = Refusal::NoEntries;
        return check;
    }
    // Zero values are tested only outside receipt mode. Ward and scheduled requests test quantity
    // rather than amount, and the free-item look-up runs per row as needed.
    const pricing::RowQuantityCheck quantities = pricing::checkRowQuantities(
        request.rows, !isReceiptMode(request), request.nursingRequest || request.schedRequest,
        [&](const ChargeRow& row) {
            return department::IsFreeItem(conn, row.department, row.code);
        });
    if (quantities.fault != pricing::RowQuantityFault::None) {
        check.refusal = quantities.fault == pricing::RowQuantityFault::BadQuantity
                            ? Refusal::BadQuantity
                            : Refusal::ZeroQuantity;
        check.row = quantities.row;
        return check;
    }
    check.unpostable = pricing::unpostableRows(request.rows, postingRevenueOf(context));
    if (!check.unpostable.isEmpty()) {
        check.refusal = Refusal::Unpostable;
        return check;
    }
    // A receipt handed over by the cashier is taken as issued; only one typed into the box is
    // looked up, against the current department's group.
    if (isReceiptMode(request) && !request.paidReceipt &&
        !receiptIssued(conn, request.orNo, context.departments.current().gtype)) {
        check.refusal = Refusal::UnknownReceipt;
        return check;
    }
    if (context.featureEmail) {
        QList<QPair<QString, QString>> items;
        for (const ChargeRow& row : request.rows) {
            // Every row with both a department and a code is looked up here, not only the coded
            // rows the save posts.
            if (!row.department.isEmpty() && !row.code.isEmpty())
                items.append({row.department, row.code});
        }
        check.emailCharge = department::anyEmailCharge(conn, items);
        // Only the first box counts: a blank first address refuses the save even when a later box
        // holds one.
        if (check.emailCharge && request.emailAddresses.value(0).isEmpty()) {
            check.refusal = Refusal::EmailRequired;
            return check;
        }
    }
    return check;
}

QString unpostableText(const OutPatientRequest& request, const SaveCheck& check,
                       const SaveContext& context)
{
    return pricing::unpostableRowsText(request.rows, check.unpostable, postingRevenueOf(context));
}

SavedRequest SaveOutCharges(db::Connection& conn, const OutPatientRequest& request,
                            const SaveContext& context, const SaveCheck& check,
                            components::StockCardComponent* stock)
{
    // The check must come from checkOutCharges and carry no refusal. Otherwise nothing is drawn or
    // written.
    if (check.refusal != Refusal::None)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("The request did not pass its checks."),
                              QStringLiteral("SaveOutCharges"));
    // A fresh Poster is built per call, so its number map and fund caches never carry over from
    // one save to the next.
    return db::withCounterTransaction(
        conn, [&] { return Poster(conn, request, context, check, stock).run(); });
}

} // namespace requests::outpatient
