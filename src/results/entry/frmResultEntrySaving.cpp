// The result window's saving: drafting, verifying with the identity check and the edit reason,
// the version list and preview, the overlay panels' close handlers, and the tidying up when the
// window closes. The writes themselves are ResultSaver's; here the window checks, asks and
// speaks.
#include "ResultEntryHooks.h"
#include "ResultSaver.h"
#include "ResultVersions.h"
#include "frmResultEntry.h"

#include <components/SecondLoginComponent.h>
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <platform/runtime/Constants.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/system/Desktop.h>
#include <platform/ui/Announcement.h>
#include <platform/ui/Host.h>
#include <security/ActingUser.h>
#include <security/frmFingerPrintScan.h>
#include <shared/ActivityLog.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/clsFunction.h>

namespace results::entry {

using platform::runtime::vbCrLf;
using shared::prog;

namespace {

// Caption for the message boxes in this file that carry a title; some messages here are shown with
// no title.
const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

// Employee code of the logged-in user, read again on each call. It is the fallback wherever no
// other employee was confirmed.
QString userCode()
{
    return prog().UserComponent().employeecode;
}

} // namespace

// Builds the reason panel's category boxes and assigns the saving, reason and version controls
// their handlers, so the handlers below take effect only once this has run.
void frmResultEntry::bindSavingHandlers()
{
    // Each caption comes with its place on the reason panel in twips. The array order gives the
    // control-array index: 0 is the typographical error box and 3 is the "Classification 1" box.
    const std::pair<const char*, ui::TwipsRect> categories[] = {
        {"Typographical Error", {120, 480, 4400, 285}},
        {"After receiving additional clinical information", {4620, 480, 4500, 285}},
        {"After comparison w/ previous result", {120, 870, 4400, 285}},
        {"Classification 1", {4620, 870, 4500, 285}}};
    // Indexes run 0 to 3 in array order, which is the order GetEditReasonCategories and
    // collectSave use when they join the box values.
    int index = 0;
    for (const auto& [caption, place] : categories)
        chkClassification.add(index++, &pctReasonEdit, QString::fromLatin1(caption), place);
    // Box 3 stays in the array, and so in every joined category list, but it is hidden from the
    // user.
    chkClassification(3).setVisible(false);
    // The other-category text is enabled only while chkOthers is ticked; chkOthers_Click switches
    // it.
    txtOtherCategory.setEnabled(false);
    // Gives an icon-only command button style 1, a themed picture of the given size and a tooltip.
    // It is used for the save and close icons of the reason and version panels.
    const auto pictureButton = [](ui::CommandButton& button, const char* icon, int size,
                                  const char* tip) {
        button.setStyle(1);
        button.setPicture(ui::themePicture(QLatin1String(icon), size));
        button.setToolTipText(QLatin1String(tip));
    };
    pictureButton(imgSaveReasonEdit, "document-save", 24, "Save and Proceed");
    pictureButton(Image12, "window-close", 24, "Close");
    pictureButton(imgClosePrevious, "window-close", 20, "Close");
    // Each close says which panel it closes: two panels may be open at once.
    Image12.widget()->setAccessibleName(QStringLiteral("Close Reason of Editing"));
    imgClosePrevious.widget()->setAccessibleName(QStringLiteral("Close Verified Results"));
    Label44.setFontBold(true);
    Label27.setFontBold(true);
    // These three fields show an opened version's result, verifier and date, and are only read.
    txtPrevResult.setLocked(true);
    txtVerifier.setLocked(true);
    txtDateVerification.setLocked(true);

    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdSaveVerify.Click = [this] { cmdSaveVerify_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdPrintVerify.Click = [this] { cmdPrintVerify_Click(); };
    cmdDirectPrintVerify.Click = [this] { cmdDirectPrintVerify_Click(); };
    cmdPrintVersion.Click = [this] { cmdPrintVersion_Click(); };
    imgSaveReasonEdit.Click = [this] { imgSaveReasonEdit_Click(); };
    // After the reason panel closes, the keyboard goes back to the result text, since the panel
    // had disabled the entry area.
    Image12.Click = [this] {
        Image12_Click();
        keyboardBackToText();
    };
    chkOthers.Click = [this] { chkOthers_Click(); };
    txtOtherCategory.Validate = [this](bool& Cancel) { txtOtherCategory_Validate(Cancel); };
    // A click anywhere on the reason panel brings it to the front of the other panels.
    const auto raiseReason = [this] { pctReasonEdit.ZOrder(); };
    pctReasonEdit.Click = raiseReason;
    txtReasonEdit.Click = raiseReason;
    txtOtherCategory.Click = raiseReason;
    // The control array passes the clicked box's index, which is not needed to raise the panel.
    chkClassification.Click = [this](int) { pctReasonEdit.ZOrder(); };

    cmdView.Click = [this] { cmdView_Click(); };
    // A single click only raises the version list; a double click opens the chosen version.
    grdVersions.Click = [this] { pctPrevious.ZOrder(); };
    grdVersions.DblClick = [this] { grdVersions_DblClick(); };
    grdVersions.setPicksOnEnter(true);
    pctPrevious.Click = [this] { pctPrevious.ZOrder(); };
    // A double click hides only the version list. Unlike imgClosePrevious_Click, it leaves
    // cmdView's caption and the other panels as they are.
    pctPrevious.DblClick = [this] { pctPrevious.setVisible(false); };
    cmdCloseVersion.Click = [this] {
        cmdCloseVersion_Click();
        keyboardBackToText();
    };
    imgClosePrevious.Click = [this] {
        imgClosePrevious_Click();
        keyboardBackToText();
    };
    // A click on Picture2 or the entry area closes every version overlay and re-enables the entry,
    // through the close icon's handler but without moving the keyboard.
    Picture2.Click = [this] { imgClosePrevious_Click(); };
    pctEntry.Click = [this] { imgClosePrevious_Click(); };
}

// ---- Drafting -----------------------------------------------------------------------------

bool frmResultEntry::draftRefused()
{
    // Returns true when the draft must stop, after showing why. The confirmed employee and the
    // overwrite choice are reset first, so nothing from an earlier attempt carries over. Example:
    // the window holds status "X", but the database says the result is saved. If the user answers
    // Yes, the status becomes "Y" and OverwriteChangedResult is set. storeResult then takes the
    // edited path, and collectSave sends no expected text.
    ConfirmedActingEmployee.clear();
    OverwriteChangedResult = false;
    const ResultState stored = currentResultState(conn(), Department, txtTransNo.Text());
    // A result verified meanwhile is never drafted over: no question first whether to draft.
    if (stored.verified) {
        ui::MsgBox(QStringLiteral("Request has already been verified. Please refresh list."),
                   ui::vbCritical);
        return true;
    }
    if (stored.saved && ResultStatus == QLatin1String("X")) {
        if (ui::MsgBox(QStringLiteral("Result has already been drafted.") + vbCrLf + vbCrLf +
                           QStringLiteral("Proceed on drafting?"),
                       ui::vbYesNo | ui::vbDefaultButton2 | ui::vbInformation | ui::vbSystemModal,
                       kTitle) == ui::vbNo)
            return true;
        ResultStatus = QStringLiteral("Y");
        OverwriteChangedResult = true;
    }
    if (department::featureSwitches().FeatureRequireExamDate && dtpExamDate.isNull()) {
        ui::MsgBox(QStringLiteral("Please Enter Exam Date."), ui::vbInformation, kTitle);
        return true;
    }
    // A draft records no verifier, so a code left from an earlier verifying attempt is dropped.
    VerifierCode.clear();
    // A radiologist name erased by hand also erases its id, so no hidden id is saved under a blank
    // name. The same holds for the technologist below.
    if (txtRadiologist.Text().trimmed().isEmpty())
        txtRadio.setText(QString());
    if (txtRadTech.Text().trimmed().isEmpty())
        txtRadTechID.setText(QString());
    return false;
}

void frmResultEntry::cmdSave_Click()
{
    // Drafting runs its checks in this order: refusal by stored state, the nuclear physician, a
    // result text that is present and changed, and the drafting user. Only then does storeResult
    // write, with VerifyingSave false.
    if (draftRefused())
        return;
    const QString request = txtTransNo.Text();
    // Sections P4 and NU count as nuclear. Outside LOMBIX they need the physician id before a
    // draft.
    const bool nuclear =
        propRevenueID == QLatin1String("P4") || propRevenueID == QLatin1String("NU");
    if (!department::atSite(department::Site::LOMBIX) && nuclear && txtRadioID.Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please fill up the entry for the NucMed Physician."),
                   ui::vbInformation);
        // Opens the radiologist picker, so the missing entry can be filled at once.
        cmdRadiologist_Click();
        return;
    }
    const QString plain = txtInterpretation.Text();
    if (plain.isEmpty()) {
        ui::MsgBox(QStringLiteral("No result has been inputed. Please input result and continue "
                                  "saving the result."),
                   ui::vbInformation);
        return;
    }
    // The change check applies only to a result already stored. A new result ("X") may be saved
    // with any text. Example: loaded "Normal chest. " and typed "Normal chest." trim to the same
    // text and are refused.
    if (ResultStatus != QLatin1String("X") && plain.trimmed() == LoadedPlainText.trimmed()) {
        ui::MsgBox(QStringLiteral("The result hasn't been altered. Unable to continue saving the "
                                  "result."),
                   ui::vbInformation);
        return;
    }
    if (!confirmDraftingUser())
        return;
    // With VerifyingSave false, collectSave sends no verifier, no supplies, no stock card and no
    // closing audit text.
    VerifyingSave = false;
    if (!storeResult(QStringLiteral("Click Save as Draft for patient") + txtHospNo.Text() +
                     QStringLiteral(" ;IDNUM:") + txtAdmNo.Text()))
        return;
    shared::logActivity(QStringLiteral("Click Save as Draft for patient ") +
                        txtHospNo.Text().trimmed() + QStringLiteral(" and Trans#: ") + request +
                        QStringLiteral("; "));
    // The loaded texts and the status now match what was stored, so the window treats the draft as
    // saved and unchanged from here on.
    LoadedResultText = plain;
    LoadedPlainText = plain;
    ResultStatus = QStringLiteral("Y");
    ui::announce(QStringLiteral("Result saved as a draft. Accession No. %1.")
                     .arg(txtTransNum.Text().trimmed()));
    // Closed first: the close clears the request's ongoing mark, which the list then shows.
    Unload();
    refreshWorklist();
}

bool frmResultEntry::confirmDraftingUser()
{
    // Without the login-ID setup, drafting asks nobody, and actingEmployee records the logged-in
    // user.
    if (!Setup.SetupLoginID)
        return true;
    // At ZEL a six-character employee code drafts without being asked, and the draft is
    // recorded under the logged-in user even when another employee confirmed it.
    if (department::atSite(department::Site::ZEL)) {
        if (userCode().size() != 6 && !security::VerifyActingUser())
            return false;
        return true;
    }
    if (!security::VerifyActingUser())
        return false;
    // While SetupLoginID is on, actingEmployee records this confirmed employee instead of the
    // logged-in user.
    ConfirmedActingEmployee = security::actingUser().VerifiedEmployeeCode;
    return true;
}

// ---- Verifying ----------------------------------------------------------------------------

void frmResultEntry::cmdSaveVerify_Click()
{
    // The same path as printing, with printing off.
    startVerification(false);
}

void frmResultEntry::startVerification(bool print)
{
    // At GLOM, CT and XR results need a file number before they are verified.
    if (department::atSite(department::Site::GLOM) &&
        (propRevenueID == QLatin1String("CT") || propRevenueID == QLatin1String("XR")) &&
        txtFileNo.Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please fill-up the the file number."), ui::vbOKOnly);
        return;
    }
    // At FELDOR, the encoder entry (txtRadio3) is required, and its picker opens when it is
    // missing.
    if (department::atSite(department::Site::FELDOR) && txtRadio3.Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please fill-in the entry for the ENCODER."), ui::vbInformation);
        cmdRadio3_Click();
        return;
    }
    // Both flags are kept as members. If the reason panel has to be filled first, its save icon
    // resumes through ContinueVerifyPrint with these same flags.
    VerifyRequested = true;
    PrintRequested = print;
    OverwriteChangedResult = false;
    // A reason shown with an opened version is that version's, never this edit's.
    clearReasonPanel();
    ValidateResult();
}

void frmResultEntry::ValidateResult()
{
    try {
        // A confirmation from an earlier attempt never stands for this one.
        ConfirmedActingEmployee.clear();
        const QString radiologist = txtRadiologist.Text().trimmed();
        // Only these two spellings of the placeholder are caught; any other casing passes.
        if (radiologist == QLatin1String("For Official") ||
            radiologist == QLatin1String("FOR OFFICIAL")) {
            ui::MsgBox(QStringLiteral("Please change the 'For Official' to RADIOLOGIST."),
                       ui::vbCritical);
            return;
        }
        // Another workstation may have saved or verified the result since the window opened.
        const ResultState stored = currentResultState(conn(), Department, txtTransNo.Text());
        // Saved and verified gives "V", and saved only gives "Y". A result not yet stored keeps
        // the window's status.
        if (stored.saved)
            ResultStatus = stored.verified ? QStringLiteral("V") : QStringLiteral("Y");
        if (radiologist.isEmpty())
            txtRadio.setText(QString());
        if (txtRadTech.Text().trimmed().isEmpty())
            txtRadTechID.setText(QString());
        const QString section = propRevenueID;
        const bool nuclear = section == QLatin1String("NU") || section == QLatin1String("P4");
        // Every section needs the radiologist id; nuclear sections differ only in the message.
        if (txtRadioID.Text().isEmpty()) {
            ui::MsgBox(nuclear
                           ? QStringLiteral("Please fill-in the entry for the NucMed Physician.")
                           : QStringLiteral("Please fill-in the entry for the DEDUVUROZ."),
                       ui::vbInformation);
            cmdRadiologist_Click();
            return;
        }
        // The technologist is required except for nuclear sections, section C1 and the GLOM site.
        if (!nuclear && section != QLatin1String("C1") &&
            !department::atSite(department::Site::GLOM) && txtRadTechID.Text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please fill up the entry for the Radiologic Technologist."),
                       ui::vbInformation);
            cmdRadCode_Click();
            txtRadTech.SetFocus();
            return;
        }
        const QString plain = txtInterpretation.Text();
        if (plain.isEmpty()) {
            ui::MsgBox(QStringLiteral("No result has been inputed. Please input result and "
                                      "continue saving the result."),
                       ui::vbInformation);
            return;
        }
        if (department::featureSwitches().FeatureRequireExamDate && dtpExamDate.isNull()) {
            ui::MsgBox(QStringLiteral("Please Enter Exam Date."), ui::vbInformation, kTitle);
            return;
        }
        // The logged-in user is the verifier by default. confirmVerifier may replace this code,
        // and VerifyThumbPrint refuses when it is empty.
        VerifierCode = userCode();
        // A draft ("Y") may be verified unchanged. A new ("X") or verified ("V") result must
        // differ from the loaded text after trimming.
        if (ResultStatus != QLatin1String("Y") && plain.trimmed() == LoadedPlainText.trimmed()) {
            ui::MsgBox(QStringLiteral("The result hasn't been altered. Unable to continue saving "
                                      "the result."),
                       ui::vbInformation);
            return;
        }
        // The edit limit applies only to a verified result. Example: with limit 3, a stored
        // editCount of 4 is refused here, while 3 passes on to the save.
        const int limit = Setup.SetupResultEdit;
        EditCount = stored.editCount;
        if (ResultStatus == QLatin1String("V") && EditCount > limit) {
            ui::MsgBox(editLimitText(limit), ui::vbOKOnly, QStringLiteral("ATTENTION"));
            return;
        }
        if (!confirmVerifier())
            return;
        // The flags are passed by reference; ContinueVerifyPrint resets them once it gets past the
        // reason panel.
        ContinueVerifyPrint(VerifyRequested, PrintRequested);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Failed reads stop the verification with their description, and the window stays open.
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

bool frmResultEntry::confirmVerifier()
{
    // One of three checks applies, in this order: fingerprint, password, then login ID. With none
    // of them, the logged-in user verifies.
    const auto& setup = Setup;
    if (setup.SetupVerifyByFingerPrint) {
        // A failed scan also refreshes the worklist.
        if (!VerifyThumbPrint()) {
            refreshWorklist();
            return false;
        }
    } else if (setup.SetupVerifyByPassword) {
        // At ZEL, a six-character employee code verifies without the password prompt.
        if (!(department::atSite(department::Site::ZEL) && userCode().size() == 6) &&
            !verifyByPassword())
            return false;
    } else {
        if (setup.SetupLoginID) {
            if (!security::VerifyActingUser())
                return false;
            ConfirmedActingEmployee = security::actingUser().VerifiedEmployeeCode;
            // The confirmed employee becomes both the recorded actor and the verifier.
            VerifierCode = ConfirmedActingEmployee;
        } else {
            VerifierCode = userCode();
        }
    }
    // The doctor rule applies to the verifier the check confirmed, who is recorded.
    return verifierMayVerify();
}

bool frmResultEntry::verifyByPassword()
{
    // The user proves to be himself again with a log-in of its own: the session's log-in, its
    // component and its connection stay as they are whoever logs in here.
    components::SecondLoginComponent check;
    // The log-in is tied to this window's connection and department.
    check.setConnection(conn());
    check.PasswordDeptCode = Department.revenueId;
    check.Passwordtitle = QStringLiteral("Log In");
    // Asks again until the log-in matches or the user answers No.
    for (;;) {
        check.ShowMain();
        // A valid log-in counts only for the expected verifier, compared without case. Anyone
        // else's valid log-in is reported as an ID mismatch.
        if (check.Valid && check.employeecode.compare(VerifierCode, Qt::CaseInsensitive) == 0)
            return true;
        const QString question = check.Valid ? QStringLiteral("ID Mismatched. Try Again?")
                                             : QStringLiteral("Access Denied! Try Again?");
        if (ui::MsgBox(question, ui::vbYesNo | ui::vbExclamation, kTitle) == ui::vbNo)
            return false;
    }
}

bool frmResultEntry::verifierMayVerify()
{
    const auto& setup = Setup;
    // The doctor check applies only when the setup lets radiologists alone update results.
    if (!setup.SetupResultUpdateOnlyByRadiologist)
        return true;
    QString verifier = VerifierCode;
    // The record is cleared before loading, so a verifier without a doctor record gives an empty
    // id rather than an earlier one.
    department::ClearUserDoctor();
    department::LoadUserDoctor(verifier);
    const QString doctorId = department::userDoctor().UserDoctorID;
    // The window's own doctor record is the logged-in user's; the check above read the
    // verifier's, so it is read again for the user.
    QString user;
    department::ClearUserDoctor();
    department::LoadUserDoctor(user);
    if (doctorId.isEmpty()) {
        ui::MsgBox(QStringLiteral("The user who's trying to verify the result is not "
                                  "distinguised as a doctor by the system.") +
                       vbCrLf + vbCrLf,
                   ui::vbInformation, kTitle);
        return false;
    }
    // While SetupEditResultSameUser is off, the verifier's doctor id must equal the assigned
    // radiologist's id, compared without case.
    if (!setup.SetupEditResultSameUser &&
        doctorId.compare(txtRadioID.Text().trimmed(), Qt::CaseInsensitive) != 0) {
        ui::MsgBox(QStringLiteral("You are about to verify ") + txtRadiologist.Text() +
                       QStringLiteral("'s findings. Unable to continue.") + vbCrLf + vbCrLf,
                   ui::vbInformation, kTitle);
        return false;
    }
    return true;
}

bool frmResultEntry::VerifyThumbPrint()
{
    // An empty verifier code refuses without showing the scan.
    if (VerifierCode.isEmpty())
        return false;
    auto& scan = ui::form<security::frmFingerPrintScan>();
    scan.Show(ui::vbModal);
    // The scan's verifier replaces the code even when the scan fails; the caller stops on false.
    VerifierCode = scan.Verifier;
    return scan.OkFingerPrint;
}

bool frmResultEntry::ContinueVerifyPrint(bool& blnVerify, bool& blnPrint)
{
    // The reason panel opens only when all of these hold: a verification, a setup that asks for a
    // reason, an already verified result and an empty reason. Example: ScaleWidth 12000 and a
    // panel width of 9000 give a left of 1500. Returning false leaves the flags set for
    // imgSaveReasonEdit_Click.
    if (blnVerify && Setup.SetupReasonEdit && ResultStatus == QLatin1String("V") &&
        txtReasonEdit.Text().trimmed().isEmpty()) {
        pctReasonEdit.setLeft(ScaleWidth() / 2 - pctReasonEdit.Width() / 2);
        pctReasonEdit.setTop(ScaleHeight() / 2 - pctReasonEdit.Height() / 2);
        pctReasonEdit.setVisible(true);
        pctReasonEdit.ZOrder();
        pctEntry.setEnabled(false);
        pctButtons.setEnabled(false);
        return false;
    }
    const QString hospNum = txtHospNo.Text();
    const QString idNum = txtAdmNo.Text();
    // Kept apart from blnVerify, which is reset below before the audit and the announcement need
    // it.
    const bool saving = blnVerify;
    if (saving) {
        // The closing audit row goes with the save (collectSave): both rows or neither.
        VerifyingSave = true;
        if (!storeResult(QStringLiteral("SAVE EDITED RESULT; HOSPNUM:") + hospNum +
                         QStringLiteral(" ;IDNUM:") + idNum))
            return false;
        shared::logActivity(QStringLiteral("Click Save and Verify Retrieve and Inquiry Result: ") +
                            hospNum.trimmed() + QStringLiteral(" and Trans#: ") +
                            txtTransNo.Text() + QStringLiteral("; "));
        cmdSave.setEnabled(false);
        cmdPrint.setEnabled(false);
    }
    if (blnPrint) {
        // Printing is left to a hook; with no hook set, nothing is printed.
        if (const auto& print = resultEntryHooks().printVerifiedResult)
            print(*this);
    }
    // Resetting the flags ensures that a later call neither verifies nor prints again.
    blnPrint = false;
    blnVerify = false;
    // The version list is reloaded, so it includes the version just stored.
    LoadVersionList();
    ResultStatus = QStringLiteral("V");
    LoadedResultText = txtInterpretation.Text();
    LoadedPlainText = LoadedResultText;
    // A print without a save writes its own audit row. A save's row went with storeResult.
    if (!saving) {
        try {
            writeAudit(conn(), actingEmployee(), Department.form,
                       QStringLiteral("SAVE/PRINT EDITED RESULT; HOSPNUM:") + hospNum +
                           QStringLiteral(" ;IDNUM:") + idNum);
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            // The print stands; its audit row alone is missing, and the user is told.
            ui::MsgBox(db::saveFailureText(e), ui::vbCritical, kTitle);
        }
    }
    shared::logActivity(QStringLiteral("Click Print and Verify Exam Result of ") +
                        hospNum.trimmed() + QStringLiteral(" and Trans#: ") + txtTransNo.Text() +
                        QStringLiteral("; "));
    if (saving)
        ui::announce(
            QStringLiteral("Result verified. Accession No. %1.").arg(txtTransNum.Text().trimmed()));
    Unload();
    refreshWorklist();
    return true;
}

// ---- Saving -------------------------------------------------------------------------------

QString frmResultEntry::actingEmployee() const
{
    // The confirmed employee counts only while SetupLoginID is on; otherwise the logged-in user is
    // recorded.
    if (Setup.SetupLoginID && !ConfirmedActingEmployee.isEmpty())
        return ConfirmedActingEmployee;
    return userCode();
}

ResultSave frmResultEntry::collectSave(const QString& auditText) const
{
    // Takes a snapshot of the window for ResultSaver; it reads the window and changes nothing.
    const auto& f = department::featureSwitches();
    ResultSave s;
    s.department = Department;
    s.requestNum = propRequestnum;
    s.hospNum = txtHospNo.Text();
    s.admNo = txtAdmNo.Text();
    s.examCode = RequestExamID;
    s.transDate = txtTransDate.Text();
    // An empty date picker gives a null date.
    s.resultDate = dtpResultDate.isNull() ? QDateTime() : dtpResultDate.Value().toDateTime();
    s.examDate = dtpExamDate.isNull() ? QDateTime() : dtpExamDate.Value().toDateTime();
    s.doctorId = txtDoctorID.Text();
    s.radioId = txtRadioID.Text();
    s.radioId2 = txtRadioID2.Text();
    s.radioId3 = txtRadioID3.Text();
    s.radioId4 = txtRadioID4.Text();
    s.radTechId = txtRadTechID.Text();
    s.roomNo = txtRoomNo.Text();
    s.fileNo = txtFileNo.Text();
    s.controlNum = txtControlNum.Text();
    s.test = txtTest.Text();
    s.numCase = txtNumcase.Text();
    s.rtf = txtInterpretation.TextRTF();
    s.plainText = txtInterpretation.Text();
    s.actingEmployee = actingEmployee();
    // Only a verifying save carries the verifier code.
    s.verifierCode = VerifyingSave ? VerifierCode : QString();
    s.storedResultCode = StoredResultCode;
    s.fileNumberFeature = f.FeatureFileNumber;
    // Asked only where the file number is kept.
    s.fileNumberSection = s.fileNumberFeature && shared::CheckSectionID(conn(), RequestExamID)
                              ? QStringLiteral("XM")
                              : propRevenueID;
    s.loadedFileNo = LoadedFileNo;
    s.fileNoProposal = ProposedFileNo;
    s.lastName = txtSname.Text();
    s.firstName = txtFname.Text();
    s.middleName = txtMname.Text();
    // The limit is passed on, so the saver can refuse with EditLimitReached.
    s.editLimit = Setup.SetupResultEdit;
    s.reason = txtReasonEdit.Text();
    QList<int> categories;
    // Box values go in index order, the same order SetEditReasonCategories restores.
    for (const ui::CheckBox* box : chkClassification.elements())
        categories << box->Value();
    s.categories = joinCategories(categories);
    s.otherCategory = txtOtherCategory.Text();
    s.auditText = auditText;
    // The closing audit row is written with a verification; a print without a save writes it in
    // ContinueVerifyPrint instead.
    if (VerifyingSave)
        s.closingAuditText = QStringLiteral("SAVE/PRINT EDITED RESULT; HOSPNUM:") + s.hospNum +
                             QStringLiteral(" ;IDNUM:") + s.admNo;
    // Whatever the ongoing-result mark, another window (the same user's at another workstation,
    // or one that took over a mark) may have saved since this one loaded the result: a draft or
    // a verification never replaces that unseen, and a verification signs only what it shows.
    if (!OverwriteChangedResult)
        s.expectedStoredText = StoredTextAtOpening.value_or(QString());
    // Only a verification takes supplies and the stock card along.
    if (VerifyingSave) {
        s.supplies = suppliesOfVerification();
        s.stockCard = shared::hospitalComponents().StockCardComponent.get();
    }
    return s;
}

bool frmResultEntry::SaveNewResult(const QString& auditText)
{
    // A save of a new result can find the result already stored, and then retries as an edit.
    const SaveOutcome outcome = saveNewResult(conn(), collectSave(auditText));
    if (outcome == SaveOutcome::AlreadySaved) {
        // Saved at another workstation since the checks: this one's text goes over that result
        // as a re-save only when the user wants it (a verification asks in the re-save).
        if (!VerifyingSave) {
            if (ui::MsgBox(QStringLiteral("Result has already been drafted.") + vbCrLf + vbCrLf +
                               QStringLiteral("Proceed on drafting?"),
                           ui::vbYesNo | ui::vbDefaultButton2 | ui::vbInformation |
                               ui::vbSystemModal,
                           kTitle) == ui::vbNo)
                return false;
            // On the retry, collectSave sends no expected text, so the draft goes over what the
            // other workstation saved.
            OverwriteChangedResult = true;
        }
        // The status becomes "Y", so the retry takes the edited path.
        ResultStatus = QStringLiteral("Y");
        return SaveEditedResult(auditText);
    }
    return true;
}

bool frmResultEntry::SaveEditedResult(const QString& auditText)
{
    // The external result component is never created here: its step is left out.
    switch (saveEditedResult(conn(), collectSave(auditText))) {
    // Each refusal is shown, and false keeps the window open with the typed text.
    case SaveOutcome::AlreadyVerified:
        ui::MsgBox(QStringLiteral("Request has already been verified. Please refresh list."),
                   ui::vbCritical);
        return false;
    case SaveOutcome::EditLimitReached:
        ui::MsgBox(editLimitText(Setup.SetupResultEdit), ui::vbOKOnly, QStringLiteral("ATTENTION"));
        return false;
    case SaveOutcome::ChangedMeanwhile:
        // Nothing typed is lost: the text stays in the window, saved over the other one only
        // when the user says so.
        if (ui::MsgBox(QStringLiteral("The result was changed at another workstation after this "
                                      "window opened it.") +
                           vbCrLf + vbCrLf +
                           QStringLiteral("Replace it with the text of this window?"),
                       ui::vbYesNo | ui::vbDefaultButton2 | ui::vbExclamation, kTitle) == ui::vbNo)
            return false;
        OverwriteChangedResult = true;
        // The second call sends no expected text, because OverwriteChangedResult is now set.
        return SaveEditedResult(auditText);
    // A result that is already saved counts as saved on this path.
    case SaveOutcome::AlreadySaved:
    case SaveOutcome::Saved:
        break;
    }
    return true;
}

bool frmResultEntry::storeResult(const QString& auditText)
{
    try {
        // A new result ("X") takes the new path; "Y" and "V" take the edited one.
        const bool saved = ResultStatus == QLatin1String("X") ? SaveNewResult(auditText)
                                                              : SaveEditedResult(auditText);
        if (!saved)
            return false;
        // Records the text just stored as the unchanged text.
        UnchangedText = txtInterpretation.Text();
        // The verification's supplies went to the stock card with it: never again.
        if (VerifyingSave)
            SuppliesPosted = true;
        // The save kept the result's state but for a verification: a draft never saves over a
        // verified result (it is refused), so the result is verified now exactly when this save
        // verified it.
        if (VerifyingSave) {
            // A verified result can no longer be drafted or printed as a draft here, only printed
            // as verified.
            cmdSave.setEnabled(false);
            cmdPrint.setEnabled(false);
            cmdDirectPrintVerify.setEnabled(true);
        }
        return true;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Nothing of the save was written; the window stays open with the typed text.
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical, kTitle);
        return false;
    }
}

// ---- The reason panel ---------------------------------------------------------------------

QString frmResultEntry::GetEditReasonCategories(bool flag)
{
    // With flag false, the fixed list is returned whatever the boxes show.
    if (!flag)
        return QStringLiteral("0|0|0|0|0");
    QList<int> values;
    // Box values joined in index order, the form stored as the reason category.
    for (ui::CheckBox* box : chkClassification.elements())
        values << box->Value();
    return joinCategories(values);
}

void frmResultEntry::SetEditReasonCategories(const QString& list)
{
    // An empty list leaves the boxes as they are.
    if (list.isEmpty())
        return;
    const QList<int> indexes = chkClassification.indexes();
    // The i-th value of the list goes to the i-th index of the control array.
    const QList<int> values = splitCategories(list, int(indexes.size()));
    for (int i = 0; i < indexes.size(); ++i)
        chkClassification(indexes.at(i)).setValue(values.at(i));
}

void frmResultEntry::clearReasonPanel()
{
    // Empties the reason and unticks every category box and Others.
    txtReasonEdit.setText(QString());
    for (ui::CheckBox* box : chkClassification.elements())
        box->setValue(ui::vbUnchecked);
    chkOthers.setValue(ui::vbUnchecked);
}

void frmResultEntry::imgSaveReasonEdit_Click()
{
    // Saving the reason needs a ticked category box or text in the other category, and then a
    // reason that is not blank.
    bool ticked = false;
    for (ui::CheckBox* box : chkClassification.elements())
        ticked = ticked || box->Value() == ui::vbChecked;
    if (!ticked && txtOtherCategory.Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select a category in the checklist."), ui::vbInformation,
                   kTitle);
        return;
    }
    if (txtReasonEdit.Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Reason for editting field is blank."), ui::vbInformation,
                   kTitle);
        return;
    }
    // A failed save keeps the panel with what was typed, for another try.
    if (!ContinueVerifyPrint(VerifyRequested, PrintRequested))
        return;
    // The panel is cleared and closed only after ContinueVerifyPrint succeeded.
    clearReasonPanel();
    pctEntry.setEnabled(true);
    pctButtons.setEnabled(true);
    pctReasonEdit.setVisible(false);
}

void frmResultEntry::Image12_Click()
{
    // Cancels the verification that waits on the reason. Nothing is saved, and the entry is
    // enabled again.
    clearReasonPanel();
    pctReasonEdit.setVisible(false);
    pctEntry.setEnabled(true);
    pctButtons.setEnabled(true);
}

void frmResultEntry::chkOthers_Click()
{
    // Ticking Others enables the text and moves focus to it. Unticking empties and disables it.
    if (chkOthers.Value() == ui::vbChecked) {
        txtOtherCategory.setEnabled(true);
        txtOtherCategory.SetFocus();
    } else {
        txtOtherCategory.setText(QString());
        txtOtherCategory.setEnabled(false);
    }
}

void frmResultEntry::txtOtherCategory_Validate(bool& /*Cancel*/)
{
    // Leaving the other category empty unticks Others. Cancel is never set, so focus can always
    // leave.
    if (txtOtherCategory.Text().isEmpty())
        chkOthers.setValue(ui::vbUnchecked);
}

// ---- Versions -----------------------------------------------------------------------------

void frmResultEntry::SetVersionGridColumns()
{
    // Column widths in twips. grdVersions_DblClick reads the version from column 1.
    const int widths[] = {50, 700, 2000, 2500};
    // A grid with fewer than four columns is widened to four; a wider grid keeps its extra
    // columns.
    if (grdVersions.Cols() < 4)
        grdVersions.setCols(4);
    for (int col = 0; col < 4; ++col)
        grdVersions.setColWidth(col, widths[col]);
}

void frmResultEntry::LoadVersionList()
{
    // With no versions, no data source is set and View is disabled.
    db::Recordset rows = versionList(conn(), Department, propRequestnum);
    if (rows.Eof()) {
        SetVersionGridColumns();
        cmdView.setEnabled(false);
        return;
    }
    // The rows are bound through a RecordsetTable, and the widths are set again afterwards.
    grdVersions.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    SetVersionGridColumns();
}

void frmResultEntry::cmdView_Click()
{
    // Toggles the version list; the caption follows its visibility.
    if (pctPrevious.Visible()) {
        pctPrevious.setVisible(false);
        cmdView.setCaption(QStringLiteral("View Versions"));
        return;
    }
    // Places the list just above the button bar, under cmdView. Example: a bar top of 9000 and a
    // list height of 3000 give a top of 6000.
    pctPrevious.setTop(pctButtons.Top() - pctPrevious.Height());
    pctPrevious.setLeft(pctButtons.Left() + cmdView.Left());
    pctPrevious.setVisible(true);
    pctPrevious.ZOrder();
    cmdView.setCaption(QStringLiteral("Hide Versions"));
}

void frmResultEntry::grdVersions_DblClick()
{
    pctPrevious.ZOrder();
    // The version is read from column 1 of the current row.
    const QString version = grdVersions.TextMatrix(grdVersions.Row(), 1);
    try {
        if (const auto found = resultVersion(conn(), Department, propRequestnum, version)) {
            // The version's verifier, date, text, reason and categories fill the panels; a missing
            // version only says so.
            txtVerifier.setText(found->resident);
            txtDateVerification.setText(found->verifyDate);
            txtPrevResult.setTextRTF(found->interpretation);
            txtReasonEdit.setText(found->reason);
            SetEditReasonCategories(found->reasonCategory);
            SelectedVersion = version;
        } else {
            ui::MsgBox(QStringLiteral("No data selected."), ui::vbOKOnly);
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The window stays usable: the version is not shown.
        ui::MsgBox(e.Description(), ui::vbOKOnly);
        return;
    }
    // Without the save and close icons, and with the panel disabled, the reason shown cannot be
    // edited.
    imgSaveReasonEdit.setVisible(false);
    Image12.setVisible(false);
    pctResultVersion.setLeft(ScaleWidth() / 2 - pctResultVersion.Width() / 2);
    // Clamped at 0. Example: ScaleHeight 9000, panel height 6000 and list height 3000 give 4500 -
    // 4000 - 3000 = -2500, so the panel is placed at 0.
    pctResultVersion.setTop(std::max(
        0, int(ScaleHeight() / 2 - pctResultVersion.Height() / 1.5 - pctPrevious.Height())));
    pctReasonEdit.setLeft(ScaleWidth() / 2 - pctReasonEdit.Width() / 2);
    // The reason panel sits right under the version panel.
    pctReasonEdit.setTop(pctResultVersion.Top() + pctResultVersion.Height());
    pctResultVersion.setVisible(true);
    pctReasonEdit.setVisible(true);
    // Raised in this order, so the reason panel ends on top.
    pctResultVersion.ZOrder();
    pctReasonEdit.ZOrder();
    pctReasonEdit.setEnabled(false);
    pctEntry.setEnabled(false);
    pctButtons.setEnabled(false);
}

void frmResultEntry::cmdCloseVersion_Click()
{
    // Restores the icons and hides both version panels. The entry, the buttons, the version list
    // and SelectedVersion stay as they are.
    imgSaveReasonEdit.setVisible(true);
    Image12.setVisible(true);
    pctResultVersion.setVisible(false);
    pctReasonEdit.setVisible(false);
    clearReasonPanel();
    pctReasonEdit.setEnabled(true);
    txtPrevResult.setTextRTF(QString());
    cmdView.setCaption(QStringLiteral("Show Versions"));
}

void frmResultEntry::imgClosePrevious_Click()
{
    // Closes every version overlay, forgets the selected version and enables the entry again.
    pctPrevious.setVisible(false);
    imgSaveReasonEdit.setVisible(true);
    Image12.setVisible(true);
    pctResultVersion.setVisible(false);
    pctReasonEdit.setVisible(false);
    clearReasonPanel();
    pctReasonEdit.setEnabled(true);
    SelectedVersion.clear();
    pctEntry.setEnabled(true);
    pctButtons.setEnabled(true);
    cmdView.setCaption(QStringLiteral("View Versions"));
}

// ---- Closing ------------------------------------------------------------------------------

void frmResultEntry::refreshWorklist()
{
    // Refreshing is left to a hook; with no hook set, nothing is refreshed.
    if (const auto& refresh = resultEntryHooks().refreshPatientList)
        refresh();
}

void frmResultEntry::closeResultEntry()
{
    // Each step runs whatever became of the one before: a failing viewer close must not leave
    // the request marked as open or the main window's timer off. The close reports nothing.
    const QString plain = txtInterpretation.Text();
    // An empty text counts as unchanged.
    const bool unchanged = plain.isEmpty() || plain.trimmed() == LoadedPlainText.trimmed();
    shared::logActivity(QStringLiteral("Exit Retrieve and Inquiry Result: ") + txtTransNo.Text() +
                        QStringLiteral("; "));
    try {
        bool number = false;
        // The auto-close setting must parse as a nonzero integer. Example: " 1 " passes, while
        // "yes" fails the parse and skips the viewer step.
        const int autoClose = shared::mainState().PacsViewerAutoClose.trimmed().toInt(&number);
        if (!unchanged && cmdViewImages.Enabled() &&
            Setup.SetupPACSProvider == QLatin1String("URL") && number && autoClose != 0) {
            // The viewer address is built only for a changed result with images enabled and the
            // URL provider.
            const QString address = viewerAddress(
                conn(),
                ViewerRequest{txtTransNum.Text(), propRevenueID, txtHospitalNo.Text(),
                              txtBirth.Text(), txtPatientName.Text(), txtRadio.Text()},
                false, QString());
            // An empty address opens nothing.
            if (!address.isEmpty())
                platform::system::openAddress(address);
        }
    } catch (const platform::Error& caught) {
        RIS_LOG_CAUGHT(caught);
        // The viewer stays open; nothing else depends on it.
    }
    // The mark is cleared after the try, so it runs even when the viewer step threw.
    clearOngoingMark();
}

void frmResultEntry::clearOngoingMark()
{
    // Only with the ongoing-result feature on is there a mark to clear.
    if (!department::featureSwitches().FeatureOngoingResult)
        return;
    // Before the opening read the request, the worklist's keys are all there is.
    const QString request = txtTransNo.Text().isEmpty() ? propRequestnum : txtTransNo.Text();
    const QString hospNum = txtHospNo.Text().isEmpty() ? PropHospNum : txtHospNo.Text();
    // A mark the database cannot clear now is cleared later, never left for good.
    shared::releaseOngoingResult(request, hospNum, propRevenueID);
}

} // namespace results::entry
