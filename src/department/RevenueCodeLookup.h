#pragma once

#include "CodeLookup.h"

#include <QString>

namespace db {
class Connection;
}

namespace department {

// Where revenue codes are looked up: the department whose chargeable codes they are, and,
// with unified sections, over the codes of every section for the employee.
struct RevenueCodeSearch {
    QString revenueId;            // CurrentRevenueID
    bool unifiedSections = false; // SetupUnifiedSections
    QString employeeCode;         // the logged-in user's employeecode
};

// The current department, its set-up and the logged-in user.
RevenueCodeSearch currentRevenueCodeSearch();
// Department `revenueId` under its own unified-sections switch, for the logged-in user: a
// window that holds a request of another department than the current one looks up there.
RevenueCodeSearch departmentRevenueCodeSearch(const QString& revenueId, bool unifiedSections);

// How a revenue code is found: DEDUVUROZ..spRadio_SearchRevenueCodes (with unified sections
// spRadio_SearchRevenueCodes_AllSecs, which also gets the employee's code) in mode '1' for the
// record, '2' for the count and '0' for the pick list "Revenue Codes". The typed text reaches
// the procedures in its stored form (an apostrophe as a grave accent).
CodeLookup revenueCodeLookup(const RevenueCodeSearch& search);

// The message a window shows, with a warning icon and no title, when nothing matches.
inline constexpr char RevenueCodeNotFoundText[] = "Item does not exists.";

// A revenue (charge department) code that the current department may charge, as the last
// successful look-up found it. One instance is shared by every window (RevenueCodeLookup()).
class clsRadioRevenueCode {
public:
    // Looks `criteria` up (lookUpCode, with the pick list when it is not one code) and, when
    // found or picked, fills the fields from the record; otherwise the fields keep the last
    // revenue found. The window shows RevenueCodeNotFoundText for NoMatch and nothing for
    // Cancelled. Database errors go to the caller.
    LookupResult Validate(db::Connection& connection, const QString& criteria,
                          const RevenueCodeSearch& search);

    const QString& RevenueID() const { return m_revenueId; }
    const QString& Revenue() const { return m_revenue; }
    const QString& WithItems() const { return m_withItems; }
    const QString& AccountCode() const { return m_accountCode; }
    const QString& GroupCode() const { return m_groupCode; }
    bool SearchInventory() const { return m_searchInventory; }
    const QString& LocationID() const { return m_locationId; }
    bool CashCommunication() const { return m_cashCommunication; }
    const QString& InventoryCode() const { return m_inventoryCode; }
    static QString SearchCaption() { return QStringLiteral("Revenue Codes"); }

private:
    QString m_revenueId;
    QString m_revenue;
    QString m_withItems;
    QString m_accountCode;
    QString m_groupCode;
    bool m_searchInventory = false;
    QString m_locationId;
    bool m_cashCommunication = false;
    QString m_inventoryCode;
};

// The program's one shared instance, made on first use.
clsRadioRevenueCode& RevenueCodeLookup();

} // namespace department
