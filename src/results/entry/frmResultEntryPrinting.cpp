/*
 * Builds the two print inputs from the window's mostly hidden data boxes: printBufferEntry fills
 * the user's buffer row, and reportRequest holds the keys the report services find the request by.
 * cmdPrint1_Click is the common print path, reached after a draft save in cmdPrint_Click and,
 * through installResultPrinting, by other code holding a window. A formatted-result set-up skips
 * the buffer and audit and prints through PrintResultFormatted; otherwise the row and an audit
 * line are written before the report runs. The print mode then picks the report, the preview, or
 * the utility component's customised report; any other mode writes the row and audit but shows
 * nothing.
 */
#include "ResultEntryHooks.h"
#include "ResultRequest.h"
#include "ResultSaver.h"
#include "frmResultEntry.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Constants.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <results/printing/PrintBuffer.h>
#include <results/printing/ResultPrintService.h>
#include <results/printing/ResultReport.h>
#include <shared/ActivityLog.h>
#include <shared/CommonLookups.h>
#include <shared/DoctorPatientLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>

// The result window's print commands and the print of its result through the result print
// service: the user's print buffer row is filled from the window's fields, then the result is
// previewed or printed by the installation's print mode.

namespace results::entry {

namespace pt = results::printing;
using platform::runtime::vbCrLf;

namespace {

// The logged-in user's employee code: the buffer row and the audit lines are keyed by it.
QString printingUser()
{
    return shared::prog().UserComponent().employeecode;
}

// "name, title" of a reader, or empty when the reader's box is empty.
QString printedReader(const ui::TextBox& name, const ui::TextBox& code)
{
    // Only the name box is tested, so a name whose code box is empty still gets the title look-up,
    // made with that empty code.
    if (name.Text().isEmpty())
        return QString();
    return name.Text().trimmed() + QStringLiteral(", ") +
           shared::GetDoctorTitle(conn(), code.Text());
}

} // namespace

// The version is SelectedVersion, so "" prints the current result and a version picked in the list
// prints that version.
pt::ResultReportRequest frmResultEntry::reportRequest() const
{
    pt::ResultReportRequest r;
    r.requestNum = txtTransNo.Text();
    r.hospNum = txtHospNo.Text();
    r.idNum = txtAdmNo.Text();
    r.groupType = propGType;
    r.revenueId = propRevenueID;
    r.radiologistId = txtRadioID.Text();
    r.technologistId = txtRadTechID.Text();
    r.birthDate = txtBirth.Text();
    r.version = SelectedVersion;
    return r;
}

// Reads the hidden data boxes filled by the opening, apart from the file number, case number, exam
// date and result text, which come from the shown controls.
pt::PrintBufferEntry frmResultEntry::printBufferEntry() const
{
    pt::PrintBufferEntry e;
    // The parts are trimmed one by one: surname "X ", first name "Y" and an empty middle name give
    // "X, Y " with a trailing space.
    e.patientName = txtSname.Text().trimmed() + QStringLiteral(", ") + txtFname.Text().trimmed() +
                    QStringLiteral(" ") + txtMname.Text().trimmed();
    e.hospNum = txtHospNo.Text().trimmed();
    // The doctor's name is tested trimmed but appended as typed.
    e.requestingDoctor = txtDoctor.Text().trimmed().isEmpty()
                             ? QString()
                             : txtDoctor.Text() + QStringLiteral(", M.D.");
    e.exam = txtTest.Text();
    e.civilStatus = shared::GetCivilStatus(conn(), PatientCivilStatus);
    e.age = txtAge.Text();
    // Only option 0 makes "MALE"; any other state, including neither option set, prints "FEMALE".
    e.sex = optSex(0).Value() ? QStringLiteral("MALE") : QStringLiteral("FEMALE");
    e.idNum = txtAdmNo.Text();
    e.requestNum = txtTransNo.Text();
    e.room = txtRoomNo.Text();
    // An empty picker gives an invalid QDateTime, which the row carries as no exam date.
    e.examDate = dtpExamDate.isNull() ? QDateTime() : dtpExamDate.Value().toDateTime();
    e.resultRtf = txtInterpretation.TextRTF();
    // At the QIRO site the radiologist line is the doctor's specialization alone; elsewhere it is
    // "name, title".
    e.radiologist = department::atSite(department::Site::QIRO)
                        ? shared::GetDoctorSpecialization(conn(), txtRadioID.Text())
                        : txtRadio.Text().trimmed() + QStringLiteral(", ") +
                              shared::GetDoctorTitle(conn(), txtRadioID.Text());
    e.address = txtAddress.Text();
    e.telephone = txtTelNum.Text();
    e.fileNum = txtFileNo.Text();
    e.controlNum = txtControlNum.Text();
    e.userCode = printingUser();
    e.reader2 = printedReader(txtRadio2, txtRadioID2);
    e.reader3 = printedReader(txtRadio3, txtRadioID3);
    e.reader4 = printedReader(txtRadio4, txtRadioID4);
    e.version = SelectedVersion;
    // A request with a verifier gets the radiologist's code here; cmdPrintVersion adds the third
    // and fourth readers' codes only when this is set.
    e.verifierCode = department::HasResultVerifier(txtTransNo.Text().trimmed(), propGType)
                         ? txtRadioID.Text().trimmed()
                         : QString();
    e.revenueId = propRevenueID;
    // The box holds the request date alone, or the stored result's date with its time.
    if (platform::runtime::IsDate(txtTransDate.Text()))
        e.requestDate = platform::runtime::CDate(txtTransDate.Text()).date();
    e.equipment = ResultEquipment;
    e.caseNumber = txtNumcase.Text();
    return e;
}

void frmResultEntry::cmdPrint1_Click()
{
    try {
        // The logged-in user prints: the buffer row is his, whoever verified the result.
        VerifierCode.clear();
        // Returns before writing a buffer row or an audit line: the formatted print reads only the
        // request keys.
        if (Setup.SetupResultFormatted) {
            pt::PrintResultFormatted(reportRequest());
            return;
        }
        const pt::PrintBufferEntry entry = printBufferEntry();
        // Written before the print so the report reading the user's buffer finds this row.
        pt::writePrintBuffer(conn(), entry, pt::BufferWriter::PrintDispatcher);
        writeAudit(conn(), printingUser(), Department.form,
                   QStringLiteral("SAVE/PRINT EDITED RESULT{ACCNO:") + txtTransNum.Text() +
                       QStringLiteral("}; HOSPNUM:") + txtHospNo.Text() +
                       QStringLiteral(" ;IDNUM:") + txtAdmNo.Text());
        // Modes 0 and 1 print through the report service, 2 and 3 preview with the mode passed on,
        // 4 opens the customised report; other values end after the audit.
        const int mode = department::featureSwitches().FeatureResultPrintMode;
        if (mode == 0 || mode == 1) {
            pt::PrintResultCrystal(reportRequest());
            return;
        }
        pt::PreviewRequest request{txtTransNo.Text(), txtHospNo.Text().trimmed(),
                                   propRevenueID,     propGType,
                                   ResultStatus,      printingUser(),
                                   txtAdmNo.Text(),   entry.patientName};
        if (mode == 2 || mode == 3) {
            pt::previewResult(request, mode);
        } else if (mode == 4) {
            components::VantorComponent* utility =
                shared::hospitalComponents().VantorComponent.get();
            // Without the utility component the Error below is caught and shown like any other
            // failure.
            if (!utility)
                throw platform::Error(platform::errnum::ObjectNotSet,
                                      QStringLiteral("The utility component is not loaded."));
            const department::SiteRecord& site = department::siteRecord();
            utility->UseDefaultDatabase = true;
            utility->OpenMainReport(utility->EXEPath +
                                        QStringLiteral("/Reports/customised/RadioResult.rpt"),
                                    QString(), hospital::Database::Deduvuroz,
                                    {site.SiteCompany, site.SiteAddress, printingUser(),
                                     txtAdmNo.Text(), txtAge.Text()});
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("@Ref_cmdPrint1_only. ") + e.Description(), ui::vbOKOnly);
    }
}

void frmResultEntry::cmdPrintVerify_Click()
{
    startVerification(true);
}

// Drafts the typed text, prints it, then closes the window; each refusal returns with the window
// and text unchanged.
void frmResultEntry::cmdPrint_Click()
{
    if (draftRefused())
        return;
    const QString request = txtTransNo.Text();
    // At the LOMBIX site a draft needs the radiologist's and the technologist's codes; the missing
    // one's picker opens.
    if (department::atSite(department::Site::LOMBIX)) {
        if (txtRadioID.Text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please fill up the entry for the RADIOLOGIST. "),
                       ui::vbQuestion);
            cmdRadiologist_Click();
            return;
        }
        if (txtRadTechID.Text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please fill up the entry for the Radiologic Technologist."),
                       ui::vbInformation);
            cmdRadCode_Click();
            txtRadTech.SetFocus();
            return;
        }
    }
    const QString plain = txtInterpretation.Text();
    // A request without a result ("X") skips this check, since LoadedPlainText is then "". The
    // comparison is trimmed, so text that differs only in leading or trailing whitespace counts as
    // unaltered.
    if (ResultStatus != QLatin1String("X") && plain.trimmed() == LoadedPlainText.trimmed()) {
        ui::MsgBox(QStringLiteral("The result hasn't been altered. Unable to continue saving the "
                                  "result."),
                   ui::vbInformation);
        return;
    }
    // Only a text with no characters at all is refused here.
    if (plain.isEmpty()) {
        ui::MsgBox(QStringLiteral("No result has been inputed. Please input result and continue "
                                  "saving the result."),
                   ui::vbInformation);
        return;
    }
    if (!confirmDraftingUser())
        return;
    // Makes storeResult save a draft rather than a verification.
    VerifyingSave = false;
    // The audit row is written with the save; a failed save prints nothing.
    if (!storeResult(QStringLiteral("SAVE EDITED RESULT; HOSPNUM:") + txtHospNo.Text() +
                     QStringLiteral(" ;IDNUM:") + txtAdmNo.Text()))
        return;
    shared::logActivity(QStringLiteral("Click Print and Verify Exam Result of ") +
                        txtHospNo.Text().trimmed() + QStringLiteral(" and Trans#: ") + request +
                        QStringLiteral("; "));
    // The saved text becomes the baseline, so the unchanged-text checks and the close's
    // unsaved-change question find no change.
    LoadedResultText = plain;
    LoadedPlainText = plain;
    cmdPrint1_Click();
    // Set after printing: a preview of mode 2 or 3 receives the earlier status, for example "X" on
    // a first draft.
    ResultStatus = QStringLiteral("Y");
    // Closed first: the close clears the request's ongoing mark, which the list then shows.
    Unload();
    refreshWorklist();
}

void frmResultEntry::cmdDirectPrintVerify_Click()
{
    // The revenue IDs "P4" and "NU" change only the wording of the message.
    const bool nuclear =
        propRevenueID == QLatin1String("P4") || propRevenueID == QLatin1String("NU");
    if (txtRadioID.Text().isEmpty()) {
        ui::MsgBox(nuclear ? QStringLiteral("Please fill up the entry for the NucMed Physician.")
                           : QStringLiteral("Please fill up the entry for the RADIOLOGIST."),
                   ui::vbInformation);
        return;
    }
    // Only a verified result holds a verifier whose finger is asked for.
    if (!VerifyThumbPrint()) {
        ui::MsgBox(QStringLiteral("Fingerprint is not accepted. Unable to continue verifying the "
                                  "result."),
                   ui::vbExclamation);
        return;
    }
    try {
        // The result stands as verified: it is printed as stored, without saving it again, so a
        // reprint neither counts an edit nor writes a version.
        if (Setup.SetupResultFormatted) {
            pt::PrintResultFormatted(reportRequest());
            return;
        }
        pt::PrintBufferEntry entry = printBufferEntry();
        // Cleared so a version picked in the list is never printed by this command.
        entry.version.clear();
        // What was verified is printed, never a change typed since and not saved.
        if (const auto stored = storedText(conn(), Department, txtTransNo.Text(), txtHospNo.Text()))
            entry.resultRtf = *stored;
        pt::writePrintBuffer(conn(), entry, pt::BufferWriter::DirectPrintVerify);
        writeAudit(conn(), printingUser(), Department.form,
                   QStringLiteral("SAVE/PRINT EDITED RESULT; HOSPNUM:") + txtHospNo.Text() +
                       QStringLiteral(" ;IDNUM:") + txtAdmNo.Text());
        shared::logActivity(QStringLiteral("Click Print and Verify Exam Result of ") +
                            txtHospNo.Text().trimmed() + QStringLiteral(" and Request: ") +
                            txtTransNo.Text() + QStringLiteral("; "));
        // This command always prints through the report service, whatever the print mode.
        pt::PrintResultCrystal(reportRequest());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

// Prints with SelectedVersion, so the version open in the preview is the one printed.
void frmResultEntry::cmdPrintVersion_Click()
{
    try {
        // As in cmdPrint1_Click, the print runs as the logged-in user rather than a verifier.
        VerifierCode.clear();
        if (Setup.SetupResultFormatted) {
            pt::PrintResultFormatted(reportRequest());
            return;
        }
        pt::PrintBufferEntry entry = printBufferEntry();
        if (!entry.verifierCode.isEmpty()) {
            entry.reader3Code = txtRadioID3.Text().trimmed();
            entry.reader4Code = txtRadioID4.Text().trimmed();
        }
        pt::writePrintBuffer(conn(), entry, pt::BufferWriter::PrintVersion);
        writeAudit(conn(), printingUser(), Department.form,
                   QStringLiteral("SAVE/PRINT EDITED RESULT; HOSPNUM:") + txtHospNo.Text() +
                       QStringLiteral(" ;IDNUM:") + txtAdmNo.Text());
        pt::PrintResultCrystal(reportRequest());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("@Ref_cmdPrintVersion. ") + e.Description(), ui::vbOKOnly);
    }
}

void installResultPrinting()
{
    // Lets code outside this window print a loaded window's result through the same path as "Draft
    // & Print".
    resultEntryHooks().printVerifiedResult = [](frmResultEntry& window) {
        window.cmdPrint1_Click();
    };
}

} // namespace results::entry
