/*
 * Lets the person find the patient of a paid cash request and sends both to the out-patient
 * request window. Form_Load sets the search kind to Walk In and runs a first search with
 * SearchName(PatientName). Search then either lists walk-ins in the grid or, for out-patients and
 * in-patients, goes through the look-up component's patient list and loads the request at once.
 * Display does the same for a chosen walk-in row. Each hand-over first checks the request-window
 * slots, then unloads this window before showing the request window.
 */
#include "frmCashPatient.h"

#include "clsAssessInfo.h"
#include "frmWalkIn.h"

#include <components/LookupComponent.h>
#include <db/Connection.h>
#include <department/OutPatientSlots.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/clsFunction.h>

namespace patients {

RIS_WINDOW_CLASS(frmCashPatient);

namespace {

// The search kinds are compared by their text, so these must stay the texts that Form_Load adds to
// cboSearchBy.
const QString kOutPatient = QStringLiteral("Out-Patient");
const QString kWalkIn = QStringLiteral("Walk In");
const QString kInPatient = QStringLiteral("In-Patient");

} // namespace

frmCashPatient::frmCashPatient()
{
    setCaption(QStringLiteral("List of Cash Patient"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 11055, 7005);
    txtAssessNum.setVisible(false);
    grdOutPatient.setSelectionMode(ui::flexSelectionByRow);
    grdOutPatient.setToolTipText(QStringLiteral("Double click a walk-in to display the request."));
    cmdClose.setCancel(true);

    cboSearchBy.Click = [this] { cboSearchBy_Click(); };
    txtName.KeyPress.bind(this, &frmCashPatient::txtName_KeyPress);
    cmdSearch.Click = [this] { Search(); };
    grdOutPatient.DblClick = [this] { Display(); };
    grdOutPatient.setPicksOnEnter(true);
    cmdDisplay.Click = [this] { Display(); };
    cmdAddNew.Click = [this] { cmdAddNew_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

// A comma wins over a blank: "ABC DE, F" gives "ABC DE", "ABC DE" gives "ABC", and a name with
// neither is used whole.
QString frmCashPatient::SearchName(const QString& patientName)
{
    const int comma = patientName.indexOf(QLatin1Char(','));
    if (comma >= 0)
        return patientName.left(comma);
    const int blank = patientName.indexOf(QLatin1Char(' '));
    return blank >= 0 ? patientName.left(blank) : patientName;
}

void frmCashPatient::Form_Load()
{
    if (department::radioSetup().SetupColorScheme) {
        if (const auto back = shared::scheme::readColor(shared::scheme::BackColor))
            setBackColor(*back);
    }
    shared::logActivity(QStringLiteral("Open Cash Patient Listing; "));
    cboSearchBy.Clear();
    cboSearchBy.AddItem(kOutPatient);
    cboSearchBy.AddItem(kWalkIn);
    cboSearchBy.AddItem(kInPatient);
    // Index 1 is Walk In; cboSearchBy_Click is run here so that Add Walk-In Patient starts enabled
    // to match.
    cboSearchBy.setListIndex(1);
    cboSearchBy_Click();
    grdOutPatient.setDataSource(nullptr);
    grdOutPatient.Clear();
    grdOutPatient.setRows(1);
    lblPatientName.setCaption(PatientName.trimmed());
    txtName.setText(SearchName(PatientName));
    // This first search is a walk-in search, which does not read txtAssessNum, so the receipt not
    // yet being set does not matter to it.
    Search();
}

void frmCashPatient::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Cash Patient Listing; "));
}

void frmCashPatient::cboSearchBy_Click()
{
    cmdAddNew.setEnabled(cboSearchBy.Text() == kWalkIn);
}

void frmCashPatient::txtName_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        Search();
    }
}

bool frmCashPatient::requestWindowThere()
{
    const department::OutPatientSlots& windows = department::outPatientSlots();
    // All four slots are required although each path calls only two, so a missing one is told
    // before anything is loaded.
    if (windows.showRequestWindow && windows.LoadWalkInCashRequest &&
        windows.LoadOutPatientCashRequest && windows.LoadInPatientCashRequest)
        return true;
    ui::MsgBox(QStringLiteral("The out-patient request window is not available in this version "
                              "of the program."),
               ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Outpatient Listing"));
    return false;
}

void frmCashPatient::Search()
{
    const QString kind = cboSearchBy.Text();
    const QString receipt = txtAssessNum.Text().trimmed();
    try {
        // Out-patients and in-patients are not listed in this grid. The look-up component's list
        // is shown instead, and the request is loaded for the receipt only when that list answers
        // true and the slots are present.
        if (kind == kOutPatient || kind == kInPatient) {
            QString criteria = txtName.Text();
            const bool outPatient = kind == kOutPatient;
            components::LookupComponent& lookup = *shared::hospitalComponents().LookupComponent;
            if (lookup.PatientListing(criteria,
                                      outPatient ? components::LookupComponent::OutpatientType
                                                 : components::LookupComponent::InpatientType,
                                      true) &&
                requestWindowThere()) {
                department::OutPatientSlots& windows = department::outPatientSlots();
                if (outPatient)
                    windows.LoadOutPatientCashRequest(receipt);
                else
                    windows.LoadInPatientCashRequest(receipt);
                Unload();
                windows.showRequestWindow();
            }
        } else {
            db::Recordset rows = findCashPatients(shared::prog().db(), txtName.Text());
            // No rows leaves the grid as it was, so rows of an earlier search can remain; Display
            // guards against that.
            if (rows.RecordCount() > 0) {
                grdOutPatient.setDataSource(
                    std::make_shared<shared::RecordsetTable>(std::move(rows)));
                // During Form_Load the window is not visible yet, so focus moves to the grid only
                // once it is shown.
                if (grdOutPatient.Visible() && Visible())
                    grdOutPatient.SetFocus();
            }
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly,
                   QStringLiteral("Outpatient Listing"));
    }
    // Logged after every search, whether it failed or not.
    shared::logActivity(QStringLiteral("Click Display;"));
}

void frmCashPatient::Display()
{
    const int row = grdOutPatient.Row();
    // The list holds walk-ins only: an out-patient or in-patient request opens from the search,
    // and a walk-in row left from before is no patient of the kind chosen now.
    if (cboSearchBy.Text() != kWalkIn || grdOutPatient.Rows() <= grdOutPatient.FixedRows() ||
        row < grdOutPatient.FixedRows() || grdOutPatient.TextMatrix(row, 1).isEmpty()) {
        ui::MsgBox(QStringLiteral("Select a name first!"), ui::vbExclamation | ui::vbOKOnly,
                   QStringLiteral("Outpatient Listing"));
        return;
    }
    if (!requestWindowThere())
        return;
    department::OutPatientSlots& windows = department::outPatientSlots();
    QStringList walkIn;
    // Grid columns 1 to 12 go to the slot in order; column 0 is left out.
    for (int col = 1; col <= 12; ++col)
        walkIn << grdOutPatient.TextMatrix(row, col);
    try {
        // A false answer keeps this window open with nothing handed over.
        if (!windows.LoadWalkInCashRequest(walkIn, txtAssessNum.Text().trimmed()))
            return;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly,
                   QStringLiteral("Outpatient Listing"));
        return;
    }
    Unload();
    windows.showRequestWindow();
}

void frmCashPatient::cmdAddNew_Click()
{
    shared::logActivity(QStringLiteral("Click Add Walk-In Patient; "));
    frmWalkIn& walkIn = ui::form<frmWalkIn>();
    walkIn.Show(ui::vbModal);
    // The list is searched again, with the same name text, only when the walk-in form reports
    // NewEntry.
    if (walkIn.NewEntry)
        Search();
}

void frmCashPatient::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Exit Cash Patient Listing; "));
    Unload();
}

} // namespace patients
