// The patients' fund ("CDF") of the billing database: which patients a fund company pays for,
// their allocations per cost center with the balances left, the company payments drawn from
// them and their reversals, and the figures of a patient's fund and bill.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <platform/runtime/Error.h>

#include <cmath>

namespace hospital::standin {
namespace {

double fundAmount(const QVariantList& a, int index)
{
    bool ok = false;
    const double value = text(a, index).trimmed().toDouble(&ok);
    if (!ok)
        throw platform::Error(
            platform::errnum::TypeMismatch,
            QStringLiteral("The amount '%1' is not a number.").arg(text(a, index)),
            QStringLiteral("sp_PARS_SaveCompanyPayment"));
    return value;
}

// What is left of one allocation: the amount allocated less every payment drawn from it.
const char kBalanceOf[] =
    "al.AllocatedAmount - COALESCE((SELECT SUM(p.Amount) FROM BILLING..tbCompanyPayment p "
    "WHERE p.RequestNum = al.SeqNum), 0)";

// Locks the patient's allocations of the cost center until the caller's transaction ends, so
// that two workstations never spend one balance twice. The lock needs no answer: it goes with
// the statement after it, which reads the locked rows.
void lockAllocations(db::Connection& c, const QString& hospNum, const QString& revenueId)
{
    c.cached(DB_HERE, "SELECT SeqNum FROM BILLING..tbPDAFAllocation "
                      "WHERE HospNum = ? AND RevenueID = ? FOR UPDATE")
        .bind(1, hospNum)
        .bind(2, revenueId)
        .executeLater();
}

// The account an out-patient visit or an admission is registered to.
QString registeredAccount(db::Connection& c, const QString& idNum)
{
    const db::Recordset rs =
        c.cached(DB_HERE, "SELECT AccountNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?1 "
                          "UNION ALL SELECT AccountNum FROM PATIENT_DATA..tbPatient "
                          "WHERE IDNum = ?1")
            .bind(1, idNum)
            .query();
    return rs.Eof() ? QString() : rs.text(0);
}

void insertCompanyPayment(db::Connection& c, const QVariantList& a, const QString& accountNum,
                          const QString& companyId, double amount, const QString& seqNum)
{
    c.cached(DB_HERE, "INSERT INTO BILLING..tbCompanyPayment (IdNum, HospNum, AccountNum, "
                      "CompanyID, Amount, RefNum, DrCr, RevenueID, RequestNum, UserID, ItemID, "
                      "TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, text(a, 0).trimmed())
        .bind(2, text(a, 1).trimmed())
        .bind(3, accountNum)
        .bind(4, companyId)
        .bind(5, amount)
        .bind(6, text(a, 4).trimmed())
        .bind(7, text(a, 5))
        .bind(8, text(a, 6).trimmed())
        .bind(9, seqNum)
        .bind(10, text(a, 8))
        .bind(11, text(a, 9).trimmed())
        .bind(12, c.serverNow())
        .execute();
}

} // namespace

void registerFundProcedures(db::Connection& conn)
{
    // (patient number) -> CompanyID: a row when the patient of the visit or admission has an
    // allocation from a company that carries a fund.
    addReader(conn, Database::Billing, QStringLiteral("sp_Pars_CheckCompany"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              "SELECT al.CompanyID FROM BILLING..tbPDAFAllocation al "
                              "JOIN BILLING..tbPDAFCompany co ON co.CompanyID = al.CompanyID "
                              "WHERE al.HospNum IN (SELECT HospNum FROM PATIENT_DATA..tbOutPatient "
                              "WHERE IDNum = ?1 UNION SELECT HospNum FROM PATIENT_DATA..tbPatient "
                              "WHERE IDNum = ?1) LIMIT 1")
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });

    // (hospital number, cost center) -> AccountNum, FundBalance, CompanyID, SeqNum: the patient's
    // allocations of the cost center in their order, each with what is left of it; the rows stay
    // locked for the caller's posting.
    add(conn, Database::Billing, QStringLiteral("sp_PDAF_GetAllocation"), {2},
        [](db::Connection& c, const QVariantList& a) {
            const QString hospNum = text(a, 0).trimmed();
            const QString revenueId = text(a, 1).trimmed();
            lockAllocations(c, hospNum, revenueId);
            return c
                .cached(DB_HERE,
                        QStringLiteral("SELECT al.AccountNum, %1 AS FundBalance, al.CompanyID, "
                                       "al.SeqNum FROM BILLING..tbPDAFAllocation al "
                                       "WHERE al.HospNum = ? AND al.RevenueID = ? "
                                       "ORDER BY al.AllocationDate, al.SeqNum")
                            .arg(QLatin1String(kBalanceOf)))
                .bind(1, hospNum)
                .bind(2, revenueId)
                .query();
        });

    // (hospital number, visit, cost center) -> FundBalance: what is left of the allocation held
    // by the account the visit is registered to.
    add(conn, Database::Billing, QStringLiteral("sp_PDAF_GetAllocation_RegAccount"), {3},
        [](db::Connection& c, const QVariantList& a) {
            const QString hospNum = text(a, 0).trimmed();
            const QString revenueId = text(a, 2).trimmed();
            lockAllocations(c, hospNum, revenueId);
            return c
                .cached(DB_HERE,
                        QStringLiteral("SELECT %1 AS FundBalance FROM BILLING..tbPDAFAllocation al "
                                       "WHERE al.HospNum = ? AND al.RevenueID = ? "
                                       "AND al.AccountNum = ? ORDER BY al.AllocationDate, "
                                       "al.SeqNum")
                            .arg(QLatin1String(kBalanceOf)))
                .bind(1, hospNum)
                .bind(2, revenueId)
                .bind(3, registeredAccount(c, text(a, 1).trimmed()))
                .query();
        });

    // (hospital number, cost center) -> FundBalance, UtilizedFund, AllocatedFund: the patient's
    // fund of the cost center; no row when the patient has no allocation there.
    addReader(conn, Database::Billing, QStringLiteral("sp_PDAF_GetBalance"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              "SELECT t.Allocated - t.Utilized AS FundBalance, "
                              "t.Utilized AS UtilizedFund, t.Allocated AS AllocatedFund FROM "
                              "(SELECT SUM(al.AllocatedAmount) AS Allocated, "
                              "COALESCE(SUM((SELECT SUM(p.Amount) FROM BILLING..tbCompanyPayment p "
                              "WHERE p.RequestNum = al.SeqNum)), 0) AS Utilized "
                              "FROM BILLING..tbPDAFAllocation al "
                              "WHERE al.HospNum = ? AND al.RevenueID = ? "
                              "GROUP BY al.HospNum) t")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .query();
              });

    // (visit, cost center) -> Amount, HospBill: the visit's charges in the cost center, and what
    // is left of them once the fund's payments are taken off.
    addReader(conn, Database::Billing, QStringLiteral("sp_PDAF_GetRemBill"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, "SELECT b.Bill - f.Paid AS Amount, b.Bill AS HospBill FROM "
                                       "(SELECT COALESCE(SUM(Amount), 0) AS Bill "
                                       "FROM BILLING..tbBillOPDailyOut WHERE IDNum = ?1 "
                                       "AND RevenueID = ?2) b, "
                                       "(SELECT COALESCE(SUM(Amount), 0) AS Paid "
                                       "FROM BILLING..tbCompanyPayment WHERE IdNum = ?1 "
                                       "AND RevenueID = ?2) f")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .query();
              });

    // (visit, reference, revenue, item) -> RequestNum, CompanyID: the payments the fund made
    // for the charged item, first one first.
    addReader(conn, Database::Billing, QStringLiteral("sp_PDAF_GetSavedPayment"), {4},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, "SELECT RequestNum, CompanyID FROM "
                                       "BILLING..tbCompanyPayment WHERE IdNum = ? AND RefNum = ? "
                                       "AND RevenueID = ? AND ItemID = ? AND Amount > 0 "
                                       "ORDER BY PaymentID")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .bind(3, text(a, 2).trimmed())
                      .bind(4, text(a, 3).trimmed())
                      .query();
              });

    // (visit, hospital number, allocation's account, amount, reference, "C", revenue,
    // allocation's SeqNum, user, item): a share of a charge paid from the allocation. A share
    // beyond what is left of the allocation is refused.
    add(conn, Database::Billing, QStringLiteral("sp_PARS_SaveCompanyPayment"), {10},
        [](db::Connection& c, const QVariantList& a) {
            const double amount = fundAmount(a, 3);
            const QString seqNum = text(a, 7).trimmed();
            const db::Recordset allocation =
                c.cached(DB_HERE, QStringLiteral("SELECT al.CompanyID, %1 AS FundBalance FROM "
                                                 "BILLING..tbPDAFAllocation al "
                                                 "WHERE al.SeqNum = ? FOR UPDATE")
                                      .arg(QLatin1String(kBalanceOf)))
                    .bind(1, seqNum)
                    .query();
            if (allocation.Eof())
                throw platform::Error(
                    platform::errnum::InvalidProcedureCall,
                    QStringLiteral("The fund has no allocation numbered '%1'.").arg(seqNum),
                    QStringLiteral("sp_PARS_SaveCompanyPayment"));
            if (std::llround(amount * 100) > std::llround(allocation.number(1) * 100))
                throw platform::Error(
                    platform::errnum::InvalidProcedureCall,
                    QStringLiteral("The fund allocation '%1' has %2 left, less than %3.")
                        .arg(seqNum, QString::number(allocation.number(1), 'f', 2),
                             QString::number(amount, 'f', 2)),
                    QStringLiteral("sp_PARS_SaveCompanyPayment"));
            insertCompanyPayment(c, a, text(a, 2).trimmed(), allocation.text(0), amount, seqNum);
            return db::Recordset();
        });

    // (visit, hospital number, the payment's company, negative amount, reference, "C", revenue,
    // the payment's SeqNum, user, item): the payment of a cancelled charge given back to the
    // allocation.
    add(conn, Database::Billing, QStringLiteral("sp_PARS_CancelCompanyPayment"), {10},
        [](db::Connection& c, const QVariantList& a) {
            const QString seqNum = text(a, 7).trimmed();
            const db::Recordset allocation =
                c.cached(DB_HERE, "SELECT AccountNum FROM BILLING..tbPDAFAllocation "
                                  "WHERE SeqNum = ?")
                    .bind(1, seqNum)
                    .query();
            insertCompanyPayment(c, a, allocation.Eof() ? QString() : allocation.text(0),
                                 text(a, 2).trimmed(), fundAmount(a, 3), seqNum);
            return db::Recordset();
        });

    // (hospital number, visit): the registration's record of what the fund has paid for it.
    add(conn, Database::Billing, QStringLiteral("SP_PDAF_UpdateOPDRegistration"), {2},
        [](db::Connection& c, const QVariantList& a) {
            c.cached(DB_HERE,
                     "INSERT INTO BILLING..tbPDAFRegistration (IdNum, HospNum, FundUtilized, "
                     "LastPaymentDate) SELECT ?1, ?2, COALESCE(SUM(Amount), 0), ?3 "
                     "FROM BILLING..tbCompanyPayment WHERE IdNum = ?1 "
                     "ON CONFLICT (IdNum) DO UPDATE SET HospNum = excluded.HospNum, "
                     "FundUtilized = excluded.FundUtilized, "
                     "LastPaymentDate = excluded.LastPaymentDate")
                .bind(1, text(a, 1).trimmed())
                .bind(2, text(a, 0).trimmed())
                .bind(3, c.serverNow())
                .execute();
            return db::Recordset();
        });
}

} // namespace hospital::standin
