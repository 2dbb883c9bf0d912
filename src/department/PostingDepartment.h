#pragma once

#include "ChargeSlip.h"
#include "RadioSetup.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace department {

// A department a save posts lines under, taken as values before the save begins. A save reads
// no program state for it and makes no department current: one that rolls back leaves the
// program's department as the user had it.
struct PostingDepartment {
    QString revenueId, gtype, revenueForm;
    ChargeSlipDepartment slips; // where its charge-slip numbers come from
    SetupSwitches setup;        // its set-up record: what its lines carry, how its papers print
};

// The current department, with the set-up in force.
PostingDepartment currentPostingDepartment();

// The department lines of revenue `revenueId` post under when sections are unified: the user's
// department SelectRevenue would make current for it (of the revenue's group type; for a supplies
// or medicines revenue, of its owning department), with its set-up record; nullopt when there is
// none. Nothing is made current and nothing is shown. Database errors throw platform::Error.
std::optional<PostingDepartment> findPostingDepartment(db::Connection& connection,
                                                       const QString& revenueId);

// The departments of one save: the one current at the click and, under unified sections, the
// department each line's revenue posts under.
class PostingDepartments {
public:
    PostingDepartments() = default;
    explicit PostingDepartments(PostingDepartment current);

    // With `unified`, each revenue of `revenues` other than the current department's is given
    // its department (findPostingDepartment); a revenue without one posts under the current
    // department, as does every revenue without `unified`.
    static PostingDepartments Resolve(db::Connection& connection, PostingDepartment current,
                                      bool unified, const QStringList& revenues);

    const PostingDepartment& current() const { return m_current; }
    // The department lines of `revenueId` post under.
    const PostingDepartment& of(const QString& revenueId) const;
    // Lines of `revenueId` post under `department` (a save's tests name the departments).
    void add(const QString& revenueId, PostingDepartment department);

private:
    PostingDepartment m_current;
    QHash<QString, PostingDepartment> m_byRevenue;
};

// One department's lines of a save and the numbers they were posted under: the charge slip (or
// the receipt or assessment number) and, where reader fees have slips of their own, the second.
struct PostedDepartment {
    PostingDepartment department;
    QString first;
    QString second;
};

// The departments of `revenues` in the order their first line comes (the distinct departments
// the lines post under).
QList<PostingDepartment> departmentsInLineOrder(const PostingDepartments& departments,
                                                const QStringList& revenues);

} // namespace department
