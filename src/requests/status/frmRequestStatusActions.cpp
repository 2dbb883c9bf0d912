// The request status window's actions on one row: the patient header, the pop-up menu and the
// reprints of the row's slips and request form. The row's panels are in
// frmRequestStatusCaseNum.cpp, frmRequestStatusNoResult.cpp and frmRequestStatusAddInfo.cpp.
#include "RequestStatusList.h"
#include "frmRequestStatus.h"

#include <components/MasterFilePicker.h>
#include <components/UserComponent.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <shared/ActivityLog.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>

namespace requests::status {

namespace {

// Row 0 is the header, so a data row needs more than one row and a cursor at row 1 or below; an
// empty list (Rows() == 1) gives false.
bool hasDataRow(const ui::FlexGrid& grid)
{
    return grid.Rows() > 1 && grid.Row() >= 1;
}

} // namespace

// Reads the given column of the cursor row; with no data row, or a column past the grid's end such
// as a case-number column in a list without one, the result is empty rather than an error.
QString frmRequestStatus::CellOfRow(int col) const
{
    if (!hasDataRow(grdRequest) || col >= grdRequest.Cols())
        return {};
    return grdRequest.TextMatrix(grdRequest.Row(), col);
}

// Row cells come from the grid, and the revenue id, revenue form and gtype from the department
// chosen now, in PanelLine's field order.
frmRequestStatus::PanelLine frmRequestStatus::CurrentLine() const
{
    const department::DepartmentContext& dept = department::departmentContext();
    return {CellOfRow(colRequestNum), CellOfRow(colRefNum),    CellOfRow(colItemCode),
            dept.CurrentRevenueID,    dept.CurrentRevenueForm, CellOfRow(colHospNum),
            dept.CurrentGtype};
}

// Centres on the grid's width alone and within the grid's vertical span, then raises and shows the
// panel; e.g. a 5775×3255 panel over the 14775×4815 grid at top 2040 lands at 4500, 2820.
void frmRequestStatus::CentreOverGrid(ui::Frame& panel)
{
    panel.Move(grdRequest.Width() / 2 - panel.Width() / 2,
               grdRequest.Height() / 2 - panel.Height() / 2 + grdRequest.Top());
    panel.ZOrder(0);
    panel.setVisible(true);
}

// Empties the patient header and forgets the selected reference number and item code, so a print
// reading SelRefNum gets nothing from an earlier row.
void frmRequestStatus::ClearHeader()
{
    for (ui::Label* label : {&lblPatientName, &lblAdmNo, &lblRoom, &lblHospnum, &lblAge, &lblGender,
                             &lblProcedure, &lblRequestNum, &lblDoctor})
        label->setCaption(QString());
    txtBdate.setText(QString());
    SelRefNum.clear();
    SelItemCode.clear();
    lblOpenAddInfo.setVisible(false);
}

// ClearHeader plus disabling every row action, buttons and menu items alike.
void frmRequestStatus::ForgetSelectedRow()
{
    ClearHeader();
    for (ui::CommandButton* action : {&cmdPrint, &CmdTime, &cmdEditWOResult})
        action->setEnabled(false);
    mnuDateandTime.setEnabled(false);
    MnuEditWOResult.setEnabled(false);
}

// Copies the cursor row's cells into the header.
void frmRequestStatus::FillHeader()
{
    lblPatientName.setCaption(CellOfRow(colPatientName));
    lblAdmNo.setCaption(CellOfRow(colRegNum));
    lblRoom.setCaption(CellOfRow(colRoomID));
    lblHospnum.setCaption(CellOfRow(colHospNum));
    txtBdate.setText(CellOfRow(colBirthdate));
    lblAge.setCaption(CellOfRow(colAge));
    lblGender.setCaption(CellOfRow(colSex));
    lblProcedure.setCaption(CellOfRow(colItemDescription));
    lblRequestNum.setCaption(CellOfRow(colRequestNum));
    lblOpenAddInfo.setVisible(true);
    // The doctor is looked up by code in the master file picker and written as "DR. " then first,
    // middle and last name; an empty code, no picker or a failed search leaves lblDoctor as it
    // was.
    QString doctorCode = CellOfRow(colRequestDoctorCode).trimmed();
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    if (!doctorCode.isEmpty() && picker &&
        picker->SearchListing(doctorCode, components::MasterFilePicker::Doctors)) {
        const components::DoctorRecord& doctor = picker->DoctorRecord;
        lblDoctor.setCaption(QStringLiteral("DR. ") + doctor.FirstName() + QStringLiteral(" ") +
                             doctor.MiddleName() + QStringLiteral(" ") + doctor.LastName());
    }
}

void frmRequestStatus::grdRequest_Click()
{
    try {
        // The header is cleared first, so a click off the data rows leaves nothing shown.
        ClearHeader();
        if (!hasDataRow(grdRequest))
            return;
        FillHeader();
        SelRefNum = CellOfRow(colRefNum);
        SelItemCode = CellOfRow(colItemCode);
        const QString status = CellOfRow(colRequestStatus).trimmed();
        // R rows cannot print; any other status enables Print, the time button and the
        // date-and-time menu.
        if (status != QLatin1String("R")) {
            cmdPrint.setEnabled(true);
            CmdTime.setEnabled(true);
            mnuDateandTime.setEnabled(true);
        } else {
            cmdPrint.setEnabled(false);
        }
        // The edit-without-result actions follow status X, and so does CmdTime's final state, set
        // after its earlier enable; for any status but X it ends disabled.
        const bool processed = status == QLatin1String("X");
        cmdEditWOResult.setEnabled(processed);
        MnuEditWOResult.setEnabled(processed);
        CmdTime.setEnabled(processed);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

// Each key refreshes the header and Print for the cursor row; the other actions keep the state of
// the last click.
void frmRequestStatus::grdRequest_Key()
{
    try {
        if (!hasDataRow(grdRequest))
            return;
        FillHeader();
        // The request form of the row the header shows, not of the row clicked before.
        SelRefNum = CellOfRow(colRefNum);
        SelItemCode = CellOfRow(colItemCode);
        cmdPrint.setEnabled(CellOfRow(colRequestStatus).trimmed() != QLatin1String("R"));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmRequestStatus::grdRequest_MouseDown(int Button, int, double, double)
{
    // The pop-up and the single charge-slip entry are hidden first, so a press on no row or on an
    // R row shows neither.
    mnuFile.setVisible(false);
    mnuChargeslipPrinting.setVisible(false);
    if (!hasDataRow(grdRequest))
        return;
    if (CellOfRow(colRequestStatus).trimmed() == QLatin1String("R")) {
        cmdPrint.setEnabled(false);
        return;
    }
    // An OR reference hides the split slips and shows the single slip only where the site prints
    // cash slips on request; otherwise the single slip shows unless separate reader's fee slips
    // are set up, when the split pair replaces it.
    if (CellOfRow(colRefNum).trimmed().startsWith(QLatin1String("OR"))) {
        mnuSplitChargeslipPrinting.setVisible(false);
        mnuChargeslipPrinting.setVisible(department::siteRecord().SitePrintSlipCashOnRequest);
    } else if (!department::radioSetup().SetupSeparateRFCS) {
        mnuSplitChargeslipPrinting.setVisible(false);
        mnuChargeslipPrinting.setVisible(true);
    } else {
        mnuSplitChargeslipPrinting.setVisible(true);
        mnuChargeslipPrinting.setVisible(false);
    }
    // Only the right button pops the menu; any button press on a non-R row enables Print.
    if (Button == ui::vbRightButton)
        PopupMenu(mnuFile);
    cmdPrint.setEnabled(true);
}

void frmRequestStatus::grdRequest_DblClick()
{
    // At case-number sites a double click opens the case-number panel for the row and never
    // prints.
    if (AtSiteWithCaseNumbers()) {
        if (hasDataRow(grdRequest))
            ShowCaseNumber();
        return;
    }
    if (grdRequest.MouseRow() == 0 && hasDataRow(grdRequest))
        PrintRowChargeSlip();
}

void frmRequestStatus::PrintRowChargeSlip()
{
    PrintSlip(SlipKind::Whole);
}

void frmRequestStatus::PrintRowItemsSlip()
{
    PrintSlip(SlipKind::Items);
}

void frmRequestStatus::PrintRowReaderFeeSlip()
{
    PrintSlip(SlipKind::ReaderFee);
}

// Prints one slip of the cursor row through the charge slip report; the kinds differ only in the
// reference number passed and in Items not printing for revenue id MD.
void frmRequestStatus::PrintSlip(SlipKind kind)
{
    if (!hasDataRow(grdRequest))
        return;
    const QString rowRefNum = CellOfRow(colRefNum);
    if (kind == SlipKind::ReaderFee) {
        // A reader's fee slip prints under the reference number after the row's; with none, the
        // user is told and nothing prints.
        const std::optional<QString> next = NextRefNum(rowRefNum.trimmed());
        if (!next) {
            ui::MsgBox(QStringLiteral("The reference number ") + rowRefNum.trimmed() +
                           QStringLiteral(" has no reader's fee slip to follow it."),
                       ui::vbExclamation);
            return;
        }
        PrintRefNum = *next;
    } else {
        PrintRefNum = rowRefNum;
    }
    // The row's own revenue id becomes the department before the checks below, so siteRecord and
    // the revenue id passed to the report match the row.
    department::chooseDepartment(CellOfRow(colRevenueID), Caption());
    // R rows are refused as cancelled.
    if (CellOfRow(colRequestStatus).trimmed() == QLatin1String("R")) {
        ui::MsgBox(QStringLiteral("Can't print cancelled transaction!"));
        return;
    }
    const department::SiteRecord& site = department::siteRecord();
    // OR references are cash basis and print only where the site allows cash slips on request.
    if (rowRefNum.trimmed().left(2) == QLatin1String("OR") && !site.SitePrintSlipCashOnRequest) {
        ui::MsgBox(QStringLiteral("Can't print chargeslip for cash basis!"));
        return;
    }
    shared::logActivity(QStringLiteral("Click Print Request Form from Communication; "));
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    // The items slip is skipped without a message for revenue id MD.
    if (kind == SlipKind::Items && revenueId == QLatin1String("MD"))
        return;
    // The report takes its parameters by position: reference number, the header's admission
    // number, revenue id, site address and company, user name, and "0".
    shared::OpenAndShowReport(hospital::Database::Deduvuroz,
                              shared::reportPath(QStringLiteral("ChargeSlip_NewFormat.rpt")),
                              QStringLiteral("Exam Charge Slip"), false,
                              QVariantList{PrintRefNum, lblAdmNo.Caption().trimmed(), revenueId,
                                           site.SiteAddress, site.SiteCompany,
                                           shared::prog().UserComponent().employeename,
                                           QStringLiteral("0")});
}

// Prints the cursor row's request form, with the report chosen by site.
void frmRequestStatus::cmdPrint_Click()
{
    if (!hasDataRow(grdRequest))
        return;
    PrintRefNum = CellOfRow(colRefNum);
    // Only with unified sections does the row's revenue id switch the department first.
    if (department::radioSetup().SetupUnifiedSections)
        department::chooseDepartment(CellOfRow(colRevenueID), Caption());
    shared::logActivity(QStringLiteral("Click Print Request Form; "));
    const department::SiteRecord& site = department::siteRecord();
    const department::FeatureSwitches& features = department::featureSwitches();
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    const QString userName = shared::prog().UserComponent().employeename;
    shared::OpenedReport form;
    // LOMBIX and the default form take the row's reference number; QIRO takes the reference number
    // and item code of the last click or key instead.
    if (department::atSite(department::Site::LOMBIX)) {
        form = shared::OpenReportWithParameters(
            shared::reportPath(QStringLiteral("RadioConsultation_Version2.rpt")),
            hospital::Database::Deduvuroz,
            {PrintRefNum, revenueId, site.SiteCompany, site.SiteAddress, site.SiteTitle, userName,
             lblHospnum.Caption()});
    } else if (department::atSite(department::Site::QIRO)) {
        form = shared::OpenReportWithParameters(
            shared::reportPath(QStringLiteral("RadioNurseRequest.rpt")),
            hospital::Database::Deduvuroz, {revenueId, SelRefNum, SelItemCode});
    } else {
        form = shared::OpenReportWithParameters(
            shared::reportPath(QStringLiteral("RadioConsultationCharged.rpt")),
            hospital::Database::Deduvuroz,
            {PrintRefNum, revenueId, site.SiteCompany, site.SiteAddress, site.SiteTitle,
             userName.toUpper(), lblHospnum.Caption(),
             features.FeatureRequestFormParameter ? SelItemCode : QString()});
        // The patient photo subreport, keyed by hospital number, is added only to the default form
        // and only when that report opened.
        if (features.FeaturePatientPhoto && form)
            shared::OpenSubreportWithParameters(form, QStringLiteral("PatientPhoto"),
                                                hospital::Database::PatientData,
                                                {lblHospnum.Caption()});
    }
    // All three forms are shown under the same caption.
    shared::ShowReport(form, {.caption = QStringLiteral("Exam Request Form")});
}

} // namespace requests::status
