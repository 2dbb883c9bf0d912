/*
 * Builds and runs the out-patient request window. The constructor creates the control arrays and
 * wires every control event to a member handler. Form_Load runs LoadRequestEntry and then adjusts
 * captions and visibility per site. LoadRequestEntry fills the clinical texts, loads any ward or
 * scheduled request that was handed over, and sets up mark-ups and the fund check. Pricing runs
 * GetMarkUps, EvaluateMarkUps, InitMarkUps and ComputeTotals in turn, and m_markUps and
 * m_beyondRegHrsActive carry their state between these steps. Form_Unload clears the hand-over
 * properties, so an opener must set them again before the next load.
 */
#include "frmOutPatient.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/PatientClass.h>
#include <department/RadioSetup.h>
#include <department/SetupRecordReads.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <films/LineFilms.h>
#include <fund/modCDF.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <requests/common/ClinicalTexts.h>
#include <requests/common/ExamCellEntry.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

namespace requests::outpatient {

RIS_WINDOW_CLASS(frmOutPatient);

namespace {

// Indexed by civil-status option 0 to 5; the constructor's loop takes exactly six entries, so this
// table and that loop count must change together.
const char* const kCivilStatus[] = {"Child",    "Single",    "Married",
                                    "Widow/er", "Separated", "Divorced"};

} // namespace

frmOutPatient::frmOutPatient()
{
    setBorderStyle(ui::vbFixedDialog);
    setKeyPreview(true);
    // Escape is tied to cmdClose, whose handler asks before abandoning the entry.
    setClosesOnEscape(true, &cmdClose);
    Move(0, 0, 12210, 9120);
    shared::paintTitleBand(Shape2, lblRequestCaption, 12);
    shared::paintTitleBand(Shape1);

    optSex.add(0, &fraOldFields, "Male", {60, 840, 735, 255});
    optSex.add(1, &fraOldFields, "Female", {780, 840, 855, 255});
    for (int i = 0; i < 6; ++i)
        optCivil.add(i, &fraOldFields, kCivilStatus[i], {60, 1140, 1575, 255});
    fraOldFields.setVisible(false);
    // Out-patient defaults: the room reads OPD and the requesting doctor ID starts at 0 until a
    // doctor is picked.
    txtRoomNo.setText(QStringLiteral("OPD"));
    txtDoctorID.setText(QStringLiteral("0"));
    // The opener fills these header and totals boxes; locking them keeps them out of hand entry.
    for (ui::TextBox* shown :
         {&txtSname, &txtFname, &txtMname, &txtOPDNo, &txtRoomNo, &txtHospNo, &txtAgeSex, &txtCivil,
          &txtBirth, &txtAddress, &txtAccountNum, &txtAccount, &txtAccountName, &txtPhilhealth,
          &txtDiagnosis, &txtTotal, &txtDiscount, &txtNetAmount})
        shown->setLocked(true);
    // The diagnosis is shown from the visit's record and never saved: it looks read-only, as
    // the remarks do where they are not entered.
    txtDiagnosis.setBackColor(ui::vbButtonFace);
    // Remarks stay disabled and greyed except at site ZEL, where Form_Load enables them.
    txtPReason.setEnabled(false);
    txtPReason.setBackColor(ui::vbButtonFace);
    cmboTransplan.AddItem(QStringLiteral("Non-Transplant"));
    cmboTransplan.AddItem(QStringLiteral("Transplant"));
    lblOpenAddInfo.setForeColor(ui::vbBlue);
    Label12.setForeColor(ui::vbBlue);
    lblCloseAddInfo.setForeColor(ui::vbBlue);
    // Labels 0, 2 and 3 are added here; 2 (Discount) shares Total's spot and is hidden by
    // LoadRequestEntry, and 3 is hidden at FENTU by Form_Load.
    lblLabel.add(0, &fraExaminations, "Total:", {9420, 2580, 735, 255});
    lblLabel.add(2, &fraExaminations, "Discount:", {9420, 2580, 735, 255});
    lblLabel.add(3, &fraExaminations, "Net Amount:", {9120, 2910, 1035, 255});
    lblChargeCount.setVisible(false);
    txtCSlip.setVisible(false);
    cmbType.AddItem(QStringLiteral("Stat"));
    cmbType.AddItem(QStringLiteral("Routine"));
    // The three in-cell editors share the grid's top-left spot and start hidden.
    for (ui::Control* editor : std::initializer_list<ui::Control*>{&txtEntry, &cmbType, &cmdFilm})
        editor->setVisible(false);
    fraSupplies.setVisible(false);
    frmAddInfo.setVisible(false);
    pctDoctors.setVisible(false);
    const char* const emailLabels[] = {"E-mail :", "Alternate E-mail1 :", "Alternate E-mail2 :"};
    for (int i = 0; i < 3; ++i) {
        // Rows step by 330: row 0 has its label at 270 and box at 240, and row 2 has its label at
        // 930 and box at 900.
        lblEmailAdd.add(i, &fraEmail, QString::fromLatin1(emailLabels[i]),
                        {120, 270 + i * 330, 1695, 255});
        txtEmailAdd.add(i, &fraEmail, {1860, 240 + i * 330, 4815, 285});
    }
    txtEmailChargeSlip.setToolTipText(
        QStringLiteral("This will check if chargeslip exists on request file"));
    fraEmail.setVisible(false);
    department::createDepartmentButtons(optDepartment, &frdepartment,
                                        {240, 90, 195, 255, 210, 11, 300, false});
    frdepartment.setVisible(false);
    ScheduleExam.setVisible(false);
    ScheduleExam.Click = [this] { ScheduleExam_Click(); };
    Label12.Click = [this] { Label12_Click(); };
    cmdEmailDetails.setToolTipText(QStringLiteral("E-Mail Address(es) details"));

    // The shared exam-grid wiring receives this window's enter, leave and move-next handlers,
    // which run as the grid's cell changes.
    requests::common::connectExamGrid(
        examGridParts(), [this] { grdTable_EnterCell(); }, [this] { grdTable_LeaveCell(); },
        [this] { MoveToNextCell(); });
    txtEntry.Change = [this] { txtEntry_Change(); };
    txtEntry.GotFocus = [this] { txtEntry_GotFocus(); };
    txtEntry.KeyPress.bind(this, &frmOutPatient::txtEntry_KeyPress);
    cmbType.KeyPress.bind(this, &frmOutPatient::cmbType_KeyPress);
    // The films of the line are counted in the films window; then the cursor passes on.
    cmdFilm.Click = [this] {
        films::countLineFilms(grdTable, grdTable.Row(), colFirstFilm, this);
        // The cursor advances only if the window is still loaded once the films window returns.
        if (isLoaded())
            advance();
    };
    // Ticking or clearing any mark-up box reprices every line at once through InitMarkUps.
    for (ui::CheckBox* box : {&chkStat, &chkERPatient, &chkPortable, &chkHoliday})
        box->Click = [this] { InitMarkUps(); };
    cmdSupplies.Click = [this] { cmdSupplies_Click(); };
    lblOpenAddInfo.Click = [this] { frmAddInfo.setVisible(true); };
    lblCloseAddInfo.Click = [this] { frmAddInfo.setVisible(false); };

    cmdDoctor.Click = [this] { cmdDoctor_Click(); };
    txtDoctorID.KeyPress.bind(this, &frmOutPatient::txtDoctorID_KeyPress);
    txtDoctor.KeyPress.bind(this, &frmOutPatient::txtDoctor_KeyPress);
    cmdRadCode.Click = [this] { cmdRadCode_Click(); };
    grdDoctors.Click = [this] { grdDoctors_Click(); };
    grdDoctors.DblClick = [this] { grdDoctors_DblClick(); };
    // Enter on the list picks like a click; dismissing the list or clicking Image7 closes the
    // technologist list.
    grdDoctors.setPicksOnEnter(true);
    grdDoctors.Dismiss = [this] { requests::common::closeRadTechList(radTechList()); };
    Image7.Click = [this] { requests::common::closeRadTechList(radTechList()); };
    cmdFileNum.Click = [this] { cmdFileNum_Click(); };
    txtFileNumber.Validate.bind(this, &frmOutPatient::txtFileNumber_Validate);
    CmdNewFileNo.Click = [this] { CmdNewFileNo_Click(); };
    cmdSaveFileNum.Click = [this] { cmdSaveFileNum_Click(); };
    txtReason.KeyPress.bind(this, &frmOutPatient::txtReason_KeyPress);

    grdTable.DblClick = [this] { grdTable_DblClick(); };
    cmdAccount.Click = [this] { cmdAccount_Click(); };
    cmdCDF.Click = [this] { cmdCDF_Click(); };
    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    cmdEmailDetails.Click = [this] { cmdEmailDetails_Click(); };
    cmdOkEmailAdds.Click = [this] { cmdOkEmailAdds_Click(); };
    cmdCancelOK.Click = [this] { cmdCancelOK_Click(); };
    txtEmailAdd.KeyPress = [this](int Index, int& KeyAscii) {
        txtEmailAdd_KeyPress(Index, KeyAscii);
    };
    txtEmailChargeSlip.Validate.bind(this, &frmOutPatient::txtEmailChargeSlip_Validate);
    cmdSendPayment.Click = [this] { cmdSendPayment_Click(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

frmOutPatient::~frmOutPatient() = default;

void frmOutPatient::Form_Load()
{
    // The entry loads first, then the site branches override captions; passing false means the
    // fund check inside shows no message. At FENTU, frRad keeps the visibility it was constructed
    // with.
    LoadRequestEntry(false);
    if (department::atSite(department::Site::QW)) {
        lblDoctors.setCaption(QStringLiteral("RadTech"));
        frRad.setCaption(QStringLiteral("RadTech"));
        frRad.setVisible(true);
    } else if (department::atSite(department::Site::ZEL)) {
        lblDoctors.setCaption(QStringLiteral("Performed by"));
        frRad.setCaption(QStringLiteral("Performed by"));
        frRad.setVisible(true);
        txtPReason.setEnabled(true);
        txtPReason.setBackColor(ui::vbWindowBackground);
    } else if (department::atSite(department::Site::FENTU)) {
        lblLabel(3).setVisible(false);
        txtNetAmount.setVisible(false);
    } else {
        frRad.setVisible(false);
    }
}

void frmOutPatient::LoadRequestEntry(bool reload)
{
    // The settings check and the mark-ups below read the set-up record once.
    const department::SetupReadOnce setupOnce;
    db::Connection& db = shared::prog().db();
    const department::RadioSetup& setup = department::radioSetup();
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    // Without revenue settings the entry can still be viewed but not saved or printed.
    if (!department::revenueSettingsFound(db, revenueId)) {
        cmdSave.setEnabled(false);
        cmdPrint.setEnabled(false);
    }
    if (setup.SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&lblRequestCaption});
    shared::logActivity(QStringLiteral("Open Out-Patient Request Entry Form; "));
    // Cleared so that the next Form_Activate redoes its one-time grid set-up.
    m_activated = false;
    frmAddInfo.Move(630, 1890);
    fraSupplies.Move(60, 1110);
    // A VELQORA visit is flagged in the window caption.
    if (department::isVelqoraVisit(shared::prog().db(), txtOPDNo.Text().trimmed()))
        setCaption(QStringLiteral("VELQORA PATIENT"));
    m_supplies.init(800);
    InitExamGrid();
    GetDiagnosis();
    // The ward's reason is read only when the brief-history record left the reason empty.
    if (txtReason.Text().trimmed().isEmpty())
        GetWardReason();
    // Only a request this loading finds is the window's: an earlier patient's ward request
    // never decides this one's STAT or which ward lines the cashier route closes.
    HandoverRequestNum.clear();
    // A handed-over request whose lines are not found ends the loading here.
    if (NursingRequest) {
        // NursingRequest is tested first, so it wins when both request flags are set.
        if (!LoadWardRequest())
            return;
    } else if (SchedRequest) {
        if (!LoadScheduledRequest())
            return;
    }
    if (setup.SetupSchedPerExam)
        ScheduleExam.setVisible(true);
    // Supplies are reloaded only for handed-over requests, after their lines are placed.
    if (NursingRequest || SchedRequest)
        ReloadExamSupplies();
    // Runs after the hand-over loads, so the opening facts see whatever HandoverRequestNum those
    // loads set; a walk-in entry passes it empty.
    EvaluateMarkUps();
    const bool siteFund = fund::fundSwitchOn(department::siteRecord().SitePDAF);
    if (siteFund)
        CheckCDFBalance(reload);
    const department::FeatureSwitches& features = department::featureSwitches();
    if (!features.FeatureFileNumber) {
        fraFileNumber.setEnabled(false);
        fraFileNumber.setVisible(false);
    }
    // These stay hidden whatever the setup.
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{&lblDiscount, &lblLabel(2),
                                                                   &txtDiscount, &lblPatientClass})
        hidden->setVisible(false);
    if (!siteFund)
        cmdCDF.setVisible(false);
    cmboTransplan.setVisible(false);
    lblTransplant.setVisible(false);
    cmdEmailDetails.setVisible(features.FeatureEmail);
}

void frmOutPatient::Form_Activate()
{
    // Runs once per opening; later activations only re-run grdTable_EnterCell.
    if (!m_activated) {
        const bool fromList = CashRequest || NursingRequest || SchedRequest;
        // For a handed-over request with SetupAddNurseRequests, department, code and quantity stay
        // editable while exam, price and amount are locked.
        if (fromList && department::radioSetup().SetupAddNurseRequests) {
            for (int col : {colDepartment, colCode, colQuantity})
                m_editor.setColumnLocked(col, false);
            for (int col : {colExam, colPrice, colAmount})
                m_editor.setColumnLocked(col, true);
            grdTable.setEnabled(true);
        }
        // This enables the grid for any request, handed over or not, whenever the setup allows
        // added lines.
        if (department::radioSetup().SetupAddNurseRequests) {
            fraExaminations.setEnabled(true);
            grdTable.setEnabled(true);
        }
        // With an O.R. number already filled in, the totals are recomputed and Save&Print is
        // disabled.
        if (!txtORNo.Text().isEmpty()) {
            ComputeTotals();
            cmdPrint.setEnabled(false);
        }
        m_activated = true;
    }
    grdTable_EnterCell();
}

void frmOutPatient::cmdClose_Click()
{
    // Answering No keeps the window and the entry; Yes logs the exit and unloads.
    if (ui::MsgBox(QStringLiteral("Data is not saved. Abandon current entry?"),
                   ui::vbQuestion | ui::vbYesNo) == ui::vbNo)
        return;
    shared::logActivity(QStringLiteral("Exit Out-Patient Request Entry Form; "));
    Unload();
}

void frmOutPatient::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Out-Patient Request Entry Form; "));
    // Resets the hand-over state so a reused window starts as a plain entry.
    CompanyClassID.clear();
    PaidReceipt.clear();
    m_activated = false;
    CashRequest = false;
    NursingRequest = false;
    SchedRequest = false;
    ScheduleNum.clear();
    // The fund check works on the connection of this opening's log-in.
    m_fund.reset();
}

void frmOutPatient::Form_KeyPress(int& KeyAscii)
{
    // With KeyPreview on, every apostrophe typed anywhere in the window becomes a backquote before
    // any field sees it.
    if (KeyAscii == '\'')
        KeyAscii = '`';
}

void frmOutPatient::GetDiagnosis()
{
    const auto history = requests::common::readBriefHistory(
        shared::prog().db(), txtOPDNo.Text(), txtReason.Text(), txtBriefHistory.Text());
    // Without a record every box is left unchanged; with one, the diagnosis is always overwritten,
    // while reason and brief history are replaced only by non-empty values.
    if (!history)
        return;
    txtDiagnosis.setText(history->chiefComplaint);
    if (!history->reason.isEmpty())
        txtReason.setText(history->reason);
    if (!history->surgicalReason.isEmpty())
        txtBriefHistory.setText(history->surgicalReason);
}

void frmOutPatient::GetWardReason()
{
    // Sets the reason only when the ward record yields one; IdNum must already be set by the
    // opener.
    if (const auto reason = requests::common::readWardReason(
            shared::prog().db(), department::departmentContext().CurrentRevenueID, IdNum))
        txtReason.setText(*reason);
}

void frmOutPatient::GetMarkUps()
{
    db::Connection& db = shared::prog().db();
    // A failed read keeps the previous mark-ups; the setup flags are copied over in either case.
    m_markUps = pricing::GetMarkUps(db, department::departmentContext().CurrentRevenueID)
                    .value_or(m_markUps);
    pricing::copySetupFlags(m_markUps, department::radioSetup());
}

void frmOutPatient::EvaluateMarkUps()
{
    GetMarkUps();
    // The settings decide which mark-up boxes can be ticked at all.
    const pricing::MarkUpBoxesEnabled boxes = pricing::boxesEnabled(m_markUps);
    chkStat.setEnabled(boxes.Stat);
    chkERPatient.setEnabled(boxes.ERPatient);
    chkHoliday.setEnabled(boxes.Holiday);
    chkPortable.setEnabled(boxes.Portable);
    // The hand-over request, site code and revenue form decide the opening ticks. An unset Stat
    // leaves chkStat as it is, while a set one forces it on or off.
    const pricing::OpeningMarkUps open = pricing::evaluateOpening(
        m_markUps,
        pricing::readOpeningFacts(shared::prog().db(), HandoverRequestNum,
                                  department::siteRecord().SiteCode,
                                  department::departmentContext().CurrentRevenueForm),
        pricing::RequestWindow::OutPatient);
    if (open.TickHoliday)
        chkHoliday.setValue(ui::vbChecked);
    if (open.Stat)
        chkStat.setValue(*open.Stat ? ui::vbChecked : ui::vbUnchecked);
    m_beyondRegHrsActive = open.BeyondRegHrsActive;
    // A setup error blocks entry: after the message, the grid, Save and Save&Print are disabled.
    if (open.SetupError) {
        ui::MsgBox(*open.SetupError, ui::vbInformation);
        grdTable.setEnabled(false);
        cmdSave.setEnabled(false);
        cmdPrint.setEnabled(false);
    }
    // Runs last so the rows are repriced with the boxes just ticked.
    InitMarkUps();
}

pricing::MarkUpConditions frmOutPatient::markUpConditions() const
{
    // The order of these values follows MarkUpConditions; m_beyondRegHrsActive comes from the
    // opening evaluation, not from a box.
    return {chkStat.Value() == ui::vbChecked, chkERPatient.Value() == ui::vbChecked,
            chkHoliday.Value() == ui::vbChecked, chkPortable.Value() == ui::vbChecked,
            m_beyondRegHrsActive};
}

void frmOutPatient::InitMarkUps()
{
    // Needs a header row plus at least one line and the full column layout; a grid with only its
    // header row is left untouched, totals included.
    if (grdTable.Rows() < 2 || grdTable.Cols() < ColumnCount)
        return;
    const pricing::RepriceOutcome outcome = pricing::repriceRows(
        grdTable, pricing::ExamGridColumns::OutPatient(), m_markUps, markUpConditions(),
        pricing::RequestWindow::OutPatient, 1, grdTable.Rows() - 1);
    // One message per unknown operator, so three bad lines show three boxes.
    for (int i = 0; i < outcome.UnknownOperators; ++i)
        ui::MsgBox(QString::fromLatin1(pricing::MarkUpOperatorMessage), ui::vbOKOnly);
    ComputeTotals();
}

void frmOutPatient::ComputeTotals()
{
    // Skipped until the grid has its full column layout.
    if (grdTable.Cols() < ColumnCount)
        return;
    // The total is what the save charges: a doctor's fee only with its doctor.
    const pricing::RequestTotals t = pricing::ComputeTotals(
        grdTable, Columns, requests::common::chargedFees(department::radioSetup(), false));
    txtTotal.setText(pricing::formatAmount(t.Total));
    txtDiscount.setText(pricing::formatAmount(t.Discount));
    txtNetAmount.setText(pricing::formatAmount(t.NetAmount));
}

void frmOutPatient::ComputeGridTotal()
{
    // Updates only the total, from the entered rows; discount and net amount keep their last
    // values.
    txtTotal.setText(pricing::formatAmount(pricing::ComputeEnteredRowsTotal(
        grdTable, Columns, requests::common::chargedFees(department::radioSetup(), false))));
}

} // namespace requests::outpatient
