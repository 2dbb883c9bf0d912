#pragma once

#include <components/LookupComponent.h>
#include <components/MasterFilePicker.h>
#include <department/DepartmentContext.h>
#include <department/LookupWindows.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/settings/Settings.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <support/program/WindowFixture.h>

// The administrator working in the demo's CT department (exams CT001 "CT SCAN BRAIN PLAIN" at
// 3500 and CT002 "CT SCAN WHOLE ABDOMEN" at 6500, section 1 "C.T. SCAN SECTION"), on a
// workstation whose settings enable price updates, with the look-up component and the
// master-file picker the start-up would have made.
class ExamWindowFixture : public shared::testing::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
        shared::loginSession().CurrentEmployeeCode = hospital::demo::AdminCode;
        department::LoadHospitalInfo(conn());
        department::LoadRevenueList(true);
        department::SelectRevenue("CT");
        allowPriceUpdates(true);
        auto& components = shared::hospitalComponents();
        components.LookupComponent = std::make_unique<components::LookupComponent>();
        components.LookupComponent->Initialize_Classes();
        components.LookupComponent->setHost(&department::programLookupHost());
        components.LookupComponent->setInitConnection(conn());
        components.MasterFilePicker = std::make_unique<components::MasterFilePicker>();
        components.MasterFilePicker->Initialize_Classes();
        components.MasterFilePicker->setHost(&department::programLookupHost());
        components.MasterFilePicker->setConnection(conn());
    }
    void TearDown() override
    {
        shared::hospitalComponents().LookupComponent.reset();
        shared::hospitalComponents().MasterFilePicker.reset();
        WindowFixture::TearDown();
    }
    // The workstation setting of the set-up window's "Enable Update Procedure/Exam Price
    // Command".
    static void allowPriceUpdates(bool on)
    {
        platform::settings::SaveSetting("VANTORDEDUVUROZ", "UPDATEPROCPRICE", "ISENABLED",
                                        on ? "1" : "0");
    }
};
