// The cash assessment window as a whole: its controls, the load, the patient types, the header
// keys and the closing.

#include "frmAssess.h"

#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/SchedulingSlots.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <platform/settings/Settings.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <requests/common/RequestHeaderParts.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>

namespace billing::assessment {

RIS_WINDOW_CLASS(frmAssess);

namespace {

// Settings application and section of the patient-type captions: optionCaption reads under this
// pair and optOption_DblClick saves under it, so a caption renamed by double-click is the one read
// back.
const QString kApp = QStringLiteral("VANTORDEDUVUROZ");
const QString kSection = QStringLiteral("FORMASSESS");

// Returns the caption saved under `key`, or `def` when nothing is saved.
QString optionCaption(const QString& key, const QString& def)
{
    return platform::settings::GetSetting(kApp, kSection, key, def);
}

} // namespace

// Shown by ShowReasonMessage when the setup requires an imaging reason and the reason box is
// empty.
static const char* const kNoReasonText =
    "No chief complaint or purpose of request is indicated. Interpretations can be entered only "
    "after this information is provided in the request.";

// Lays out the controls and binds the event handlers; the setup, site and feature switches are
// applied later, in Form_Load.
frmAssess::frmAssess()
{
    setBorderStyle(ui::vbFixedDialog);
    setKeyPreview(true);
    setCaption(QStringLiteral("Assessment Entry"));
    Move(0, 0, 12210, 8940);
    shared::paintTitleBand(Shape2, Label6, 12);
    Label12.setBackStyle(0);
    Label12.setForeColor(ui::vbWhite);
    Label12.Click = [this] { Label12_Click(); };

    // Only the last name is typed for a looked-up patient; the other name, age and number boxes
    // stay locked until optWalkin_Click unlocks first name, middle name and age.
    txtSname.setMaxLength(30);
    txtSname.setBackColor(ui::RGB(255, 255, 192));
    for (ui::TextBox* box : {&txtFname, &txtMname})
        box->setMaxLength(30);
    for (ui::TextBox* box : {&txtFname, &txtMname, &txtAge, &txtIDNum, &txtHospNum, &txtGross})
        box->setLocked(true);
    // Two hint labels, hidden until the last name box takes the focus.
    lblnote.add(0, &fraName, QString(), {2400, 870, 3495, 255});
    lblnote.add(1, &fraName, QString(), {5940, 870, 2775, 255});
    for (int i = 0; i < 2; ++i)
        lblnote(i).setVisible(false);
    // The transplant choice is filled here, but Form_Load hides it and its label.
    patientTypeCmb.AddItem(QStringLiteral("Non-Transplant"));
    patientTypeCmb.AddItem(QStringLiteral("Transplant"));
    // Starts at "0"; ClearEntry later empties it rather than setting it back to "0".
    txtDoctorID.setText(QStringLiteral("0"));
    // Out-patients is chosen as the window is built, before its Click is bound.
    optReg.setValue(true);
    cmdFind.setToolTipText(QStringLiteral("Find"));
    cmdClose.setCancel(true);
    cmdEmailDetails.setToolTipText(QStringLiteral("E-Mail Address(es) details"));
    // txtEntry is the grid's floating editor (m_editor pairs it with grdTable), so it and the film
    // button start hidden.
    txtEntry.setVisible(false);
    cmdFilm.setVisible(false);
    // The film column it stands over has no heading: nothing on the window names it.
    cmdFilm.widget()->setAccessibleName(QStringLiteral("Film"));
    pctDoctors.setVisible(false);
    // The rows stand 330 apart and each box sits 30 above its label's top, so label and box line
    // up: the third label is at 270 + 2 × 330 = 930 and its box at 240 + 660 = 900.
    const char* const emailLabels[] = {"E-mail :", "Alternate E-mail1 :", "Alternate E-mail2 :"};
    for (int i = 0; i < 3; ++i) {
        lblEmailAdd.add(i, &fraEmail, QString::fromLatin1(emailLabels[i]),
                        {120, 270 + i * 330, 1695, 255});
        txtEmailAdd.add(i, &fraEmail, {1860, 240 + i * 330, 4815, 285});
    }
    txtEmailChargeSlip.setToolTipText(
        QStringLiteral("This will check if chargeslip exists on request file"));
    // Hidden until the e-mail details are opened; ClearPatientDetails hides it again.
    fraEmail.setVisible(false);

    // Out- and in-patients share one handler that only clears the entry; walk-in also gives the
    // header placeholder numbers and unlocks the name boxes.
    optWalkin.Click = [this] { optWalkin_Click(); };
    optReg.Click = [this] { optPatientType_Click(); };
    optConfined.Click = [this] { optPatientType_Click(); };
    // A double-click renames a patient type and stores the name in the settings; Form_Load reads
    // back only the OPD and IPD captions.
    optWalkin.DblClick = [this] {
        optOption_DblClick(optWalkin, QStringLiteral("OPDCASHOPTION"), QStringLiteral("OPD CASH"));
    };
    optReg.DblClick = [this] {
        optOption_DblClick(optReg, QStringLiteral("OPD"), QStringLiteral("OUTPATIENT"));
    };
    optConfined.DblClick = [this] {
        optOption_DblClick(optConfined, QStringLiteral("IPD"), QStringLiteral("INPATIENT"));
    };
    cmdFind.Click = [this] { cmdFind_Click(); };
    txtSname.Change = [this] { txtSname_Change(); };
    // The hospital number names the patient: a new one keeps nothing of the patient before.
    txtHospNum.Change = [this] { ClearPatientDetails(); };
    txtSname.KeyPress.bind(this, &frmAssess::txtSname_KeyPress);
    // The F1/F2 hints show only while the last name has the focus; LostFocus hides both again.
    txtSname.GotFocus = [this] {
        lblnote(0).setCaption(QStringLiteral("Press <F1> for list of confined patients."));
        lblnote(1).setCaption(QStringLiteral("Press <F2> for list of charge patients."));
        lblnote(0).setVisible(true);
        lblnote(1).setVisible(true);
    };
    txtSname.LostFocus = [this] {
        lblnote(0).setVisible(false);
        lblnote(1).setVisible(false);
    };
    txtFname.KeyPress.bind(this, &frmAssess::txtFname_KeyPress);
    txtMname.KeyPress.bind(this, &frmAssess::txtMname_KeyPress);
    txtReason.KeyPress.bind(this, &frmAssess::txtReason_KeyPress);
    txtReason.LostFocus = [this] { txtReason_LostFocus(); };
    txtSurgical.KeyPress.bind(this, &frmAssess::txtSurgical_KeyPress);
    txtSurgical.LostFocus = [this] { txtSurgical_LostFocus(); };
    // The image is the close box of the technologist list.
    Image7.Click = [this] { grdDoctors.Dismiss(); };
    cmdClose.Click = [this] { cmdClose_Click(); };

    // The item grid and its floating editor.
    m_editor.LeaveCell = [this] { grdTable_LeaveCell(); };
    m_editor.MoveToNextCell = [this] { MoveToNextCell(); };
    m_editor.EnterCell = [this] { grdTable_EnterCell(); };
    m_editor.addControl(cmdFilm);
    // Enter and Escape get no action from the editor, so the code box's own KeyDown and KeyPress
    // handlers decide them.
    m_editor.setKeyAction(ui::vbKeyReturn, ui::CellEditor::KeyAction::None);
    m_editor.setKeyAction(ui::vbKeyEscape, ui::CellEditor::KeyAction::None);
    // Entering, clicking and focusing the grid all run grdTable_EnterCell, so the editor opens
    // over whichever cell is current however the grid is reached.
    grdTable.EnterCell = [this] { grdTable_EnterCell(); };
    grdTable.LeaveCell = [this] { grdTable_LeaveCell(); };
    grdTable.Click = [this] { grdTable_EnterCell(); };
    grdTable.GotFocus = [this] { grdTable_EnterCell(); };
    txtEntry.Change = [this] { txtEntry_Change(); };
    txtEntry.GotFocus = [this] { txtEntry_GotFocus(); };
    txtEntry.KeyDown = [this](int& KeyCode, int) { txtEntry_KeyDown(KeyCode); };
    txtEntry.KeyPress.bind(this, &frmAssess::txtEntry_KeyPress);
    txtEntry.Validate.bind(this, &frmAssess::txtEntry_Validate);
    cmdFilm.Click = [this] { cmdFilm_Click(); };
    // Ticking or clearing any of the four boxes reprices the mark-ups of every row and the total
    // through InitMarkUps.
    for (ui::CheckBox* box : {&chkStat, &chkERPatient, &chkHoliday, &chkPortable})
        box->Click = [this] { InitMarkUps(); };

    cmdDoctor.Click = [this] { cmdDoctor_Click(); };
    txtDoctorID.KeyPress.bind(this, &frmAssess::txtDoctorID_KeyPress);
    txtDoctor.KeyPress.bind(this, &frmAssess::txtDoctor_KeyPress);
    cmdRadCode.Click = [this] { cmdRadCode_Click(); };
    grdDoctors.Click = [this] { grdDoctors_Click(); };
    grdDoctors.DblClick = [this] { grdDoctors_DblClick(); };
    grdDoctors.setPicksOnEnter(true);
    // Closing the list goes through the shared technologist-list routine with the picture box, its
    // caption, the grid and both technologist boxes.
    grdDoctors.Dismiss = [this] {
        requests::common::closeRadTechList(
            {pctDoctors, lblDoctors, grdDoctors, txtRadTechID, txtRadTech});
    };
    // The file-number buttons and box all work on the set of controls that fileNumberBoxes
    // returns.
    cmdFileNum.Click = [this] { requests::common::chooseFileNumber(fileNumberBoxes()); };
    txtFileNumber.Validate = [this](bool&) {
        requests::common::checkFileNumberBox(fileNumberBoxes());
    };
    CmdNewFileNo.Click = [this] { NewFileNumber(); };
    cmdSaveFileNum.Click = [this] { requests::common::saveFileNumberBox(fileNumberBoxes()); };

    cmdEmailDetails.Click = [this] { cmdEmailDetails_Click(); };
    cmdOkEmailAdds.Click = [this] { cmdOkEmailAdds_Click(); };
    cmdCancelOK.Click = [this] { cmdCancelOK_Click(); };
    txtEmailChargeSlip.Validate.bind(this, &frmAssess::txtEmailChargeSlip_Validate);
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdRequestQuotation.Click = [this] { cmdRequestQuotation_Click(); };
}

// Clears the save and look-up flags, builds the item grid, then shows or hides controls by setup,
// site and feature switches; the items frame is left disabled.
void frmAssess::Form_Load()
{
    const department::RadioSetup& setup = department::radioSetup();
    const department::SiteRecord& site = department::siteRecord();
    const department::FeatureSwitches& features = department::featureSwitches();
    SearchNow = false;
    EntrySaved = false;
    m_walkInLook = false;
    shared::logActivity(QStringLiteral("Open Assessment Entry; "));
    InitItemGrid();
    optWalkin.setVisible(site.SiteAllowWalkInEntry != QLatin1String("True"));
    EvaluateMarkUps();
    // Runs after the site check, so a setup without walk-ins hides the option whatever the site
    // record says.
    if (!setup.SetupWalkIn)
        optWalkin.setVisible(false);
    if (setup.SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    if (!features.FeatureFileNumber) {
        fraFileNumber.setEnabled(false);
        fraFileNumber.setVisible(false);
    }
    // The captions come from the settings, falling back to OUTPATIENT and INPATIENT.
    optReg.setCaption(optionCaption(QStringLiteral("OPD"), QStringLiteral("OUTPATIENT")));
    optConfined.setCaption(optionCaption(QStringLiteral("IPD"), QStringLiteral("INPATIENT")));
    patientTypeCmb.setVisible(false);
    lblTransplant.setVisible(false);
    cmdEmailDetails.setVisible(features.FeatureEmail);
    // Quotations are offered only at site QIRO.
    cmdRequestQuotation.setVisible(department::atSite(department::Site::QIRO));
    // QW and ZEL show the technologist, whom their saves send; the remarks box narrows by 510
    // (4065 to 3555) to make room beside it.
    if (department::atSite(department::Site::QW) || department::atSite(department::Site::ZEL)) {
        txtRemarks.setWidth(3555);
        frRad.setVisible(true);
        // At ZEL the technologist frame and its pick list both read "Performed by".
        if (department::atSite(department::Site::ZEL)) {
            frRad.setCaption(QStringLiteral("Performed by"));
            lblDoctors.setCaption(QStringLiteral("Performed by"));
        }
    } else {
        txtRemarks.setWidth(4065);
        frRad.setVisible(false);
    }
    // Exams are entered only after Enter in the middle name box enables the frame; an edit of the
    // last name disables it again.
    fraExams.setEnabled(false);
}

// Each activation puts the focus in the last name and, while SearchNow is set, runs the patient
// look-up again.
void frmAssess::Form_Activate()
{
    if (txtSname.Enabled())
        txtSname.SetFocus();
    if (SearchNow)
        cmdFind_Click();
}

// The exit is logged before the question, so a close the person cancels is logged too; the
// question comes only with a last name typed and no successful save.
void frmAssess::Form_Unload(int& Cancel)
{
    shared::logActivity(QStringLiteral("Exit Assessment Entry; "));
    if (!txtSname.Text().isEmpty() && !EntrySaved &&
        ui::MsgBox(QStringLiteral("Abandon current entry?"), ui::vbQuestion | ui::vbYesNo) ==
            ui::vbNo)
        Cancel = 1;
}

// With KeyPreview on, every key of the window passes here first, and an apostrophe becomes a
// backquote: O'HARA typed in any box arrives as O`HARA.
void frmAssess::Form_KeyPress(int& KeyAscii)
{
    if (KeyAscii == '\'')
        KeyAscii = '`';
}

// Clears everything first, as the other types do, then hides the find button, since a walk-in is
// not looked up.
void frmAssess::optWalkin_Click()
{
    // A walk-in is a new patient, as the other two types are.
    ClearEntry();
    cmdFind.setEnabled(false);
    cmdFind.setVisible(false);
    Label6.setCaption(QStringLiteral("Walk-in Entry"));
    for (ui::TextBox* box : {&txtFname, &txtMname, &txtAge})
        box->setLocked(false);
    // A walk-in has no looked-up numbers: the header carries the fixed texts ASSESS and CASH
    // instead.
    txtIDNum.setText(QStringLiteral("ASSESS"));
    txtHospNum.setText(QStringLiteral("CASH"));
    m_walkInLook = true;
    txtSname.SetFocus();
}

void frmAssess::optPatientType_Click()
{
    ClearEntry();
    txtSname.SetFocus();
}

// Asks for a new caption; an empty answer keeps the saved one, and the caption is reread from the
// settings either way.
void frmAssess::optOption_DblClick(ui::OptionButton& option, const QString& key, const QString& def)
{
    const QString answer = ui::InputBox(QStringLiteral("Set option description :"),
                                        QStringLiteral("Raraderizi Vozevuv Uderav"));
    if (!answer.isEmpty())
        platform::settings::SaveSetting(kApp, kSection, key, answer);
    option.setCaption(optionCaption(key, def));
}

// Empties the header, doctor, total and item grid, then the patient details; reason, history,
// remarks, technologist and mark-up boxes are left as they are.
void frmAssess::ClearEntry()
{
    txtIDNum.setText(QString());
    txtFname.setText(QString());
    txtMname.setText(QString());
    txtDoctorID.setText(QString());
    txtDoctor.setText(QString());
    txtSname.setText(QString());
    txtSname.SetFocus();
    txtGross.setText(QString());
    txtAge.setText(QString());
    grdTable.Clear();
    InitItemGrid();
    ClearPatientDetails();
}

// Runs at the end of ClearEntry and also on every change of the hospital number box.
void frmAssess::ClearPatientDetails()
{
    fraEmail.setVisible(false);
    // Goes to UBound so it covers every box the control array holds, three as built in the
    // constructor.
    for (int i = 0; i <= txtEmailAdd.UBound(); ++i)
        txtEmailAdd(i).setText(QString());
    txtCPNum.setText(QString());
    txtEmailChargeSlip.setText(QString());
    txtFileNumber.setText(QString());
    // A default ProposedFileNumber drops any file number proposed for the previous patient.
    ProposedFileNo = department::ProposedFileNumber{};
}

// For a looked-up patient any edit of the last name empties the numbers and names the look-up
// filled; a walk-in keeps its placeholders and typed names. Either way the items stay locked until
// Enter in the middle name.
void frmAssess::txtSname_Change()
{
    if (!optWalkin.Value()) {
        txtIDNum.setText(QString());
        txtHospNum.setText(QString());
        txtFname.setText(QString());
        txtMname.setText(QString());
    }
    fraExams.setEnabled(false);
}

// Enter is swallowed: a walk-in moves on to the first name, and any other patient type is looked
// up by what was typed.
void frmAssess::txtSname_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        if (optWalkin.Value())
            txtFname.SetFocus();
        else
            cmdFind_Click();
        return;
    }
    // Every other key is upper-cased.
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
}

void frmAssess::txtFname_KeyPress(int& KeyAscii)
{
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii == ui::vbKeyReturn && txtMname.Visible()) {
        KeyAscii = 0;
        txtMname.SetFocus();
    }
}

// Enter here is the step that opens the items frame and moves into the grid.
void frmAssess::txtMname_KeyPress(int& KeyAscii)
{
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    fraExams.setEnabled(true);
    if (grdTable.Visible())
        grdTable.SetFocus();
}

// Enter moves on only when the history box is visible; otherwise the key reaches the reason box.
void frmAssess::txtReason_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn && txtSurgical.Visible()) {
        KeyAscii = 0;
        txtSurgical.SetFocus();
    }
}

// True only when the setup requires an imaging reason and the reason box is empty.
bool frmAssess::ReasonMissing() const
{
    return department::radioSetup().SetupImagingReason && txtReason.Text().isEmpty();
}

// Example: leaving an empty reason for the history box shows the message and sends the focus back,
// so the history box loses the focus; its check finds m_reasonAsked set and returns without a
// second message.
void frmAssess::ShowReasonMessage()
{
    // Sending the focus back leaves the box the person went to: that leave asks nothing again.
    if (m_reasonAsked)
        return;
    m_reasonAsked = true;
    ui::MsgBox(QString::fromLatin1(kNoReasonText), ui::vbInformation, QStringLiteral("MESSAGE"));
    txtReason.SetFocus();
    // Cleared after the message so the next leave of either box asks again.
    m_reasonAsked = false;
}

// Walk-ins are spared on leaving the reason box but not on leaving the history box.
void frmAssess::txtReason_LostFocus()
{
    if (!optWalkin.Value() && ReasonMissing())
        ShowReasonMessage();
}

// Enter moves to the remarks without being swallowed.
void frmAssess::txtSurgical_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn)
        txtRemarks.SetFocus();
}

void frmAssess::txtSurgical_LostFocus()
{
    if (ReasonMissing())
        ShowReasonMessage();
}

// Opens the procedure documents only when a hospital number is present and the scheduling slots
// provide the opener.
void frmAssess::Label12_Click()
{
    if (txtHospNum.Text().isEmpty())
        return;
    if (const auto& open = department::schedulingSlots().showProcedureDocuments)
        open();
}

// Logs the exit, then unloads the window.
void frmAssess::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Exit Assessment Entry; "));
    Unload();
}

} // namespace billing::assessment
