#pragma once

#include <department/DepartmentContext.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <support/program/WindowFixture.h>

// A logged-in administrator working in the demo's X-ray department, with the look-up component
// and the master-file picker the start-up would have made.
class TemplateWindowFixture : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::AdminCode, "XR", true);
        makeLookupComponents();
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
