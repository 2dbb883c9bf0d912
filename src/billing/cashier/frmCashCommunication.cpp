/*
 * Runs the paid-assessment window. A search, by Enter in the box or by the "..." button, fills the
 * grid through listPaidAssessments for the current department. Process, or a double click on the
 * grid, gives the chosen receipt's items to the assessment window through collectPaidItems and the
 * showPaidAssessment slot. m_orNumber keeps the receipt Process last took, and OrNumber returns
 * it. Opening and exiting are written to the activity log.
 */
#include "frmCashCommunication.h"

#include "PaidAssessments.h"

#include <db/Connection.h>
#include <department/AssessmentSlots.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace billing::cashier {

RIS_WINDOW_CLASS(frmCashCommunication);

namespace {

// Column widths of the list, by grid column; -1 keeps the grid's own width.
constexpr int kWidths[] = {80, 3000, -1, 2500, 500, 2000, 1000, 0, 0, 0, 2000, 1000};

} // namespace

frmCashCommunication::frmCashCommunication()
{
    setCaption(QStringLiteral("Paid Assessment"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 10335, 7155);
    shared::paintTitleBand(shpBand, lblHeading, 12);
    grdListing.setFixedCols(1);
    grdListing.setSelectionMode(ui::flexSelectionByRow);
    cmdClose.setCancel(true);
    txtSearch.KeyPress.bind(this, &frmCashCommunication::txtSearch_KeyPress);
    cmdSearch.Click = [this] { LoadPaidAssessments(txtSearch.Text()); };
    cmdProcess.Click = [this] { cmdProcess_Click(); };
    grdListing.DblClick = [this] { cmdProcess_Click(); };
    grdListing.setPicksOnEnter(true);
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmCashCommunication::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, shpBand, {&lblHeading});
    m_orNumber.clear();
    txtSearch.setText(QString());
    grdListing.setDataSource(nullptr);
    grdListing.setRows(1);
    shared::logActivity(QStringLiteral("Open Cash Communication Form;"));
}

void frmCashCommunication::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Cash Communication Form;"));
}

void frmCashCommunication::InitListingGrid()
{
    grdListing.setDataSource(nullptr);
    grdListing.setRows(1);
    // Only columns that both the grid and kWidths cover are set. A width of 0 is applied like any
    // other; only -1 is skipped.
    for (int col = 0; col < grdListing.Cols() && col < int(std::size(kWidths)); ++col) {
        if (kWidths[col] >= 0)
            grdListing.setColWidth(col, kWidths[col]);
    }
}

void frmCashCommunication::LoadPaidAssessments(const QString& searchText)
{
    db::Recordset rows;
    try {
        ui::WaitCursor busy(*this);
        // The department is read from the department context at each search, not once when the
        // window opened.
        rows = listPaidAssessments(shared::prog().db(),
                                   department::departmentContext().CurrentRevenueID, searchText);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
        return;
    }
    // A search that finds nothing leaves the last list on show.
    if (rows.Eof())
        return;
    // The old list is cleared only after rows were found. Its width pass runs on the emptied grid,
    // so the widths are applied again once the data source is set.
    InitListingGrid();
    grdListing.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    for (int col = 0; col < grdListing.Cols() && col < int(std::size(kWidths)); ++col) {
        if (kWidths[col] >= 0)
            grdListing.setColWidth(col, kWidths[col]);
    }
}

void frmCashCommunication::txtSearch_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    // Setting the key to zero cancels the Enter, so the box receives no character.
    KeyAscii = 0;
    LoadPaidAssessments(txtSearch.Text());
}

void frmCashCommunication::cmdProcess_Click()
{
    // Row() is the grid's current row. collectPaidItems answers nullopt when no listed row is
    // current, for example before any search.
    const std::optional<department::PaidAssessmentHandOver> handOver =
        collectPaidItems(grdListing, grdListing.Row());
    if (!handOver) {
        ui::MsgBox(QStringLiteral("Search for the paid assessment first."), ui::vbInformation);
        txtSearch.SetFocus();
        return;
    }
    // The receipt is kept before the acting-user check, so OrNumber reports it even when the check
    // refuses or throws.
    m_orNumber = handOver->OrNumber;
    try {
        // With login-ID setup on, the acting user must be verified. A refusal returns without a
        // message; a database error is reported.
        if (department::radioSetup().SetupLoginID && !security::VerifyActingUser())
            return;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
        return;
    }
    shared::logActivity(QStringLiteral("Click Process; "));
    const department::AssessmentSlots& windows = department::assessmentSlots();
    // The slot may be empty. The window then says so instead of calling an empty function.
    if (!windows.showPaidAssessment) {
        ui::MsgBox(QStringLiteral("The assessment window is not available."), ui::vbExclamation);
        return;
    }
    windows.showPaidAssessment(*handOver);
}

void frmCashCommunication::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Exit Cash Communication Form;"));
    Unload();
}

} // namespace billing::cashier
