#pragma once

#include <department/DepartmentContext.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/settings/Settings.h>
#include <support/program/WindowFixture.h>

// The administrator working in the demo's CT department (exams CT001 "CT SCAN BRAIN PLAIN" at
// 3500 and CT002 "CT SCAN WHOLE ABDOMEN" at 6500, section 1 "C.T. SCAN SECTION"), on a
// workstation whose settings enable price updates, with the look-up component and the
// master-file picker the start-up would have made.
class ExamWindowFixture : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::AdminCode, "CT", true);
        allowPriceUpdates(true);
        makeLookupComponents();
    }
    // The workstation setting of the set-up window's "Enable Update Procedure/Exam Price
    // Command".
    static void allowPriceUpdates(bool on)
    {
        platform::settings::SaveSetting("VANTORDEDUVUROZ", "UPDATEPROCPRICE", "ISENABLED",
                                        on ? "1" : "0");
    }
};
