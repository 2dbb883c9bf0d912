/*
 * Builds and queries the logged-in user's department list and switches the program's current
 * department. readRevenueList reads the user's departments, at most MaxRevenues, ordered by group
 * type then RevenueID. When the user has none, it falls back to the first department of all,
 * marked with DefaultDepartmentMark. LoadRevenueList copies that list into positions 1 onward of
 * the shared DepartmentContext. A revenue's group type is looked up directly or, for a supplies
 * revenue, through its owning department code. SelectRevenue then makes the last list entry of
 * that type current through makeCurrent and loads its set-up record, while findUserDepartment
 * answers the same entry without touching the shared state.
 */
#include "DepartmentContext.h"

#include "RadioSetup.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>

#include <components/UserComponent.h>

namespace department {
namespace {

namespace ui = platform::ui;

// The user's departments. The order is fixed so that the list and GetRevenueIndex always see the
// same one.
db::Recordset userDepartments(bool activeOnly)
{
    db::Connection& c = shared::prog().db();
    const QString employee = shared::prog().UserComponent().employeecode;
    // The two statements differ only in the Active = '1' filter; in both, the condition on
    // b.EmployeeID keeps only revenues whose DeptNum matches an OriginalDepartment of this
    // employee.
    if (activeOnly)
        return c
            .cached(DB_HERE,
                    QStringLiteral("SELECT DISTINCT a.* FROM DEDUVUROZ..tbDeduvurozRevenues a "
                                   "LEFT OUTER JOIN PASSWORD..tbPasswordMain b "
                                   "ON a.DeptNum = b.OriginalDepartment "
                                   "WHERE a.Active = '1' AND b.EmployeeID = ? "
                                   "ORDER BY a.Gtype, a.RevenueID"))
            .bind(1, employee)
            .query();
    return c
        .cached(DB_HERE, QStringLiteral("SELECT DISTINCT a.* FROM DEDUVUROZ..tbDeduvurozRevenues a "
                                        "LEFT OUTER JOIN PASSWORD..tbPasswordMain b "
                                        "ON a.DeptNum = b.OriginalDepartment "
                                        "WHERE b.EmployeeID = ? ORDER BY a.Gtype, a.RevenueID"))
        .bind(1, employee)
        .query();
}

// BaseID starts equal to ID, so makeCurrent gives BaseRevenueID the listed RevenueID.
RevenueEntry entryOf(const db::Recordset& rs)
{
    RevenueEntry e;
    e.ID = rs.text(u"RevenueID");
    e.BaseID = e.ID;
    e.Form = rs.text(u"Form");
    e.Gtype = rs.text(u"Gtype");
    e.SectionName = rs.text(u"SectionName");
    e.RefNumSuffix = rs.text(u"RefNumSuffix");
    e.RequestTable = rs.text(u"RequestTableName");
    e.ResultTable = rs.text(u"resultTableName");
    e.HistoryTable = rs.text(u"HistoryTableName");
    return e;
}

// A query with no row answers 0, which every caller here treats as no such department.
int gtypeOfFirstRow(db::Recordset rs)
{
    return rs.Eof() ? 0 : int(rs.integer(u"Gtype"));
}

} // namespace

// Every function here reads and writes this one instance kept in the program's login state.
DepartmentContext& departmentContext()
{
    return shared::prog().loginState<DepartmentContext>();
}

namespace {

// The entries LoadRevenueList puts in the list, read without touching it.
QList<RevenueEntry> readRevenueList(bool activeOnly)
{
    QList<RevenueEntry> entries;
    db::Recordset rs = userDepartments(activeOnly);
    // Stops at MaxRevenues entries so the list fits positions 1 to 20; with 25 matching rows, the
    // first 20 in Gtype, RevenueID order are kept.
    for (; !rs.Eof() && entries.size() < DepartmentContext::MaxRevenues; rs.MoveNext())
        entries << entryOf(rs);
    if (!entries.isEmpty())
        return entries;
    // Reached only when the user has no department at all: the first department of the whole
    // table, in the same order, becomes the one fallback entry.
    db::Recordset all =
        shared::prog()
            .db()
            .cached(DB_HERE, QStringLiteral("SELECT DISTINCT * FROM DEDUVUROZ..tbDeduvurozRevenues "
                                            "ORDER BY Gtype, RevenueID"))
            .query();
    if (!all.Eof()) {
        entries << entryOf(all);
        // Only the section name carries the mark; the ID is a real RevenueID, so isUserDepartment
        // accepts the fallback entry.
        entries[0].SectionName += QLatin1String(DefaultDepartmentMark);
    }
    return entries;
}

} // namespace

void LoadRevenueList(bool activeOnly)
{
    DepartmentContext& ctx = departmentContext();
    // Clears all 21 slots first, so entries from a longer earlier list do not linger past the new
    // end, whose first empty ID stops every loop over the list.
    ctx.RevenueList.fill(RevenueEntry{});
    const QList<RevenueEntry> entries = readRevenueList(activeOnly);
    // Entry i goes to position i + 1 because position 0 is never used.
    for (int i = 0; i < entries.size(); ++i)
        ctx.RevenueList[i + 1] = entries[i];
}

int GetRevenueIndex(const QString& gtype, bool activeOnly)
{
    // Stays 1 when nothing matches or the read fails.
    int result = 1;
    try {
        // The same rows in the same order as the list built with the same flag; a user without
        // a department of his own has the fallback entry alone, at position 1.
        const QList<RevenueEntry> entries = readRevenueList(activeOnly);
        // No break: with two departments of the same type at positions 2 and 4 the answer is 4,
        // the same last match SelectRevenue picks.
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i].Gtype == gtype)
                result = i + 1;
        }
    } catch (const platform::Error& e) {
        // The error can only come from the read, before any match, so after logging and showing it
        // the answer is 1.
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
    return result;
}

// Reads the first matching row's Gtype; with activeOnly an inactive department counts as none.
int GetRevenuetype(const QString& revenueId, bool activeOnly)
{
    try {
        db::Connection& c = shared::prog().db();
        if (activeOnly)
            return gtypeOfFirstRow(
                c.cached(DB_HERE, QStringLiteral("SELECT DISTINCT * FROM "
                                                 "DEDUVUROZ..tbDeduvurozRevenues "
                                                 "WHERE Active = '1' AND RevenueID = ?"))
                    .bind(1, revenueId)
                    .query());
        return gtypeOfFirstRow(
            c.cached(DB_HERE, QStringLiteral("SELECT DISTINCT * FROM "
                                             "DEDUVUROZ..tbDeduvurozRevenues WHERE RevenueID = ?"))
                .bind(1, revenueId)
                .query());
    } catch (const platform::Error& caught) {
        // On a database error the user is told and the answer is 0, as for an unknown revenue.
        RIS_LOG_CAUGHT(caught);
        ui::MsgBox(QStringLiteral("There was a problem loading sub. (ModFunc.GetRevenuetype)"),
                   ui::vbOKOnly);
        return 0;
    }
}

// Two steps: the revenue's DepartmentCode in the hospital's active revenue codes, then the group
// type of the active department row found with that code.
int GetSupplyMedsRevType(const QString& revenueId)
{
    try {
        db::Connection& c = shared::prog().db();
        db::Recordset code =
            c.cached(DB_HERE, QStringLiteral("SELECT DISTINCT DepartmentCode "
                                             "FROM BUILD_FILE..tbCoRevenueCode r "
                                             "WHERE r.risactive = '1' AND r.RecordStatus = 'A' "
                                             "AND r.RevenueID = ?"))
                .bind(1, revenueId)
                .query();
        // A revenue without an active code row is told to the user; a row whose code is empty
        // answers 0 without a message.
        if (code.Eof()) {
            ui::MsgBox(QStringLiteral("There is no assigned DepartmentCode for revenue '") +
                           revenueId + QStringLiteral("' at build."),
                       ui::vbOKOnly);
            return 0;
        }
        // Column 0 is the selected DepartmentCode.
        const QString department = code.text(0);
        if (department.isEmpty())
            return 0;
        return gtypeOfFirstRow(
            c.cached(DB_HERE, QStringLiteral("SELECT DISTINCT * FROM "
                                             "DEDUVUROZ..tbDeduvurozRevenues "
                                             "WHERE Active = '1' AND RevenueID = ?"))
                .bind(1, department)
                .query());
    } catch (const platform::Error& e) {
        // Logged, then shown with the error's description in a critical message box; the answer is
        // 0.
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("There was a problem loading sub. "
                                  "(ModFunc.GetSupplyMedsRevType) ") +
                       e.Description(),
                   ui::vbCritical, QStringLiteral("Raraderizi Vozevuv Uderav"));
        return 0;
    }
}

// Throws SubscriptOutOfRange outside 1 to 20 rather than reading slot 0 or past the array; an
// empty entry in range is copied as it is.
void makeCurrent(int index)
{
    DepartmentContext& ctx = departmentContext();
    if (index < 1 || index > DepartmentContext::MaxRevenues)
        throw platform::Error(platform::errnum::SubscriptOutOfRange,
                              QStringLiteral("No department at position %1.").arg(index),
                              QStringLiteral("MakeCurrent"));
    const RevenueEntry& e = ctx.RevenueList[index];
    // Every current field comes from the same entry, so the current department never mixes values
    // of two entries.
    ctx.CurrentRevenueID = e.ID;
    ctx.CurrentGtype = e.Gtype;
    ctx.CurrentRevenueForm = e.Form;
    ctx.CurrentSectionName = e.SectionName;
    ctx.BaseRevenueID = e.BaseID;
    ctx.CurrentRefNumSuffix = e.RefNumSuffix;
    ctx.CurrentRequestTable = e.RequestTable;
    ctx.CurrentResultTable = e.ResultTable;
    ctx.CurrentHistoryTable = e.HistoryTable;
}

std::optional<SetupRecord> SelectRevenue(const QString& revenueId)
{
    // Loads all the user's departments, not only active ones, so the search below sees the same
    // list findUserDepartment reads.
    LoadRevenueList(false);
    // The revenue's own active type is tried first; a revenue absent from the departments table
    // gives 0 here and is then traced through its DepartmentCode to the owning department's type.
    int type = GetRevenuetype(revenueId, true);
    if (type == 0)
        type = GetSupplyMedsRevType(revenueId);
    if (type == 0)
        return std::nullopt;
    // The list of all the user's departments is loaded; find the last entry of the type in it.
    // A user who has no department of that type keeps the current one: falling back to his
    // first department would charge the request to a department nobody chose.
    const DepartmentContext& ctx = departmentContext();
    const QString gtype = QString::number(type);
    int index = 0;
    // The loop ends at the first empty ID, the list's end.
    for (int i = 1; i <= DepartmentContext::MaxRevenues && !ctx.RevenueList[i].ID.isEmpty(); ++i) {
        if (ctx.RevenueList[i].Gtype == gtype)
            index = i;
    }
    if (index == 0)
        return std::nullopt;
    // The index is stored and the entry copied before the set-up record is loaded for the new
    // CurrentRevenueID.
    departmentContext().CurrentRevenueIndex = index;
    makeCurrent(index);
    return LoadRadioSetup(shared::prog().db(), departmentContext().CurrentRevenueID);
}

// Same lookups as SelectRevenue, but without message boxes or caught errors, and on a local copy
// of the list rather than the shared context.
std::optional<RevenueEntry> findUserDepartment(const QString& revenueId)
{
    db::Connection& c = shared::prog().db();
    const auto activeGtype = [&](const QString& id) {
        return gtypeOfFirstRow(c.cached(DB_HERE, QStringLiteral("SELECT Gtype FROM "
                                                                "DEDUVUROZ..tbDeduvurozRevenues "
                                                                "WHERE Active = '1' AND "
                                                                "RevenueID = ?"))
                                   .bind(1, id)
                                   .query());
    };
    int type = activeGtype(revenueId);
    if (type == 0) {
        const db::Recordset owner =
            c.cached(DB_HERE, QStringLiteral("SELECT DISTINCT DepartmentCode "
                                             "FROM BUILD_FILE..tbCoRevenueCode r "
                                             "WHERE r.risactive = '1' AND r.RecordStatus = 'A' "
                                             "AND r.RevenueID = ?"))
                .bind(1, revenueId)
                .query();
        // An owner row with an empty code leaves the type 0, so the answer is nullopt.
        if (!owner.Eof() && !owner.text(0).isEmpty())
            type = activeGtype(owner.text(0));
    }
    if (type == 0)
        return std::nullopt;
    const QString gtype = QString::number(type);
    std::optional<RevenueEntry> found;
    // Reads all the user's departments (activeOnly false), as SelectRevenue loads them, and keeps
    // the last match.
    for (const RevenueEntry& e : readRevenueList(false)) {
        if (e.Gtype == gtype)
            found = e;
    }
    return found;
}

// The ID is trimmed before the procedure call; no row answers an empty class.
QString GetPatientClass(const QString& idNum)
{
    db::Recordset rs =
        shared::prog().db().call(hospital::Database::Deduvuroz,
                                 QStringLiteral("spRadio_CheckPatientClass"), {idNum.trimmed()});
    return rs.Eof() ? QString() : rs.text(u"PatientClass");
}

// Answers against whatever list was loaded last, stopping at the first empty ID.
bool isUserDepartment(const QString& revenueId)
{
    const DepartmentContext& d = departmentContext();
    for (int i = 1; i <= DepartmentContext::MaxRevenues; ++i) {
        if (d.RevenueList[i].ID.isEmpty())
            break;
        if (d.RevenueList[i].ID == revenueId)
            return true;
    }
    return false;
}

// Only a revenue already in the user's list reaches SelectRevenue; any other, such as a supply or
// fee line, returns nullopt and leaves the current department as it is.
std::optional<SetupRecord> selectLineDepartment(const QString& revenueId)
{
    if (!isUserDepartment(revenueId))
        return std::nullopt;
    return SelectRevenue(revenueId);
}

} // namespace department
