#pragma once

#include <platform/runtime/Currency.h>

#include <QString>

#include <array>

namespace db {
class Connection;
}

namespace fund {

// The fund ("CDF") of one patient: the allocations that fund companies made to the patient per
// cost center, the posting of a charge against them as company payments, the reversal of such a
// payment, and the fund figures of the patient in a cost center. Everything is done by the
// billing database's procedures on the given connection; money is held in fixed point.
//
// A poster sets the inputs, asks With_Fund and, when it answers true and the amount is above 0,
// calls Save_PDAF; a cancellation sets the inputs with the negative amount and calls
// With_SavedPayment; a fund window sets HospNum, IdNum and DeptID and calls Show_FundBalance.
// Database errors, and an allocation row without a balance, company or number, throw
// platform::Error; a posting inside the caller's transaction then rolls back with it.
class clsPDAF {
public:
    explicit clsPDAF(db::Connection& connection) : m_conn(connection) {}

    // Inputs, set before each call.
    QString HospNum;
    QString IdNum;         // admission or out-patient (OPD) number
    QString DeptID;        // the cost center of the figures and of the registered allocation
    QString RefNum;        // charge-slip number of the charge
    QString DrCr;          // "C"
    QString ItemID;        // the charged item
    double ItemAmount = 0; // the line amount; negative for a reversal
    QString AccountNum;    // the account as the caller shows it (each allocation has its own)
    QString RevenueID;     // the line's revenue: picks the allocations, sent with payments
    QString UserID;        // the employee who posts

    // Loads the patient's allocations for RevenueID (at most 50 are used) and tells whether
    // there is any.
    bool With_Fund();
    // Posts ItemAmount against the allocations With_Fund loaded: the registered account's
    // allocation first (all of the amount when it covers more), then the others in their order,
    // each spent at most once; a blank allocation ends the posting. One transaction (a savepoint
    // inside the caller's).
    void Save_PDAF();
    // One company payment of `amount` from the allocation of `accountNum` (under the current
    // sequence number) and the registration's fund record; nothing for an amount not above 0.
    // One transaction.
    void InsertPDAF(const QString& accountNum, platform::runtime::Currency amount);
    // Reads the fund figures of HospNum and IdNum in DeptID; no balance row leaves the fund
    // figures at 0, no bill row the bill figures.
    void Show_FundBalance();

    double OutputFundBalance() const { return m_fundBalance.toDouble(); }
    double OutputFundUtilized() const { return m_fundUtilized.toDouble(); }
    double OutputTotalFund() const { return m_totalFund.toDouble(); }
    double OutputNetBill() const { return m_netBill.toDouble(); }
    double OutputHospBill() const { return m_hospBill.toDouble(); }

    // Reverses the first company payment saved for the item (ItemAmount as set, negative), under
    // the payment's own sequence number; nothing when the item has none.
    void With_SavedPayment();

    // The part of the last Save_PDAF's amount that no allocation covered (0 when all was
    // posted): it stays on the patient's own bill.
    platform::runtime::Currency Unposted() const { return m_unposted; }

    static constexpr int SlotCount = 50;

private:
    struct Slot {
        QString AccountNum;
        platform::runtime::Currency FundBalance;
        QString CompanyID;
        QString SeqNum;
    };

    void LoadAllocations();
    // Whether the registered account's allocation covers the item; sets the remainder, slot 1's
    // balance and the current sequence number.
    bool GetAllocationRegistered();

    db::Connection& m_conn;
    std::array<Slot, SlotCount + 1> m_slots; // 1 to 50; 0 unused
    bool m_fundPresent = false;
    platform::runtime::Currency m_remainder;
    platform::runtime::Currency m_unposted;
    QString m_currentSeqNum;
    platform::runtime::Currency m_fundBalance, m_fundUtilized, m_totalFund, m_netBill, m_hospBill;
};

} // namespace fund
