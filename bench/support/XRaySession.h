#pragma once

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <shared/Program.h>

#include <memory>

namespace bench {

// The administrator logged in to a bulk database, in the X-ray department with its set-up read.
inline void logInToXRay(const QString& path)
{
    auto user = std::make_unique<components::UserComponent>();
    user->SQLConnection().Open(db::ConnectionInfo::file(path), {},
                               db::Connection::OpenMode::ExistingOnly);
    user->employeecode = "ADMIN";
    user->Connected = true;
    shared::prog().setUserComponent(std::move(user));
    auto& dept = department::departmentContext();
    dept.CurrentRevenueID = "XR";
    dept.CurrentRevenueForm = "XRAY";
    department::LoadRadioSetup(shared::prog().db(), "XR");
}

// The latest out-patient visit of the patient with the most X-ray request lines: a visit a
// clerk meets often, with a long history behind it.
struct XRayVisit {
    QString idNum;
    QString hospNum;
};
inline XRayVisit busiestXRayVisit(db::Connection& conn)
{
    const QString hospNum =
        conn.query("SELECT HospNum FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'XR' "
                   "GROUP BY HospNum ORDER BY COUNT(*) DESC, HospNum LIMIT 1")
            .text(0);
    const db::Recordset rs = conn.query("SELECT IDNum, HospNum FROM PATIENT_DATA..tbOutPatient "
                                        "WHERE HospNum = ? ORDER BY AdmDate DESC LIMIT 1",
                                        {hospNum});
    return {rs.text(0), rs.text(1)};
}

} // namespace bench
