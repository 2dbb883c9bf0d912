/*
 * The result entry window opens one request and loads either its stored result or a blank result
 * with the request's header. It then fills the patient, staff and history boxes and sets its
 * controls from the department set-up through applySetup. Form_Load drives openRequest, and the
 * order there matters: the request search may change the request and section before the
 * department, set-up and stored state are captured, and those feed setupInputs later. Department
 * and Setup stay the window's for its whole life, whatever department becomes current.
 * UnchangedText, taken at the end of opening, is the baseline the close question compares with;
 * function keys, Escape and apostrophes are handled at form level because key preview is on.
 */
#include "frmResultEntry.h"

#include "ResultEntryHooks.h"

#include <components/ImageViewerComponent.h>
#include <components/LookupComponent.h>
#include <components/LookupObjects.h>
#include <components/Registry.h>
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Values.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/ResultEntrySlots.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>
#include <platform/system/Desktop.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <requests/status/clsRequestSearch.h>
#include <results/editor/InsertTableCommand.h>
#include <results/spelling/WordScan.h>
#include <security/UserRights.h>
#include <shared/ActivityLog.h>
#include <shared/CommonLookups.h>
#include <shared/FormPosition.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>
#include <shared/clsPatientInfo.h>

#include <optional>

namespace results::entry {

namespace editor = results::editor;

RIS_WINDOW_CLASS(frmResultEntry);

using shared::prog;

namespace {

// The key under which the window's position is restored at opening and saved at unloading.
const QString kPositionKey = QStringLiteral("Result Entry");

// A registry switch that reads as True: "True" or a number other than 0.
bool settingIsTrue(const QString& value)
{
    const QString text = value.trimmed();
    bool number = false;
    const double n = text.toDouble(&number);
    // "1", "-1" and "0.5" read as true and "0" as false; text that is not a number is true only as
    // "True" in any case, so "yes" reads as false.
    return number ? n != 0 : text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString dateText(const QVariant& value, const char* format)
{
    // A null or unreadable value gives empty text, not a formatted default date.
    const QDateTime date = db::Recordset::toDateTime(value);
    return date.isValid() ? date.toString(QLatin1String(format)) : QString();
}

// The patient's file number of a department form, as the patient look-up keeps them.
QString fileNumberOfForm(const shared::clsPatientInfo& patient, const QString& form)
{
    // Exact, case-sensitive form names; MS and MG are taken alongside MRI and MAMMO, and any other
    // form gives an empty number.
    if (form == QLatin1String("CTSCAN"))
        return patient.CTNum();
    if (form == QLatin1String("XRAY"))
        return patient.XRayNum();
    if (form == QLatin1String("ULTRA"))
        return patient.UltraNum();
    if (form == QLatin1String("MRI") || form == QLatin1String("MS"))
        return patient.MRINum();
    if (form == QLatin1String("MAMMO") || form == QLatin1String("MG"))
        return patient.MAMMONum();
    if (form == QLatin1String("OBULTRA"))
        return patient.OBNum();
    if (form == QLatin1String("NUCLEAR"))
        return patient.NucNum();
    return {};
}

} // namespace

db::Connection& conn()
{
    // Every query of the window goes through the program's connection.
    return prog().db();
}

frmResultEntry::frmResultEntry()
{
    // Nothing on the window names this for assistive tools.
    txtInterpretation.widget()->setAccessibleName(QStringLiteral("Result"));
    setCaption(QStringLiteral("Result Entry"));
    setKeyPreview(true);
    Move(0, 0, 12600, 11300);

    // Label9 is indexed: 0, 3, 4 and 5 are added here, and 3 and 4 are right-aligned below.
    Label9.add(0, &Picture2, "Age/Sex :", {5560, 750, 1500, 255});
    Label9.add(3, &Picture2, "Co-Radiologist ", {60, 1800, 2300, 255});
    Label9.add(4, &Picture2, "Co-Radiologist ", {60, 2160, 2300, 255});
    Label9.add(5, &Picture2, "Resident ", {5560, 1800, 1500, 255});
    optSex.add(0, &pctData, "Male", {3300, 0, 1000, 255});
    optSex.add(1, &pctData, "Female", {3300, 300, 1000, 255});
    for (ui::Label* label : {&Label15, &lblPatientName, &lblAddress, &lblRefPhysician,
                             &lblProcedure, &lblReason, &lblSurgical})
        label->setAlignment(ui::vbRightJustify);
    for (int i : {3, 4})
        Label9(i).setAlignment(ui::vbRightJustify);

    // The shown header is read-only; the staff names are picked, the technologist's typed.
    for (ui::TextBox* box :
         {&txtPatientName,  &txtPatientAddress,  &txtRefPhysician, &txtHospitalNo,
          &txtIDNum,        &txtAgeSex,          &txtTransNum,     &txtRoomNum,
          &txtDateVerified, &txtProcedure,       &txtRadiologist,  &txtRadio3,
          &txtRadio4,       &txtReason,          &txtSurgical,     &txtAdmDiagnosis,
          &txtDiagnosis,    &txtSurgicalToolTip, &txtGetRemarks,   &txtNumcase})
        box->setLocked(true);
    for (ui::TextBox* box : {&txtDiagnosis, &txtSurgicalToolTip})
        box->setBackColor(0xC0FFFF);
    // What the header only shows is read, not stopped at by Tab on the way to the result text:
    // the staff boxes that Enter picks in stay, as do the pick buttons beside them.
    for (ui::TextBox* box :
         {&txtPatientName, &txtPatientAddress, &txtHospitalNo, &txtIDNum, &txtAgeSex, &txtTransNum,
          &txtRoomNum, &txtDateVerified, &txtProcedure, &txtReason, &txtSurgical, &txtAdmDiagnosis,
          &txtDiagnosis, &txtSurgicalToolTip, &txtGetRemarks, &txtNumcase})
        box->setTabStop(false);
    // Escape closes the window as its close box does, asking before it drops a changed text;
    // in an overlay panel it closes the panel (Form_KeyDown).
    setClosesOnEscape(true);

    // Hidden at design: the request's data, the overlay panels and what the set-up shows.
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{
             &pctData, &pctDoctors, &pctDiagnosis, &pctToolTip, &pctReasonEdit, &fraFilenum,
             &frmRemarks, &cmdEncoder, &Label45, &txtNumcase, &imgNoteFromPacs, &lblLineBreaks,
             &pctPrevious, &pctResultVersion, &chkStop})
        hidden->setVisible(false);
    imgNoteFromPacs.setToolTipText(QStringLiteral("There was a study date detected from PACS"));
    // The check box lets the exam date be empty; openRequest removes it once a date is present.
    dtpExamDate.setCheckBox(true);
    dtpExamDate.setFormat(ui::dtpCustom);
    dtpExamDate.setCustomFormat(QStringLiteral("MM/dd/yyyy"));

    ui::nameControls({RIS_NAMED(Label9),
                      RIS_NAMED(Label13),
                      RIS_NAMED(Label15),
                      RIS_NAMED(Label45),
                      RIS_NAMED(txtRadioID2),
                      RIS_NAMED(txtRadio2),
                      RIS_NAMED(txtRadioID3),
                      RIS_NAMED(txtRadio3),
                      RIS_NAMED(txtRadioID4),
                      RIS_NAMED(txtRadio4),
                      RIS_NAMED(cmdRadio2),
                      RIS_NAMED(cmdRadio3),
                      RIS_NAMED(cmdRadio4),
                      RIS_NAMED(cmdEncoder),
                      RIS_NAMED(txtNumcase),
                      RIS_NAMED(txtOtherCategory),
                      RIS_NAMED(txtGetRemarks),
                      RIS_NAMED(frmRemarks),
                      RIS_NAMED(lblStatusQuorvanel),
                      RIS_NAMED(lblLineBreaks),
                      RIS_NAMED(fraFilenum),
                      RIS_NAMED(imgNoteFromPacs),
                      RIS_NAMED(dtpExamDate),
                      RIS_NAMED(dtpResultDate),
                      RIS_NAMED(cmdSave),
                      RIS_NAMED(cmdPrint),
                      RIS_NAMED(cmdSaveVerify),
                      RIS_NAMED(cmdPrintVerify),
                      RIS_NAMED(cmdDirectPrintVerify),
                      RIS_NAMED(cmdViewImages),
                      RIS_NAMED(cmdDictate),
                      RIS_NAMED(cmdFilms),
                      RIS_NAMED(cmdFilmsReleased),
                      RIS_NAMED(cmdView),
                      RIS_NAMED(cmdDraftHistory),
                      RIS_NAMED(cmdPreviousresult),
                      RIS_NAMED(cmdCoded),
                      RIS_NAMED(cmdCodedTemp),
                      RIS_NAMED(cmdNormalTemp),
                      RIS_NAMED(Spellcheck),
                      RIS_NAMED(cmdInsert),
                      RIS_NAMED(cmdInsertImage),
                      RIS_NAMED(mnuFile)});

    cmdRadiologist.Click = [this] { cmdRadiologist_Click(); };
    cmdRadio2.Click = [this] { cmdRadio2_Click(); };
    cmdRadio3.Click = [this] { cmdRadio3_Click(); };
    cmdRadio4.Click = [this] { cmdRadio4_Click(); };
    cmdPhysician.Click = [this] { cmdPhysician_Click(); };
    cmdEncoder.Click = [this] { cmdEncoder_Click(); };
    // Wraps a pick so that it runs only on Enter; the key is zeroed first so the box does nothing
    // more with it.
    const auto onEnter = [](std::function<void()> pick) {
        return [pick](int& KeyAscii) {
            if (KeyAscii != ui::vbKeyReturn)
                return;
            KeyAscii = 0;
            pick();
        };
    };
    // Enter in a staff name box opens the same pick as the button beside it.
    txtRadiologist.KeyPress = onEnter([this] { cmdRadiologist_Click(); });
    txtRadio3.KeyPress = onEnter([this] { cmdRadio3_Click(); });
    txtRadio4.KeyPress = onEnter([this] { cmdRadio4_Click(); });
    txtRefPhysician.KeyPress = onEnter([this] { cmdPhysician_Click(); });
    txtRadioID3.KeyDown.bind(this, &frmResultEntry::txtRadioID3_KeyDown);
    txtRadioID4.KeyDown.bind(this, &frmResultEntry::txtRadioID4_KeyDown);
    cmdRadCode.Click = [this] { cmdRadCode_Click(); };
    txtRadTech.KeyPress.bind(this, &frmResultEntry::txtRadTech_KeyPress);
    txtRadTech.Validate = [this](bool& Cancel) { txtRadTech_Validate(Cancel); };
    txtRadio2.KeyPress.bind(this, &frmResultEntry::txtRadio2_KeyPress);
    grdDoctors.Click = [this] { grdDoctors_Click(); };
    grdDoctors.DblClick = [this] { grdDoctors_DblClick(); };
    grdDoctors.KeyDown.bind(this, &frmResultEntry::grdDoctors_KeyDown);
    pctDoctors.DblClick = [this] { pctDoctors.setVisible(false); };
    lblCloseDoctors.Click = [this] { pctDoctors.setVisible(false); };
    pctDiagnosis.DblClick = [this] { pctDiagnosis.setVisible(false); };
    cmdFileNum.Click = [this] { cmdFileNum_Click(); };
    cmdOk.Click = [this] { cmdOk_Click(); };
    CmdNewFileNo.Click = [this] { CmdNewFileNo_Click(); };
    cmdFilms.Click = [this] { cmdFilms_Click(); };
    cmdFilmsReleased.Click = [this] { cmdFilmsReleased_Click(); };
    cmdViewImages.Click = [this] { cmdViewImages_Click(); };
    imgNoteFromPacs.Click = [this] { imgNoteFromPacs_Click(); };
    // Hooks may be unset; the button then does nothing.
    cmdDraftHistory.Click = [this] {
        if (const auto& show = resultEntryHooks().showDraftHistory)
            show({txtHospNo.Text(), txtPatientName.Text(), QStringLiteral("Draft "),
                  txtTransNo.Text(), Department.revenueId});
    };
    cmdPreviousresult.Click = [this] {
        if (const auto& show = resultEntryHooks().showPreviousResults)
            show(txtHospNo.Text(), txtPatientName.Text());
    };
    // Hovering a long diagnosis or surgical text shows its full-text panel, and moving over the
    // entry or header area hides the tooltip panel again.
    txtAdmDiagnosis.MouseMove = [this](int, int, double, double) { txtAdmDiagnosis_MouseMove(); };
    txtSurgical.MouseMove = [this](int, int, double, double) { txtSurgical_MouseMove(); };
    pctEntry.MouseMove = [this](int, int, double, double) { pctToolTip.setVisible(false); };
    Picture2.MouseMove = [this](int, int, double, double) { pctToolTip.setVisible(false); };
    // Leaving a staff name box runs clearEmptyStaff on that box's code and name pair.
    txtRadiologist.Validate = [this](bool&) { clearEmptyStaff(txtRadioID, txtRadiologist); };
    txtRadio3.Validate = [this](bool&) { clearEmptyStaff(txtRadioID3, txtRadio3); };
    txtRadio4.Validate = [this](bool&) { clearEmptyStaff(txtRadioID4, txtRadio4); };
    bindSavingHandlers();
    bindSupplyHandlers(); // the supplies panel

    // The result text's tools.
    mnuOpen.Click = [this] { Editor.open_Click(); };
    mnuSaveAs.Click = [this] { Editor.mnuSaveas_Click(); };
    cmdInsertImage.Click = [this] { Editor.cmdInsertImage_Click(); };
    cmdInsert.Click = [this] { editor::insertTableAtCaret(txtInterpretation, RTFTable); };
    cmdNormalTemp.setToolTipText(QStringLiteral("Load Normal Template for this exam"));
    cmdCodedTemp.setToolTipText(QStringLiteral("Browse templates for this modality"));
    cmdNormalTemp.Click = [this] { Templates.cmdNormalTemp_Click(); };
    cmdCodedTemp.Click = [this] { Templates.cmdCodedTemp_Click(); };
    cmdCoded.Click = [this] { cmdCoded_Click(); };
    Spellcheck.Click = [this] { Spellcheck_Click(); };
    cmdDictate.Click = [this] { m_dictation.cmdDictate_Click(); };
    tmrStartSpell.Tick = [this] { tmrStartSpell_Timer(); };
}

// The callbacks capture this window, so the returned struct must not outlive it; section reads
// propRevenueID when it is called, not when the struct is built.
editor::ResultEditorWindow frmResultEntry::editorWindow()
{
    editor::ResultEditorWindow window;
    window.section = [this] { return propRevenueID; };
    window.caption = [this] { return Caption(); };
    window.closePanels = [this] { imgClosePrevious_Click(); };
    window.hideHoverPanels = [this] {
        pctDiagnosis.setVisible(false);
        pctToolTip.setVisible(false);
    };
    return window;
}

editor::TemplatePanelWindow frmResultEntry::templateWindow()
{
    editor::TemplatePanelWindow window;
    // Sex is "M" only when the first option is set; when neither option is set it is "F".
    window.request = [this] {
        return editor::TemplateSearch{propRevenueID,
                                      RequestExamID,
                                      txtRadioID.Text().trimmed(),
                                      optSex(0).Value() ? QStringLiteral("M") : QStringLiteral("F"),
                                      {}};
    };
    // A template load replaces LoadedResultText, the text later taken as last saved.
    window.setLastSavedText = [this](const QString& rtf) { LoadedResultText = rtf; };
    return window;
}

void frmResultEntry::Form_Load()
{
    // Reset so that the first activation after loading places the keyboard again.
    m_focusPlaced = false;
    // Any platform::Error during opening is shown and closes the window; Opened set to false makes
    // Form_Unload only clear the worklist's mark.
    try {
        Opened = openRequest();
        // The department is told only of an opening that succeeded.
        if (Opened)
            department::resultEntryLoaded();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description() + QStringLiteral(" ObjectRef(LoadingMainForm)"), ui::vbOKOnly);
        Opened = false;
        Unload();
    }
}

bool frmResultEntry::openRequest()
{
    const auto& features = department::featureSwitches();

    // The position is restored before anything that may unload the window.
    shared::RestoreFormPosition(*this, kPositionKey);

    // A number that finds nothing lets the person pick the request; the window then opens the
    // request picked, in its department, or nothing at all.
    requests::status::clsRequestSearch found;
    found.RevenueID = propRevenueID;
    if (!found.Validate(propRequestnum)) {
        Unload();
        return false;
    }
    // A request with neither exam nor patient counts as not found.
    if (found.examid().isEmpty() && found.HospNum().isEmpty()) {
        ui::MsgBox(QStringLiteral("Request not found! Please notify IRM."), ui::vbCritical);
        Unload();
        return false;
    }
    // The search landed on another request: adopt it, and when it belongs to another section drop
    // the gtype so that captureDepartment derives it.
    if (found.RequestNum() != propRequestnum) {
        propRequestnum = found.RequestNum();
        if (!found.SectionID().isEmpty() && found.SectionID() != propRevenueID) {
            propRevenueID = found.SectionID();
            propGType.clear();
        }
    }
    // Taken after the search has settled the request and section; every later query uses these
    // copies.
    const QString section = propRevenueID;
    const QString request = propRequestnum;

    // The request's department stays this window's, whatever becomes current meanwhile.
    Department = captureDepartment(conn(), section, propGType);
    if (propGType.isEmpty())
        propGType = Department.gtype; // the department of a request picked in another one
    Setup = department::readDepartmentSetup(conn(), Department.revenueId);
    // The status comes from the stored result, never from the list's display code.
    const StoredState stored = storedState(conn(), request, section);
    ResultStatus = stored.status;
    // Cleared here; loadStoredResult refills it from the stored row when there is one.
    VerifierCode.clear();

    RequestExamID = found.examid();
    RequestRefNum = found.RefNum();
    txtHospNo.setText(found.HospNum());
    txtAdmNo.setText(found.IdNum());
    txtTest.setText(found.Exam());
    txtTransNo.setText(request);
    // The supplies panel: the exam's default supplies.
    SetUpSuppliesGrid();
    // Kind "S" marks these as the exam's defaults, which suppliesToPost leaves out.
    LoadExamSupplies(RequestExamID, propRevenueID, QStringLiteral("S"));

    // Read before the stored result is loaded; "X" means the request has no result yet.
    const bool verified = ResultStatus == QLatin1String("V");
    if (ResultStatus != QLatin1String("X")) {
        EditCount = stored.editCount;
        // The equipment is kept only when the stored result has an interpretation code.
        ResultEquipment = stored.interpretationCode.isEmpty() ? QString() : stored.equipment;
        loadStoredResult(found.HospNum());
    } else {
        txtInterpretation.setText(db::fromStored(txtTest.Text()));
        LoadRequestHeader(request);
    }

    // The patient loads after the header and the stored result, so it fills the file number only
    // when neither gave one.
    loadPatient(found.HospNum(), found.IdNum(), found.Exam());
    // Copies the loaded boxes into the shown header, so it must follow every load above.
    LoadNewLayout();
    LoadHistory();

    if (stored.technologist) {
        txtRadTechID.setText(stored.technologist->code);
        txtRadTech.setText(stored.technologist->name);
    }
    // The file number as the window opened, before any pick or proposal, trimmed.
    LoadedFileNo = txtFileNo.Text().trimmed();
    shared::logActivity(QStringLiteral("Open Retrieve and Inquiry Result: ") + txtTransNo.Text() +
                        QStringLiteral("; "));
    LoadVersionList();

    // The user's doctor is reloaded at each opening. An empty radiologist box is filled with the
    // user when the user is a radiologist, otherwise with the request's professional, when it has
    // one.
    department::ClearUserDoctor();
    QString user;
    department::LoadUserDoctor(user);
    const auto& doctor = department::userDoctor();
    if (txtRadioID.Text().isEmpty()) {
        if (!doctor.UserDoctorID.isEmpty() && doctor.UserIsRadiologist) {
            txtRadioID.setText(doctor.UserDoctorID);
            txtRadio.setText(doctor.UserDoctorName);
            txtRadiologist.setText(doctor.UserDoctorName);
        } else if (const auto prof = requestProfessional(conn(), section, request)) {
            txtRadioID.setText(prof->code);
            txtRadio.setText(prof->name);
            txtRadiologist.setText(prof->name);
        }
    }

    setCaption(txtPatientName.Text() + QLatin1Char(' ') + Department.sectionName +
               QStringLiteral(" Result Form"));
    cmdView.setCaption(QStringLiteral("Show Versions"));

    SetupInputs in = setupInputs();
    in.storedResult = ResultStatus != QLatin1String("X");
    in.verified = verified;
    // Within the limit means a count at or below it: with a limit of 3, counts 0 to 3 may still
    // edit.
    in.editWithinLimit = verified && EditCount <= Setup.SetupResultEdit;
    // An exam date that is there needs no empty-date box.
    if (!dtpExamDate.isNull())
        dtpExamDate.setCheckBox(false);
    // Compared as MM/dd/yyyy text, so PropProcedureDate matches only in that form.
    if (!dtpExamDate.isNull() && !PropProcedureDate.isEmpty())
        in.procedureDateDiffers = dtpExamDate.Value().toDateTime().toString(
                                      QStringLiteral("MM/dd/yyyy")) != PropProcedureDate;
    // Applied only after every input above is known.
    applySetup(resultEntrySetup(in));

    if (const auto service = serviceClass(conn(), request, section, PropHospNum)) {
        txtPayService.setText(service->payService);
        // The case number shows only with its feature on.
        if (features.FeatureCaseNumber)
            txtNumcase.setText(service->numCase);
    }
    if (department::atSite(department::Site::VUD))
        applyFindings();
    // Taken last, after every load has written the box, so a freshly opened window counts as
    // unchanged.
    UnchangedText = txtInterpretation.Text();
    return true;
}

void frmResultEntry::loadStoredResult(const QString& hospNum)
{
    // The text comes first; with no inquiry row the text stays loaded, and the header is left to
    // the patient load.
    if (const auto rtf = storedText(conn(), Department, txtTransNo.Text(), hospNum)) {
        // The text exactly as stored, before the box reformats it.
        StoredTextAtOpening = *rtf;
        txtInterpretation.setTextRTF(*rtf);
        // Read back from the box rather than copied from rtf, so later comparisons use the box's
        // own form.
        LoadedResultText = txtInterpretation.TextRTF();
        LoadedPlainText = txtInterpretation.Text();
    }
    db::Recordset row = inquiryResult(conn(), Department.gtype, txtTransNo.Text());
    if (row.Eof())
        return;
    txtControlNum.setText(row.text(u"ControlNum"));
    txtTest.setText(row.text(u"Examination"));
    txtProcedure.setText(row.text(u"Examination"));
    txtTransDate.setText(dateText(row.value(u"ResultDate"), "MM/dd/yyyy HH:mm:ss"));
    txtDoctorID.setText(row.text(u"DoctorID"));
    // Doctor code "0" takes the name from DoctorName instead of Doctor.
    txtDoctor.setText(txtDoctorID.Text() != QLatin1String("0") ? row.text(u"Doctor")
                                                               : row.text(u"DoctorName"));
    txtRadioID.setText(row.text(u"RadiologistID"));
    txtRadio.setText(row.text(u"Radiologist"));
    txtFileNo.setText(row.text(u"FileNum"));
    txtRoomNo.setText(row.text(u"RoomID"));
    // A null date leaves the picker's value as it was.
    if (!row.isNull(u"ResultDate"))
        dtpResultDate.setValue(row.dateTime(u"ResultDate"));
    if (!row.isNull(u"ExamDate"))
        dtpExamDate.setValue(row.dateTime(u"ExamDate"));
    txtAdmDate.setText(dateText(row.value(u"TransDate"), "MM/dd/yyyy hh:mm:ss"));
    TranscribedByID = row.text(u"TranscribedByID");
    VerifierCode = row.text(u"VerifyByID");
    StoredResultCode = row.text(u"Resultcode");
    const QString second = row.text(u"CoRadiologistID");
    const QString third = row.text(u"CoRadiologistID3");
    const QString fourth = row.text(u"CoRadiologistID4");
    // One call fetches the names of all three co-radiologists.
    const CoRadiologists others = coRadiologists(conn(), second, third, fourth);
    // The second co-radiologist is shown whenever its code is stored; the third and fourth only
    // when they are found.
    if (!second.isEmpty()) {
        txtRadioID2.setText(second);
        txtRadio2.setText(others.secondName);
    }
    const std::pair<const std::optional<StaffMember>*, std::pair<ui::TextBox*, ui::TextBox*>>
        readers[] = {{&others.third, {&txtRadioID3, &txtRadio3}},
                     {&others.fourth, {&txtRadioID4, &txtRadio4}}};
    for (const auto& [doctor, boxes] : readers) {
        if (*doctor) {
            boxes.first->setText((*doctor)->code);
            boxes.second->setText((*doctor)->name);
        }
    }
    txtReason.setText(row.text(u"ImagingReason").trimmed());
    txtSurgical.setText(row.text(u"SurgicalReason").trimmed());
}

// Used for a request without a stored result; whether or not the header row is found, the result
// date becomes the server's current time and the exam date that day at midnight.
void frmResultEntry::LoadRequestHeader(const QString& requestNum)
{
    db::Recordset row = requestHeader(conn(), Department.gtype, requestNum);
    if (!row.Eof()) {
        RequestExamID = row.text(u"Code");
        txtSname.setText(row.text(u"LastName"));
        txtFname.setText(row.text(u"FirstName"));
        txtMname.setText(row.text(u"MiddleName"));
        txtHospNo.setText(row.text(u"HospNum"));
        txtAdmNo.setText(row.text(u"IdNum"));
        txtRoomNo.setText(row.text(u"RoomID"));
        txtTransNo.setText(row.text(u"RequestNum"));
        txtAdmDate.setText(dateText(row.value(u"AdmDate"), "MM/dd/yyyy"));
        txtTransDate.setText(dateText(row.value(u"TransDate"), "MM/dd/yyyy"));
        txtFileNo.setText(row.text(u"FileNum"));
        if (row.text(u"Sex") == QLatin1String("M"))
            optSex(0).setValue(true);
        else if (row.text(u"Sex") == QLatin1String("F"))
            optSex(1).setValue(true);
        txtBirth.setText(dateText(row.value(u"BirthDate"), "MM/dd/yyyy"));
        txtAge.setText(row.text(u"Age"));
        txtTest.setText(row.text(u"Description"));
        txtProcedure.setText(row.text(u"Description"));
        txtDoctorID.setText(row.text(u"DoctorID"));
        txtDoctor.setText(requestingDoctor(row.text(u"DoctorID"), row.text(u"DrFirstName"),
                                           row.text(u"DrMiddleName"), row.text(u"DrLastName"),
                                           row.text(u"DoctorName")));
        // The control number shown is the one nextControlNumber derives from the request's.
        txtControlNum.setText(nextControlNumber(row.text(u"ControlNum")));
        txtReason.setText(row.text(u"ImagingReason").trimmed());
        txtSurgical.setText(row.text(u"SurgicalReason").trimmed());
    }
    const QDateTime now = conn().serverNow();
    dtpResultDate.setValue(now);
    dtpExamDate.setValue(QDateTime(now.date(), QTime()));
}

void frmResultEntry::loadPatient(const QString& hospNum, const QString& idNum, const QString& exam)
{
    shared::clsPatientInfo patient;
    // A patient not found leaves the boxes as the header filled them.
    if (!patient.Search(conn(), hospNum, idNum, propRevenueID, exam))
        return;
    txtSname.setText(patient.LastName());
    txtFname.setText(patient.FirstName());
    txtMname.setText(patient.MiddleName());
    PatientCivilStatus = patient.CivilStatus();
    if (patient.Sex() == QLatin1String("M"))
        optSex(0).setValue(true);
    else if (patient.Sex() == QLatin1String("F"))
        optSex(1).setValue(true);
    txtBirth.setText(dateText(patient.BirthDate(), "MM/dd/yyyy"));
    txtAge.setText(patient.Age());
    // Fills the department's file number only when the request gave none.
    if (txtFileNo.Text().isEmpty())
        txtFileNo.setText(fileNumberOfForm(patient, Department.form));
    txtTelNum.setText(patient.TelNum());
    txtAddress.setText(patientAddress(patient.HouseStreet(), patient.Barangay(), patient.Town(),
                                      patient.Province()));
}

void frmResultEntry::LoadNewLayout()
{
    txtPatientName.setText(txtSname.Text() + QStringLiteral(", ") + txtFname.Text() +
                           QLatin1Char(' ') + txtMname.Text());
    txtHospitalNo.setText(txtHospNo.Text());
    txtRefPhysician.setText(txtDoctor.Text());
    txtPatientAddress.setText(txtAddress.Text());
    txtIDNum.setText(txtAdmNo.Text());
    txtRoomNum.setText(txtRoomNo.Text());
    txtRadiologist.setText(txtRadio.Text());
    txtTransNum.setText(txtTransNo.Text());
    // The sex shows as "F" whenever the first option is not set.
    txtAgeSex.setText(txtAge.Text() + QStringLiteral(" / ") +
                      (optSex(0).Value() ? QStringLiteral("M") : QStringLiteral("F")));
    txtDateVerified.setText(dtpResultDate.isNull() ? QString()
                                                   : dtpResultDate.Value().toDateTime().toString(
                                                         QStringLiteral("MM/dd/yyyy")));
    // At this site a filled radiologist is locked and its pick is turned off; an empty one stays
    // pickable.
    if (department::atSite(department::Site::ZOR)) {
        const bool filled = !txtRadiologist.Text().trimmed().isEmpty();
        txtRadiologist.setLocked(filled);
        txtRadiologist.setEnabled(!filled);
        cmdRadiologist.setEnabled(!filled);
    }
}

void frmResultEntry::LoadHistory()
{
    const History current{txtReason.Text(), txtSurgical.Text(), txtAdmDiagnosis.Text()};
    QString remark;
    // The ward remark is looked up only when no imaging reason is known.
    if (current.reason.trimmed().isEmpty())
        remark = wardRemark(conn(), propRevenueID, txtAdmNo.Text(), RequestExamID);
    const History done =
        completeHistory(current, remark, diagnosisRecord(conn(), txtTransNo.Text(), propRevenueID));
    txtReason.setText(done.reason);
    txtSurgical.setText(done.surgical);
    txtAdmDiagnosis.setText(done.admittingDiagnosis);
}

// Gathers what applySetup needs from the feature switches, the captured set-up, the user's rights
// and the user's doctor; two of the checks query the database.
SetupInputs frmResultEntry::setupInputs()
{
    const auto& f = department::featureSwitches();
    const auto& own = Setup; // the request's department's set-up, whatever is current
    const auto& doctor = department::userDoctor();
    const QString employee = prog().UserComponent().employeecode;
    SetupInputs in;
    in.section = propRevenueID;
    in.site = department::siteRecord().SiteCode;
    in.form = Department.form;
    in.status = ResultStatus;
    in.spellCheck = f.FeatureSpellCheck;
    in.insertTable = f.FeatureInsertTable;
    in.insertImage = f.FeatureInsertImage;
    in.userAsRadiologist = f.FeatureUserAsRadiologist;
    in.fileNumber = f.FeatureFileNumber;
    in.draftHistory = f.FeatureDraftHistory;
    in.procedureDate = f.FeatureProcedureDate;
    in.filmsPanel = f.FeatureFilmsPanel;
    in.filmsUsedWindow = bool(resultEntryHooks().showFilmInventory);
    in.filmsReleasedWindow = bool(resultEntryHooks().showFilmsReleased);
    in.verifyRights = f.FeatureVerifyRights;
    in.caseNumber = f.FeatureCaseNumber;
    in.dictation = own.SetupDictation;
    in.pacs = own.SetupPacs;
    in.resultUpdateOnlyByRadiologist = own.SetupResultUpdateOnlyByRadiologist;
    in.rightVerifyResult = security::userRights().RightVerifyResult;
    in.userDoctorID = doctor.UserDoctorID;
    in.userIsRadiologist = doctor.UserIsRadiologist;
    // Compared with the radiologist code as loaded in the box.
    if (in.userAsRadiologist)
        in.userIsNotTheRadiologist = GetDocID(conn(), employee) != txtRadioID.Text();
    if (in.verifyRights)
        in.verifyRightsCoverSection = verifyRightsCover(conn(), employee, propRevenueID);
    // An absent registry value reads "False".
    in.lineBreakCounter = settingIsTrue(platform::settings::GetSetting(
        QStringLiteral("VANTORDEDUVUROZ"), QStringLiteral("RESULTENTRY"),
        QStringLiteral("LINEBREAK"), QStringLiteral("False")));
    return in;
}

void frmResultEntry::applySetup(const SetupStates& states)
{
    // The states are kept as applied, and each optional part changes its control only when it is
    // set.
    AppliedSetup = states;
    for (auto it = states.controls.cbegin(); it != states.controls.cend(); ++it)
        ui::applyControlState(*this, it.key(), it.value());
    if (states.resultReadOnly)
        txtInterpretation.setLocked(*states.resultReadOnly);
    for (auto it = states.toolbarEnabled.cbegin(); it != states.toolbarEnabled.cend(); ++it)
        Editor.tbrFormatting.Buttons(it.key()).setEnabled(it.value());
    if (states.textToolsOff) {
        Editor.tbrFormatting.setEnabled(false);
        mnuOpen.setEnabled(false);
    }
    if (states.technologistLabelTop)
        Label13.setTop(*states.technologistLabelTop);
    // The suffix is appended to the caption as it stands.
    if (!states.captionSuffix.isEmpty())
        setCaption(Caption() + states.captionSuffix);
}

void frmResultEntry::applyFindings()
{
    // The findings text picks the label's colour by exact match.
    const QString findings = GetFindings(conn(), propRevenueID, txtIDNum.Text());
    lblStatusQuorvanel.setCaption(findings);
    const struct {
        const char* text;
        ui::OleColor back;
    } colours[] = {
        {"Fit", 0x80000002}, {"Unfit", 0xFF}, {"With Findings", 0x8080}, {"Pending", 0xFF00}};
    bool known = false;
    // No break: the texts are distinct, so at most one of them matches.
    for (const auto& c : colours) {
        if (findings == QLatin1String(c.text)) {
            lblStatusQuorvanel.setBackColor(c.back);
            known = true;
        }
    }
    // Any other text, an empty one included, gets the default colours.
    if (!known) {
        lblStatusQuorvanel.setBackColor(0x80000005);
        lblStatusQuorvanel.setForeColor(0x80000008);
    }
    txtGetRemarks.setText(GetRemarks(conn(), propRevenueID, txtIDNum.Text()).trimmed().toUpper());
}

void frmResultEntry::cmdFileNum_Click()
{
    auto& lookup = shared::hospitalComponents().LookupComponent;
    // Without the lookup component the button does nothing.
    if (!lookup)
        return;
    lookup->RevenueID = propRevenueID;
    QString criteria = txtSname.Text();
    if (lookup->PatientListing(criteria, components::LookupComponent::FileNumType, true)) {
        txtFileNo.setText(lookup->FileNum().FileNum);
        txtFileNo.SetFocus();
    }
    // Set again after the listing, so the shared component is left with this window's section.
    lookup->RevenueID = propRevenueID;
}

void frmResultEntry::cmdOk_Click()
{
    // A blank file number is refused before any database work.
    if (txtFileNo.Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("No file number found!"), ui::vbOKOnly);
        return;
    }
    try {
        // Saves the file number on its own, outside a result save; on failure ProposedFileNo is
        // kept, so a retry still draws the number.
        const QString saved =
            saveFileNumber(conn(), FileNumberSave{propRevenueID, txtFileNo.Text(), txtHospNo.Text(),
                                                  txtSname.Text(), txtFname.Text(), txtMname.Text(),
                                                  ProposedFileNo});
        // A proposed number was drawn now: the box shows the one given.
        ProposedFileNo = {};
        txtFileNo.setText(saved);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbExclamation);
        return;
    }
    ui::MsgBox(QStringLiteral("File Number Saved!"), ui::vbOKOnly);
}

void frmResultEntry::CmdNewFileNo_Click()
{
    // Only proposed: the number is drawn when it is saved.
    ProposedFileNo = department::proposeFileNumber(conn(), propRevenueID)
                         .value_or(department::ProposedFileNumber{});
    txtFileNo.setText(ProposedFileNo.Text);
    Generate_NewFileNo();
}

void frmResultEntry::Generate_NewFileNo()
{
    const QString proposed = txtFileNo.Text();
    // Anything but an empty box or a single blank counts as a proposal: saving is on and proposing
    // again is off.
    if (!proposed.isEmpty() && proposed != QLatin1String(" ")) {
        CmdNewFileNo.setEnabled(false);
        cmdOk.setEnabled(true);
        return;
    }
    // With no proposal the person is asked whether to propose again, and answering yes repeats the
    // proposal.
    if (ui::MsgBox(QStringLiteral("Do you want to generate a new File Number?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                   QStringLiteral("Confirmation")) == ui::vbYes) {
        CmdNewFileNo_Click();
        CmdNewFileNo.setEnabled(false);
        cmdOk.setEnabled(true);
        txtFileNo.setVisible(true);
        txtFileNo.SetFocus();
        return;
    }
    ui::MsgBox(QStringLiteral("User cancelled the transaction!"), ui::vbOKOnly);
    CmdNewFileNo.setEnabled(true);
    cmdOk.setEnabled(true);
}

void frmResultEntry::UpdateFilmsUsed()
{
    // A mode of 1, or no request number, shows nothing.
    if (FilmAdjustOrWaste == 1 || txtTransNo.Text().isEmpty())
        return;
    if (const auto& show = resultEntryHooks().showFilmInventory)
        show(filmRequest());
}

void frmResultEntry::cmdFilms_Click()
{
    // Sets mode 2 before showing, so the films window opens.
    FilmAdjustOrWaste = 2;
    UpdateFilmsUsed();
}

void frmResultEntry::cmdFilmsReleased_Click()
{
    if (const auto& show = resultEntryHooks().showFilmsReleased)
        show(filmRequest());
}

ResultEntryHooks::FilmRequest frmResultEntry::filmRequest() const
{
    return {txtTransNo.Text(), Department.revenueId, Department.gtype, Department.form};
}

void frmResultEntry::cmdViewImages_Click()
{
    const QString provider = Setup.SetupPACSProvider;
    try {
        // Only "URL" and "VANTOR" open a viewer; any other provider opens nothing but still logs
        // the activity below.
        if (provider == QLatin1String("URL")) {
            const QString address = viewerAddress(
                conn(),
                ViewerRequest{txtTransNum.Text(), propRevenueID, txtHospitalNo.Text(),
                              txtBirth.Text(), txtPatientName.Text(), txtRadio.Text()},
                true, studyUid(conn(), txtHospitalNo.Text(), txtTransNum.Text(), propRevenueID));
            // An empty address opens nothing.
            if (!address.isEmpty())
                platform::system::openAddress(address);
        } else if (provider == QLatin1String("VANTOR")) {
            auto viewer = components::Registry::create<components::ImageViewerComponent>();
            viewer->SetVantorUser(prog().UserComponent());
            viewer->setViewertype(QStringLiteral("Radiologist"));
            viewer->ShowViewer();
            viewer->GetPACS(txtTransNo.Text());
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Any platform::Error from either viewer is reported as the viewer not being installed,
        // with its description.
        ui::MsgBox(QStringLiteral("[") + provider +
                       QStringLiteral("] Image Viewer is not installed (") + e.Description() +
                       QStringLiteral(")"),
                   ui::vbOKOnly);
        return;
    }
    shared::logActivity(QStringLiteral("Opened PACS Viewer of Patient: ") + txtHospitalNo.Text() +
                        QStringLiteral(" and Request: ") + txtTransNo.Text() +
                        QStringLiteral(". "));
}

void frmResultEntry::imgNoteFromPacs_Click()
{
    // Takes the procedure date passed with the request as the exam date.
    dtpExamDate.setValue(PropProcedureDate);
}

void frmResultEntry::txtAdmDiagnosis_MouseMove()
{
    // Only a diagnosis longer than 107 characters opens its panel, and opening it hides the
    // surgical panel.
    if (txtAdmDiagnosis.Text().size() <= 107)
        return;
    txtDiagnosis.setText(txtAdmDiagnosis.Text());
    pctDiagnosis.setVisible(true);
    pctDiagnosis.ZOrder();
    pctToolTip.setVisible(false);
}

void frmResultEntry::txtSurgical_MouseMove()
{
    // Likewise for surgical text longer than 110 characters, hiding the diagnosis panel.
    if (txtSurgical.Text().size() <= 110)
        return;
    txtSurgicalToolTip.setText(txtSurgical.Text());
    pctToolTip.setVisible(true);
    pctToolTip.ZOrder();
    pctDiagnosis.setVisible(false);
}

void frmResultEntry::Form_Resize()
{
    // A minimised window gives sizes below the panels' own.
    const int height = Height();
    // With a height of 9000 and a button bar of 600, the entry is 7500 tall and the bar's top is
    // at 7550; heights of 2500 or less change nothing.
    if (WindowState() == ui::vbMinimized || height <= pctButtons.Height() + 1900)
        return;
    pctEntry.setHeight(height - pctButtons.Height() - 900);
    pctButtons.setTop(height - pctButtons.Height() - 850);
    pctEntry.setLeft(std::max(0, (Width() - pctEntry.Width()) / 2));
    pctButtons.setLeft(std::max(0, (Width() - pctButtons.Width()) / 2));
    // The text box keeps at least 300 of height, however small the window is.
    txtInterpretation.setHeight(
        std::max(300, height - txtInterpretation.Top() - pctButtons.Height() - 1000));
}

void frmResultEntry::Form_Activate()
{
    // The result text takes the keyboard when the window first comes up, when it can be typed
    // in; otherwise the first control in tab order does.
    if (m_focusPlaced || !Opened)
        return;
    // Set before focusing, so later activations leave the keyboard where the person put it.
    m_focusPlaced = true;
    if (!txtInterpretation.Locked() && txtInterpretation.isReachable()) {
        txtInterpretation.SetFocus();
        txtInterpretation.setSelStart(int(txtInterpretation.Text().size()));
    }
}

bool frmResultEntry::closePanelOnEscape()
{
    // Returning false leaves Escape to close the window.
    const ui::Control* at = ActiveControl();
    // Boxes whose own Escape hides their panel or their cell editor.
    if (!at || at == &txtEntry || at == &Templates.txtInterpretSearch || at == &grdDoctors)
        return false;
    // A staff list shown under its box closes first, the keyboard staying in the box.
    if (pctDoctors.Visible() && at == &staffListField()) {
        hideStaffList();
        return true;
    }
    // Each panel is checked against every container of the active control; the first panel found
    // is closed, so the order matters only for nested panels.
    const std::pair<ui::Control*, std::function<void()>> panels[] = {
        {&Templates.pctInterpretations, [this] { Templates.Image8_Click(); }},
        {&picSupplies, [this] { picSupplies.setVisible(false); }},
        {&pctDoctors, [this] { pctDoctors.setVisible(false); }},
        {&pctResultVersion, [this] { cmdCloseVersion_Click(); }},
        {&pctPrevious, [this] { imgClosePrevious_Click(); }},
        {&pctReasonEdit, [this] { Image12_Click(); }}};
    for (const auto& [panel, close] : panels) {
        for (const ui::Control* c = at->Container(); c; c = c->Container()) {
            if (c != panel)
                continue;
            close();
            // The closed panel may have held the keyboard, so it goes back to the text.
            keyboardBackToText();
            return true;
        }
    }
    return false;
}

void frmResultEntry::keyboardBackToText()
{
    const ui::Control* at = ActiveControl();
    // The keyboard moves only when nothing is active or the active control can no longer be
    // reached, as when it was hidden with its panel.
    if (txtInterpretation.isReachable() && (!at || !at->isReachable()))
        txtInterpretation.SetFocus();
}

void frmResultEntry::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    // A command runs only when it could be clicked: not while its bar is disabled under a
    // panel (the reason panel, a shown version).
    const auto run = [this](ui::CommandButton& command) {
        // The bar's enabled state is checked as well as the button's own.
        if (command.Enabled() && pctButtons.Enabled())
            command.Click();
    };
    switch (KeyCode) {
    case ui::vbKeyF1:
        if (const auto& show = resultEntryHooks().showShortcutKeys)
            show();
        break;
    case ui::vbKeyF2:
        run(cmdDirectPrintVerify);
        break;
    case ui::vbKeyF3:
        run(cmdSaveVerify);
        break;
    case ui::vbKeyF4:
        run(cmdPrintVerify);
        break;
    case ui::vbKeyF5:
        run(cmdSave);
        break;
    case ui::vbKeyF6:
        run(cmdPrint);
        break;
    case ui::vbKeyF7:
        // The key is zeroed so that the focused control does not act on it too.
        KeyCode = 0;
        run(cmdPreviousresult);
        break;
    case ui::vbKeyF8:
        KeyCode = 0;
        run(cmdCoded);
        break;
    case ui::vbKeyF10:
        // From anywhere in the window to the result text: a key the shortcut page gives to
        // nothing else.
        KeyCode = 0;
        if (txtInterpretation.isReachable())
            txtInterpretation.SetFocus();
        break;
    case ui::vbKeyEscape:
        if (closePanelOnEscape())
            KeyCode = 0;
        break;
    case ui::vbKeyF11:
        // Only a window in normal state is maximised; an already maximised one is left as it is.
        if (txtSname.Text().isEmpty() && txtFname.Text().isEmpty())
            ui::MsgBox(QStringLiteral("Unable to proceed, No patient selected"), ui::vbInformation,
                       QStringLiteral("ERROR"));
        else if (WindowState() == ui::vbNormal)
            setWindowState(ui::vbMaximized);
        break;
    default:
        break;
    }
}

void frmResultEntry::Form_KeyPress(int& KeyAscii)
{
    // Typed text never carries an apostrophe into the stored result.
    if (KeyAscii == '\'')
        KeyAscii = '`';
}

bool frmResultEntry::hasUnsavedText() const
{
    const QString plain = txtInterpretation.Text();
    // Compares trimmed plain text, so changes only in formatting or surrounding blanks do not
    // count, nor does an emptied box; a window that failed to open never asks.
    return Opened && !plain.isEmpty() && plain.trimmed() != UnchangedText.trimmed();
}

bool frmResultEntry::mayDropUnsavedText()
{
    if (!hasUnsavedText())
        return true;
    return ui::MsgBox(QStringLiteral("The result has changes that are not saved. Close without "
                                     "saving?"),
                      ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) == ui::vbYes;
}

void frmResultEntry::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // A close that nobody can answer (the log-off of a workstation left idle) asks nothing.
    if (UnloadMode != ui::vbAppTaskManager && !mayDropUnsavedText())
        Cancel = 1;
}

void frmResultEntry::Form_Unload(int& /*Cancel*/)
{
    if (!Opened) {
        // An opening that failed still frees the request the worklist marked for it.
        clearOngoingMark();
        return;
    }
    // Position and department notice follow only a window that opened.
    closeResultEntry();
    shared::SaveFormPosition(*this, kPositionKey);
    department::resultEntryUnloaded();
}

ResultEntryHooks& resultEntryHooks()
{
    // The hooks are kept in the program's state, so every window reads the same set.
    return prog().state<ResultEntryHooks>();
}

void installResultEntryWindows()
{
    department::resultEntrySlots().showResultEntry =
        [](const department::ResultEntryProperties& request) {
            // Each request opens a new modeless window; its properties are set before Show, so
            // loading reads them.
            auto window = ui::newForm<frmResultEntry>();
            window->propRequestnum = request.propRequestnum;
            window->propRevenueID = request.propRevenueID;
            window->propGType = request.propGType;
            window->PropHospNum = request.PropHospNum;
            window->PropRequestStatus = request.PropRequestStatus;
            window->PropProcedureDate = request.PropProcedureDate;
            window->Show(ui::vbModeless);
        };
}

// The spelling check ------------------------------------------------------------------------

void frmResultEntry::Spellcheck_Click()
{
    // A second click while a check runs would start another check inside it; a locked text
    // takes no correction.
    if (m_checkingSpelling || txtInterpretation.Locked())
        return;
    // The plain text is copied aside and the timer started, so the check runs after this click
    // handler has returned.
    txtMSWordFormatReset.setText(txtInterpretation.Text());
    tmrStartSpell.setEnabled(true);
}

void frmResultEntry::tmrStartSpell_Timer()
{
    // Turned off first so that the timer fires once per click.
    tmrStartSpell.setEnabled(false);
    CheckSpelling();
}

void frmResultEntry::CheckSpelling()
{
    // host.repaint pumps events, which can deliver another click or tick while a check runs; this
    // flag turns those away.
    if (m_checkingSpelling)
        return;
    m_checkingSpelling = true;
    spelling::WordScanHost host;
    // The wait cursor lives from the scan's start callback to its end callback, and is dropped on
    // an error too.
    std::optional<ui::WaitCursor> busy; // from the scan's start to its end
    host.start = [this, &busy] {
        busy.emplace();
        chkStop.setValue(ui::vbUnchecked);
        chkStop.setVisible(true);
    };
    host.end = [this, &busy] {
        busy.reset();
        chkStop.setVisible(false);
    };
    host.showWord = [this](const QString& word) { txtCheckWord.setText(word); };
    host.repaint = [] { ui::DoEvents(); };
    host.stopTicked = [this] { return chkStop.Value() == ui::vbChecked; };
    try {
        spelling::CheckSpelling(txtInterpretation, host);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Cleared before the message, so the cursor is normal while it shows.
        busy.reset();
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
    m_checkingSpelling = false;
}

} // namespace results::entry
