/*
 * Lists the current department's package requests whose request form has not been printed, or its
 * prepaid charges when Mode is "PREPAID_MODULE". Form_Load lays out the window and loads the list;
 * with unified sections it leaves the loading to the department buttons, and each button click
 * reloads the list for the department it chooses. OpenRequestForm builds the report from the
 * selected row's charge slip and hospital number. Print only shows that report, while Recognized
 * prints it and, only once printing succeeded, calls Update_PrintStatus to mark the slip's
 * requests as printed. mode() reads Mode at every load, print and mark, so Mode must be set before
 * the window is shown.
 */
#include "frmRequestFormPackage.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/report/Report.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>

namespace ward {

RIS_WINDOW_CLASS(frmRequestFormPackage);

namespace {

const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");
// These are the grid columns from which the hospital number and the charge slip are read. A grid
// with 8 or fewer columns yields no slip.
constexpr int colHospNum = 1;
constexpr int colChargeSlip = 8;

} // namespace

frmRequestFormPackage::frmRequestFormPackage()
{
    // Nothing on the window names this for assistive tools.
    grdRequest.widget()->setAccessibleName(QStringLiteral("Pending requests"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 12135, 7200);
    shared::paintTitleBand(Shape2, Label6, 18, QStringLiteral("Arial"));
    department::createDepartmentButtons(optDepartment, this, {120, 600, 750, 315, 780, 11, 345});
    grdRequest.setFixedCols(1);
    grdRequest.setSelectionMode(1);
    // As the cancel button, Close is also pressed by Escape.
    cmdClose.setCancel(true);

    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    cmdAccept.Click = [this] { cmdAccept_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

RequestFormMode frmRequestFormPackage::mode() const
{
    // Any other value, the empty string included, selects the package list.
    return Mode == QLatin1String("PREPAID_MODULE") ? RequestFormMode::Prepaid
                                                   : RequestFormMode::Package;
}

QString frmRequestFormPackage::heading() const
{
    // For example, Prepaid gives " Industrial/Package Pending Requests" and Package gives "
    // Package Pending Requests", both starting with a space.
    return (mode() == RequestFormMode::Prepaid ? QStringLiteral(" Industrial/Package ")
                                               : QStringLiteral(" Package ")) +
           QStringLiteral("Pending Requests");
}

void frmRequestFormPackage::Form_Load()
{
    ui::WaitCursor busy(*this);
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    if (department::radioSetup().SetupColorScheme) {
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
        if (const auto band = shared::scheme::readColor(shared::scheme::BandColor))
            department::paintDepartmentButtons(optDepartment, *band);
    }
    Label6.setCaption(heading());
    setCaption(heading());
    // Until a list has loaded, the grid holds a header and one blank row, and both buttons stay
    // disabled.
    grdRequest.Clear();
    grdRequest.setRows(2);
    cmdAccept.setEnabled(false);
    cmdPrint.setEnabled(false);
    // A load error is logged and shown, and the window still opens with the empty grid.
    try {
        // With unified sections the current department's button loads its list; without them
        // the list is the current department's.
        if (!department::radioSetup().SetupUnifiedSections ||
            department::offerDepartments(optDepartment) == 0)
            LoadPackageRequests();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
    // This flag is set on every load, even when the loading failed.
    shared::mainState().RequestListOpened = QStringLiteral("1");
    shared::logActivity(QStringLiteral("Open Pending Request Form; "));
}

void frmRequestFormPackage::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Pending Request Form; "));
}

void frmRequestFormPackage::optDepartment_Click(int Index)
{
    department::chooseDepartment(optDepartment(Index).Tag(), Caption());
    try {
        LoadPackageRequests();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
    // Because heading() starts with a space, a section named "Lab" gives the caption "Lab  Package
    // Pending Requests", with two spaces.
    setCaption(department::departmentContext().CurrentSectionName + QStringLiteral(" ") +
               heading());
}

void frmRequestFormPackage::LoadPackageRequests()
{
    ui::WaitCursor busy(*this);
    grdRequest.Clear();
    db::Recordset rows = waitingRequestForms(shared::prog().db(), mode(),
                                             department::departmentContext().CurrentRevenueID);
    // A recordset at Eof right after the query has no rows. When it has rows, the grid is bound to
    // a table that takes ownership of the recordset.
    const bool any = !rows.Eof();
    if (any) {
        grdRequest.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
        grdRequest.setColWidth(0, 255);
    } else {
        // An empty result leaves the same header-plus-blank-row grid that Form_Load sets up.
        grdRequest.Clear();
        grdRequest.setRows(2);
    }
    cmdAccept.setEnabled(any);
    cmdPrint.setEnabled(any);
}

bool frmRequestFormPackage::Update_PrintStatus(const QString& chargeSlip)
{
    try {
        // markRequestFormPrinted returns how many requests it marked for the slip and the current
        // revenue ID, recording the employee code. A count of 0 is turned into an error so that
        // the same catch reports it.
        const int marked = markRequestFormPrinted(shared::prog().db(), mode(), chargeSlip,
                                                  department::departmentContext().CurrentRevenueID,
                                                  shared::prog().UserComponent().employeecode);
        if (marked == 0)
            throw platform::Error(0, QStringLiteral("No request of charge slip ") + chargeSlip +
                                         QStringLiteral(" waits in this department."));
        return true;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Every failure, including the no-request case, is shown as "Failed to recognize."
        // followed by the database failure text.
        ui::MsgBox(QStringLiteral("Failed to recognize. ") + db::saveFailureText(e), ui::vbCritical,
                   kTitle);

        return false;
    }
}

shared::OpenedReport frmRequestFormPackage::OpenRequestForm()
{
    const int row = grdRequest.Row();
    // A header row, or a grid too narrow to hold the charge-slip column, gives an empty report.
    if (row < grdRequest.FixedRows() || grdRequest.Cols() <= colChargeSlip)
        return {};
    const QString slip = grdRequest.TextMatrix(row, colChargeSlip).trimmed();
    const QString hospNum = grdRequest.TextMatrix(row, colHospNum);
    // A slip that is blank after trimming opens nothing.
    if (slip.isEmpty())
        return {};
    const department::SiteRecord& site = department::siteRecord();
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    // The main report receives, in this order, the slip, the revenue ID, the site's company,
    // address and title, the employee name, the hospital number and an empty string.
    shared::OpenedReport form = shared::OpenReportWithParameters(
        shared::reportPath(QStringLiteral("RadioConsultationCharged.rpt")),
        hospital::Database::Deduvuroz,
        {slip, revenueId, site.SiteCompany, site.SiteAddress, site.SiteTitle,
         shared::prog().UserComponent().employeename, hospNum, QString()});
    // A report that failed to open is returned before any subreport is touched.
    if (!form)
        return form;
    // The patient-photo subreport is opened, without parameters, only when that feature switch is
    // on.
    if (department::featureSwitches().FeaturePatientPhoto)
        shared::OpenSubreportWithParameters(form, QStringLiteral("PatientPhoto"),
                                            hospital::Database::PatientData, {});
    // At this site both charged-item subreports also receive the slip, the revenue ID and the
    // hospital number.
    if (department::atSite(department::Site::TOQ)) {
        for (const char* sub : {"ItemCharged", "ItemCharged2"})
            shared::OpenSubreportWithParameters(form, QString::fromLatin1(sub),
                                                hospital::Database::Deduvuroz,
                                                {slip, revenueId, hospNum});
    }
    return form;
}

void frmRequestFormPackage::PrintPackageRequestForm()
{
    // Print only shows the form; printing it and marking the slip are left to Recognized.
    shared::ShowReport(OpenRequestForm(), {.caption = QStringLiteral("Deduvuroz Request Form")});
}

void frmRequestFormPackage::cmdPrint_Click()
{
    PrintPackageRequestForm();
}

void frmRequestFormPackage::cmdAccept_Click()
{
    const int row = grdRequest.Row();
    // This check uses the slip untrimmed. A slip made only of spaces passes here but stops at the
    // form check below, because OpenRequestForm trims it and returns an empty report.
    if (row < grdRequest.FixedRows() || grdRequest.Cols() <= colChargeSlip ||
        grdRequest.TextMatrix(row, colChargeSlip).isEmpty())
        return;
    const QString slip = grdRequest.TextMatrix(row, colChargeSlip).trimmed();
    // The form is printed first: the requests count as recognised only once the printer took it.
    const shared::OpenedReport form = OpenRequestForm();
    if (!form)
        return;
    bool printed = false;
    try {
        // printReport returns whether the form printed. A thrown error is shown and counts as not
        // printed.
        printed = shared::printReport(*form);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical, kTitle);
    }
    // The slip is marked only after a successful print. A failed mark has already been reported
    // inside Update_PrintStatus, so here it simply stops.
    if (!printed || !Update_PrintStatus(slip))
        return;
    shared::logActivity(QStringLiteral("Click Reognized the Prepaid Request; "));
}

void frmRequestFormPackage::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Exit Pending Request Form; "));
    Unload();
}

} // namespace ward
