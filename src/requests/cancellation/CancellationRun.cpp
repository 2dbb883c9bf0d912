/*
 * Carries out the cancellation of a request's items and of its slip against the database.
 * cancelItemRow opens one immediate transaction per item and builds an ItemCancellation. That
 * object uses classify to pick the procedures, audit row, fund reversal and stock-card writes that
 * take the item back. markSlipCancelled then marks the slip's lines in the request tables that
 * sectionTable chooses from the revenue ID. issuedOnSlip and CheckInventoryCancelled read
 * tbInvStockCard sums that decide how much goes back to stock, and the remaining functions are
 * single queries and procedure calls that the window uses to load and check a request.
 */
#include "CancellationRun.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Transaction.h>
#include <fund/clsPDAF.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <shared/StockCard.h>

#include <algorithm>

namespace requests::cancellation {

namespace rt = platform::runtime;

namespace {

// The item's amount text turned into its negative with two decimals, e.g. "150" gives "-150.00";
// the doctor-charge procedure takes the charge back with this minus amount.
QString minusAmount(const CancelItem& item)
{
    return QString::number(-rt::Val(item.amount), 'f', 2);
}

// The section's request object of a department and the column of its cancelled mark.
struct SectionTable {
    QStringList tables;
    QString mark;
    bool byRevenue = false;
};

// Maps the trimmed, upper-cased revenue ID to its request tables and mark column, e.g. " ri" gives
// tbMRIRequest and tbMRIRequest1, both marked through swfin. Only the fallthrough sets byRevenue,
// so markSlipCancelled adds a RevenueID filter just for tbRequestMaster.
SectionTable sectionTable(const QString& revenueId)
{
    const QString r = revenueId.trimmed().toUpper();
    if (r == QLatin1String("CT"))
        return {{"tbCTRequest"}, "swfin"};
    if (r == QLatin1String("XR"))
        return {{"tbXRRequest"}, "swfin"};
    if (r == QLatin1String("US"))
        return {{"tbULRequest"}, "swfin"};
    if (r == QLatin1String("RI"))
        return {{"tbMRIRequest", "tbMRIRequest1"}, "swfin"};
    if (r == QLatin1String("MR") || r == QLatin1String("MI"))
        return {{"tbMRIRequest"}, "swfin"};
    if (r == QLatin1String("MM") || r == QLatin1String("MG"))
        return {{"tbMammoMaster"}, "swmrk"};
    if (r == QLatin1String("WC") || r == QLatin1String("PG") || r == QLatin1String("O1") ||
        r == QLatin1String("WH"))
        return {{"tbOBULRequest"}, "swfin"};
    if (r == QLatin1String("NU"))
        return {{"tbNucMaster"}, "RequestStatus"};
    return {{"tbRequestMaster"}, "swfin", true};
}

// Holds references to the connection, context, item and supply list for the span of one
// cancelItemRow call and owns none of them, so it must not outlive that call.
class ItemCancellation {
public:
    ItemCancellation(db::Connection& conn, const CancelContext& c, const CancelItem& item,
                     const QList<DefaultSupply>& supplies, components::StockCardComponent* stock)
        : m_conn(conn), m_c(c), m_item(item), m_supplies(supplies), m_stock(stock)
    {
    }

    void run()
    {
        // cancelItemRow has already classified the item once; neither input changes between the
        // two calls, so both give the same class.
        switch (classify(m_c, m_item)) {
        case ItemClass::Cash:
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_CashCancellation"),
                        {m_c.gtype, m_item.requestNum, m_c.admNo, m_item.code, m_item.amount,
                         m_c.chargeSlip});
            break;
        // Inpatient items record the revoke under the same request number, write the audit row and
        // return the exam's default supplies; they get no fund reversal, which only outpatients
        // and doctor fees receive.
        case ItemClass::InPatient: {
            // Per item the header's request is cancelled, per charge slip the item's own.
            const QString requestNum = m_c.perSlip ? m_item.requestNum : m_c.transNo;
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_InCancellation3"),
                        {m_c.gtype, requestNum, m_c.admNo, m_item.code, m_item.amount,
                         m_c.chargeSlip, m_c.actingEmployee, m_c.revenueId});
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveRevokeCharges"),
                        {m_c.revenueId, requestNum, m_c.actingEmployee, m_c.reason});
            audit(QStringLiteral("CANCEL IPD REQUEST; IDNUM:"));
            returnExamSupplies();
            break;
        }
        case ItemClass::OutPatient:
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_OutCancellation3"),
                        {m_c.gtype, m_item.requestNum, m_c.admNo, m_item.code, m_item.amount,
                         m_c.chargeSlip, m_c.actingEmployee, m_c.revenueId});
            m_conn.call(hospital::Database::Deduvuroz,
                        QStringLiteral("spRadio_SaveRevokeCharges_New"),
                        {m_c.revenueId, m_item.requestNum, m_c.actingEmployee, m_c.reason});
            audit(QStringLiteral("CANCEL OPD REQUEST; IDNUM:"));
            // The fund reversal is only made where the site fund is on; here it passes the
            // department's revenue ID, while the doctor-fee branch passes the item's own.
            if (m_c.siteFund)
                reverseFund(m_c.revenueId);
            returnExamSupplies();
            break;
        // A doctor fee is charged back with "I" or "O" by isAdmission, the negated amount and the
        // account number that cancelItemRow read, and then only the item's own line is marked
        // cancelled.
        case ItemClass::DoctorFee:
            m_conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_DoctorCharge1"),
                        {isAdmission(m_c.admNo) ? QStringLiteral("I") : QStringLiteral("O"),
                         m_c.chargeSlip, m_c.admNo, m_item.code, minusAmount(m_item),
                         m_c.actingEmployee, m_c.hospNo, m_accountNum});
            cancelOwnLine();
            if (m_c.siteFund)
                reverseFund(m_item.revenueId);
            break;
        case ItemClass::Supply:
            cancelSupply();
            break;
        // An item that has neither the department's revenue nor MD nor a location is left
        // untouched, apart from the queue-number delete below.
        case ItemClass::Other:
            break;
        }
        // With the queue-number feature, the header request's queue number is deleted whatever the
        // item's class, keyed by transNo and the department's revenue rather than by the item's
        // request number.
        if (m_c.featureQueueNumber)
            m_conn
                .cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbRISPatientQueueNo "
                                 "WHERE Requestnum = ? AND Revenueid = ?")
                .bind(1, m_c.transNo)
                .bind(2, m_c.revenueId)
                .execute();
    }

    // Filled by cancelItemRow before run for doctor fees only; it stays empty when no patient row
    // is found.
    QString m_accountNum;

private:
    // Writes the user-update log row in BuildFile; each action prefix already ends in "IDNUM:", so
    // the admission number follows it directly and the slip comes after "CSNO.:".
    void audit(const QString& action)
    {
        m_conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                    {m_c.actingEmployee, m_c.revenueForm,
                     action + m_c.admNo + QStringLiteral("CSNO.:") + m_c.chargeSlip});
    }

    // The fund payment saved for the item is taken back with minus its amount.
    void reverseFund(const QString& revenueId)
    {
        fund::clsPDAF payment(m_conn);
        // DeptID is always the window's department, while RevenueID is the argument, so for a
        // doctor fee the two differ.
        payment.DeptID = m_c.revenueId;
        payment.DrCr = QStringLiteral("C");
        payment.HospNum = m_c.hospNo.trimmed();
        payment.IdNum = m_c.admNo.trimmed();
        // The numeric amount is negated, e.g. "150.00" becomes -150, so the saved payment is taken
        // back.
        payment.ItemAmount = -rt::Val(m_item.amount);
        payment.ItemID = m_item.code;
        payment.RefNum = m_c.chargeSlip;
        payment.RevenueID = revenueId;
        payment.UserID = m_c.userCode;
        payment.With_SavedPayment();
    }

    void cancelSupply()
    {
        const QString inventoryCode = m_item.inventoryCode.trimmed();
        // Only the CS and PH inventory codes can be reversed; any other code aborts the item with
        // an error before this branch writes anything.
        if (inventoryCode != QLatin1String("CS") && inventoryCode != QLatin1String("PH"))
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  QStringLiteral("Inventory code '") + m_item.inventoryCode +
                                      QStringLiteral("' is invalid!"),
                                  QStringLiteral("SaveCancellation"));
        // The stock reversal is appended only while the stock card still shows the item under
        // stockRefNum. Once issues and returns net to zero, a repeated cancel writes no second
        // reversal, though the line is still marked cancelled.
        if (CheckInventoryCancelled(m_conn, m_item.code, m_c.stockRefNum))
            appendMarked();
        cancelOwnLine();
    }

    // The item's own line, and nothing else of its request, is marked cancelled: the exam and
    // the other items of the request stay as their own rows leave them, at every site.
    void cancelOwnLine()
    {
        m_conn.call(
            hospital::Database::Deduvuroz, QStringLiteral("spRadio_CancelRequestOnly"),
            {m_c.revenueId, m_item.requestNum, m_item.revenueId, m_item.code, m_c.chargeSlip});
    }

    void appendMarked()
    {
        // A supply that must go back to stock needs the stock card component; without it the item
        // fails before cancelOwnLine runs, so the line is not marked cancelled while its stock is
        // still issued.
        if (!m_stock)
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  QStringLiteral("The stock card is not available: the item "
                                                 "cannot be put back in stock."),
                                  QStringLiteral("AppendStockCardMarked"));
        shared::StockCardItem line;
        line.inventoryCode = m_item.inventoryCode;
        line.hospNum = m_c.hospNo;
        line.idNum = m_c.admNo;
        line.chargeCode = m_item.code;
        line.refNum = m_c.chargeSlip;
        // Quantity and amount are negated so that the marked line puts back what the issue took
        // out, e.g. quantity "2" is written as -2.
        line.quantity = -rt::Val(m_item.quantity);
        line.amount = -rt::Val(m_item.amount);
        line.location = m_item.locationId;
        shared::AppendStockCardMarked(*m_stock, m_conn, line, QString(), 0, m_c.actingEmployee);
    }

    // The exam was not done: the supplies its save took out of stock go back. The supplies
    // are those loaded for this very item row, so two rows of one exam never return each
    // other's; each goes back only as far as the slip's stock lines show it still issued at
    // its location, since a save that issued none (a department without the film stock card)
    // has nothing to give back.
    void returnExamSupplies()
    {
        for (const DefaultSupply& s : m_supplies) {
            if (s.code.trimmed().isEmpty() || s.examRow != m_item.examRow)
                continue;
            const double issued =
                issuedOnSlip(m_conn, s.code.trimmed(), s.location.trimmed(), m_c.chargeSlip);
            // Gives back the smaller of the default quantity and what is still issued. For
            // example, a default of 3 with 2 issued returns 2, written as -2. When nothing is
            // issued, or the lines already net to zero, the supply is skipped, so a second cancel
            // of the same slip returns nothing more.
            const double quantity = std::min(rt::Val(s.quantity), issued);
            if (quantity <= 0)
                continue;
            shared::StockCardItem line;
            line.inventoryCode = s.inventoryCode;
            line.hospNum = m_c.hospNo;
            line.idNum = m_c.admNo;
            line.chargeCode = s.code;
            line.refNum = m_c.chargeSlip;
            line.quantity = -quantity;
            // The return carries no amount: only the quantity is put back on the stock card.
            line.amount = 0;
            line.location = s.location;
            line.room = m_c.roomNo;
            shared::appendRequestStockCard(m_stock, m_conn, line, m_c.actingEmployee);
        }
    }

    db::Connection& m_conn;
    const CancelContext& m_c;
    const CancelItem& m_item;
    const QList<DefaultSupply>& m_supplies;
    components::StockCardComponent* m_stock;
};

} // namespace

// For example, " A0123 " is an admission and "OPD-A" is not; an empty or blank number never is.
bool isAdmission(const QString& admNo)
{
    const QString trimmed = admNo.trimmed();
    return !trimmed.isEmpty() && trimmed.back().isDigit();
}

// The tests run in order. An item of the window's own department is Cash on an OR slip whatever
// the patient, and otherwise in- or outpatient by isAdmission. Only after that are MD fees and
// located supplies told apart, and the MD test is case-sensitive. E.g. item "xr" in department
// "XR" on slip "CS10" with admission "A12" is InPatient.
ItemClass classify(const CancelContext& context, const CancelItem& item)
{
    const QString revenue = item.revenueId.trimmed();
    if (revenue.compare(context.revenueId.trimmed(), Qt::CaseInsensitive) == 0) {
        if (context.chargeSlip.trimmed().startsWith(QLatin1String("OR")))
            return ItemClass::Cash;
        return isAdmission(context.admNo) ? ItemClass::InPatient : ItemClass::OutPatient;
    }
    if (revenue == QLatin1String("MD"))
        return ItemClass::DoctorFee;
    return item.locationId.trimmed().isEmpty() ? ItemClass::Other : ItemClass::Supply;
}

void cancelItemRow(db::Connection& conn, const CancelContext& context, const CancelItem& item,
                   const QList<DefaultSupply>& supplies, components::StockCardComponent* stock)
{
    db::withImmediateTransaction(conn, [&] {
        ItemCancellation cancellation(conn, context, item, supplies, stock);
        // Only doctor fees need the account number. It is read inside the same transaction from
        // whichever patient table holds the ID; the first returned row is used, and no row leaves
        // it empty.
        if (classify(context, item) == ItemClass::DoctorFee) {
            const db::Recordset account =
                conn.cached(DB_HERE, "SELECT AccountNum FROM PATIENT_DATA..tbPatient "
                                     "WHERE IDNum = :id UNION ALL SELECT AccountNum "
                                     "FROM PATIENT_DATA..tbOutPatient WHERE IDNum = :id")
                    .bind(u"id", context.admNo.trimmed())
                    .query();
            cancellation.m_accountNum = account.Eof() ? QString() : account.text(0);
        }
        cancellation.run();
    });
}

void markSlipCancelled(db::Connection& conn, const QString& revenueId, const QString& chargeSlip,
                       bool featureQueueNumber)
{
    const QString slip = chargeSlip.trimmed();
    if (slip.isEmpty())
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("The charge slip number is empty: no request was "
                                             "marked cancelled."),
                              QStringLiteral("CancelSectionRequest"));
    // The table list is chosen before the transaction opens. E.g. "CT" updates tbCTRequest by
    // RefNum alone, while an unlisted revenue falls to tbRequestMaster filtered by RevenueID as
    // well.
    const SectionTable section = sectionTable(revenueId);
    db::withImmediateTransaction(conn, [&] {
        for (const QString& table : section.tables) {
            // Table and column names come only from sectionTable's fixed list and are spliced into
            // the text; the slip and the revenue stay bound parameters.
            const QString sql =
                QStringLiteral("UPDATE DEDUVUROZ..%1 SET %2 = 'C' WHERE RefNum = ?")
                    .arg(table, section.mark) +
                (section.byRevenue ? QStringLiteral(" AND RevenueID = ?") : QString());
            db::Statement& update = conn.cached(DB_HERE, sql);
            update.bind(1, slip);
            if (section.byRevenue)
                update.bind(2, revenueId.trimmed());
            update.execute();
        }
        if (featureQueueNumber)
            conn.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbRISPatientQueueNo WHERE Refnum = ?")
                .bind(1, chargeSlip)
                .execute();
    });
}

double issuedOnSlip(db::Connection& conn, const QString& itemCode, const QString& location,
                    const QString& refNum)
{
    // COALESCE turns no matching lines into 0; the sum is over signed quantities, so issues and
    // returns offset each other, e.g. 3 issued and 1 returned gives 2.
    return conn
        .cached(DB_HERE, "SELECT COALESCE(SUM(Quantity), 0) FROM INVENTORY..tbInvStockCard "
                         "WHERE RefNum = ? AND ItemID = ? AND LocationID = ?")
        .bind(1, refNum.trimmed())
        .bind(2, itemCode)
        .bind(3, location)
        .query()
        .value(0)
        .toDouble();
}

bool CheckInventoryCancelled(db::Connection& conn, const QString& itemCode, const QString& refNum)
{
    const db::Recordset sums =
        conn.cached(DB_HERE, "SELECT SUM(Amount), SUM(Quantity) FROM INVENTORY..tbInvStockCard "
                             "WHERE RefNum = ? AND ItemID = ? GROUP BY RevenueID, RefNum, ItemID")
            .bind(1, refNum)
            .bind(2, itemCode)
            .query();
    // Grouping by RevenueID splits the lines per revenue, so any one group with a nonzero amount
    // or quantity counts as still held even if another group offsets it; no lines at all gives
    // false.
    for (int r = 0; r < sums.rowCount(); ++r) {
        if (sums.at(r, 0).toDouble() != 0 || sums.at(r, 1).toDouble() != 0)
            return true;
    }
    return false;
}

bool CanCancelBilled(db::Connection& conn, const QString& idNum)
{
    const db::Recordset rule =
        conn.cached(DB_HERE, "SELECT COALESCE(DEDUVUROZ.DBO.fn_LabCanCancelBilled(?), '') "
                             "AS CancelBilled")
            .bind(1, idNum)
            .query();
    // Only a trimmed "Y" allows the cancel; no row, a NULL (turned into an empty string) or any
    // other value refuses it.
    return !rule.Eof() && rule.text(0).trimmed() == QLatin1String("Y");
}

bool CheckDeptCodeisSet(db::Connection& conn, const QString& revenueId)
{
    const db::Recordset code =
        conn.cached(DB_HERE, "SELECT COALESCE(DepartmentCode, '') AS DepartmentCode, RevenueID "
                             "FROM BUILD_FILE..tbcorevenuecode WHERE RevenueID = ?")
            .bind(1, revenueId)
            .query();
    // True only when the revenue's row exists and its code is blank or NULL, which is the case the
    // entry point fixes with fillDeptCode.
    return !code.Eof() && code.text(0).trimmed().isEmpty();
}

void fillDeptCode(db::Connection& conn, const QString& revenueId)
{
    conn.cached(DB_HERE, "UPDATE BUILD_FILE..tbcorevenuecode SET DepartmentCode = RevenueID "
                         "WHERE RevenueID = ?")
        .bind(1, revenueId)
        .execute();
}

db::Recordset LoadRequestHeader(db::Connection& conn, const QString& refNum,
                                const QString& requestNumbers)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_LoadRequest_New"),
                     {refNum, requestNumbers});
}

db::Recordset loadRequestItems(db::Connection& conn, bool perSlip, const QString& chargeSlip,
                               const QString& gtype, const QString& requestNumbers)
{
    if (perSlip)
        return conn.call(hospital::Database::Deduvuroz,
                         QStringLiteral("spRadio_LoadRequest_ByRefNum_New"), {chargeSlip});
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_LoadRequest_Byitem"),
                     {gtype, requestNumbers});
}

db::Recordset LoadExamSupplies(db::Connection& conn, const QString& revenueId,
                               const QString& examCode)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_SaveBuildSupplies"),
                     {QStringLiteral("0"), revenueId, examCode});
}

} // namespace requests::cancellation
