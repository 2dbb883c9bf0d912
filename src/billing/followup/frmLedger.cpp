/*
 * Drives the patient's ledger window. The picker fills the two number boxes, and
 * loadPatientDetails fills the read-only details from the registration record. View Ledger checks
 * both numbers and then branches on the Include Payment box. One path opens the statement of
 * account with positional parameters and two subreports. The other path prepares the ledger data,
 * matches report parameters to values by name, and hands the report to a viewer before this window
 * unloads. Errors raised by the database or report calls are caught in the click handlers, logged,
 * and shown under kLedgerTitle.
 */
#include "frmLedger.h"

#include "PatientCharges.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Values.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <patients/frmPatientList.h>
#include <platform/report/Report.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>
#include <shared/frmReport.h>

namespace billing::followup {

RIS_WINDOW_CLASS(frmLedger);

namespace {

const QString kLedgerTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

// A parameter's name as the ledger's table knows it: upper-cased, without a leading "@".
QString parameterKey(QString name)
{
    // Only one leading "@" is dropped. For example, "@IdNum" becomes "IDNUM" and "RoomRate"
    // becomes "ROOMRATE".
    if (name.startsWith(QLatin1Char('@')))
        name.remove(0, 1);
    return name.toUpper();
}

} // namespace

frmLedger::frmLedger()
{
    setCaption(QStringLiteral("Patient's Ledger"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 8265, 5175);
    shared::paintTitleBand(Shape2, lblHeading, 18, QStringLiteral("Arial"));
    // The department option buttons are created here. Form_Load later colours them and offers the
    // available departments when the setup flags ask for it.
    department::createDepartmentButtons(optDepartment, this, {120, 660, 750, 315, 780, 10, 360});
    for (ui::TextBox* box :
         {&txtIDNum, &txtHospNum, &txtLastName, &txtRoom, &txtRoomRate, &txtCompany})
        box->setLocked(true);
    cmdSearch.setToolTipText(
        QStringLiteral("Search a Patient from List with its previous admission/registration."));
    cmdClose.setCancel(true);

    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    txtSearch.KeyPress = [this](int& KeyAscii) { txtSearch_KeyPress(KeyAscii); };
    cmdSearch.Click = [this] { cmdSearch_Click(); };
    cmdView.Click = [this] { cmdView_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmLedger::Form_Load()
{
    // Centres the window on the screen, in the same units as Move.
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    for (ui::TextBox* box :
         {&txtSearch, &txtIDNum, &txtHospNum, &txtLastName, &txtRoom, &txtRoomRate, &txtCompany})
        box->setText(QString());
    chkPayment.setValue(ui::vbUnchecked);
    // The banded colours are applied only when the setup enables them. The department buttons are
    // repainted only if a band colour can be read.
    if (department::radioSetup().SetupColorScheme) {
        shared::scheme::paintBandedWindow(*this, Shape2, {&lblHeading});
        if (const auto band = shared::scheme::readColor(shared::scheme::BandColor))
            department::paintDepartmentButtons(optDepartment, *band);
    }
    // A failure to list departments is reported, but the window stays open.
    if (department::radioSetup().SetupUnifiedSections) {
        try {
            department::offerDepartments(optDepartment);
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            ui::MsgBox(e.Description(), ui::vbCritical, kLedgerTitle);
        }
    }
}

void frmLedger::optDepartment_Click(int Index)
{
    department::chooseDepartment(optDepartment(Index).Tag(), kLedgerTitle);
}

void frmLedger::txtSearch_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    // Setting the key to 0 swallows Enter, so the box receives no keystroke and the search runs
    // instead.
    KeyAscii = 0;
    cmdSearch_Click();
}

void frmLedger::cmdSearch_Click()
{
    patients::frmPatientList& picker = ui::form<patients::frmPatientList>();
    picker.ListOption = 3;
    picker.SearchField = 3;
    picker.SearchString = txtSearch.Text();
    picker.ComboBoxEnable = true;
    // The picker is modal, so the checks below run only after it closes.
    picker.Show(ui::vbModal, this);
    // Closed without a choice: the patient shown stays.
    if (!picker.SearchNow || picker.Idnumber.trimmed().isEmpty())
        return;
    txtHospNum.setText(picker.HospNumber);
    txtIDNum.setText(picker.Idnumber);
    // The detail boxes are blanked first. loadPatientDetails leaves them untouched when no
    // registration is found, so without this step the previous patient's details would stay beside
    // the new numbers.
    for (ui::TextBox* box : {&txtLastName, &txtRoom, &txtRoomRate, &txtCompany})
        box->setText(QString());
    try {
        loadPatientDetails();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical, kLedgerTitle);
    }
}

void frmLedger::loadPatientDetails()
{
    const std::optional<RegistrationRecord> record =
        loadRegistration(shared::prog().db(), txtHospNum.Text(), txtIDNum.Text());
    // No matching registration leaves the boxes as they are, with no message.
    if (!record)
        return;
    txtLastName.setText(db::fromStored(record->PatientName));
    txtCompany.setText(record->company);
    txtRoom.setText(record->RoomID);
    txtRoomRate.setText(record->RoomRate);
}

void frmLedger::cmdView_Click()
{
    // Both numbers are required. They come only from the picker, because the boxes are locked.
    if (txtIDNum.Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("There was a problem retrieving patient's registration number. "
                                  "Unable to continue."),
                   ui::vbInformation, kLedgerTitle);
        return;
    }
    if (txtHospNum.Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("There was a problem retrieving patient's hospital number. "
                                  "Unable to continue."),
                   ui::vbInformation, kLedgerTitle);
        return;
    }
    try {
        // Errors from either report path reach the catch below.
        if (chkPayment.Value() == ui::vbChecked)
            PrintStatementOfAccount();
        else
            PrintPatientLedger();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical, kLedgerTitle);
    }
}

void frmLedger::PrintStatementOfAccount()
{
    std::optional<RegistrationRecord> record;
    {
        // The wait cursor covers only the lookup. It is restored before the report and its viewer
        // open.
        ui::WaitCursor busy(*this);
        record = loadRegistration(shared::prog().db(), txtHospNum.Text(), txtIDNum.Text());
    }
    // A missing registration does not stop the statement. A default record is used, so its fields
    // go in as empty values.
    const RegistrationRecord r = record.value_or(RegistrationRecord{});
    const QString idNum = txtIDNum.Text();
    // The parameters are matched to the report by position. The company is passed twice, and the
    // two empty strings fill two slots in that order.
    const shared::OpenedReport statement = shared::OpenReportWithParameters(
        shared::reportPath(QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.rpt")),
        hospital::Database::Billing,
        {idNum, r.company, department::siteRecord().SiteAddress, db::fromStored(r.PatientName),
         r.address(), r.company, r.HospNum, r.AdmDate, r.DcrDate, r.RoomID, r.RoomRate, r.AdmTime,
         r.DcrTime, shared::prog().UserComponent().employeename, QString(), QString(),
         department::departmentContext().CurrentRevenueID});
    // If the report cannot be opened, nothing is shown and no message is raised here.
    if (!statement)
        return;
    // The heading names the hospital; none of the statement's parameters does.
    statement->setText(QStringLiteral("HospitalName"), department::siteRecord().SiteCompany);
    // Each subreport receives only the trimmed admission number.
    for (const QString& sub : {QStringLiteral("HospitalBill"), QStringLiteral("MedicalFee")})
        shared::OpenSubreportWithParameters(statement, sub, hospital::Database::Billing,
                                            {idNum.trimmed()});
    shared::ShowReport(statement, {.caption = QStringLiteral("Patient Ledger")});
}

void frmLedger::PrintPatientLedger()
{
    db::Connection& conn = shared::prog().db();
    const department::DepartmentContext& dept = department::departmentContext();
    components::UserComponent& user = shared::prog().UserComponent();
    std::optional<RegistrationRecord> record;
    {
        // The registration lookup and the ledger preparation both run under the wait cursor.
        // prepareLedger must finish before the report is opened, because the report reads what it
        // prepares.
        ui::WaitCursor busy(*this);
        record = loadRegistration(conn, txtHospNum.Text(), txtIDNum.Text());
        prepareLedger(conn, txtIDNum.Text(), dept.CurrentRevenueID, user.employeecode);
    }
    // The stored patient name is converted before it goes into the parameter list.
    if (record)
        record->PatientName = db::fromStored(record->PatientName);
    LedgerHeading heading;
    heading.hospital = department::siteRecord().SiteCompany;
    heading.address = department::siteRecord().SiteAddress;
    heading.sectionName = dept.CurrentSectionName;
    heading.employeeCode = user.employeecode;
    heading.idNum = txtIDNum.Text();
    const QList<std::pair<QString, QString>> values = ledgerParameters(heading, record);

    const shared::OpenedReport ledger = shared::openReportFile(
        shared::reportPath(QStringLiteral("RadioLedger.rpt")), hospital::Database::Deduvuroz);
    platform::report::Report& report = *ledger;
    shared::SetTableLogon(report, hospital::Database::Deduvuroz);
    // Each report parameter is set from the first pair whose name equals its key. For example, a
    // report parameter "@IdNum" has the key "IDNUM" and takes the value of a pair named "IDNUM". A
    // parameter with no matching pair is left unset.
    for (int i = 0; i < report.parameterCount(); ++i) {
        const QString key = parameterKey(report.parameterField(i).name);
        for (const auto& [name, value] : values) {
            if (name == key) {
                report.setParameter(i, value);
                break;
            }
        }
    }
    const auto viewer = shared::viewPreparedReport(ledger);
    viewer->setCaption(QStringLiteral("PATIENT'S LEDGER"));
    // The window unloads before the viewer is shown, so the viewer is the only window left open.
    Unload();
    viewer->Show();
}

void frmLedger::cmdClose_Click()
{
    Unload();
}

} // namespace billing::followup
