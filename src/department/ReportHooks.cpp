/*
 * Fills the report launcher's hook table with lambdas that read this layer's site record, site
 * checks, department context and department list. Each lambda reads when it is called, not when
 * installReportHooks runs. A site, department or context that changes later is therefore what the
 * reports see.
 */
#include "ReportHooks.h"

#include "DepartmentContext.h"
#include "DepartmentQueries.h"
#include "Site.h"
#include "SiteRecord.h"

#include <db/Connection.h>
#include <shared/Program.h>
#include <shared/ReportLauncher.h>

namespace department {

namespace {

// One column of a department's row of the department list; empty for an unknown department.
QString departmentColumn(const QString& revenueId, const char* column)
{
    // The column name is pasted into the SQL text; only the two fixed literals below are passed
    // here. The revenue id is bound trimmed, so "R01 " finds the "R01" row.
    const db::Recordset row = shared::prog().db().query(
        QStringLiteral("SELECT ") + QLatin1String(column) +
            QStringLiteral(" FROM DEDUVUROZ..tbDeduvurozRevenues WHERE RevenueID = ?"),
        {revenueId.trimmed()});
    // An unknown department gives no row and therefore the empty text; a found value is trimmed.
    return row.Eof() ? QString() : row.text(0).trimmed();
}

} // namespace

void installReportHooks()
{
    shared::ReportHooks& hooks = shared::reportHooks();
    hooks.hospitalName = [] { return siteRecord().SiteCompany; };
    hooks.hospitalAddress = [] { return siteRecord().SiteAddress; };
    // True at any one of three sites; every other site gives false.
    hooks.exportsWomenCentreFees = [] {
        return atSite(Site::YOBRUK) || atSite(Site::TWEL) || atSite(Site::FELDOR);
    };
    hooks.logsPrintedWardForm = [] { return atSite(Site::Y2VO); };
    hooks.resultTable = [] { return departmentContext().CurrentResultTable; };
    hooks.revenueForm = [] { return departmentContext().CurrentRevenueForm; };
    hooks.resultTableOf = [](const QString& revenueId) {
        return departmentColumn(revenueId, "resultTableName");
    };
    hooks.revenueFormOf = [](const QString& revenueId) {
        return departmentColumn(revenueId, "Form");
    };
    // Forwards to MarkReleased with the caller's connection, so the release runs on that
    // connection.
    hooks.markReleased = [](db::Connection& connection, const QString& requestNum,
                            const QString& hospNum, const QString& resultTable,
                            const QString& revenueId) {
        MarkReleased(connection, requestNum, hospNum, resultTable, revenueId);
    };
}

} // namespace department
