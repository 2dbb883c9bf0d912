#pragma once

#include "ResultEntryHooks.h"
#include "ResultEntrySetup.h"
#include "ResultRequest.h"
#include "ResultSaver.h"
#include "ResultSupplies.h"

#include <department/RadioSetup.h>
#include <platform/controls/CellEditor.h>
#include <platform/controls/DTPicker.h>
#include <results/dictation/Dictation.h>
#include <platform/controls/FlexGrid.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Image.h>
#include <platform/ui/Label.h>
#include <platform/ui/Menu.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/TextBox.h>
#include <platform/ui/Timer.h>
#include <results/editor/InterpretationTemplatePanel.h>
#include <results/editor/ResultTextEditor.h>
#include <results/editor/clsRTFtable.h>

#include <QString>

namespace results::printing {
struct PrintBufferEntry;
struct ResultReportRequest;
} // namespace results::printing

namespace db {
class Connection;
} // namespace db

namespace results::entry {

namespace ui = platform::ui;

// The connection every part of the result window reads and writes through: the program's.
db::Connection& conn();

// The result window of one request: the request header with the patient and the staff of the
// result, the result text, and the commands. The opener makes a new window for every request,
// sets the six request properties and shows it modeless; its load reads everything else.
class frmResultEntry : public ui::Form {
public:
    frmResultEntry();

    // The request, set by the opener before the window is shown.
    QString propRequestnum;
    QString propRevenueID;
    QString propGType;
    QString PropHospNum;
    QString PropRequestStatus;
    QString PropProcedureDate;

    // What the opening keeps of the request.
    ResultDepartment Department; // the request's department, kept for the window's lifetime
    // That department's set-up, read with it when the window opens: the edit limit, the reason
    // rule, the verification, the second log-in, the doctor-only rules and the narrative result
    // stay the request's department's whatever department becomes current meanwhile.
    department::SetupSwitches Setup;
    QString ResultStatus; // X no result, Y drafted, V verified
    QString RequestExamID;
    QString RequestRefNum;
    int EditCount = 0;
    QString ResultEquipment;
    QString LoadedResultText;
    // The stored result text as the opening read it; none for a request without one. A save
    // that finds another text stored asks before it replaces it.
    std::optional<QString> StoredTextAtOpening;
    // The plain text of the result as loaded or last saved ("" for a request without one): what
    // the unchanged-text checks compare the typed text with.
    QString LoadedPlainText;
    // The plain text as the window showed it when it opened (a new result's exam name), or as
    // it was last saved: a text that differs is a change the close would drop.
    QString UnchangedText;
    QString TranscribedByID;
    QString VerifierCode;
    QString StoredResultCode;
    QString LoadedFileNo;
    // What "*New" last put into the file number box: drawn for good when it is saved.
    department::ProposedFileNumber ProposedFileNo;
    QString PatientCivilStatus;
    int FilmAdjustOrWaste = 0;
    // The save in progress is a verification.
    bool VerifyingSave = false;
    // What a verify command asked for, kept while the identity check and the reason panel run.
    bool VerifyRequested = false;
    bool PrintRequested = false;
    // The version shown in the version preview; "" when none.
    QString SelectedVersion;
    // The employee the second log-in of the command in progress confirmed; "" when it asked
    // none. A save records him as acting employee, else the logged-in user.
    QString ConfirmedActingEmployee;
    // Whether the opening found the request and finished.
    bool Opened = false;
    // The control state the opening applied.
    SetupStates AppliedSetup;

    // Header: the shown part.
    ui::PictureBox pctEntry{this, {60, 60, 12360, 9240}};
    ui::PictureBox Picture2{&pctEntry, {60, 60, 12240, 3600}};
    ui::Label lblPatientName{&Picture2, "Patient Name :", {60, 90, 2300, 255}};
    ui::TextBox txtPatientName{&Picture2, {2400, 60, 3060, 285}};
    ui::Label lblAddress{&Picture2, "Address :", {60, 420, 2300, 255}};
    ui::TextBox txtPatientAddress{&Picture2, {2400, 390, 3060, 285}};
    ui::Label lblRefPhysician{&Picture2, "Ref. Physician :", {60, 750, 2300, 255}};
    ui::TextBox txtRefPhysician{&Picture2, {2400, 720, 2700, 285}};
    ui::CommandButton cmdPhysician{&Picture2, "...", {5130, 720, 330, 285}};
    ui::Label lblHospitalNo{&Picture2, "Hospital No. :", {5560, 90, 1500, 255}};
    ui::TextBox txtHospitalNo{&Picture2, {7100, 60, 2960, 285}};
    ui::Label lblIDNum{&Picture2, "Admission No. :", {5560, 420, 1500, 255}};
    ui::TextBox txtIDNum{&Picture2, {7100, 390, 2960, 285}};
    ui::ControlArray<ui::Label> Label9{this};
    ui::TextBox txtAgeSex{&Picture2, {7100, 720, 2960, 285}};
    ui::Label lblTransNum{&Picture2, "Accession No. :", {5560, 1080, 1500, 255}};
    ui::TextBox txtTransNum{&Picture2, {7100, 1050, 2960, 285}};
    ui::Label lblRoomNum{&Picture2, "Room No. :", {10160, 90, 1000, 255}};
    ui::TextBox txtRoomNum{&Picture2, {11160, 60, 1020, 285}};
    ui::Label lblDateVerified{&Picture2, "Finalize date", {10160, 420, 1000, 255}};
    ui::TextBox txtDateVerified{&Picture2, {11160, 390, 1020, 285}};
    ui::Label Label45{&Picture2, "Num Case", {10160, 750, 1000, 255}};
    ui::TextBox txtNumcase{&Picture2, {11160, 720, 1020, 285}};
    ui::Label lblProcedure{&Picture2, "Procedure  :", {60, 1080, 2300, 255}};
    ui::TextBox txtProcedure{&Picture2, {2400, 1050, 3060, 285}};

    // Staff rows.
    ui::Label Label15{
        &Picture2, "                              Radiologist", {60, 1440, 2300, 255}};
    ui::TextBox txtRadiologist{&Picture2, {2400, 1410, 2700, 285}};
    ui::CommandButton cmdRadiologist{&Picture2, "...", {5130, 1410, 330, 285}};
    ui::TextBox txtRadioID3{&Picture2, {2400, 1770, 600, 285}};
    ui::TextBox txtRadio3{&Picture2, {3030, 1770, 2070, 285}};
    ui::CommandButton cmdRadio3{&Picture2, "...", {5130, 1770, 330, 285}};
    ui::CommandButton cmdEncoder{&Picture2, "...", {5130, 1770, 330, 285}};
    ui::TextBox txtRadioID4{&Picture2, {2400, 2130, 600, 285}};
    ui::TextBox txtRadio4{&Picture2, {3030, 2130, 2070, 285}};
    ui::CommandButton cmdRadio4{&Picture2, "...", {5130, 2130, 330, 285}};
    ui::Label Label13{&Picture2, "Rad. Technologist", {5560, 1440, 1500, 255}};
    ui::TextBox txtRadTech{&Picture2, {7100, 1410, 2600, 285}};
    ui::CommandButton cmdRadCode{&Picture2, "...", {9730, 1410, 330, 285}};
    ui::TextBox txtRadio2{&Picture2, {7100, 1770, 2600, 285}};
    ui::CommandButton cmdRadio2{&Picture2, "...", {9730, 1770, 330, 285}};
    ui::Label lblExamDate{&Picture2, "Exam Date ", {5560, 2160, 1500, 255}};
    ui::DTPicker dtpExamDate{&Picture2, {7100, 2130, 2600, 285}};
    ui::Image imgNoteFromPacs{&Picture2, {9730, 2130, 330, 285}};

    // Clinical notes.
    ui::Label lblReason{&Picture2, "Reason for Imaging Requests :", {60, 2520, 2300, 255}};
    ui::TextBox txtReason{&Picture2, {2400, 2490, 9780, 285}};
    ui::Label lblSurgical{&Picture2, "Surgical History :", {60, 2880, 2300, 255}};
    ui::TextBox txtSurgical{&Picture2, {2400, 2850, 3060, 285}};
    ui::Label lblAdmDiagnosis{&Picture2, "Admitting Diagnosis :", {5500, 2880, 1580, 255}};
    ui::TextBox txtAdmDiagnosis{&Picture2, {7100, 2850, 5080, 285}};

    // The film file number.
    ui::Frame fraFilenum{&Picture2, "", {60, 3150, 5400, 420}};
    ui::Label lblFileNo{&fraFilenum, "File No. ", {120, 120, 1000, 255}};
    ui::TextBox txtFileNo{&fraFilenum, {1140, 90, 2100, 285}};
    ui::CommandButton cmdFileNum{&fraFilenum, "...", {3270, 90, 330, 285}};
    ui::CommandButton cmdOk{&fraFilenum, "Save", {3660, 60, 900, 330}};
    ui::CommandButton CmdNewFileNo{&fraFilenum, "*New", {4620, 60, 720, 330}};

    // Findings of the physical examination (one site).
    ui::Frame frmRemarks{&Picture2, "Findings", {10160, 1050, 2020, 1380}};
    ui::Label lblStatusQuorvanel{&frmRemarks, "Findings", {90, 240, 1840, 255}};
    ui::TextBox txtGetRemarks{&frmRemarks, {90, 540, 1840, 720}, ui::MultiLine};

    // The result.
    platform::richtext::RichTextBox txtInterpretation{&pctEntry, {60, 4410, 12240, 4710}};
    ui::Label lblLineBreaks{&pctEntry, "0", {11400, 9000, 900, 210}};

    // The result text's tools: formatting toolbar, ruler and page indicator above the text,
    // the File menu and the "Image" button; the template panel; the table builder of
    // "&Insert Table".
    results::editor::ResultTextEditor Editor{
        this, {&pctEntry, 60, 3720, 12240}, txtInterpretation, lblLineBreaks, editorWindow()};
    results::editor::InterpretationTemplatePanel Templates{this, txtInterpretation,
                                                           templateWindow()};
    results::editor::clsRTFtable RTFTable;

    // Overlay panels.
    ui::PictureBox pctDoctors{&pctEntry, {1380, 1440, 4500, 2600}};
    ui::Label lblDoctors{&pctDoctors, "Doctors", {60, 30, 3900, 255}};
    ui::Label lblCloseDoctors{&pctDoctors, "X", {4140, 30, 255, 255}};
    ui::FlexGrid grdDoctors{&pctDoctors, {60, 330, 4380, 2210}};
    ui::PictureBox pctDiagnosis{&pctEntry, {2040, 2100, 6000, 1200}};
    ui::TextBox txtDiagnosis{&pctDiagnosis, {30, 30, 5940, 1140}, ui::MultiLine};
    ui::PictureBox pctToolTip{&pctEntry, {1740, 2610, 6000, 1200}};
    ui::TextBox txtSurgicalToolTip{&pctToolTip, {30, 30, 5940, 1140}, ui::MultiLine};

    // The request's data, read by the saves and prints; never shown.
    ui::PictureBox pctData{this, {0, 0, 6000, 3000}};
    ui::TextBox txtHospNo{&pctData, {0, 0, 1000, 285}};
    ui::TextBox txtAdmNo{&pctData, {0, 300, 1000, 285}};
    ui::TextBox txtSname{&pctData, {0, 600, 1000, 285}};
    ui::TextBox txtFname{&pctData, {0, 900, 1000, 285}};
    ui::TextBox txtMname{&pctData, {0, 1200, 1000, 285}};
    ui::TextBox txtBirth{&pctData, {0, 1500, 1000, 285}};
    ui::TextBox txtAge{&pctData, {0, 1800, 1000, 285}};
    ui::ControlArray<ui::OptionButton> optSex{this};
    ui::TextBox txtTelNum{&pctData, {0, 2100, 1000, 285}};
    ui::TextBox txtAddress{&pctData, {0, 2400, 1000, 285}};
    ui::TextBox txtTest{&pctData, {1100, 0, 1000, 285}};
    ui::TextBox txtTransNo{&pctData, {1100, 300, 1000, 285}};
    ui::TextBox txtTransDate{&pctData, {1100, 600, 1000, 285}};
    ui::TextBox txtAdmDate{&pctData, {1100, 900, 1000, 285}};
    ui::TextBox txtControlNum{&pctData, {1100, 1200, 1000, 285}};
    ui::TextBox txtRoomNo{&pctData, {1100, 1500, 1000, 285}};
    ui::TextBox txtDoctorID{&pctData, {1100, 1800, 1000, 285}};
    ui::TextBox txtDoctor{&pctData, {1100, 2100, 1000, 285}};
    ui::TextBox txtRadioID{&pctData, {2200, 0, 1000, 285}};
    ui::TextBox txtRadio{&pctData, {2200, 300, 1000, 285}};
    ui::TextBox txtRadioID2{&pctData, {2200, 600, 1000, 285}};
    ui::TextBox txtRadTechID{&pctData, {2200, 900, 1000, 285}};
    ui::TextBox txtPhysicianID{&pctData, {2200, 1200, 1000, 285}};
    ui::TextBox txtPayService{&pctData, {2200, 1500, 1000, 285}};
    ui::DTPicker dtpResultDate{&pctData, {2200, 1800, 2000, 285}};

    // Commands.
    ui::PictureBox pctButtons{this, {60, 9360, 12360, 1100}};
    ui::CommandButton cmdSave{&pctButtons, "&Draft", {60, 60, 1290, 460}};
    ui::CommandButton cmdPrint{&pctButtons, "Draft && &Print", {1410, 60, 1290, 460}};
    ui::CommandButton cmdSaveVerify{&pctButtons, "&Verify", {2760, 60, 1290, 460}};
    ui::CommandButton cmdPrintVerify{&pctButtons, "Verify && &Print", {4110, 60, 1290, 460}};
    ui::CommandButton cmdDirectPrintVerify{
        &pctButtons, "Direct Print/Verif&y", {5460, 60, 1290, 460}};
    ui::CommandButton cmdViewImages{&pctButtons, "PACS", {6810, 60, 1290, 460}};
    ui::CommandButton cmdDictate{&pctButtons, "Dictate", {8160, 60, 1290, 460}};
    ui::CommandButton cmdFilms{&pctButtons, "Films Used", {9510, 60, 1290, 460}};
    ui::CommandButton cmdFilmsReleased{&pctButtons, "Films Released", {10860, 60, 1290, 460}};
    ui::CommandButton cmdView{&pctButtons, "View Versions", {60, 580, 1290, 460}};
    ui::CommandButton cmdDraftHistory{&pctButtons, "Draft History", {1410, 580, 1290, 460}};
    ui::CommandButton cmdPreviousresult{&pctButtons, "Prev Results", {2760, 580, 1290, 460}};
    ui::CommandButton cmdCoded{&pctButtons, "Coded Templates", {4110, 580, 1290, 460}};
    ui::CommandButton cmdCodedTemp{&pctButtons, "Coded Temp.", {5460, 580, 1290, 460}};
    ui::CommandButton cmdNormalTemp{&pctButtons, "Normal Temp.", {6810, 580, 1290, 460}};
    ui::CommandButton Spellcheck{&pctButtons, "Spell Check", {8160, 580, 1290, 460}};
    ui::CommandButton cmdInsert{&pctButtons, "&Insert Table", {9510, 580, 1290, 460}};
    ui::CommandButton cmdInsertImage{&pctButtons, "Image", {10860, 580, 1290, 460}};

    // The reason for editing a verified result, also the read-only reason of a shown version.
    ui::PictureBox pctReasonEdit{this, {1600, 3000, 9285, 2985}};
    ui::Label Label44{&pctReasonEdit, "Reason of Editing Verified Results", {120, 90, 7800, 285}};
    // The panels' picture buttons are buttons the keyboard and assistive tools reach too.
    ui::CommandButton imgSaveReasonEdit{&pctReasonEdit, "", {8280, 60, 390, 390}};
    ui::CommandButton Image12{&pctReasonEdit, "", {8760, 60, 390, 390}};
    ui::ControlArray<ui::CheckBox> chkClassification{this};
    ui::CheckBox chkOthers{&pctReasonEdit, "Other Category", {120, 1320, 1800, 285}};
    ui::TextBox txtOtherCategory{&pctReasonEdit, {1980, 1320, 7140, 285}};
    ui::Label lblReasonEdit{&pctReasonEdit, "Remarks : ", {120, 1710, 1000, 255}};
    ui::TextBox txtReasonEdit{&pctReasonEdit, {1140, 1680, 7980, 1170}, ui::MultiLine};

    // The verified versions of the result, above the command bar.
    ui::PictureBox pctPrevious{this, {60, 6960, 5400, 2400}};
    ui::Label Label27{&pctPrevious, "Verified Results", {60, 60, 4800, 255}};
    ui::CommandButton imgClosePrevious{&pctPrevious, "", {4980, 30, 330, 330}};
    ui::FlexGrid grdVersions{&pctPrevious, {60, 390, 5280, 1950}};

    // One version, read-only.
    ui::PictureBox pctResultVersion{this, {1300, 600, 9735, 4995}};
    ui::Label lblVerifier{&pctResultVersion, "Verifier : ", {120, 90, 1000, 255}};
    ui::TextBox txtVerifier{&pctResultVersion, {1140, 60, 3600, 285}};
    ui::Label lblDateVerification{&pctResultVersion, "Date Verified : ", {4860, 90, 1300, 255}};
    ui::TextBox txtDateVerification{&pctResultVersion, {6180, 60, 2200, 285}};
    platform::richtext::RichTextBox txtPrevResult{&pctResultVersion, {120, 420, 9495, 3960}};
    ui::CommandButton cmdCloseVersion{&pctResultVersion, "Close", {8340, 4500, 1275, 375}};
    ui::CommandButton cmdPrintVersion{&pctResultVersion, "Print Result", {6960, 4500, 1275, 375}};

    // The spelling check of the result text: "Stop" shows while a check runs.
    ui::CheckBox chkStop{&pctEntry, "Stop", {11180, 3330, 1000, 330}, ui::CheckBoxStyle::Graphical};
    ui::Timer tmrStartSpell{this, 200, false};
    ui::TextBox txtCheckWord{&pctData, {3300, 600, 1000, 285}};
    ui::TextBox txtMSWordFormatReset{&pctData, {3300, 900, 1000, 285}};

    ui::Menu mnuFile{this, "&File"};
    ui::Menu mnuOpen{&mnuFile, "&Open"};
    ui::Menu mnuSaveAs{&mnuFile, "&Save As"};

    // The staff list's column widths by its title.
    void Init_DoctorsGrid();
    // Composes the shown header from the request's data.
    void LoadNewLayout();
    // Completes the reason, surgical history and admitting diagnosis.
    void LoadHistory();
    // After "*New" proposed a number: a proposal is taken for saving; without one the user is
    // asked whether to generate a number again.
    void Generate_NewFileNo();
    // Opens the films window the property chooses for the request.
    void UpdateFilmsUsed();
    // The window's request and its department, for the film windows.
    ResultEntryHooks::FilmRequest filmRequest() const;

    // The result text holds a change since the window opened it or last saved it (an empty
    // text is none: no command saves it).
    bool hasUnsavedText() const;
    // Asks before a close drops such a change: true when there is none or the person agrees to
    // drop it, false to keep the window. Every close a person can answer asks here (the close
    // box, a log-off); a close nobody can answer (UnloadMode vbAppTaskManager) does not.
    bool mayDropUnsavedText();

    // The checks of a verification and the confirmation of the verifier, then the
    // verify-and-continue sequence.
    void ValidateResult();
    // Saves the result as verified, prints when asked, marks the window verified and closes
    // it; stops first at the reason panel when a verified result is edited without a reason.
    // True when it saved and closed the window; a failed save leaves the window open with the
    // typed text, and nothing further is written.
    bool ContinueVerifyPrint(bool& blnVerify, bool& blnPrint);
    // Shows the fingerprint dialog for the verifier; true when a fingerprint was accepted, and
    // VerifierCode then names the employee it was accepted for.
    bool VerifyThumbPrint();
    // Fills the version list of the request.
    void LoadVersionList();
    void SetVersionGridColumns();
    // The reason categories as one text ("1|0|1|0"), and back.
    QString GetEditReasonCategories(bool flag = true);
    void SetEditReasonCategories(const QString& list);

    // Handlers of the commands and panels of saving (ResultEntrySaving.cpp).
    // The checks before a draft ("Save" and "Print"): true, with the user told, when the result
    // was verified meanwhile, the user declines to draft over a stored draft, or the required
    // exam date is missing; otherwise it clears the names of staff whose codes were erased.
    bool draftRefused();
    void cmdSave_Click();
    void cmdSaveVerify_Click();
    // Starts a verification; `print` asks for the verified result to be printed.
    void startVerification(bool print);

    // Printing (ResultEntryPrinting.cpp): the print of the window's result through the result
    // print service by the installation's print mode, after filling the user's print buffer row
    // from the window's fields; and the commands that save and print.
    void cmdPrint1_Click();
    void cmdPrint_Click();
    void cmdPrintVerify_Click();
    void cmdDirectPrintVerify_Click();
    void cmdPrintVersion_Click();
    results::printing::PrintBufferEntry printBufferEntry() const;
    results::printing::ResultReportRequest reportRequest() const;
    void imgSaveReasonEdit_Click();
    void Image12_Click();
    void chkOthers_Click();
    void txtOtherCategory_Validate(bool& Cancel);
    void cmdView_Click();
    void grdVersions_DblClick();
    void cmdCloseVersion_Click();
    void imgClosePrevious_Click();

    // Checks the spelling of the result text word by word in place (the per-word dialog for
    // each word the dictionary does not hold).
    void CheckSpelling();
    void Spellcheck_Click();
    // "Coded Templates": the coded-interpretation search of the request's department, whose
    // chosen template goes in at the caret and becomes the result's template code
    // (ResultEntryTemplates.cpp).
    void cmdCoded_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    // Escape in an overlay panel closes the panel, as its close does, and the result text takes
    // the keyboard; false when the focus is in none (or in a box whose own Escape acts).
    bool closePanelOnEscape();
    // After a panel closed under the keyboard, the result text takes it.
    void keyboardBackToText();
    bool m_focusPlaced = false;
    results::editor::ResultEditorWindow editorWindow();
    results::editor::TemplatePanelWindow templateWindow();
    bool openRequest();
    void loadStoredResult(const QString& hospNum);
    void LoadRequestHeader(const QString& requestNum);
    void loadPatient(const QString& hospNum, const QString& idNum, const QString& exam);
    SetupInputs setupInputs();
    void applySetup(const SetupStates& states);
    void applyFindings();
    void showStaffList(const QString& title, const QString& procedure, const QString& typed);
    // The box the staff list lists for, by its title.
    ui::TextBox& staffListField();
    // Hides the staff list; the keyboard that was in it goes back to its box.
    void hideStaffList();
    void takeStaffRow(bool hidePanel);

    // The doctor picks of the staff entries: the look-up of the entry's kind with `typed` as its
    // search text (empty offers the whole list).
    enum class Reader { Radiologist, Second, Third, Fourth, Physician };
    void pickDoctor(Reader reader, const QString& typed);
    // pickDoctor, with a failed look-up shown; false after a failure.
    bool pickDoctorTold(Reader reader, const QString& typed);
    void cmdRadiologist_Click();
    void cmdRadio2_Click();
    void cmdRadio3_Click();
    void cmdRadio4_Click();
    void cmdPhysician_Click();
    void cmdEncoder_Click();
    void txtRadioID3_KeyDown(int& KeyCode, int Shift);
    void txtRadioID4_KeyDown(int& KeyCode, int Shift);
    void cmdRadCode_Click();
    void txtRadTech_KeyPress(int& KeyAscii);
    void txtRadTech_Validate(bool& Cancel);
    // The technologist box's list: its title and procedure by the section.
    std::pair<QString, QString> technologistList() const;
    // The typed text looked up among the section's technologists: one found is taken, several
    // are offered in the list, none is refused and the box emptied.
    void lookUpTechnologist();
    void txtRadio2_KeyPress(int& KeyAscii);
    void grdDoctors_Click();
    void grdDoctors_DblClick();
    void grdDoctors_KeyDown(int& KeyCode, int Shift);
    void cmdFileNum_Click();
    void cmdOk_Click();
    void CmdNewFileNo_Click();
    void cmdFilms_Click();
    void cmdFilmsReleased_Click();
    void cmdViewImages_Click();
    void imgNoteFromPacs_Click();
    void txtAdmDiagnosis_MouseMove();
    void txtSurgical_MouseMove();
    void clearEmptyStaff(ui::TextBox& code, ui::TextBox& name);

    // Saving (ResultEntrySaving.cpp).
    void bindSavingHandlers();
    [[nodiscard]] bool SaveNewResult(const QString& auditText);
    [[nodiscard]] bool SaveEditedResult(const QString& auditText);
    [[nodiscard]] bool storeResult(const QString& auditText);
    ResultSave collectSave(const QString& auditText) const;
    QString actingEmployee() const;
    bool confirmDraftingUser();
    bool confirmVerifier();
    bool verifyByPassword();
    bool verifierMayVerify();
    void clearReasonPanel();
    void refreshWorklist();
    void closeResultEntry();
    // Clears the user's own ongoing mark of the request, on every way the window closes.
    void clearOngoingMark();

    void tmrStartSpell_Timer();
    bool m_checkingSpelling = false;
    // The user agreed, in the command in progress, to save over a result changed elsewhere
    // since the window loaded it (or drafted elsewhere since it opened without one).
    bool OverwriteChangedResult = false;

    // Dictation into the result text through "Dictate".
    dictation::Dictation m_dictation{txtInterpretation, cmdDictate,
                                     [this] { return propRevenueID; }};

    // ---- Supplies used by the exam (frmResultEntrySupplies.cpp) -------------------------------
public:
    ui::CommandButton cmdSupplies{&Picture2, "Supplies", {11160, 3240, 1020, 300}};
    ui::PictureBox picSupplies{this, {3000, 5400, 8400, 3400}};
    ui::Label lblSupplies{&picSupplies, "Supplies", {60, 60, 4800, 255}};
    ui::CommandButton Image11{&picSupplies, "", {7980, 30, 330, 330}};
    ui::FlexGrid grdSupplies{&picSupplies, {60, 390, 8280, 2950}};
    ui::TextBox txtEntry{&picSupplies, {60, 390, 1000, 285}};
    ui::TextBox txtRevenueID{&picSupplies, {60, 60, 600, 285}};

    // Sets the supplies grid's columns and the rules of its cells.
    void SetUpSuppliesGrid();
    // Appends the exam's default supplies with the given row kind.
    void LoadExamSupplies(const QString& examCode, const QString& revenueId, const QString& kind);
    // The grid's data rows.
    QList<SupplyRow> supplyRows() const;
    // The stock-card lines a verification posts; none once a verification has posted them.
    QList<shared::StockCardItem> suppliesOfVerification() const;

private:
    void bindSupplyHandlers();
    void grdSupplies_EnterCell();
    void grdSupplies_LeaveCell();
    void txtEntry_Change();
    void txtEntry_GotFocus();
    void txtEntry_KeyPress(int& KeyAscii);
    void txtRevenueID_GotFocus();
    void MoveToNextSupplyCell();
    void ValidateSupplyCell(const QString& text);
    bool FindSupplyItem(const QString& search, const QString& location);
    bool ApplySupplyDepartment(const QString& code);
    // Puts back the last code the look-up took in the cell the editor was placed on.
    void restoreAcceptedSupplyCode();
    int SupplyRowCount = 0;
    // The look-up cell the editor stands on and the code it held when placed or last accepted.
    struct {
        int row = -1;
        int col = -1;
        QString code;
    } AcceptedSupplyCode;
    // Set when a verification saved with the supplies: they are never posted twice.
    bool SuppliesPosted = false;
    ui::CellEditor m_supplyEditor{grdSupplies, txtEntry};
    // ---- End of the supplies -----------------------------------------------------------------
};

} // namespace results::entry
