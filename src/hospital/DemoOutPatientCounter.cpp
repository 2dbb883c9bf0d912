// What the demo's out-patient counter finds besides its patients: the fund ("CDF") of the
// out-patient Patricia O`Brien, whose company pays her X-ray, CT and doctors' fees up to her
// allocations; a scheduled ultrasound of Kevin Lim; and out-patient request forms to reprint.
// The ward requests (the emergency room's for Grace Navarro among them) are the demo's pending
// list's.
#include "DemoData.h"

#include <db/Connection.h>

#include <QDateTime>

namespace hospital {

void writeDemoOutPatientCounter(db::Connection& conn)
{
    const QDate today = conn.serverDate();
    const auto at = [&](int daysAgo, int hour, int minute = 0) {
        return QDateTime(today.addDays(-daysAgo), QTime(hour, minute));
    };
    const auto add = [&](const char* table, const QList<std::pair<QString, QVariant>>& row) {
        insertRow(conn, QString::fromLatin1(table), row);
    };

    // The trading corporation carries a fund for its employees' families. Patricia's registered
    // account holds the first allocation of each cost center; the company's own account a
    // second one for X-ray. The X-ray exam charged today under slip C5X took 350.00 of the first.
    add("BILLING..tbPDAFCompany",
        {{"CompanyID", "C-0001"}, {"CompanyName", "DEMO TRADING CORPORATION"}});
    const struct {
        const char *seqNum, *revenueId, *accountNum;
        double amount;
        int daysAgo;
    } allocations[] = {
        {"PA0001", "XR", "H000006", 1000, 30},
        {"PA0002", "XR", "C-0001", 600, 20},
        {"PA0003", "CT", "H000006", 5000, 30},
        {"PA0004", "MD", "H000006", 300, 30},
    };
    for (const auto& a : allocations)
        add("BILLING..tbPDAFAllocation", {{"SeqNum", a.seqNum},
                                          {"HospNum", "H000006"},
                                          {"RevenueID", a.revenueId},
                                          {"AccountNum", a.accountNum},
                                          {"CompanyID", "C-0001"},
                                          {"AllocatedAmount", a.amount},
                                          {"AllocationDate", at(a.daysAgo, 9)}});
    add("BILLING..tbBillOPDailyOut", {{"IDNum", "OP000204B"},
                                      {"RefNum", "C5X"},
                                      {"HospNum", "H000006"},
                                      {"RevenueID", "XR"},
                                      {"ItemID", "XR001"},
                                      {"Quantity", 1},
                                      {"Amount", 350.0},
                                      {"TransDate", at(0, 9, 15)},
                                      {"UserID", demo::ClerkCode}});
    add("BILLING..tbCompanyPayment", {{"IdNum", "OP000204B"},
                                      {"HospNum", "H000006"},
                                      {"AccountNum", "H000006"},
                                      {"CompanyID", "C-0001"},
                                      {"Amount", 350.0},
                                      {"RefNum", "C5X"},
                                      {"DrCr", "C"},
                                      {"RevenueID", "XR"},
                                      {"RequestNum", "PA0001"},
                                      {"UserID", demo::ClerkCode},
                                      {"ItemID", "XR001"},
                                      {"TransDate", at(0, 9, 15)}});
    add("BILLING..tbPDAFRegistration", {{"IdNum", "OP000204B"},
                                        {"HospNum", "H000006"},
                                        {"FundUtilized", 350.0},
                                        {"LastPaymentDate", at(0, 9, 15)}});

    // Kevin Lim's ultrasound of the kidneys, scheduled for this afternoon.
    add("DEDUVUROZ..tbRadioSchedule", {{"status", ""},
                                       {"revenueid", "US"},
                                       {"IDNum", "OP000201B"},
                                       {"HospNum", "H000003"},
                                       {"ScheduleDate", at(0, 15)},
                                       {"ScheduleTime", "03:00 PM"},
                                       {"RefNum", ""},
                                       {"ItemID", "US002"},
                                       {"EmployeeID", demo::ClerkCode},
                                       {"DoctorID", "D003"}});

    // Out-patient requests whose forms the out-patient side keeps; one already printed.
    const struct {
        const char *idNum, *requestNum, *hospNum, *revenueId, *itemId;
        double amount;
        const char* printed;
    } forms[] = {
        {"OP000201B", "0000002", "H000003", "XR", "XR002", 500, ""},
        {"OP000203B", "0000004", "H000005", "XR", "XR003", 450, "Y"},
        {"OP000204B", "0000005", "H000006", "XR", "XR001", 350, ""},
        {"OP000202B", "0000003", "H000004", "CT", "CT001", 3500, ""},
    };
    for (const auto& f : forms)
        add("PATIENT_DATA..tbOPDCommunicationFile", {{"IdNum", f.idNum},
                                                     {"RequestNum", f.requestNum},
                                                     {"HospNum", f.hospNum},
                                                     {"RevenueID", f.revenueId},
                                                     {"ItemID", f.itemId},
                                                     {"Quantity", 1},
                                                     {"Amount", f.amount},
                                                     {"Printed", f.printed}});
}

} // namespace hospital
