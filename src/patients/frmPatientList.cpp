/*
 * Lets the person pick a patient for the cash assessment. The caller sets ListOption, SearchField,
 * SearchString and ComboBoxEnable before the window loads. Form_Load clears the outcome, sets the
 * controls from those fields and shows an empty list. A search turns the combo box and the
 * current-only box into a list kind, reads the rows through assessInfo() and sizes the columns. OK
 * checks the department's cash-basis rule for a non-walk-in, then records isCancel, HospNumber,
 * Idnumber, SearchNow and SearchOption1 for the caller to read after Unload; Cancel and Add
 * Walk-In leave isCancel true.
 */
#include "frmPatientList.h"

#include "clsAssessInfo.h"
#include "frmWalkIn.h"

#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/Program.h>

#include <algorithm>

namespace patients {

RIS_WINDOW_CLASS(frmPatientList);

namespace settings = platform::settings;

namespace {

const QString kConfined = QStringLiteral("Confined Patients");
const QString kOutPatients = QStringLiteral("OPD/Regular Patients");
const QString kCurrent = QStringLiteral(" - (Currently Registered/Admitted) ");

} // namespace

frmPatientList::frmPatientList()
{
    // Nothing on the window names this for assistive tools.
    txtSearch.widget()->setAccessibleName(QStringLiteral("Search text"));
    setCaption(QStringLiteral(" "));
    setBorderStyle(ui::vbSizable);
    Move(0, 0, 11625, 7215);
    shared::paintTitleBand(Shape2, Label6);
    cmbPatientCode.AddItem(kConfined);
    cmbPatientCode.AddItem(kOutPatients);
    flexMSHList.setFixedCols(0);
    flexMSHList.setSelectionMode(ui::flexSelectionByRow);
    flexMSHList.setToolTipText(
        QStringLiteral("Click Header to Sort |      Double click to select"));
    cmdCancel.setCancel(true);

    cmbPatientCode.Click = [this] { cmbPatientCode_Click(); };
    chkCurrentt.Click = [this] { chkCurrentt_Click(); };
    txtSearch.KeyPress.bind(this, &frmPatientList::txtSearch_KeyPress);
    txtSearch.KeyDown.bind(this, &frmPatientList::txtSearch_KeyDown);
    cmdSearch.Click = [this] { cmdSearch_Click(); };
    flexMSHList.KeyDown.bind(this, &frmPatientList::flexMSHList_KeyDown);
    flexMSHList.GotFocus = [this] { flexMSHList_GotFocus(); };
    flexMSHList.Click = [this] { flexMSHList_Click(); };
    flexMSHList.DblClick = [this] { flexMSHList_DblClick(); };
    flexMSHList.setPicksOnEnter(true);
    flexMSHList.EnterCell = [this] { flexMSHList_EnterCell(); };
    flexMSHList.LeaveCell = [this] { flexMSHList_LeaveCell(); };
    flexMSHList.MouseUp = [this](int b, int s, double x, double y) {
        flexMSHList_MouseUp(b, s, x, y);
    };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdAddWalkIn.Click = [this] { cmdAddWalkIn_Click(); };
}

void frmPatientList::Form_Load()
{
    // Nothing of an earlier showing counts as this showing's choice.
    isCancel = true;
    SearchNow = false;
    HospNumber.clear();
    Idnumber.clear();
    SearchOption1.clear();
    // -1 matches no row, so the first EnterCell counts as a row change.
    m_lastRow = -1;

    chkCurrentt.setVisible(department::featureSwitches().FeatureCurrentRegistration);
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    if (!SearchString.isEmpty())
        txtSearch.setText(SearchString);
    // Only list kind 1, the walk-ins, allows adding one, and only a setup with walk-ins shows the
    // button.
    cmdAddWalkIn.setEnabled(ListOption == 1);
    cmdAddWalkIn.setVisible(department::radioSetup().SetupWalkIn);
    // Kinds 1, 4 and 5 pick OPD/Regular Patients; any other, such as 3 or 6, picks Confined
    // Patients.
    cmbPatientCode.setListIndex(ListOption == 1 || ListOption == 4 || ListOption == 5 ? 1 : 0);
    cmbPatientCode.setEnabled(ComboBoxEnable);
    if (SearchField == 1)
        optHosp.setValue(true);
    else if (SearchField == 2)
        optAdm.setValue(true);
    else
        optLastName.setValue(true);
    // The current-only choice is kept in the settings, "1" when none is saved; it counts in
    // chosenListKind even when the feature switch hides the box.
    chkCurrentt.setValue(settings::GetSetting(QStringLiteral("VANTORDEDUVUROZ"),
                                              QStringLiteral("CURRENTREGSETTINGS"),
                                              QStringLiteral("ISENABLED"),
                                              QStringLiteral("1")) == QLatin1String("1")
                             ? 1
                             : 0);
    bindPatientRows(flexMSHList, std::nullopt);
    retitle();
}

int frmPatientList::chosenListKind() const
{
    // Confined gives 3 when current-only is checked, else 6; OPD gives 4 or 5. Kind 1 never comes
    // out of this, so a search replaces a walk-in ListOption.
    const bool current = chkCurrentt.Value() == 1;
    if (cmbPatientCode.Text() == kConfined)
        return current ? 3 : 6;
    return current ? 4 : 5;
}

void frmPatientList::retitle()
{
    switch (chosenListKind()) {
    case 3:
        Label6.setCaption(QStringLiteral("InPatient List ") + kCurrent);
        break;
    case 4:
        Label6.setCaption(QStringLiteral("OutPatient List") + kCurrent);
        break;
    case 5:
        Label6.setCaption(QStringLiteral("OutPatient List"));
        break;
    default:
        Label6.setCaption(QStringLiteral("InPatient List "));
        break;
    }
}

void frmPatientList::cmbPatientCode_Click()
{
    retitle();
}

void frmPatientList::chkCurrentt_Click()
{
    // Saved at once, so the next showing starts with this choice.
    settings::SaveSetting(QStringLiteral("VANTORDEDUVUROZ"), QStringLiteral("CURRENTREGSETTINGS"),
                          QStringLiteral("ISENABLED"),
                          chkCurrentt.Value() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    retitle();
}

void frmPatientList::txtSearch_KeyPress(int& KeyAscii)
{
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        cmdSearch_Click();
    }
}

void frmPatientList::txtSearch_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyDown && flexMSHList.Enabled())
        flexMSHList.SetFocus();
}

void frmPatientList::cmdSearch_Click()
{
    // The choice is written back to the public fields, from which Form_Load sets the controls.
    ListOption = qint16(chosenListKind());
    SearchField = optHosp.Value() ? 1 : optAdm.Value() ? 2 : 3;
    SearchString = txtSearch.Text();
    PatientList(SearchString, ListOption, SearchField);
}

void frmPatientList::PatientList(const QString& strSearch, qint16 intOption, qint16 intOption2)
{
    ui::WaitCursor busy;
    // The list is hidden and not redrawn while its rows and widths change; m_lastRow is reset
    // because the old rows are gone.
    flexMSHList.setRedraw(false);
    flexMSHList.setVisible(false);
    m_lastRow = -1;
    // PatientList answers nullopt for no rows or for a database error it has already shown, and
    // that binds an empty list.
    bindPatientRows(flexMSHList, assessInfo().PatientList(intOption, intOption2, strSearch));
    // With a list 9000 wide, w is 1200: column 0 gets 1200, column 1 max(600, 1000) = 1000,
    // columns 2 to 7 get 1200, columns 8 to 11 are hidden at 0, and any later column gets 900.
    const int w = flexMSHList.Width() / 6 - 300;
    for (int col = 0; col < flexMSHList.Cols(); ++col) {
        // A sixth of the list each, but never too narrow for the numbers and names.
        int width = 900;
        if (col == 0)
            width = std::max(w, 1200);
        else if (col == 1)
            width = std::max(w - 600, 1000);
        else if (col >= 2 && col <= 7)
            width = std::max(w, 1100);
        else if (col >= 8 && col <= 11)
            width = 0;
        flexMSHList.setColWidth(col, width);
    }
    flexMSHList.setRedraw(true);
    flexMSHList.setVisible(true);
}

void frmPatientList::flexMSHList_KeyDown(int& KeyCode, int /*Shift*/)
{
    // Up or Page Up on the first data row returns to the search box when pressUp agrees; the key
    // is then swallowed so the grid does not also act on it.
    if ((KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyPageUp) &&
        flexMSHList.Row() <= flexMSHList.FixedRows() && m_firstRow.pressUp()) {
        KeyCode = 0;
        txtSearch.SetFocus();
    }
}

void frmPatientList::flexMSHList_GotFocus()
{
    // Reaching the first data row by focus or click is told to m_firstRow, which
    // flexMSHList_KeyDown asks later.
    if (flexMSHList.Row() == flexMSHList.FixedRows())
        m_firstRow.arrivedOnFirstRow();
    Emphasize(flexMSHList, true);
}

void frmPatientList::flexMSHList_Click()
{
    if (flexMSHList.Row() == flexMSHList.FixedRows())
        m_firstRow.arrivedOnFirstRow();
}

void frmPatientList::flexMSHList_DblClick()
{
    const auto row = currentPatientRow(flexMSHList);
    // A row whose hospital number is empty or one character long is not picked by a double-click.
    if (row && row->hospNum.size() > 1)
        cmdOK_Click();
}

void frmPatientList::flexMSHList_EnterCell()
{
    // EnterCell comes for each cell; only a move to another row is told to m_firstRow.
    if (flexMSHList.Row() != m_lastRow) {
        m_firstRow.rowChanged();
        m_lastRow = flexMSHList.Row();
    }
    Emphasize(flexMSHList, true);
}

void frmPatientList::flexMSHList_LeaveCell()
{
    Emphasize(flexMSHList, false);
}

void frmPatientList::flexMSHList_MouseUp(int /*Button*/, int /*Shift*/, double /*x*/, double /*y*/)
{
    // A mouse-up on heading row 0 sorts by that column, but only when there are data rows.
    if (flexMSHList.MouseRow() == 0 && flexMSHList.Rows() > flexMSHList.FixedRows())
        shared::SortGridColumn(flexMSHList.MouseCol(), flexMSHList);
}

void frmPatientList::cmdOK_Click()
{
    const std::optional<PatientRow> row = currentPatientRow(flexMSHList);
    if (!row)
        return;
    // Walk-ins skip the cash-basis check; for the others only NotCashBasis stops the choice.
    if (!row->walkIn()) {
        VisitCheck check;
        try {
            // The department's revenue form names the flag to test; an empty form tests none.
            check = checkVisit(shared::prog().db(), row->idNum,
                               department::departmentContext().CurrentRevenueForm);
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly,
                       QStringLiteral("Message Alert"));
            // On a database error nothing is recorded and the window stays open.
            return;
        }
        if (check == VisitCheck::NotCashBasis) {
            ui::MsgBox(QStringLiteral("Patient is not Under Cash Basis. Use Post Charges Option."),
                       ui::vbInformation, QStringLiteral("Message Alert"));
            return;
        }
    }
    // The row is the patient chosen: a walk-in's hospital number stands in for the admission
    // number he has none of.
    isCancel = false;
    HospNumber = row->hospNum;
    Idnumber = row->walkIn() ? row->hospNum : row->idNum;
    SearchNow = true;
    // The list kind of the controls now, as text, for example "4" for current out-patients.
    SearchOption1 = QString::number(chosenListKind());
    Unload();
}

void frmPatientList::cmdCancel_Click()
{
    isCancel = true;
    Unload();
}

void frmPatientList::cmdAddWalkIn_Click()
{
    // The picker closes as cancelled before the walk-in form opens, so its caller sees no choice;
    // FromAssessment marks the registration as coming from the assessment.
    isCancel = true;
    Unload();
    frmWalkIn& walkIn = ui::form<frmWalkIn>();
    walkIn.FromAssessment = true;
    walkIn.Show(ui::vbModal);
}

void frmPatientList::Form_Resize()
{
    const int band = Shape2.Height();
    // Each size is held at 0 or more: with ScaleHeight 1500 and a band 500 high, the list would be
    // 1500 - 500 - 1300 = -300, so it gets 0.
    Frame1.setHeight(std::max(0, ScaleHeight() - band - 800));
    Frame2.setHeight(std::max(0, ScaleHeight() - band - 800));
    flexMSHList.setHeight(std::max(0, ScaleHeight() - band - 1300));
    Shape2.setWidth(ScaleWidth());
    Frame2.setWidth(std::max(0, ScaleWidth() - Frame1.Width() - 500));
    flexMSHList.setWidth(std::max(0, ScaleWidth() - Frame1.Width() - 700));
    // The buttons share one row 480 above the bottom; Cancel keeps 120 from the right edge and OK
    // sits 165 to the left of Cancel.
    cmdAddWalkIn.setTop(std::max(0, ScaleHeight() - 480));
    cmdOK.setTop(cmdAddWalkIn.Top());
    cmdCancel.setTop(cmdAddWalkIn.Top());
    cmdCancel.setLeft(std::max(0, ScaleWidth() - cmdCancel.Width() - 120));
    cmdOK.setLeft(std::max(0, cmdCancel.Left() - cmdOK.Width() - 165));
}

} // namespace patients
