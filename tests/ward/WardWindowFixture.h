#pragma once

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/ReportHooks.h>
#include <department/SiteRecord.h>
#include <platform/controls/FlexGrid.h>
#include <platform/print/Printer.h>
#include <platform/system/ProgramFolder.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/ReportLauncher.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/Drive.h>

#include <QTemporaryDir>

namespace ward::tests {

// A clerk logged in to the demo hospital in the X-ray section, with this run's log-in row (the
// activity log's), the request windows' components, the shipped report templates and a printer
// that writes a PDF file.
class WardWindowFixture : public shared::tests::RequestWindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        setUpRequestWindow(QStringLiteral("XR"));
        shared::prog().UserComponent().employeename = QStringLiteral("Pedro Ramos Santos");
        shared::loginSession().LogSequence =
            conn()
                .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", "CLK001", "LogIn:", "", ""})
                .integer(0);
        platform::system::setProgramFolder(QStringLiteral(RIS_RESOURCES_DIR));
        department::installReportHooks();
        shared::reportHooks().printer = [this] {
            auto printer =
                std::make_unique<platform::print::Printer>(platform::print::kMicrosoftPrintToPdf);
            printer->setOutputFileName(printed());
            return printer;
        };
    }

    // The file the printer writes.
    QString printed() const { return m_output.filePath(QStringLiteral("printed.pdf")); }
    // What this run's log-in row holds after "LogIn:".
    QString activityLog()
    {
        return conn()
            .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE LogSequence = ?",
                   {shared::loginSession().LogSequence})
            .text(0)
            .mid(6);
    }
    // The data rows' texts of one grid column.
    static QStringList column(const platform::ui::FlexGrid& grid, int col)
    {
        QStringList out;
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            out << (col < grid.Cols() ? grid.TextMatrix(row, col) : QString());
        return out;
    }
    static int rowOf(const platform::ui::FlexGrid& grid, int col, const QString& text)
    {
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
            if (grid.TextMatrix(row, col) == text)
                return row;
        }
        return -1;
    }
    QString recordStatus(const QString& requestNum)
    {
        return conn()
            .query("SELECT RecordStatus FROM STATION..tbNurseCommunicationFile "
                   "WHERE RequestNum = ?",
                   {requestNum})
            .text(0);
    }

private:
    QTemporaryDir m_output;
};

} // namespace ward::tests
