/*
 * Builds revenue-code look-ups that call one of two search procedures in a given mode, and fills
 * the shared clsRadioRevenueCode from a found record. revenueCodeLookup captures the
 * RevenueCodeSearch by value in each lambda and in the list query. A look-up therefore keeps the
 * department, switch and employee code it was made with. Validate passes the look-up to lookUpCode
 * and copies columns only when a record was found or picked.
 */
#include "RevenueCodeLookup.h"

#include "DepartmentContext.h"
#include "RadioSetup.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <shared/Program.h>

namespace department {
namespace {

// The procedure's arguments for a mode and criteria: the department, the mode, the criteria
// and, with unified sections, the employee's code.
QVariantList arguments(const RevenueCodeSearch& search, const QString& mode,
                       const QString& criteria)
{
    // The arguments are department, mode, criteria and, only for the _AllSecs procedure, the
    // employee code: for example {"R01", "1", "CT", code}.
    QVariantList a{search.revenueId, mode, criteria};
    if (search.unifiedSections)
        a << search.employeeCode;
    return a;
}

QString procedureName(const RevenueCodeSearch& search)
{
    return search.unifiedSections ? QStringLiteral("spRadio_SearchRevenueCodes_AllSecs")
                                  : QStringLiteral("spRadio_SearchRevenueCodes");
}

// A null column reads as false instead of going through CBool.
bool flag(const db::Recordset& rs, QStringView column)
{
    return !rs.isNull(column) && platform::runtime::CBool(rs.value(column));
}

} // namespace

RevenueCodeSearch currentRevenueCodeSearch()
{
    // The department comes from the current context and the switch from the loaded set-up, both
    // read at each call.
    return departmentRevenueCodeSearch(departmentContext().CurrentRevenueID,
                                       radioSetup().SetupUnifiedSections);
}

RevenueCodeSearch departmentRevenueCodeSearch(const QString& revenueId, bool unifiedSections)
{
    // The employee code is read from the user component when the search is made.
    return {revenueId, unifiedSections, shared::prog().UserComponent().employeecode};
}

CodeLookup revenueCodeLookup(const RevenueCodeSearch& search)
{
    CodeLookup lookup;
    lookup.record = [search](db::Connection& conn, const QString& code) {
        // Mode "1" returns the record of one code, with the typed code in stored form.
        return conn.call(hospital::Database::Deduvuroz, procedureName(search),
                         arguments(search, QStringLiteral("1"), db::toStored(code)));
    };
    // Mode "2" returns how many codes match, in the RecCount column.
    lookup.count = [search](db::Connection& conn, const QString& text) {
        return conn
            .call(hospital::Database::Deduvuroz, procedureName(search),
                  arguments(search, QStringLiteral("2"), db::toStored(text)))
            .integer(u"RecCount");
    };
    lookup.caption = clsRadioRevenueCode::SearchCaption();
    // Mode "0" gives the pick list. Its criteria "##" is passed as written, not through
    // db::toStored.
    lookup.list =
        PickListQuery::procedure(hospital::Database::Deduvuroz, procedureName(search),
                                 arguments(search, QStringLiteral("0"), QStringLiteral("##")));
    return lookup;
}

LookupResult clsRadioRevenueCode::Validate(db::Connection& connection, const QString& criteria,
                                           const RevenueCodeSearch& search)
{
    LookupResult result = lookUpCode(connection, revenueCodeLookup(search), criteria);
    // For NoMatch or Cancelled the fields keep the last revenue found.
    if (!result.found())
        return result;
    const db::Recordset& rs = result.record;
    m_revenueId = rs.text(u"RevenueID");
    m_revenue = rs.text(u"Revenue");
    m_withItems = rs.text(u"WithItems");
    m_accountCode = rs.text(u"AccountCode");
    m_groupCode = rs.text(u"GroupCode");
    m_searchInventory = flag(rs, u"SearchInventory");
    m_locationId = rs.text(u"LocationID");
    m_cashCommunication = flag(rs, u"CashCommunication");
    m_inventoryCode = rs.text(u"InvCode");
    return result;
}

clsRadioRevenueCode& RevenueCodeLookup()
{
    // Kept as login state of shared::prog(), so every window reaches the same instance.
    return shared::prog().loginState<clsRadioRevenueCode>();
}

} // namespace department
