/*
 * Collects the departments a save posts under as plain values: the current one from the department
 * context and its set-up, and, under unified sections, one per line revenue found among the user's
 * departments. PostingDepartments resolves these once and answers each revenue's department,
 * falling back to the current one. departmentsInLineOrder reduces the lines' revenues to the
 * distinct departments in the order their first line comes.
 */
#include "PostingDepartment.h"

#include "DepartmentContext.h"
#include "FeatureSwitches.h"
#include "SiteRecord.h"

#include <algorithm>

namespace department {

PostingDepartment currentPostingDepartment()
{
    const DepartmentContext& d = departmentContext();
    return {d.CurrentRevenueID, d.CurrentGtype, d.CurrentRevenueForm, currentChargeSlipDepartment(),
            radioSetup()};
}

std::optional<PostingDepartment> findPostingDepartment(db::Connection& connection,
                                                       const QString& revenueId)
{
    const std::optional<RevenueEntry> entry = findUserDepartment(revenueId);
    if (!entry)
        return std::nullopt;
    // The charge-slip source combines the site code, the revenue slip-counter switch and the
    // entry's ID, form and reference suffix; the set-up is read for the entry without making it
    // current.
    return PostingDepartment{entry->ID,
                             entry->Gtype,
                             entry->Form,
                             {siteRecord().SiteCode, featureSwitches().FeatureRevenueSlipCounter,
                              entry->ID, entry->Form, entry->RefNumSuffix},
                             readDepartmentSetup(connection, entry->ID)};
}

PostingDepartments::PostingDepartments(PostingDepartment current) : m_current(std::move(current)) {}

PostingDepartments PostingDepartments::Resolve(db::Connection& connection,
                                               PostingDepartment current, bool unified,
                                               const QStringList& revenues)
{
    PostingDepartments departments(std::move(current));
    if (!unified)
        return departments;
    for (const QString& revenue : revenues) {
        // Empty revenues, the current department's own and repeats are skipped: each lookup goes
        // to the database, and of() already falls back to the current department.
        if (revenue.isEmpty() || revenue == departments.m_current.revenueId ||
            departments.m_byRevenue.contains(revenue))
            continue;
        std::optional<PostingDepartment> found = findPostingDepartment(connection, revenue);
        // The current department's own set-up is the one in force, not a second reading of it.
        if (found && found->revenueId == departments.m_current.revenueId)
            found = departments.m_current;
        // A revenue without a user department is still recorded, mapped to the current department.
        departments.m_byRevenue.insert(revenue, found ? *found : departments.m_current);
    }
    return departments;
}

const PostingDepartment& PostingDepartments::of(const QString& revenueId) const
{
    const auto it = m_byRevenue.constFind(revenueId);
    // Unknown revenues, including every revenue when sections are not unified, get the current
    // department.
    return it == m_byRevenue.cend() ? m_current : *it;
}

void PostingDepartments::add(const QString& revenueId, PostingDepartment department)
{
    m_byRevenue.insert(revenueId, std::move(department));
}

QList<PostingDepartment> departmentsInLineOrder(const PostingDepartments& departments,
                                                const QStringList& revenues)
{
    QList<PostingDepartment> ordered;
    for (const QString& revenue : revenues) {
        const PostingDepartment& d = departments.of(revenue);
        // Departments are compared by revenueId, so if revenues A and B both resolve to department
        // 10, it is added once, at A's position.
        const bool listed =
            std::any_of(ordered.cbegin(), ordered.cend(),
                        [&](const PostingDepartment& o) { return o.revenueId == d.revenueId; });
        if (!listed)
            ordered << d;
    }
    return ordered;
}

} // namespace department
