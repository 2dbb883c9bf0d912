/*
 * Builds the in-patient request window, opens it empty or from a handed-over request, closes it,
 * and prices its exam grid by the department's mark-ups. The constructor lays out the controls,
 * locks the header boxes, hides the in-grid editors and side panels, and binds each control event
 * to a member handler. Form_Load sets up the grid layout and, when NursingRequest or SchedRequest
 * was set before opening, fills the grid through placeHandedOverRequest before it evaluates the
 * mark-ups. GetMarkUps, EvaluateMarkUps and InitMarkUps share m_markUps and m_beyondRegHrsActive,
 * so settings are read before any row is re-priced. Form_Unload clears the hand-over state.
 */
#include "frmInPatient.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/SchedulingSlots.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <platform/runtime/Conversion.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <requests/common/ClinicalTexts.h>
#include <requests/common/ExamCellEntry.h>
#include <requests/common/WardRequests.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

namespace requests::inpatient {

RIS_WINDOW_CLASS(frmInPatient);

namespace {

namespace rt = platform::runtime;

} // namespace

frmInPatient::frmInPatient()
{
    setClosesOnEscape(true, &cmdClose);
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 12210, 9120);
    setCaption(QStringLiteral("In-Patient Request Entry"));
    shared::paintTitleBand(Shape2, Label6, 12);
    shared::paintTitleBand(Shape1);

    optSex.add(0, &Picture1, "Male", {60, 60, 735, 255});
    optSex.add(1, &Picture1, "Female", {840, 60, 855, 255});
    Picture1.setVisible(false);
    // Boxes filled by the patient and admission look-ups are locked; the last name, doctor ID,
    // reason, history and file number boxes are left editable.
    for (ui::TextBox* shown :
         {&txtHospNo,      &txtAdmNo,     &txtAdmDate, &txtRoomNo,   &txtDoctor,
          &txtFname,       &txtMname,     &txtHouse,   &txtBarangay, &txtTown,
          &txtGender,      &txtCivil,     &txtAge,     &txtBirth,    &txtPhilhealth,
          &txtAccountName, &txtDiagnosis, &txtRadTech, &txtCSlip,    &txtTotal})
        shown->setLocked(true);
    lblExecPackage.setVisible(false);
    lblExecPackage.setForeColor(ui::vbRed);
    lblItemID.setVisible(false);
    txtRadTechID.setVisible(false);
    cmbType.AddItem(QStringLiteral("Stat"));
    cmbType.AddItem(QStringLiteral("Routine"));
    // The three in-grid editors share the grid's origin inside fraExaminations, so they start
    // hidden rather than covering the grid's first cell.
    for (ui::Control* editor : std::initializer_list<ui::Control*>{&txtEntry, &cmbType, &cmdFilm})
        editor->setVisible(false);
    fraSupplies.setVisible(false);
    pctDoctors.setVisible(false);
    cmdSendPayment.setVisible(false);
    cmdEmailDetails.setVisible(false);
    cmdEmailDetails.setToolTipText(QStringLiteral("E-Mail Address(es) entry."));
    const char* const emailCaptions[] = {"E-mail :", "Alternate E-mail1 :", "Alternate E-mail2 :"};
    // Rows lie 360 twips apart: labels at 240, 600 and 960, each box 30 twips higher. Each box's
    // KeyDown carries its own index `i`, so one handler serves all three.
    for (int i = 0; i < 3; ++i) {
        lblEmail.add(i, &fraEmail, emailCaptions[i], {90, 240 + 360 * i, 1695, 255});
        ui::TextBox& box = txtEmailAdd.add(i, &fraEmail, {1800, 210 + 360 * i, 4815, 315});
        box.KeyDown = [this, i](int& KeyCode, int) { txtEmailAdd_KeyDown(i, KeyCode); };
    }
    fraEmail.setVisible(false);

    // The grid's enter, leave and move callbacks capture `this`, so the shared exam-grid wiring
    // calls back into this window's handlers.
    requests::common::connectExamGrid(
        examGridParts(), [this] { grdTable_EnterCell(); }, [this] { grdTable_LeaveCell(); },
        [this] { MoveToNextCell(); });
    grdTable.DblClick = [this] { grdTable_DblClick(); };
    txtEntry.Change = [this] { txtEntry_Change(); };
    txtEntry.GotFocus = [this] { txtEntry_GotFocus(); };
    txtEntry.KeyDown.bind(this, &frmInPatient::txtEntry_KeyDown);
    txtEntry.KeyPress.bind(this, &frmInPatient::txtEntry_KeyPress);
    cmbType.KeyPress.bind(this, &frmInPatient::cmbType_KeyPress);
    cmbType.Change = [this] { cmbType_Change(); };
    cmdFilm.Click = [this] { cmdFilm_Click(); };
    // STAT, ER Patient and Holiday all re-price every grid row; Portable does the same through
    // chkPortable_Click.
    for (ui::CheckBox* box : {&chkStat, &chkERPatient, &chkHoliday})
        box->Click = [this] { markUpBoxClick(); };
    chkPortable.Click = [this] { chkPortable_Click(); };

    txtSname.KeyPress.bind(this, &frmInPatient::txtSname_KeyPress);
    txtSname.Validate.bind(this, &frmInPatient::txtSname_Validate);
    txtAdmNo.Validate.bind(this, &frmInPatient::txtAdmNo_Validate);
    txtDoctorID.KeyPress.bind(this, &frmInPatient::txtDoctorID_KeyPress);
    txtDoctor.KeyPress.bind(this, &frmInPatient::txtDoctor_KeyPress);
    cmdDoctor.Click = [this] { cmdDoctor_Click(); };
    cmdRadCode.Click = [this] { cmdRadCode_Click(); };
    grdDoctors.Click = [this] { grdDoctors_Click(); };
    grdDoctors.DblClick = [this] { grdDoctors_DblClick(); };
    grdDoctors.setPicksOnEnter(true);
    // Dismissing the technologist grid and clicking Image7 both close the same list.
    grdDoctors.Dismiss = [this] { requests::common::closeRadTechList(radTechList()); };
    Image7.Click = [this] { requests::common::closeRadTechList(radTechList()); };
    cmdEmailDetails.Click = [this] { cmdEmailDetails_Click(); };
    cmdFileNum.Click = [this] { cmdFileNum_Click(); };
    txtFileNumber.Validate.bind(this, &frmInPatient::txtFileNumber_Validate);
    CmdNewFileNo.Click = [this] { CmdNewFileNo_Click(); };
    cmdSaveFileNum.Click = [this] { cmdSaveFileNum_Click(); };

    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdSendPayment.Click = [this] { cmdSendPayment_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    // Leaving by "E&xit" looks no patient up.
    cmdClose.setCausesValidation(false);
    ScheduleExam.setVisible(false);
    Label12.setForeColor(ui::vbBlue);
    ScheduleExam.Click = [this] { ScheduleExam_Click(); };
    Label12.Click = [this] { Label12_Click(); };
    // F12 on the window or on its save buttons shows the procedure documents.
    for (ui::CommandButton* button : {&cmdSave, &cmdPrint})
        button->KeyDown = [this](int& KeyCode, int /*Shift*/) {
            if (KeyCode == ui::vbKeyF12)
                showProcedureDocuments();
        };
}

// "Schedule Exam": books the patient's first exam in the scheduling window, in its pending mode.
void frmInPatient::ScheduleExam_Click()
{
    department::ScheduleEntry entry;
    entry.PendingRequest = true;
    entry.LastName = txtSname.Text();
    entry.FirstName = txtFname.Text();
    entry.HospNum = txtHospNo.Text();
    entry.IDNum = txtAdmNo.Text();
    entry.MiddleName = txtMname.Text();
    entry.Age = txtAge.Text();
    entry.DoctorID = txtDoctorID.Text();
    entry.Doctor = txtDoctor.Text();
    entry.Address = txtHouse.Text() + QStringLiteral(", ") + txtBarangay.Text() +
                    QStringLiteral(", ") + txtTown.Text();
    // Only the first data row is passed; row 0 is the header, so with no data rows the exam and
    // its ID go out empty.
    entry.Exam = grdTable.Rows() > 1 ? grdTable.TextMatrix(1, colExam) : QString();
    entry.ExamID = grdTable.Rows() > 1 ? grdTable.TextMatrix(1, colCode) : QString();
    // An empty slot means no scheduling window registered itself, and the click does nothing.
    if (const auto& open = department::schedulingSlots().scheduleExam)
        open(entry);
}

// "View/Print SOP": the department's procedure documents, once a patient is on the window.
void frmInPatient::Label12_Click()
{
    if (!txtHospNo.Text().isEmpty())
        showProcedureDocuments();
}

// Shared by F12 on the window, F12 on Save or Save&Print, and the SOP label; does nothing when no
// slot is registered.
void frmInPatient::showProcedureDocuments()
{
    if (const auto& open = department::schedulingSlots().showProcedureDocuments)
        open();
}

void frmInPatient::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyF12)
        showProcedureDocuments();
}

void frmInPatient::Form_Load()
{
    setMousePointer(ui::vbDefault);
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    fraSupplies.Move(60, 1800);
    LoadInPatientGridLayout();
    m_supplies.init(0);
    // Arms the one-time setup in Form_Activate for this opening.
    FirstActivation = 1;
    if (NursingRequest) {
        // A failed load returns after its error box, before the mark-ups, the file number frame,
        // the e-mail button and the site captions are set.
        if (!loadWardRequests())
            return;
        LoadDefaultSupplies();
    } else if (SchedRequest) {
        if (!loadScheduledRequest())
            return;
        LoadDefaultSupplies();
    }
    ScheduleExam.setVisible(department::radioSetup().SetupSchedPerExam);
    const department::FeatureSwitches& features = department::featureSwitches();
    // Hidden and disabled both, so the file number controls take neither focus nor clicks.
    if (!features.FeatureFileNumber) {
        fraFileNumber.setVisible(false);
        fraFileNumber.setEnabled(false);
    }
    shared::logActivity(QStringLiteral("Open In-Patient Request Entry Form; "));
    // Runs after any handed-over load, because the opening facts are read by LoadedRequestNum,
    // which placeHandedOverRequest sets.
    EvaluateMarkUps();
    // The e-mail button needs both the general and the in-patient e-mail switch.
    cmdEmailDetails.setVisible(features.FeatureEmail && features.FeatureEmailInpatient);
    GetDiagnosis();
    if (department::atSite(department::Site::ZEL)) {
        lblRadTech.setCaption(QStringLiteral("Performed by"));
        lblDoctors.setCaption(QStringLiteral("Performed by"));
    }
    // The technologist label, button and box show only at sites QW and ZEL.
    const bool technologist =
        department::atSite(department::Site::QW) || department::atSite(department::Site::ZEL);
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&lblRadTech, &cmdRadCode, &txtRadTech})
        c->setVisible(technologist);
}

bool frmInPatient::loadWardRequests()
{
    db::Connection& db = shared::prog().db();
    const department::DepartmentContext& dept = department::departmentContext();
    // With FeatureAllNurseRequests every line of the ward request loads; otherwise the item filter
    // limits it to ItemID.
    const QString item = department::featureSwitches().FeatureAllNurseRequests ? QString() : ItemID;
    db::Recordset rs = requests::common::nurseRequestLines(db, IdNum, dept.CurrentRevenueID, item);
    // No first record means no lines came back; false makes Form_Load stop.
    if (rs.Eof()) {
        ui::MsgBox(QStringLiteral("There was a problem retrieving data. "
                                  "(DEDUVUROZ..spRadio_NurseRequestByIdNum_AllSecs '%1','0','%2',"
                                  "'%3') Please contact IT Department.")
                       .arg(IdNum, dept.CurrentRevenueID, item),
                   ui::vbCritical, kTitle);
        return false;
    }
    // ValidateStat and the reason look-up depend on LoadedRequestNum, so the grid is placed first.
    const bool portable = placeHandedOverRequest(rs);
    GetMarkUps();
    ValidateStat();
    chkPortable.setValue(portable ? ui::vbChecked : ui::vbUnchecked);
    txtCSlip.setText(QString());
    // The ward's reason is read only into an empty box, so text already there is kept; when none
    // is found the box stays empty.
    if (txtReason.Text().trimmed().isEmpty()) {
        if (const auto reason = requests::common::readWardReason(db, dept.CurrentRevenueID, IdNum,
                                                                 LoadedRequestNum))
            txtReason.setText(*reason);
    }
    return true;
}

// Loads like the ward request, but keyed by ScheduleNum, with no STAT check and no reason look-up.
bool frmInPatient::loadScheduledRequest()
{
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    db::Recordset rs =
        requests::common::scheduledRequestLines(shared::prog().db(), IdNum, revenueId, ScheduleNum);
    if (rs.Eof()) {
        ui::MsgBox(QStringLiteral("There was a problem retrieving request data. "
                                  "(DEDUVUROZ..spRadio_SchedRequestByIdNum_AllSecs '%1','0','%2')"
                                  ". Please contact IT Department.")
                       .arg(IdNum, revenueId),
                   ui::vbCritical, kTitle);
        return false;
    }
    const bool portable = placeHandedOverRequest(rs);
    GetMarkUps();
    chkPortable.setValue(portable ? ui::vbChecked : ui::vbUnchecked);
    txtCSlip.setText(QString());
    return true;
}

bool frmInPatient::placeHandedOverRequest(db::Recordset& rs)
{
    // The request number, doctor and portable flag are taken from the first record only.
    LoadedRequestNum = rs.text(u"RequestNum");
    txtDoctorID.setText(rs.text(u"DoctorID"));
    txtDoctor.setText(rs.text(u"DoctorName"));
    const bool portable = rs.number(u"isportable") != 0;
    // The procedure gives the grid's columns 1 to 40 in the grid's order.
    grdTable.setRows(rs.RecordCount() + 1);
    for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row) {
        for (int col = 1; col < ColumnCount; ++col)
            grdTable.setTextMatrix(row, col, rs.text(col - 1));
        // Money columns are rewritten through Val and formatAmount so they hold uniformly
        // formatted amounts.
        for (int col : {int(colPrice), int(colAmount), int(colRegular)})
            grdTable.setTextMatrix(row, col,
                                   pricing::formatAmount(rt::Val(grdTable.TextMatrix(row, col))));
    }
    // Leaves the first data row current.
    grdTable.setRow(1);
    return portable;
}

void frmInPatient::Form_Activate()
{
    // Later activations, such as returning from a look-up dialog, skip the setup below.
    if (FirstActivation != 1)
        return;
    // A window opened for a new request waits for the patient's last name.
    if (txtSname.Text().isEmpty() && txtSname.Enabled())
        txtSname.SetFocus();
    // A new request unlocks only the department column; a ward request unlocks columns only when
    // SetupAddNurseRequests allows it, else the layout's locks stand.
    if (!NursingRequest) {
        m_editor.setColumnLocked(colDepartment, false);
    } else if (department::radioSetup().SetupAddNurseRequests) {
        // Further items may be added to a ward request: department, code and quantity are
        // typed, while the exam, price and amount are not.
        for (int col : {colDepartment, colCode, colQuantity})
            m_editor.setColumnLocked(col, false);
        for (int col : {colExam, colPrice, colAmount})
            m_editor.setColumnLocked(col, true);
    }
    FirstActivation = 0;
}

void frmInPatient::cmdClose_Click()
{
    // No last name means nothing was entered, so the window closes without asking.
    if (txtSname.Text().isEmpty()) {
        Unload();
        return;
    }
    // Any answer but Yes keeps the window and its entry.
    if (ui::MsgBox(QStringLiteral("Data is not saved. Abandon current entry?"),
                   ui::vbQuestion | ui::vbYesNo, kTitle) != ui::vbYes)
        return;
    // This entry carries the admission number; Form_Unload then writes its own exit entry too.
    shared::logActivity(QStringLiteral("Exit In-Patient Request Entry Form") + txtAdmNo.Text() +
                        QStringLiteral(";"));
    Unload();
}

void frmInPatient::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit In-Patient Request Entry Form; "));
    // The next opening starts from nothing of this request: its ward request is not the next
    // patient's.
    NursingRequest = false;
    SchedRequest = false;
    ScheduleNum.clear();
    LoadedRequestNum.clear();
}

void frmInPatient::Form_KeyPress(int& KeyAscii)
{
    // Each typed apostrophe becomes a backquote.
    if (KeyAscii == '\'')
        KeyAscii = '`';
}

// --- Mark-ups ------------------------------------------------------------------------------

void frmInPatient::GetMarkUps()
{
    // A failed read keeps the settings already held rather than clearing them.
    m_markUps =
        pricing::GetMarkUps(shared::prog().db(), department::departmentContext().CurrentRevenueID)
            .value_or(m_markUps);
    // The setup flags are copied after the read, so they override what the read returned.
    pricing::copySetupFlags(m_markUps, department::radioSetup());
    // The boxes follow the settings loaded last: a box another department's zero mark-up
    // disabled is enabled again by a department that has the mark-up.
    const pricing::MarkUpBoxesEnabled boxes = pricing::boxesEnabled(m_markUps);
    chkStat.setEnabled(boxes.Stat);
    chkERPatient.setEnabled(boxes.ERPatient);
    chkHoliday.setEnabled(boxes.Holiday);
    chkPortable.setEnabled(boxes.Portable);
}

void frmInPatient::EvaluateMarkUps()
{
    GetMarkUps();
    const department::SiteRecord& site = department::siteRecord();
    // For a new request LoadedRequestNum is empty, so only the site and revenue form describe the
    // opening.
    const pricing::OpeningMarkUps open = pricing::evaluateOpening(
        m_markUps,
        pricing::readOpeningFacts(shared::prog().db(), LoadedRequestNum, site.SiteCode,
                                  department::departmentContext().CurrentRevenueForm),
        pricing::RequestWindow::InPatient);
    if (open.TickHoliday)
        chkHoliday.setValue(ui::vbChecked);
    m_beyondRegHrsActive = open.BeyondRegHrsActive;
    // A setup error blocks pricing and saving: the grid and both save buttons are disabled for
    // this opening.
    if (open.SetupError) {
        ui::MsgBox(*open.SetupError, ui::vbInformation);
        grdTable.setEnabled(false);
        cmdSave.setEnabled(false);
        cmdPrint.setEnabled(false);
    }
    // An unset Stat leaves the box as it is; a set one ticks or clears it.
    if (open.Stat)
        chkStat.setValue(*open.Stat ? ui::vbChecked : ui::vbUnchecked);
    // At site TOQ the first row is re-priced at once.
    if (department::atSite(department::Site::TOQ))
        InitMarkUps(1);
}

void frmInPatient::ValidateStat()
{
    const pricing::WardStatMarkUps stat = pricing::evaluateWardStat(
        pricing::readWardRequestStat(shared::prog().db(), LoadedRequestNum),
        department::siteRecord().SiteCode, pricing::RequestWindow::InPatient);
    // As in EvaluateMarkUps, an unset result leaves the box unchanged.
    if (stat.Stat)
        chkStat.setValue(*stat.Stat ? ui::vbChecked : ui::vbUnchecked);
    if (stat.TickHoliday)
        chkHoliday.setValue(ui::vbChecked);
}

pricing::MarkUpConditions frmInPatient::markUpConditions() const
{
    // Field order is STAT, ER patient, holiday, portable, then beyond regular hours.
    return {chkStat.Value() == ui::vbChecked, chkERPatient.Value() == ui::vbChecked,
            chkHoliday.Value() == ui::vbChecked, chkPortable.Value() == ui::vbChecked,
            m_beyondRegHrsActive};
}

void frmInPatient::InitMarkUps(int row)
{
    // Before the layout has all 41 columns there is nothing to price.
    if (grdTable.Cols() < ColumnCount)
        return;
    const pricing::RepriceOutcome outcome =
        pricing::repriceRows(grdTable, pricing::ExamGridColumns::InPatient(), m_markUps,
                             markUpConditions(), pricing::RequestWindow::InPatient, row, row);
    // One message box per unknown operator met in that row.
    for (int i = 0; i < outcome.UnknownOperators; ++i)
        ui::MsgBox(QString::fromLatin1(pricing::MarkUpOperatorMessage), ui::vbOKOnly);
    ComputeTotal();
}

void frmInPatient::markUpBoxClick()
{
    const int rows = grdTable.Rows();
    // Rows 1 to Rows()-1; each call recomputes the total, and with only the header row nothing is
    // re-priced and the total is left as it was.
    for (int row = 1; row < rows; ++row)
        InitMarkUps(row);
}

void frmInPatient::chkPortable_Click()
{
    markUpBoxClick();
}

void frmInPatient::ComputeTotal()
{
    if (grdTable.Cols() < ColumnCount)
        return;
    // The total takes every row's amount plus the doctors' fees that chargedFees allows by the
    // department setup.
    txtTotal.setText(pricing::formatAmount(
        pricing::ComputeTotals(grdTable, Columns,
                               requests::common::chargedFees(department::radioSetup(), true))
            .Total));
}

void frmInPatient::ComputeEnteredRowsTotal()
{
    // Like ComputeTotal, but totals only the rows that have been entered, with the same fee rules.
    txtTotal.setText(pricing::formatAmount(pricing::ComputeEnteredRowsTotal(
        grdTable, Columns, requests::common::chargedFees(department::radioSetup(), true))));
}

} // namespace requests::inpatient
