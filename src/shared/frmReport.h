#pragma once

#include <platform/controls/CommonDialog.h>
#include <platform/report/ReportViewer.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>

#include <QString>

#include <memory>

namespace platform::report {
class Report;
}

namespace shared {

// The report viewer window: the report in the viewer control under a row of buttons. A new
// instance shows each report. With TypeReport "PRINTRESULT", Print releases the verified result
// and writes its audit row once the printer has accepted the job; a ward request's form shown
// here (NurseRequest) is marked printed then, every item of the request that still waits.
class frmReport : public platform::ui::Form {
public:
    frmReport();

    // Set by the opener before the window is shown.
    QString TypeReport; // "PRINTRESULT", "VIEWRESULTONLY" or empty
    QString HospNum;
    QString RequestNum;
    QString IdNum;
    QString REsultTable;
    QString RevenueID; // the request's department; empty: any of REsultTable's
    QString UserID;
    QString Form;
    // The ward request whose form this window shows; emptied once it is marked printed.
    QString NurseRequest;

    // Hands the report to the viewer control and shows its first page; the window keeps the
    // report while it shows it. Throws platform::Error when the report cannot be laid out.
    void viewReport(std::shared_ptr<platform::report::Report> report, bool viewerOption);
    const std::shared_ptr<platform::report::Report>& report() const { return m_report; }

    platform::ui::CommandButton cmdClose{this, "&Close", {120, 60, 1095, 495}};
    platform::ui::CommandButton cmdPrint{this, "&Print", {1260, 60, 1095, 495}};
    platform::ui::CommandButton cmdExport{this, "Export to Excel", {2400, 60, 1695, 495}};
    platform::ui::CommandButton cmdCathAddCon{this, "Add Consignment", {2400, 60, 1695, 495}};
    platform::report::ReportViewer crvReport{this, {120, 655, 11400, 7500}};
    platform::ui::CommonDialog dlgOpen{this};

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void cmdClose_Click();
    void cmdPrint_Click();
    void cmdExport_Click();
    void cmdCathAddCon_Click();
    void crvReport_PrintButtonClicked(bool& UseDefault);

    // Marks the result released and writes its audit row, both or neither.
    void releaseResult();
    void markWardRequestPrinted();

    std::shared_ptr<platform::report::Report> m_report;
};

} // namespace shared
