// The receivable charge entry: opening, the patient's header and rate class, the doctor, the
// mark-up boxes and closing.

#include "frmReceivableEntry.h"

#include "BilledPatients.h"
#include "ReceivableRateClass.h"

#include <components/LookupComponent.h>
#include <components/LookupObjects.h>
#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/FileNumbers.h>
#include <department/PatientClass.h>
#include <department/Holiday.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <requests/common/RequestHeaderParts.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

namespace billing::receivables {

RIS_WINDOW_CLASS(frmReceivableEntry);

namespace {

// The position of each caption is its option index, so optCivil(i) is captioned kCivilStatus[i];
// the six entries match the constructor's loop bound of 6.
const char* const kCivilStatus[] = {"Child",    "Single",    "Married",
                                    "Widow/er", "Separated", "Divorced"};

} // namespace

// The constructor lays out the fixed dialog, builds the sex and civil-status option arrays and
// hides the file-number controls until Form_Load shows them. It also wires every control event to
// its handler.
frmReceivableEntry::frmReceivableEntry()
{
    setClosesOnEscape(true, &cmdClose);
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 12255, 9630);
    setKeyPreview(true);
    optSex.add(0, &fraSex, "Male", {90, 150, 1095, 255});
    optSex.add(1, &fraSex, "Female", {90, 480, 1095, 255});
    // Each civil-status option sits 1350 units right of the one before it. For example, i = 2
    // gives x = 90 + 2 * 1350 = 2790.
    for (int i = 0; i < 6; ++i)
        optCivil.add(i, &fraCivil, kCivilStatus[i], {90 + i * 1350, 120, 1275, 255});
    // These five file-number controls are shown again in Form_Load only when FeatureFileNumber is
    // on.
    lblFileNumber.setVisible(false);
    txtFileNumber.setVisible(false);
    cmdFileNum.setVisible(false);
    CmdNewFileNo.setVisible(false);
    cmdSaveFileNum.setVisible(false);
    // The total box is locked because ComputeTotals writes it from the Amount cells.
    txtTotal.setLocked(true);
    // The film button and the entry box start hidden; the cell editor built on grdTable and
    // txtEntry places them over the current cell.
    cmdFilm.setVisible(false);
    txtEntry.setVisible(false);

    // All four mark-up boxes feed markUpConditions, so a click on any of them re-prices every line
    // through InitMarkUps.
    chkStat.Click = [this] { markUpBoxClick(); };
    chkHoliday.Click = [this] { markUpBoxClick(); };
    chkPortable.Click = [this] { markUpBoxClick(); };
    chkERPatient.Click = [this] { markUpBoxClick(); };
    cmdDoctor.Click = [this] { cmdDoctor_Click(); };
    cmdFilm.Click = [this] { cmdFilm_Click(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    cmdFileNum.Click = [this] { requests::common::chooseFileNumber(fileNumberBoxes()); };
    // The Validate handler leaves the cancel flag untouched.
    txtFileNumber.Validate = [this](bool&) {
        requests::common::checkFileNumberBox(fileNumberBoxes());
    };
    CmdNewFileNo.Click = [this] { CmdNewFileNo_Click(); };
    cmdSaveFileNum.Click = [this] { requests::common::saveFileNumberBox(fileNumberBoxes()); };
    txtEntry.Change = [this] { txtEntry_Change(); };
    txtEntry.GotFocus = [this] { txtEntry_GotFocus(); };
    // The handler is bound by member pointer because it takes the key code by reference and may
    // zero it.
    txtEntry.KeyPress.bind(this, &frmReceivableEntry::txtEntry_KeyPress);
}

// Gathers the file-number box, the name boxes, the hospital number box and the proposed number, so
// that the shared request-header helpers read and write this window's controls.
requests::common::FileNumberBoxes frmReceivableEntry::fileNumberBoxes()
{
    return {txtFileNumber, txtHospNo, txtSname, txtFname, txtMname, m_proposedFileNo};
}

void frmReceivableEntry::CmdNewFileNo_Click()
{
    db::Connection& db = shared::prog().db();
    // A section without a file-number set-up asks again until the clerk says No.
    bool again = false;
    try {
        // Each pass asks for a new proposal. A non-empty proposal ends the loop, while an empty
        // one asks the clerk whether to try again: Yes loops, and No cancels.
        for (;;) {
            // Only proposed: the number is drawn when it is saved.
            m_proposedFileNo =
                department::proposeFileNumber(db, department::departmentContext().CurrentRevenueID)
                    .value_or(department::ProposedFileNumber{});
            // The HMO suffix is added only to a non-empty proposal, and only when the Adm No.
            // box's class is HMO.
            if (!m_proposedFileNo.isEmpty() && department::IsHMOByClass(db, txtOPDNo.Text()))
                m_proposedFileNo.Text += department::radioSetup().SetupHMOFileNum;
            // The box always shows the latest proposal, so an empty result clears a stale number.
            txtFileNumber.setText(m_proposedFileNo.Text);
            if (!m_proposedFileNo.isEmpty()) {
                // After at least one retry, the New button is disabled and the focus moves to the
                // number. A first-pass success leaves the New button enabled.
                CmdNewFileNo.setEnabled(!again);
                cmdSaveFileNum.setEnabled(true);
                if (again)
                    txtFileNumber.SetFocus();
                return;
            }
            if (ui::MsgBox(QStringLiteral("Do you want to generate a new File Number?"),
                           ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2,
                           QStringLiteral("Confirmation")) != ui::vbYes) {
                // After No, both buttons are enabled again, so the clerk can ask once more or save
                // a typed number.
                ui::MsgBox(QStringLiteral("User cancelled the transaction!"), ui::vbOKOnly);
                CmdNewFileNo.setEnabled(true);
                cmdSaveFileNum.setEnabled(true);
                return;
            }
            again = true;
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation, kTitle);
    }
}

void frmReceivableEntry::Form_Load()
{
    // The object outlives its closing: every opening is another patient's and prices nothing
    // with the rate class, mark-ups or file number of the one before.
    RoomClass.clear();
    m_markUps = pricing::MarkUpSettings{};
    m_optionMarkUp = 0;
    m_optionOperator.clear();
    m_afterHours = false;
    m_activated = false;
    m_proposedFileNo = department::ProposedFileNumber{};
    const department::RadioSetup& setup = department::radioSetup();
    if (setup.SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&lblRequestCaption});
    shared::logActivity(QStringLiteral("Open Out-Patient Request Entry Form; "));
    // The caption starts blank; Form_Activate may set it later.
    setCaption(QString());
    try {
        // With no option row, m_optionMarkUp stays 0 and m_optionOperator stays empty. Both are
        // passed to every exam lookup in enterExamCode.
        const std::optional<pricing::MarkUpOption> option = pricing::LoadMarkUpOptions(
            shared::prog().db(), department::departmentContext().CurrentRevenueID);
        if (option) {
            m_optionMarkUp = option->Markup;
            m_optionOperator = option->Operator;
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation, kTitle);
    }
    InitItemGrid();
    InitSuppliesGrid();
    // At this site the holiday box also stands for the E.R. rate.
    if (department::atSite(department::Site::TOQ))
        chkHoliday.setCaption(chkHoliday.Caption() + QStringLiteral("/E.R. Rate"));
    if (department::featureSwitches().FeatureFileNumber) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &lblFileNumber, &txtFileNumber, &cmdFileNum, &CmdNewFileNo, &cmdSaveFileNum})
            c->setVisible(true);
    }
    // This must follow InitItemGrid, because InitMarkUps returns early while the grid has fewer
    // than ColumnCount columns.
    EvaluateMarkUps();
}

void frmReceivableEntry::Form_Activate()
{
    // Runs on every activation, so the rate class follows whatever header the search wrote since
    // the last one.
    LoadPatientInfo();
    // The first activation puts the cursor on the first line's department.
    if (!m_activated) {
        m_activated = true;
        // This places the editor on row 1's Department cell, as set in InitItemGrid, and fills
        // that cell with the current revenue.
        grdTable_EnterCell();
    }
    // The benefactor fund's patients are named in the title once the ID number is in the box.
    try {
        if (department::isVelqoraVisit(shared::prog().db(), txtOPDNo.Text().trimmed()))
            setCaption(QStringLiteral("VELQORA PATIENT"));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation, kTitle);
    }
}

void frmReceivableEntry::LoadPatientInfo()
{
    db::Connection& db = shared::prog().db();
    const QString admNo = txtAdmNo.Text();
    try {
        // An admission number ending in a digit, such as "10234", is taken as an admitted patient
        // and looked up. An empty number, or one ending in a letter, falls through to the
        // out-patient rate class.
        if (!admNo.isEmpty() && admNo.back().isDigit()) {
            components::LookupComponent* lookup =
                shared::hospitalComponents().LookupComponent.get();
            QString text = admNo;
            // With no lookup component or no listing match, the method returns and RoomClass stays
            // as it was.
            if (!lookup ||
                !lookup->PatientListing(text, components::LookupComponent::InpatientType, true))
                return;
            const components::InpatientLookup& p = lookup->Inpatient();
            txtSname.setText(p.LastName);
            txtFname.setText(p.FirstName);
            txtMname.setText(p.MiddleName);
            txtHospNo.setText(p.HospitalNumber);
            // The hidden admission box takes the ID number returned by the lookup.
            txtAdmNo.setText(p.Idnumber);
            txtRoomNo.setText(p.RoomID);
            txtBirth.setText(p.BirthDate);
            txtAge.setText(p.Age);
            txtHouse.setText(p.HouseStreet);
            txtBarangay.setText(p.Barangay);
            txtTown.setText(p.Town + QStringLiteral(", ") + p.Province);
            // Each option is ticked only when the value maps to one; otherwise the previous choice
            // stays.
            if (const std::optional<int> civil = civilStatusOption(p.CivilStatus))
                optCivil(*civil).setValue(true);
            if (const std::optional<int> sex = sexOption(p.Sex))
                optSex(*sex).setValue(true);
            // The rate class comes from the room number written just above.
            RoomClass = admissionRateClass(db, txtRoomNo.Text());
            // The admission's attending doctor fills the boxes only when both are blank, so a
            // doctor already picked is kept.
            if (txtDoctor.Text().trimmed().isEmpty() && txtDoctorID.Text().trimmed().isEmpty()) {
                txtDoctorID.setText(p.AttendingDrID);
                txtDoctor.setText(p.AttendingDr);
            }
            // A patient without a doctor gets ID "0" and a blank name, so the ID box is never left
            // empty.
            if (txtDoctorID.Text().trimmed().isEmpty()) {
                txtDoctorID.setText(QStringLiteral("0"));
                txtDoctor.setText(QString());
            }
            return;
        }
        RoomClass = outPatientRateClass(db, txtOPDNo.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation, kTitle);
    }
}

void frmReceivableEntry::cmdDoctor_Click()
{
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    if (!picker)
        return;
    QString text;
    try {
        // The search starts from an empty text.
        if (!picker->SearchListing(text, components::MasterFilePicker::Doctors))
            return;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation, kTitle);
        // After an error, the doctor boxes and the grid stay as they were.
        return;
    }
    txtDoctorID.setText(picker->DoctorRecord.ResultCode());
    txtDoctor.setText(requests::common::doctorBoxName(picker->DoctorRecord));
    // The grid is enabled and focused so that entry can continue on the lines.
    grdTable.setEnabled(true);
    grdTable.SetFocus();
}

void frmReceivableEntry::cmdClose_Click()
{
    // The question is asked on every close, whether or not any line was entered.
    if (ui::MsgBox(QStringLiteral("Data is not saved. Abandon current entry?"),
                   ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
        return;
    shared::logActivity(QStringLiteral("Exit Receivable Request Entry Form; "));
    // Unload also runs Form_Unload.
    Unload();
}

void frmReceivableEntry::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Receivable Request Entry Form; "));
}

void frmReceivableEntry::Form_KeyPress(int& KeyAscii)
{
    // KeyPreview is on, so every apostrophe typed anywhere in the window reaches the boxes as a
    // backtick.
    if (KeyAscii == '\'')
        KeyAscii = '`';
}

// --- Mark-ups -----------------------------------------------------------------------------

pricing::MarkUpConditions frmReceivableEntry::markUpConditions() const
{
    // The fields follow MarkUpConditions' order: stat, ER patient, holiday, portable, after hours.
    return {chkStat.Value() == ui::vbChecked, chkERPatient.Value() == ui::vbChecked,
            chkHoliday.Value() == ui::vbChecked, chkPortable.Value() == ui::vbChecked,
            m_afterHours};
}

void frmReceivableEntry::EvaluateMarkUps()
{
    db::Connection& db = shared::prog().db();
    try {
        const QString revenueId = department::departmentContext().CurrentRevenueID;
        if (const std::optional<pricing::MarkUpSettings> settings =
                pricing::GetMarkUps(db, revenueId)) {
            m_markUps = *settings;
            pricing::copySetupFlags(m_markUps, department::radioSetup());
            // Each box is shown only when its mark-up is non-zero.
            chkPortable.setVisible(m_markUps.PMarkUp != 0);
            chkERPatient.setVisible(m_markUps.ERPatientMarkUp != 0);
            chkHoliday.setVisible(m_markUps.HolidayMarkUp != 0);
            chkStat.setVisible(m_markUps.Markup != 0);
        }
        // The date and time come from the database server, not the workstation clock.
        const QDateTime now = db.serverNow();
        department::refreshHoliday();
        // The holiday box is ticked on a Sunday or an active holiday. It is never unticked here,
        // so a manual tick stays.
        if (now.date().dayOfWeek() == Qt::Sunday || department::HolidayMarkUpActive())
            chkHoliday.setValue(ui::vbChecked);
        // An undecidable time range counts as regular hours.
        m_afterHours = pricing::IsBeyondRegularHours(now.time(), m_markUps.BeyondRegHrsFrom,
                                                     m_markUps.BeyondRegHrsTo)
                           .value_or(false);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation, kTitle);
    }
    // Re-pricing runs even after an error, using whatever settings are held.
    InitMarkUps();
}

void frmReceivableEntry::markUpBoxClick()
{
    InitMarkUps();
}

void frmReceivableEntry::InitMarkUps()
{
    // Returns between construction and InitItemGrid, while the grid lacks its columns.
    if (grdTable.Cols() < ColumnCount)
        return;
    const pricing::RepriceOutcome outcome = pricing::repriceRows(
        grdTable, pricing::ExamGridColumns::Receivable(), m_markUps, markUpConditions(),
        pricing::RequestWindow::Receivable, 1, grdTable.Rows() - 1);
    for (int i = 0; i < outcome.UnknownOperators; ++i)
        ui::MsgBox(QString::fromLatin1(pricing::MarkUpOperatorMessage), ui::vbOKOnly);
    ComputeTotals();
}

void frmReceivableEntry::ComputeTotals()
{
    double total = 0;
    // The sum starts at row 1 because row 0 holds the headings.
    for (int row = 1; row < grdTable.Rows(); ++row)
        total += pricing::cellNumber(grdTable.TextMatrix(row, colAmount));
    txtTotal.setText(pricing::formatAmount(total));
}

} // namespace billing::receivables
