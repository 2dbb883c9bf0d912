/*
 * Implements the patient fund calls through the billing database's stored procedures on the
 * connection it was given. LoadAllocations fills slots 1 to 50 from the allocation rows. Save_PDAF
 * asks GetAllocationRegistered whether the registered allocation covers the whole item, then posts
 * there or walks the remaining slots, spending each balance until the remainder is gone. Each
 * posting goes through InsertPDAF's nested transaction. m_currentSeqNum and m_remainder carry
 * state between these steps, so Save_PDAF depends on the slots With_Fund loaded. Show_FundBalance
 * and With_SavedPayment each read rows of their own.
 */
#include "clsPDAF.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>

#include <algorithm>

namespace fund {
namespace {

namespace rt = platform::runtime;
using rt::Currency;

// A value the fund's rows must carry; a Null one fails the read, as a missing balance cannot be
// posted against.
QVariant required(const db::Recordset& rs, QStringView column, const QString& what)
{
    // Checked before the value is read, so a Null never quietly becomes a zero balance or an empty
    // identifier.
    if (rs.isNull(column))
        throw platform::Error(
            platform::errnum::InvalidUseOfNull,
            QStringLiteral("The patient's fund (CDF) %1 has no %2.").arg(what, column.toString()),
            QStringLiteral("clsPDAF"));
    return rs.value(column);
}

Currency money(const QVariant& value)
{
    return rt::CCur(value);
}

// A balance below nothing counts as nothing: an overdrawn allocation pays no share and never
// makes the rest of a charge bigger.
Currency spendable(Currency balance)
{
    // Example: a balance of -200 yields 0, and a balance of 350 stays 350.
    return std::max(balance, Currency());
}

} // namespace

bool clsPDAF::With_Fund()
{
    LoadAllocations();
    return m_fundPresent;
}

void clsPDAF::LoadAllocations()
{
    // Cleared first so that allocations from an earlier load never survive a shorter result.
    m_slots.fill(Slot{});
    m_fundPresent = false;
    db::Recordset rs = m_conn.call(hospital::Database::Billing,
                                   QStringLiteral("sp_PDAF_GetAllocation"), {HospNum, RevenueID});
    // Stops at whichever comes first, the fiftieth slot or the last row; any rows past fifty are
    // ignored.
    for (int slot = 1; slot <= SlotCount && !rs.Eof(); ++slot, rs.MoveNext()) {
        m_fundPresent = true;
        const QString what = QStringLiteral("allocation %1").arg(slot);
        Slot& s = m_slots[slot];
        s.AccountNum = rs.text(u"AccountNum");
        s.FundBalance = money(required(rs, u"FundBalance", what));
        s.CompanyID = required(rs, u"CompanyID", what).toString();
        s.SeqNum = required(rs, u"SeqNum", what).toString();
    }
}

bool clsPDAF::GetAllocationRegistered()
{
    const db::Recordset rs =
        m_conn.call(hospital::Database::Billing, QStringLiteral("sp_PDAF_GetAllocation_RegAccount"),
                    {HospNum, IdNum, DeptID});
    const Currency item = rt::CCur(ItemAmount);
    // With no registered allocation, the whole item remains and slot 1's balance becomes 0, so the
    // slot 1 posting that follows sends nothing.
    if (rs.Eof()) {
        m_remainder = item;
        m_slots[1].FundBalance = Currency();
        m_currentSeqNum.clear();
        return false;
    }
    const Currency balance = spendable(
        money(required(rs, u"FundBalance", QStringLiteral("registered account's allocation"))));
    // The sequence number is taken from the loaded slot 1, not from this recordset, so it is empty
    // unless With_Fund has run.
    m_currentSeqNum = m_slots[1].SeqNum;
    // The test is strict. Example: a balance of 1000 against an item of 1000 returns false with a
    // remainder of 0, so slot 1 posts 1000 through the walk.
    if (balance > item)
        return true;
    m_remainder = item - balance;
    m_slots[1].FundBalance = balance;
    return false;
}

void clsPDAF::Save_PDAF()
{
    db::withImmediateTransaction(m_conn, [&] {
        // Cleared at the start so that a run that throws reports 0, not the previous run's figure.
        m_unposted = Currency();
        if (GetAllocationRegistered()) {
            // Covered: the whole amount goes to slot 1's account, and no other allocation is
            // touched.
            InsertPDAF(m_slots[1].AccountNum, rt::CCur(ItemAmount));
            return;
        }
        // Example: an item of 1500 with balances of 600, 500 and 800 leaves a remainder of 900.
        // Slot 1 posts 600, slot 2 posts 500 leaving 400, and slot 3 posts 400, ending at 0.
        InsertPDAF(m_slots[1].AccountNum, m_slots[1].FundBalance);
        for (int slot = 2; slot <= SlotCount && m_remainder > Currency(); ++slot) {
            const Slot& s = m_slots[slot];
            // A blank account ends the walk, even when later slots are filled.
            if (s.AccountNum.trimmed().isEmpty())
                break;
            // InsertPDAF reads this, so each payment carries its own allocation's sequence number.
            m_currentSeqNum = s.SeqNum;
            const Currency balance = spendable(s.FundBalance);
            if (m_remainder > balance) {
                m_remainder -= balance;
                InsertPDAF(s.AccountNum, balance);
            } else {
                InsertPDAF(s.AccountNum, m_remainder);
                m_remainder = Currency();
            }
        }
        // The clamp means a negative item with no registered allocation leaves 0 unposted rather
        // than a negative figure.
        m_unposted = spendable(m_remainder);
    });
}

void clsPDAF::InsertPDAF(const QString& accountNum, Currency amount)
{
    // Zero and negative amounts, such as an exhausted allocation's, post nothing and open no
    // transaction.
    if (amount <= Currency())
        return;
    // The payment and the registration update commit or roll back together; when Save_PDAF calls
    // this, it runs inside Save_PDAF's transaction.
    db::withImmediateTransaction(m_conn, [&] {
        m_conn.call(hospital::Database::Billing, QStringLiteral("sp_PARS_SaveCompanyPayment"),
                    {IdNum, HospNum, accountNum, rt::CStr(amount), RefNum, DrCr, RevenueID,
                     m_currentSeqNum, UserID, ItemID});
        m_conn.call(hospital::Database::Billing, QStringLiteral("SP_PDAF_UpdateOPDRegistration"),
                    {HospNum, IdNum});
    });
}

void clsPDAF::Show_FundBalance()
{
    // Every figure starts at 0, so a missing row shows zeros instead of the previous call's
    // numbers.
    m_fundBalance = m_fundUtilized = m_totalFund = m_netBill = m_hospBill = Currency();
    const db::Recordset balance = m_conn.call(
        hospital::Database::Billing, QStringLiteral("sp_PDAF_GetBalance"), {HospNum, DeptID});
    if (!balance.Eof()) {
        const QString what = QStringLiteral("balance");
        m_fundBalance = money(required(balance, u"FundBalance", what));
        m_fundUtilized = money(required(balance, u"UtilizedFund", what));
        m_totalFund = money(required(balance, u"AllocatedFund", what));
    }
    const db::Recordset bill = m_conn.call(hospital::Database::Billing,
                                           QStringLiteral("sp_PDAF_GetRemBill"), {IdNum, DeptID});
    if (!bill.Eof()) {
        // Unlike the balance figures, a Null bill amount reads as 0 instead of failing.
        m_netBill = bill.isNull(u"Amount") ? Currency() : money(bill.value(u"Amount"));
        m_hospBill = bill.isNull(u"HospBill") ? Currency() : money(bill.value(u"HospBill"));
    }
}

void clsPDAF::With_SavedPayment()
{
    const db::Recordset saved =
        m_conn.call(hospital::Database::Billing, QStringLiteral("sp_PDAF_GetSavedPayment"),
                    {IdNum, RefNum, RevenueID, ItemID});
    if (saved.Eof())
        return;
    // The saved payment's RequestNum becomes the sequence number sent with the cancellation.
    m_currentSeqNum = saved.text(u"RequestNum");
    // Only the first saved row is reversed, for ItemAmount as the caller set it, with the company
    // taken from that row.
    m_conn.call(hospital::Database::Billing, QStringLiteral("sp_PARS_CancelCompanyPayment"),
                {IdNum, HospNum, saved.text(u"CompanyID"), rt::CStr(rt::CCur(ItemAmount)), RefNum,
                 DrCr, RevenueID, m_currentSeqNum, UserID, ItemID});
}

} // namespace fund
