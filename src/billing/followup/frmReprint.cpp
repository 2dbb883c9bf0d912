/*
 * Runs the charge slip duplicate window. The constructor lays out and wires the controls,
 * Form_Load centres the window and offers departments, cmdSearch_Click takes a patient from the
 * patient picker and fills in the details, and cmdViewCharges_Click lists that patient's charges
 * of the current department in grdTable. The two print buttons are enabled only while the list
 * holds charges, and after a row change only when the row has a reference number. Both print from
 * the selected row, using the department stored in m_chargesRevenueId when the list was loaded,
 * not whichever department is current at print time.
 */
#include "frmReprint.h"

#include "PatientCharges.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Values.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <patients/frmPatientList.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Format.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <pricing/MarkUpAmounts.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/Program.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>

namespace billing::followup {

RIS_WINDOW_CLASS(frmReprint);

namespace rt = platform::runtime;

namespace {

// Title for this window's error and information messages.
const QString kReprintTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

} // namespace

frmReprint::frmReprint()
{
    setClosesOnEscape(true);
    setCaption(QStringLiteral("Charge Slip Duplicate"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 10425, 7995);
    // Both labels are painted on the same band, Shape2: the title at 16 points and the subtitle at
    // 11.
    shared::paintTitleBand(Shape2, Label4, 16, QStringLiteral("Arial"));
    shared::paintTitleBand(Shape2, Label6, 11, QStringLiteral("Arial"));
    Label6.setAlignment(ui::vbRightJustify);
    department::createDepartmentButtons(optDepartment, this, {120, 660, 750, 315, 780, 11, 360});
    // The patient detail boxes are locked because only the picker and the registration record fill
    // them.
    for (ui::TextBox* box : {&txtLastName, &txtHospNum, &txtIDNum, &txtCompany, &txtRoom})
        box->setLocked(true);
    // Column 0 is a fixed row-header column, so data columns start at colRefNum = 1. One fixed
    // header row and no data rows exist until charges load.
    grdTable.setCols(colCount);
    grdTable.setFixedCols(1);
    grdTable.setRows(1);
    grdTable.setFixedRows(1);
    // Selecting whole rows lets Row() identify the charge to print.
    grdTable.setSelectionMode(ui::flexSelectionByRow);
    cmdSearch.setToolTipText(QString());
    cmdViewCharges.setToolTipText(QStringLiteral("View charge(s) by admission"));

    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    txtSearch.KeyPress = [this](int& KeyAscii) { txtSearch_KeyPress(KeyAscii); };
    cmdSearch.Click = [this] { cmdSearch_Click(); };
    cmdViewCharges.Click = [this] { cmdViewCharges_Click(); };
    grdTable.RowColChange = [this] { grdTable_RowColChange(); };
    grdTable.MouseUp = [this](int Button, int Shift, double x, double y) {
        grdTable_MouseUp(Button, Shift, x, y);
    };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdRequestForm.Click = [this] { cmdRequestForm_Click(); };
}

void frmReprint::Form_Load()
{
    // Centres the window on the screen.
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    // Starts with an empty list and both print buttons disabled, since nothing is loaded yet.
    clearGrid();
    cmdPrint.setEnabled(false);
    cmdRequestForm.setEnabled(false);
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    // Departments are offered only with unified sections. A failure to list them is reported, but
    // the window still opens.
    if (department::radioSetup().SetupUnifiedSections) {
        if (department::radioSetup().SetupColorScheme) {
            if (const auto band = shared::scheme::readColor(shared::scheme::BandColor))
                department::paintDepartmentButtons(optDepartment, *band);
        }
        try {
            department::offerDepartments(optDepartment);
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            ui::MsgBox(e.Description(), ui::vbCritical, kReprintTitle);
        }
    }
    // The frame caption names the current department.
    Frame2.setCaption(department::departmentContext().CurrentSectionName +
                      QStringLiteral(" CHARGES"));
    shared::logActivity(QStringLiteral("Open Reprint Charge Slip Form; "));
}

void frmReprint::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Reprint Charge Slip Form; "));
}

void frmReprint::optDepartment_Click(int Index)
{
    // Makes the chosen department current and renames the frame. The listed charges are not
    // reloaded, and m_chargesRevenueId keeps the department they came from.
    department::chooseDepartment(optDepartment(Index).Tag(), kReprintTitle);
    Frame2.setCaption(department::departmentContext().CurrentSectionName +
                      QStringLiteral(" CHARGES"));
}

void frmReprint::txtSearch_KeyPress(int& KeyAscii)
{
    // Enter in the search box runs the search and is consumed.
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    cmdSearch_Click();
}

void frmReprint::cmdSearch_Click()
{
    // Shows the patient picker modally, seeded with the typed search text, and reads its result
    // after it closes.
    patients::frmPatientList& picker = ui::form<patients::frmPatientList>();
    picker.ListOption = 3;
    picker.ComboBoxEnable = true;
    picker.SearchField = 3;
    picker.SearchString = txtSearch.Text();
    picker.Show(ui::vbModal, this);
    // Closed without a choice: the patient shown stays.
    if (!picker.SearchNow || picker.Idnumber.trimmed().isEmpty())
        return;
    txtIDNum.setText(picker.Idnumber);
    txtHospNum.setText(picker.HospNumber);
    // Nothing of the patient shown before stays beside the new numbers.
    txtLastName.setText(QString());
    txtCompany.setText(QString());
    txtRoom.setText(QString());
    // The old patient's charges are cleared and printing is disabled, so nothing can be printed
    // for the previous patient under the new numbers.
    clearGrid();
    cmdPrint.setEnabled(false);
    cmdRequestForm.setEnabled(false);
    // If the details fail to load, the error is reported and the new numbers stay with empty
    // details.
    try {
        loadPatientDetails();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical, kReprintTitle);
    }
}

// Looks up the registration by both hospital number and admission number. When nothing is found
// the three detail boxes stay empty, as cmdSearch_Click has just cleared them.
void frmReprint::loadPatientDetails()
{
    const std::optional<RegistrationRecord> record =
        loadRegistration(shared::prog().db(), txtHospNum.Text(), txtIDNum.Text());
    if (!record)
        return;
    // The stored name passes through db::fromStored before it is shown.
    txtLastName.setText(db::fromStored(record->PatientName));
    txtCompany.setText(record->company);
    txtRoom.setText(record->RoomID);
}

void frmReprint::cmdViewCharges_Click()
{
    // Requires the admission number, which only the picker fills, before loading. Load errors are
    // logged and shown.
    if (txtIDNum.Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("There was a problem retrieving patient`s admission number."),
                   ui::vbCritical, kReprintTitle);
        return;
    }
    try {
        LoadPatientCharges();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical, kReprintTitle);
    }
}

void frmReprint::clearGrid()
{
    // Clear empties the cells, and setRows(1) keeps only the header row.
    grdTable.Clear();
    grdTable.setRows(1);
}

// Loads the current department's charges for the admission number and rebuilds the grid: headers
// and widths on each load, then one row per record. It then selects the first data row and enables
// printing only when there is at least one charge.
void frmReprint::LoadPatientCharges()
{
    ui::WaitCursor busy(*this);
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    db::Recordset charges =
        billing::followup::LoadPatientCharges(shared::prog().db(), revenueId, txtIDNum.Text());
    // Stored only after the query returns. If the query throws, the old list and its department
    // stay together.
    m_chargesRevenueId = revenueId;
    // Redraw is off while the grid fills and is turned back on at the end.
    grdTable.setRedraw(false);
    clearGrid();
    // Widths and headers are indexed by column and have colCount (8) entries each, with column 0
    // being the narrow row header.
    const int widths[] = {100, 1000, 2000, 1000, 3000, 1000, 1000, 1000};
    const char* const headers[] = {"",    "REF. #", "DATE",   "CODE", "DESCRIPTION",
                                   "QTY", "AMOUNT", "ENCODER"};
    // The grid is sized once, as one header row plus one row per record. For example, 3 charges
    // give 4 rows.
    grdTable.setRows(1 + charges.rowCount());
    for (int col = 0; col < colCount; ++col) {
        grdTable.setColWidth(col, widths[col]);
        grdTable.setTextMatrix(0, col, QString::fromLatin1(headers[col]));
    }
    int row = 1;
    for (charges.MoveFirst(); !charges.Eof(); charges.MoveNext(), ++row) {
        const double quantity = charges.number(u"Quantity");
        const double amount = charges.number(u"Amount");
        grdTable.setTextMatrix(row, colRefNum, charges.text(u"RefNum"));
        grdTable.setTextMatrix(
            row, colDate,
            rt::Format(charges.dateTime(u"TransDate"), QStringLiteral("mm/dd/yyyy hh:mmAM/PM")));
        grdTable.setTextMatrix(row, colCode, charges.text(u"ItemID"));
        grdTable.setTextMatrix(row, colDescription, db::fromStored(charges.text(u"Description")));
        // A zero quantity or amount shows as blank. For example, quantity 2 shows "2" and amount 0
        // shows nothing.
        grdTable.setTextMatrix(
            row, colQty, quantity == 0 ? QString() : rt::Format(quantity, QStringLiteral("0")));
        grdTable.setTextMatrix(row, colAmount,
                               amount == 0 ? QString() : pricing::formatAmount(amount));
        grdTable.setTextMatrix(row, colEncoder, charges.text(u"UserID"));
    }
    // Row 1 is selected when charges exist, otherwise header row 0, which rowToPrint treats as no
    // selection.
    grdTable.setRow(charges.rowCount() > 0 ? 1 : 0);
    grdTable.setCol(1);
    const bool any = charges.rowCount() > 0;
    cmdPrint.setEnabled(any);
    cmdRequestForm.setEnabled(any);
    grdTable.setRedraw(true);
}

// Enables both print buttons only for a data row with a reference number. A header row or an
// out-of-range row leaves them as they are.
void frmReprint::grdTable_RowColChange()
{
    const int row = grdTable.Row();
    if (row < 1 || row >= grdTable.Rows())
        return;
    const bool hasSlip = !grdTable.TextMatrix(row, colRefNum).trimmed().isEmpty();
    cmdPrint.setEnabled(hasSlip);
    cmdRequestForm.setEnabled(hasSlip);
}

void frmReprint::grdTable_MouseUp(int /*Button*/, int /*Shift*/, double /*x*/, double /*y*/)
{
    // A click released on header row 0 sorts by the clicked column. Clicks on data rows do nothing
    // here.
    if (grdTable.MouseRow() != 0)
        return;
    shared::SortGridColumn(grdTable.MouseCol(), grdTable);
}

// Returns the selected data row, which lies from 1 to Rows()-1. Otherwise it tells the user and
// returns 0, which callers take as "stop".
int frmReprint::rowToPrint()
{
    const int row = grdTable.Row();
    if (row >= 1 && row < grdTable.Rows())
        return row;
    ui::MsgBox(QStringLiteral("Please choose a charge from the list first."), ui::vbInformation,
               kReprintTitle);
    return 0;
}

void frmReprint::cmdPrint_Click()
{
    // Prints the charge slip report for the selected row's reference number. It passes the
    // admission number, the listed department, the site address and company, and the user's name.
    const int row = rowToPrint();
    if (row == 0)
        return;
    const QString refNum = grdTable.TextMatrix(row, colRefNum);
    shared::logActivity(QStringLiteral("Click Print; "));
    const department::SiteRecord& site = department::siteRecord();
    shared::OpenAndShowReport(hospital::Database::Deduvuroz,
                              shared::reportPath(QStringLiteral("ChargeSlip_NewFormat.rpt")),
                              QStringLiteral("CHARGESLIP"), false,
                              {refNum, txtIDNum.Text().trimmed(), m_chargesRevenueId,
                               site.SiteAddress, site.SiteCompany,
                               shared::prog().UserComponent().employeename, QStringLiteral("1")});
}

// Builds the request form for the selected charge; a blank reference number prints nothing.
// Outside QIRO it opens the consultation report, plus the patient photo subreport when that
// feature is on. At QIRO it opens the nurse request report, keyed by department, reference number
// and item code.
void frmReprint::cmdRequestForm_Click()
{
    const int row = rowToPrint();
    if (row == 0)
        return;
    const QString refNum = grdTable.TextMatrix(row, colRefNum);
    if (refNum.trimmed().isEmpty())
        return;
    const QString code = grdTable.TextMatrix(row, colCode);
    const QString revenueId = m_chargesRevenueId;
    const department::SiteRecord& site = department::siteRecord();
    const QString hospNum = txtHospNum.Text();
    shared::OpenedReport form;
    try {
        if (!department::atSite(department::Site::QIRO)) {
            form = shared::OpenReportWithParameters(
                shared::reportPath(QStringLiteral("RadioConsultationCharged.rpt")),
                hospital::Database::Deduvuroz,
                {refNum, revenueId, site.SiteCompany, site.SiteAddress, site.SiteTitle,
                 shared::prog().UserComponent().employeename, hospNum, QString()});
            if (form && department::featureSwitches().FeaturePatientPhoto)
                shared::OpenSubreportWithParameters(form, QStringLiteral("PatientPhoto"),
                                                    hospital::Database::PatientData, {hospNum});
        } else {
            form = shared::OpenReportWithParameters(
                shared::reportPath(QStringLiteral("RadioNurseRequest.rpt")),
                hospital::Database::Deduvuroz, {revenueId, refNum, code});
        }
        // At TOQ both item subreports are opened too, each with the reference number, department
        // and hospital number.
        if (form && department::atSite(department::Site::TOQ)) {
            for (const QString& sub :
                 {QStringLiteral("ItemCharged"), QStringLiteral("ItemCharged2")})
                shared::OpenSubreportWithParameters(form, sub, hospital::Database::Deduvuroz,
                                                    {refNum, revenueId, hospNum});
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical, kReprintTitle);
        return;
    }
    // Reached only after every open step succeeded.
    shared::ShowReport(form, {.caption = QStringLiteral("Deduvuroz Request Form")});
}

} // namespace billing::followup
