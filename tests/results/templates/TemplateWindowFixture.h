#pragma once

#include <components/LookupComponent.h>
#include <components/MasterFilePicker.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/LookupWindows.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <support/program/WindowFixture.h>

// A logged-in administrator working in the demo's X-ray department, with the look-up component
// and the master-file picker the start-up would have made.
class TemplateWindowFixture : public shared::testing::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
        shared::loginSession().CurrentEmployeeCode = hospital::demo::AdminCode;
        department::LoadHospitalInfo(conn());
        department::LoadFeatureSettings();
        department::LoadRevenueList(true);
        department::SelectRevenue("XR");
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
    QString stored(const char* column, const QString& code, const QString& revenue = "XR")
    {
        return conn()
            .query(QStringLiteral("SELECT %1 FROM DEDUVUROZ..tbRadInterpretations "
                                  "WHERE RevenueID = ? AND Code = ?")
                       .arg(QLatin1String(column)),
                   {revenue, code})
            .text(0);
    }
};
