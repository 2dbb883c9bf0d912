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

} // namespace bench
