/*
 * Connects the look-up component to this program's windows through one stateless host. Pick lists
 * open frmSearch modally, patient lists go through the installed patientSlots() entry, and the
 * revenue ID comes from the department context.
 */
#include "LookupWindows.h"

#include "DepartmentContext.h"
#include "PatientSlots.h"
#include "PickListQuery.h"
#include "frmSearch.h"

#include <platform/ui/Constants.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>

namespace department {

namespace {

class ProgramLookupHost : public components::LookupHost {
public:
    std::optional<QString> showPickList(const components::PickListRequest& request) override
    {
        frmSearch& pick = ui::form<frmSearch>();
        pick.SearchCaption = request.SearchCaption;
        pick.Criteria = request.Criteria;
        pick.Query = PickListQuery::statement(request.Query.sql, request.Query.values);
        pick.Show(ui::vbModal);
        // A list closed without a valid choice answers nullopt rather than an empty code.
        if (!pick.Valid)
            return std::nullopt;
        return pick.ResultCode;
    }

    std::optional<QString> showPatientList(const components::PatientListRequest& request) override
    {
        const auto& show = patientSlots().showPatientList;
        // With no patient list installed, the user is told so and the search answers nothing.
        if (!show) {
            ui::MsgBox(patientListMissingText(), ui::vbInformation | ui::vbOKOnly);
            return std::nullopt;
        }
        return show(request);
    }

    QString currentRevenueID() const override { return departmentContext().CurrentRevenueID; }
};

} // namespace

QString patientListMissingText()
{
    return QStringLiteral("The patient list is not available in this version of the program.");
}

components::LookupHost& programLookupHost()
{
    // A function-local static, built on first use and shared by every caller.
    static ProgramLookupHost host;
    return host;
}

} // namespace department
