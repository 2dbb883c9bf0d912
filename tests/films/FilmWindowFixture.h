#pragma once

#include <department/DepartmentContext.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <shared/LoginSession.h>
#include <support/program/WindowFixture.h>

// A logged-in technologist working in the demo's X-ray department (group type 2, films 1 to 3:
// "8 X 10", "10 X 12", "14 X 17").
class FilmWindowFixture : public shared::testing::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::TechnologistCode);
        shared::loginSession().CurrentEmployeeCode = hospital::demo::TechnologistCode;
        department::LoadHospitalInfo(conn());
        department::LoadRevenueList(true);
        department::SelectRevenue("XR");
    }
    // Runs the test's steps at another site.
    void atSite(const char* site) { department::siteRecord().SiteCode = site; }
};
