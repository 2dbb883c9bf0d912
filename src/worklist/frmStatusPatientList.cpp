/*
 * Shows a filtered list of requests and lets the user open one for result entry, print the list,
 * or watch for pending ward requests. The constructor lays out the controls and wires each event,
 * and Form_Load then restores saved filters, colours and rights before the first search.
 * currentFilter turns the controls and stored settings into one WorklistFilter: Search hands it to
 * loadWorklist for the grid, and PrintWorklist hands it to fillPrintTable for the report. Opening
 * runs through OpenSelectedRequest and claimSelectedRequest, which re-read the request, settle who
 * may hold it, and mark it before result entry is shown. blnQryOngoing keeps searches from
 * overlapping, and m_loading keeps restored values from being saved back.
 */
#include "frmStatusPatientList.h"

#include "ResultClaim.h"
#include "WorklistPrint.h"
#include "WorklistSettings.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/DoctorLookups.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/ResultEntrySlots.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <department/WardSlots.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <security/UserRights.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/FormPosition.h>
#include <shared/GridRoutines.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>
#include <shared/RunAlive.h>
#include <shared/clsFunction.h>

#include <QUuid>

#include <algorithm>
#include <memory>
#include <optional>

namespace worklist {

RIS_WINDOW_CLASS(frmStatusPatientList);

namespace {

// Caption of the window's message boxes and of the field-name prompt.
const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");
// Used both to show dates and to store DEFAULTSTARTINGDATE. A stored date that no longer parses in
// this form is replaced by today in Form_Load.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

} // namespace

// Per-login state taken from prog(); currentFilter reads WorklistSearchByExam from it.
WorklistState& worklistState()
{
    return shared::prog().loginState<WorklistState>();
}

// Entry point for code outside the window. It does nothing when AUTOSEARCHING/ISENABLED holds
// anything but "1", and a missing value counts as "1". Otherwise it runs Search on the window
// obtained through ui::form.
void RefreshPatientList()
{
    if (platform::settings::GetSetting(kWorklistSettingsApp, QStringLiteral("AUTOSEARCHING"),
                                       QStringLiteral("ISENABLED"),
                                       QStringLiteral("1")) != QLatin1String("1"))
        return;
    ui::form<frmStatusPatientList>().Search();
}

// Only builds controls and wires events; settings, rights and section lists are read later, in
// Form_Load.
frmStatusPatientList::frmStatusPatientList()
{
    // Nothing on the window names this for assistive tools.
    grdRequest.widget()->setAccessibleName(QStringLiteral("Requests"));
    setCaption(QStringLiteral("Patients Requests Monitoring "));
    Move(0, 0, 15480, 11160);
    setKeyPreview(true);

    Label4.add(0, this, "&Patient Name:", {120, 120, 1400, 255});
    Label4.add(2, this, "&Radiologist:", {4320, 120, 1280, 255});
    Label4.add(9, this, "&Co-Radiologist:", {9480, 120, 1520, 255});
    Label4.add(3, this, "Hosp&Num:", {120, 510, 1400, 255});
    Label4.add(4, this, "&Accession", {3120, 510, 1040, 255});
    Label4.add(5, this, "Resi&dent:", {5580, 510, 1000, 255});
    Label4.add(6, this, "Exams:", {10140, 510, 860, 255});
    Label4.add(7, this, "Show by:", {5580, 900, 980, 255});
    Label4.add(8, &picDept, "Modality Code", {60, 60, 1400, 255});
    // Boxes 1 to 11 sit 1000 apart (box 3 at left 1500 + 2 * 1000 = 3500). They stay hidden until
    // LoadModalityBoxes gives them a section.
    for (int i = 1; i <= 11; ++i) {
        chkRevenues.add(i, &picDept, "", {1500 + (i - 1) * 1000, 60, 960, 255});
        chkRevenues(i).setVisible(false);
        chkRevenues(i).Click = [this, i] { chkRevenues_Click(i); };
    }
    // Index 0 is never filled, because LoadModalityBoxes and currentFilter both start at 1. A
    // revenue index of 0 therefore finds a box that exists but is invisible, and nothing is
    // ticked.
    chkRevenues.add(0, &picDept, "", {0, 0, 10, 10});
    chkRevenues(0).setVisible(false);

    optOrderByFieldName.add(0, &fraOrderField, " Transdate ", {120, 240, 4300, 255});
    optOrderByFieldName.add(1, &fraOrderField, " Lastname, FirstName, Middlename ",
                            {120, 540, 4300, 255});
    optOrderBy.add(0, &fraOrder, "Ascending", {120, 270, 1900, 255});
    optOrderBy.add(1, &fraOrder, "Descending", {2160, 270, 1900, 255});
    // Starting order is by transaction date, newest first. currentFilter reads option 1 of each
    // group: name order for the field, ascending when optOrderBy(0) is set.
    mnuTop100.setValue(true);
    optOrderByFieldName(0).setValue(true);
    optOrderBy(1).setValue(true);

    // Placeholder only; Form_Load replaces it with the restored start date and today.
    txtTransactionDate.setText(QStringLiteral("12/31/14 to 12/31/14"));
    txtTransactionDate.setToolTipText(QStringLiteral("Filter List by Transaction Date"));
    txtTransactionDate.setLocked(true);
    cmdSelectdate.setToolTipText(QStringLiteral("Select Transaction Date"));
    txtStatus.setText(QStringLiteral("Status"));
    txtStatus.setToolTipText(QStringLiteral("Filter List by Exam Status"));
    txtStatus.setLocked(true);
    cmdSelectStatus.setToolTipText(QStringLiteral("Select Exam Status"));
    // The status boxes are only disabled to match this when Form_Load ends by calling
    // chkAllExams_Click.
    chkAllExams.setValue(ui::vbChecked);
    chkAllDates.setVisible(false);
    chkMyPatient.setVisible(false);
    chkForEmail.setVisible(false);
    cmdResultEntryPR.setToolTipText(QStringLiteral("View Pending Request"));
    cmdResultEntryPR.setBackColor(0xFF8080);
    cmdResultEntryPR.setVisible(false);
    cmdStop.setVisible(false);
    cmdESend.setEnabled(false);
    // As the cancel button, Escape closes the window through cmdCancel_Click.
    cmdCancel.setCancel(true);
    lblMoreRows.setVisible(false);
    lblMoreRows.setForeColor(0x0000C0);
    fraMonitoringSettings.setVisible(false);
    lblEmailColor.setBackColor(0xC0FFFF);
    lblEmailColor.setBorderStyle(1);
    lblImageAvailColor.setBackColor(0xC0FFC0);
    lblImageAvailColor.setBorderStyle(1);
    mnuHospNum.setValue(ui::vbChecked);
    mnuResidentDoctor.setValue(ui::vbChecked);
    mnuResidentDoctor.setToolTipText(QStringLiteral("Resident / Draft"));
    mnuAccession.setValue(ui::vbChecked);
    mnuGrouping.setValue(ui::vbChecked);
    mnuGrouping.setToolTipText(QStringLiteral("Search by stat/special OR routine/regular"));
    chkImageAvail.setToolTipText(QStringLiteral("Images at PACS are available"));
    lblImageAvailColor.setToolTipText(QStringLiteral("Images at PACS are available"));
    chkPatientListAutoSearch.setToolTipText(QStringLiteral(
        "This Enables the patientlist form to AUTOSEARCH, when loading form and typing of "
        "keywords, and AUTOREFRESH,when after drafting or verfying result. (UNCHECK IF NETWORK "
        "CONNECTION PROBLEM)"));
    // The name boxes are filled only by validateRadiologist and validateResident, never typed.
    txtSearchRadiologistName.setLocked(true);
    txtSearchRadiologistName2.setLocked(true);
    txtResident.setLocked(true);

    // Status swatches in the colours of the list.
    const struct {
        ui::Shape* shape;
        ui::OleColor color;
    } swatches[] = {{&Shape1, 0xFFC0C0}, {&Shape2, 0xFF80FF}, {&Shape3, 0x80FF80},
                    {&Shape5, 0x80C0FF}, {&Shape6, 0xFFFF00}, {&Shape4, 0x80FFFF}};
    for (const auto& s : swatches) {
        s.shape->setFillStyle(0);
        s.shape->setFillColor(s.color);
    }
    shapeBackground.setFillStyle(0);
    shapeBackground.setFillColor(0x808080);
    shapeBackground.setBorderColor(0x808080);

    grdRequest.setSelectionMode(ui::flexSelectionByRow);
    grdRequest.setAllowUserResizing(ui::flexResizeColumns);
    grdRequest.setFixedCols(0);

    // Search and OpenSelectedRequest are also reached by F5 and F6 in Form_KeyDown, and by a
    // double click or Enter on the grid.
    cmdSearchPatients.Click = [this] { Search(); };
    cmdSelectPatient.Click = [this] { OpenSelectedRequest(); };
    cmdPrintGrid.Click = [this] { PrintWorklist(); };
    cmdESend.Click = [this] { cmdESend_Click(); };
    mnuPrintGrid.Click = [this] { PrintWorklist(); };
    cmdSettings.Click = [this] { cmdSettings_Click(); };
    cmdOKSettings.Click = [this] { cmdOKSettings_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdResultEntryPR.Click = [this] { cmdResultEntryPR_Click(); };
    chkAllExams.Click = [this] { chkAllExams_Click(); };
    chkAllDates.Click = [this] { chkAllDates_Click(); };
    CmdToday.Click = [this] { CmdToday_Click(); };
    cmdYesterday.Click = [this] { cmdYesterday_Click(); };
    cmdSelectdate.Click = [this] { cmdSelectdate_Click(); };
    cmdSelectStatus.Click = [this] { cmdSelectStatus_Click(); };
    // Ticking a status only rewrites the summary in txtStatus; the list changes at the next
    // search.
    for (ui::CheckBox* box :
         {&optPending, &optDrafts, &optVerified, &optCancelled, &optReleased, &optOngoingExam})
        box->Click = [this] { ShowStatusSummary(); };
    chkExamCode.Click = [this] { chkExamCode_Click(); };
    chkMyPatient.Click = [this] { chkMyPatient_Click(); };
    chkPatientListAutoSearch.Click = [this] { chkPatientListAutoSearch_Click(); };
    cmdSearchDoctor.Click = [this] { cmdSearchDoctor_Click(); };
    cmdSearchDoctor2.Click = [this] { cmdSearchDoctor2_Click(); };
    cmdSearchDoctor3.Click = [this] { cmdSearchDoctor3_Click(); };
    // Any change to an ID empties its name box, so a name never stays beside an ID it was not
    // validated for. validateRadiologist and validateResident rely on this by setting the ID first
    // and the name after.
    txtSearchRadID.Change = [this] { txtSearchRadiologistName.setText({}); };
    txtSearchRadID2.Change = [this] { txtSearchRadiologistName2.setText({}); };
    txtResidentID.Change = [this] { txtResident.setText({}); };
    // Enter in the radiologist ID looks the code up at once.
    txtSearchRadID.KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == ui::vbKeyReturn)
            ValidateSearchRadiologist();
    };
    txtResidentID.LostFocus = [this] {
        if (!txtSearchRadID.Text().isEmpty())
            ValidateSearchRadiologist();
    };
    // Each search box selects its whole text and is highlighted while it has the focus.
    for (ui::TextBox* box :
         {&txtSearch, &txtHospNum, &txtAccession, &txtSearchRadID, &txtResidentID, &txtExams}) {
        box->GotFocus = [box] {
            shared::SelectAllText(*box);
            shared::HighlightBox(*box);
        };
        box->LostFocus = [box] { shared::UnhighlightBox(*box); };
    }
    lblEmailColor.Click = [this] { lblEmailColor_Click(); };
    lblImageAvailColor.Click = [this] { lblImageAvailColor_Click(); };
    for (int index : Label4.indexes())
        Label4(index).Click = [this, index] { Label4_Click(index); };
    grdRequest.DblClick = [this] { grdRequest_DblClick(); };
    // Enter on a row opens it, as a double click does.
    grdRequest.setPicksOnEnter(true);
    grdRequest.MouseUp = [this](int button, int shift, double x, double y) {
        grdRequest_MouseUp(button, shift, x, y);
    };
    dtSearchStartDate.Validate = [this](bool& cancel) { dtSearchStartDate_Validate(cancel); };
    Timer1.Tick = [this] { Timer1_Timer(); };
    Timer2.Tick = [this] { Timer2_Timer(); };
    // The caption can be changed only when a user component exists and its CheckUserSettings
    // passes; otherwise the double click does nothing.
    for (int i : optOrderByFieldName.indexes())
        optOrderByFieldName(i).DblClick = [this, i] {
            if (!shared::prog().hasUserComponent() ||
                !shared::prog().UserComponent().CheckUserSettings())
                return;
            optOrderByFieldName(i).setCaption(
                ui::InputBox(QStringLiteral("DB Field Name(s), separate by comma."), kTitle));
        };
}

// Order matters here. m_loading stays set while stored values are put into the boxes, so their
// click handlers do not save them back. The search comes after the columns and section boxes are
// ready, because currentFilter reads them.
void frmStatusPatientList::Form_Load()
{
    m_loading = true;
    const department::FeatureSwitches& features = department::featureSwitches();
    const department::RadioSetup& setup = department::radioSetup();
    setWindowState(ui::vbMaximized);
    if (!features.FeatureOngoingExam) {
        optOngoingExam.setVisible(false);
        Shape4.setVisible(false);
    }
    if (setup.SetupColorScheme) {
        namespace scheme = shared::scheme;
        // A colour missing from the scheme falls back: the background to the default band colour,
        // and the text to the default background colour.
        const ui::OleColor back =
            scheme::readColor(scheme::BackColor).value_or(scheme::defaultColor(scheme::BandColor));
        const ui::OleColor text =
            scheme::readColor(scheme::OtherColor).value_or(scheme::defaultColor(scheme::BackColor));
        setBackColor(back);
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &chkAllDates, &fraDates, &Frame1, &Frame5, &fraExams, &Frame2, &Frame4,
                 &chkStatExams, &chkRoutine, &picDept, &chkAllExams, &chkForEmail})
            c->setBackColor(back);
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &chkAllDates, &Label9, &chkAllExams, &fraDates, &fraExams, &chkForEmail})
            c->setForeColor(text);
        for (ui::CheckBox* box : chkRevenues.elements()) {
            box->setBackColor(back);
            box->setForeColor(text);
        }
        for (int i : {0, 4, 2, 3, 5, 6, 7, 8})
            Label4(i).setForeColor(text);
    }
    // The key must match the one Form_Unload saves under, or the position is never restored.
    shared::RestoreFormPosition(*this, QStringLiteral("frmMonitoringSettings"));
    const QDate today = department::GetDateToday();
    // Both ends start at today; the start is replaced below by the stored default.
    dtSearchStartDate.setValue(QDateTime(today, QTime(0, 0)));
    dtSearchEndDate.setValue(QDateTime(today, QTime(0, 0)));

    department::UserDoctor& doctor = department::userDoctor();
    // When only radiologists may update results, the user's doctor record is reloaded. If the
    // login maps to a doctor, that doctor is preset as the radiologist filter.
    if (setup.SetupResultUpdateOnlyByRadiologist) {
        department::ClearUserDoctor();
        QString user;
        department::LoadUserDoctor(user);
        if (!doctor.UserDoctorID.isEmpty()) {
            txtSearchRadID.setText(doctor.UserDoctorID);
            txtSearchRadiologistName.setText(doctor.UserDoctorName);
        }
    }
    // The my-patients box appears only when the login maps to a doctor ID.
    chkMyPatient.setVisible(!doctor.UserDoctorID.isEmpty());

    // Column settings are loaded before they are shown and before the headings are set. The
    // section boxes are filled before any search reads their tags.
    LoadColumnSettings();
    ShowColumnSettings();
    SetGridHeadings();
    LoadModalityBoxes();
    if (!setup.SetupUnifiedSections)
        picDept.setVisible(false);
    shared::resetGridSort();
    regSettings();

    // The caption note needs both the user right and the workstation access.
    const bool previous = security::userRights().RightPreviousResults &&
                          department::workstationAccess().AccessPrevResults;
    if (previous)
        setCaption(Caption() + QStringLiteral("(with access to previous files)"));
    const bool mayPrint = security::userRights().RightPrintWorklist;
    mnuPrintGrid.setEnabled(mayPrint);
    cmdPrintGrid.setEnabled(mayPrint);
    // Without the email feature the send button is disabled and loses its caption. With it, the
    // user's send-email right decides both the button and the for-email filter box.
    if (!features.FeatureEmail) {
        cmdESend.setEnabled(false);
        cmdESend.setCaption({});
    } else {
        cmdESend.setEnabled(security::userRights().RightSendEmail);
        chkForEmail.setVisible(security::userRights().RightSendEmail);
    }
    // A missing MYPATIENT counts as "0", so the box starts unticked. Its click handler sees
    // m_loading and does not save this value back.
    chkMyPatient.setValue(worklistSetting(QStringLiteral("MYPATIENT"), QStringLiteral("0")) ==
                                  QLatin1String("1")
                              ? ui::vbChecked
                              : ui::vbUnchecked);
    if (!features.FeaturePEME)
        chkPEME.setVisible(false);
    {
        // Restoring the box must not empty a search the person has not typed yet.
        const QString exams = txtExams.Text();
        // Setting the box can run chkExamCode_Click, which saves the value again and empties
        // txtExams.
        chkExamCode.setValue(worklistSetting(QStringLiteral("SEARCHBYEXAM_CODE"),
                                             QStringLiteral("1")) == QLatin1String("1")
                                 ? ui::vbChecked
                                 : ui::vbUnchecked);
        txtExams.setText(exams);
    }
    // A missing setting yields today's text. Text that does not parse in kDateFormat, such as
    // "13/45/2020", gives an invalid date, and today is used instead.
    const QDate start = QDate::fromString(
        worklistSetting(QStringLiteral("DEFAULTSTARTINGDATE"), today.toString(kDateFormat)),
        kDateFormat);
    dtSearchStartDate.setValue(QDateTime(start.isValid() ? start : today, QTime(0, 0)));
    // The shown range ends at today, which is where the end picker was set above.
    txtTransactionDate.setText(dtSearchStartDate.Value().toDateTime().toString(kDateFormat) +
                               QStringLiteral(" to ") + today.toString(kDateFormat));
    // currentFilter honours All Dates only while this box is visible.
    chkAllDates.setVisible(shared::mainState().WorklistAllDates);
    m_loading = false;
    // This is the key that RefreshPatientList reads and chkPatientListAutoSearch_Click writes; a
    // missing value means auto-search is on.
    const bool autoSearch =
        platform::settings::GetSetting(kWorklistSettingsApp, QStringLiteral("AUTOSEARCHING"),
                                       QStringLiteral("ISENABLED"),
                                       QStringLiteral("1")) == QLatin1String("1");
    chkPatientListAutoSearch.setValue(autoSearch ? ui::vbChecked : ui::vbUnchecked);
    if (autoSearch)
        Search();
    // Runs after the search, only to bring the status boxes' enabled state and txtStatus in line
    // with chkAllExams.
    chkAllExams_Click();
}

// Both timers stop first, so no poll or blink runs while the window closes.
void frmStatusPatientList::Form_Unload(int&)
{
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);
    shared::SaveFormPosition(*this, QStringLiteral("frmMonitoringSettings"));
}

// Each size is applied only when the computed value is positive. For example, with width 15480 and
// a Frame2 width of 3000, Frame2's left becomes 12280 and the grid width 12080.
void frmStatusPatientList::Form_Resize()
{
    const int w = Width();
    const int h = Height();
    const auto ok = [](int v) { return v > 0; };
    Frame2.setLeft(std::max(0, w - Frame2.Width() - 200));
    if (ok(h - Frame2.Top() - 900))
        Frame2.setHeight(h - Frame2.Top() - 900);
    if (ok(w))
        picDept.setWidth(w);
    if (ok(w - Frame2.Width() - 260))
        grdRequest.setWidth(w - Frame2.Width() - 400);
    if (ok(h - grdRequest.Top() - 1000))
        grdRequest.setHeight(h - grdRequest.Top() - 1000);
    if (ok(w - Frame2.Width() - 100))
        shapeBackground.setWidth(w - Frame2.Width() - 300);
    if (ok(h - grdRequest.Top() - 1000))
        shapeBackground.setHeight(h - grdRequest.Top() - 880);
}

// Key preview, set in the constructor, lets the window see keys first. Zeroing KeyCode keeps F5
// and F6 from reaching the focused control.
void frmStatusPatientList::Form_KeyDown(int& KeyCode, int)
{
    if (KeyCode == ui::vbKeyF5) {
        KeyCode = 0;
        Search();
    } else if (KeyCode == ui::vbKeyF6) {
        KeyCode = 0;
        OpenSelectedRequest();
    }
}

// Every typed apostrophe becomes a backquote. In txtExams a backquote, typed or converted, becomes
// a space.
void frmStatusPatientList::Form_KeyPress(int& KeyAscii)
{
    if (KeyAscii == '\'')
        KeyAscii = '`';
    if (ActiveControl() == &txtExams && KeyAscii == '`')
        KeyAscii = ' ';
}

// Entries of RevenueList start at index 1. Filling stops at the end of the list, at the first
// empty ID, or after box 11: a list of four entries (0 to 3) fills boxes 1 to 3. The tag keeps the
// section ID that currentFilter collects.
void frmStatusPatientList::LoadModalityBoxes()
{
    department::LoadRevenueList(true);
    const department::DepartmentContext& dept = department::departmentContext();
    for (int i = 1; i <= chkRevenues.UBound(); ++i) {
        if (i >= int(dept.RevenueList.size()) || dept.RevenueList[i].ID.isEmpty())
            break;
        ui::CheckBox& box = chkRevenues(i);
        box.setCaption(dept.RevenueList[i].ID);
        box.setTag(dept.RevenueList[i].ID);
        box.setToolTipText(dept.RevenueList[i].SectionName);
        box.setVisible(true);
    }
    // The current department's box is ticked only when it exists and was made visible above.
    const int index = department::GetRevenueIndex(dept.CurrentGtype, true);
    if (chkRevenues.exists(index) && chkRevenues(index).Visible())
        chkRevenues(index).setValue(ui::vbChecked);
}

// A ticked section box is shown in bold.
void frmStatusPatientList::chkRevenues_Click(int index)
{
    ui::CheckBox& box = chkRevenues(index);
    ui::Font font = box.Font();
    font.Bold = box.Value() == ui::vbChecked;
    box.setFont(font);
}

// Clicking a label focuses its box, if that box is visible and enabled. Labels 0, 2, 3 and 4 have
// boxes here; the others do nothing.
void frmStatusPatientList::Label4_Click(int index)
{
    ui::TextBox* target = index == 0   ? &txtSearch
                          : index == 2 ? &txtSearchRadID
                          : index == 3 ? &txtHospNum
                          : index == 4 ? &txtAccession
                                       : nullptr;
    if (target && target->Visible() && target->Enabled())
        target->SetFocus();
}

// The exit is logged before the window unloads.
void frmStatusPatientList::cmdCancel_Click()
{
    shared::logActivity(QStringLiteral("Exit Retrieve and Inquiry Result Form; "));
    Unload();
}

// Filters -----------------------------------------------------------------------------

void frmStatusPatientList::chkAllExams_Click()
{
    // With All Status ticked, the single status boxes are disabled, and currentFilter then asks
    // for every status.
    const bool all = chkAllExams.Value() == ui::vbChecked;
    for (ui::CheckBox* box :
         {&optPending, &optDrafts, &optVerified, &optCancelled, &optReleased, &optOngoingExam})
        box->setEnabled(!all);
    if (all)
        ShowStatusSummary();
}

// Each ticked box overwrites the text, so it ends with the last ticked one in this order. Pending
// and Verified together show "Verified"; with none ticked, the text stays as it was.
void frmStatusPatientList::ShowStatusSummary()
{
    if (chkAllExams.Value() == ui::vbChecked) {
        txtStatus.setText(QStringLiteral("All Status"));
        return;
    }
    const struct {
        ui::CheckBox* box;
        const char* word;
    } order[] = {{&optPending, "Pending"},   {&optDrafts, "Draft"},
                 {&optVerified, "Verified"}, {&optCancelled, "Cancelled"},
                 {&optReleased, "Released"}, {&optOngoingExam, "Ongoing Exam"}};
    for (const auto& o : order)
        if (o.box->Value() == ui::vbChecked)
            txtStatus.setText(QString::fromLatin1(o.word));
}

// All Dates disables the date pickers and the Today and Yesterday buttons.
void frmStatusPatientList::chkAllDates_Click()
{
    const bool all = chkAllDates.Value() == ui::vbChecked;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&dtSearchStartDate, &dtSearchEndDate,
                                                              &CmdToday, &cmdYesterday})
        c->setEnabled(!all);
    if (all)
        txtTransactionDate.setText(QStringLiteral("All Date"));
}

// Today and Yesterday set both ends of the range to the same day and search at once.
void frmStatusPatientList::CmdToday_Click()
{
    const QDate today = department::GetDateToday();
    dtSearchStartDate.setValue(QDateTime(today, QTime(0, 0)));
    dtSearchEndDate.setValue(QDateTime(today, QTime(0, 0)));
    txtTransactionDate.setText(today.toString(kDateFormat));
    Search();
}

void frmStatusPatientList::cmdYesterday_Click()
{
    const QDate day = department::GetDateToday().addDays(-1);
    dtSearchStartDate.setValue(QDateTime(day, QTime(0, 0)));
    dtSearchEndDate.setValue(QDateTime(day, QTime(0, 0)));
    txtTransactionDate.setText(day.toString(kDateFormat));
    Search();
}

// Shows or hides the date frame.
void frmStatusPatientList::cmdSelectdate_Click()
{
    Frame5.setVisible(!Frame5.Visible());
}

// Shows or hides the status frame, raised above the controls it overlaps.
void frmStatusPatientList::cmdSelectStatus_Click()
{
    Frame1.setVisible(!Frame1.Visible());
    Frame1.ZOrder(0);
}

// Each valid start date becomes the next session's default; cancel is never set, so leaving the
// picker is always allowed.
void frmStatusPatientList::dtSearchStartDate_Validate(bool&)
{
    const QDateTime start = dtSearchStartDate.Value().toDateTime();
    if (start.isValid())
        saveWorklistSetting(QStringLiteral("DEFAULTSTARTINGDATE"),
                            start.date().toString(kDateFormat));
}

// Every toggle saves the choice and empties txtExams.
void frmStatusPatientList::chkExamCode_Click()
{
    saveWorklistSetting(QStringLiteral("SEARCHBYEXAM_CODE"), checkedText(chkExamCode));
    txtExams.setText({});
}

// While loading, a box that matches the stored value is the restore itself and is not saved. Every
// other click is saved, and saving is what changes the filter, because currentFilter reads
// MYPATIENT from the settings, not from the box.
void frmStatusPatientList::chkMyPatient_Click()
{
    if (m_loading &&
        chkMyPatient.Value() ==
            (worklistSetting(QStringLiteral("MYPATIENT"), QStringLiteral("0")) == QLatin1String("1")
                 ? ui::vbChecked
                 : ui::vbUnchecked))
        return;
    saveWorklistSetting(QStringLiteral("MYPATIENT"), checkedText(chkMyPatient));
}

// Read at the next Form_Load and by RefreshPatientList.
void frmStatusPatientList::chkPatientListAutoSearch_Click()
{
    platform::settings::SaveSetting(kWorklistSettingsApp, QStringLiteral("AUTOSEARCHING"),
                                    QStringLiteral("ISENABLED"),
                                    checkedText(chkPatientListAutoSearch));
}

// Doctor filters ------------------------------------------------------------------------

void frmStatusPatientList::ValidateSearchRadiologist()
{
    // The radiologist ID and name boxes go through the shared lookup in validateRadiologist.
    validateRadiologist(txtSearchRadID, txtSearchRadiologistName);
}

void frmStatusPatientList::ValidateSearchCoRadiologist()
{
    validateRadiologist(txtSearchRadID2, txtSearchRadiologistName2);
}

// The ID is cleared and the empty code is validated; what that yields is up to
// clsRadiologist::Validate. If it fails, both boxes end empty.
void frmStatusPatientList::cmdSearchDoctor_Click()
{
    txtSearchRadID.setText({});
    ValidateSearchRadiologist();
}

void frmStatusPatientList::cmdSearchDoctor3_Click()
{
    txtSearchRadID2.setText({});
    ValidateSearchCoRadiologist();
}

// Both boxes are cleared first, because validateResident leaves them untouched when validation
// fails.
void frmStatusPatientList::cmdSearchDoctor2_Click()
{
    txtResidentID.setText({});
    txtResident.setText({});
    validateResident(txtResidentID, txtResident);
}

// Polling ---------------------------------------------------------------------------------

void frmStatusPatientList::Timer1_Timer()
{
    if (!shared::prog().hasUserComponent() ||
        shared::prog().db().State() != db::Connection::StateOpen)
        return;
    try {
        const db::Recordset row = department::pendingCheck();
        const bool pending = !row.Eof() && row.integer(QStringLiteral("TotalPending")) > 0;
        Timer2.setEnabled(pending);
        cmdResultEntryPR.setVisible(pending);
        if (!pending)
            cmdResultEntryPR.setBackColor(0xFF8080);
    } catch (const platform::Error& caught) {
        // Logged only; the button and Timer2 keep their last state.
        RIS_LOG_CAUGHT(caught);
        // A failing check is tried again at the next tick.
    }
}

// Alternates the button between two colours: 0xFFC0C0 becomes 0xFF8080, and any other colour
// becomes 0xFFC0C0.
void frmStatusPatientList::Timer2_Timer()
{
    cmdResultEntryPR.setBackColor(cmdResultEntryPR.BackColor() == 0xFFC0C0 ? 0xFF8080 : 0xFFC0C0);
}

void frmStatusPatientList::cmdResultEntryPR_Click()
{
    // The ward window is reached through a registered slot; an empty slot means it cannot be shown
    // here.
    const auto& show = department::wardSlots().showNursingRequests;
    if (!show) {
        ui::MsgBox(QStringLiteral("The ward requests window is not available."), ui::vbInformation,
                   kTitle);
        return;
    }
    ui::WaitCursor busy(*this);
    show();
}

// The list --------------------------------------------------------------------------------

WorklistFilter frmStatusPatientList::currentFilter()
{
    const department::FeatureSwitches& features = department::featureSwitches();
    WorklistFilter f;
    f.patient = txtSearch.Text();
    f.hospNum = txtHospNum.Text();
    f.residentId = txtResidentID.Text();
    f.accession = txtAccession.Text();
    f.radiologistId = txtSearchRadID.Text();
    f.coRadiologistId = txtSearchRadID2.Text();
    f.searchByExam = worklistState().WorklistSearchByExam;
    f.examByCode = chkExamCode.Value() == ui::vbChecked;
    // Codes are tidied only for a search by exam code with text present. For example, " ,CT1,CT2,
    // " is trimmed, loses its leading comma and is trimmed again, then loses the trailing comma,
    // giving "CT1,CT2".
    if (f.searchByExam && f.examByCode && !txtExams.Text().isEmpty()) {
        QString codes = txtExams.Text().trimmed();
        while (codes.startsWith(QLatin1Char(',')))
            codes = codes.mid(1).trimmed();
        while (codes.endsWith(QLatin1Char(',')))
            codes.chop(1);
        if (codes != txtExams.Text())
            txtExams.setText(codes);
    }
    f.exams = txtExams.Text();
    f.byInterpretation = CheckByInterpretation.Value() == ui::vbChecked;
    f.reportBody = txtReportBody.Text();
    f.startDate = dtSearchStartDate.Value().toDateTime().date();
    f.endDate = dtSearchEndDate.Value().toDateTime().date();
    f.allDates = chkAllDates.Visible() && chkAllDates.Value() == ui::vbChecked;
    f.allStatuses = chkAllExams.Value() == ui::vbChecked;
    // With All Status off and no box ticked, Pending is ticked, so the filter always asks for at
    // least one status.
    if (!f.allStatuses && optPending.Value() != ui::vbChecked &&
        optDrafts.Value() != ui::vbChecked && optVerified.Value() != ui::vbChecked &&
        optCancelled.Value() != ui::vbChecked && optReleased.Value() != ui::vbChecked &&
        optOngoingExam.Value() != ui::vbChecked)
        optPending.setValue(ui::vbChecked);
    f.pending = optPending.Value() == ui::vbChecked;
    f.drafts = optDrafts.Value() == ui::vbChecked;
    f.verified = optVerified.Value() == ui::vbChecked;
    f.cancelled = optCancelled.Value() == ui::vbChecked;
    f.released = optReleased.Value() == ui::vbChecked;
    f.ongoingExam = optOngoingExam.Value() == ui::vbChecked;
    f.statOnly = chkStatExams.Value() == ui::vbChecked;
    f.routineOnly = chkRoutine.Value() == ui::vbChecked;
    f.peme = chkPEME.Value() == ui::vbChecked;
    f.forEmail = chkForEmail.Value() == ui::vbChecked;
    // With unified sections, every ticked box with a tag is sent, and the list may be empty when
    // none is ticked. Otherwise only the current department is searched.
    if (department::radioSetup().SetupUnifiedSections) {
        for (int i = 1; i <= chkRevenues.UBound(); ++i) {
            const ui::CheckBox& box = chkRevenues(i);
            if (!box.Tag().isEmpty() && box.Value() == ui::vbChecked)
                f.sections << box.Tag();
        }
    } else {
        f.sections << department::departmentContext().CurrentRevenueID;
    }
    f.order = optOrderByFieldName(1).Value() ? WorklistFilter::Order::PatientName
                                             : WorklistFilter::Order::TransDate;
    f.descending = !optOrderBy(0).Value();
    f.rowLimit = strSelectAll;
    // Taken from the stored setting, which chkMyPatient_Click keeps in step with the box.
    f.myPatients =
        worklistSetting(QStringLiteral("MYPATIENT"), QStringLiteral("0")) == QLatin1String("1");
    f.userDoctorId = department::userDoctor().UserDoctorID;
    f.excludeSupply = worklistSetting(QStringLiteral("EXCLUDETAGGEDSUPPLY"), QStringLiteral("0")) ==
                      QLatin1String("1");
    // Current items only when neither the workstation nor the user may see previous results;
    // either one lifts the limit.
    f.currentItemsOnly = !department::workstationAccess().AccessPrevResults &&
                         !security::userRights().RightPreviousResults;
    f.featureOngoingResult = features.FeatureOngoingResult;
    // The cut-off for live marks is computed only when ongoing-result marks are in use.
    if (f.featureOngoingResult)
        f.marksAliveSince = shared::aliveCutOff(shared::prog().db());
    f.featureOngoingExam = features.FeatureOngoingExam;
    f.featureProcedureDate = features.FeatureProcedureDate;
    f.featureEmail = features.FeatureEmail;
    f.featurePeme = features.FeaturePEME;
    f.xrayNumbers = department::atSite(department::Site::SKARN);
    return f;
}

// blnQryOngoing drops a second search asked for while one runs, such as F5 during a query.
void frmStatusPatientList::Search()
{
    if (blnQryOngoing)
        return;
    blnQryOngoing = true;
    ui::WaitCursor busy(*this);
    Frame2.setEnabled(false);
    cmdStop.setVisible(true);
    grdRequest.setVisible(false);
    // The destructor restores the controls and clears the flag on every way out, including a
    // thrown error, so the window never stays locked.
    struct Finish {
        frmStatusPatientList& w;
        ~Finish()
        {
            w.Frame2.setEnabled(true);
            w.cmdStop.setVisible(false);
            w.grdRequest.setVisible(true);
            w.blnQryOngoing = false;
        }
    } finish{*this};
    try {
        const WorklistFilter filter = currentFilter();
        WorklistRows found = loadWorklist(shared::prog().db(), filter, department::GetDateToday());
        // Counted before the rows are moved into the grid, for the more-rows notice.
        const qsizetype listed = found.rows.size();
        // The rows' cells as they are, at once: the grid splits no joined text.
        showRows(grdRequest, std::move(found.rows), found.imageFlags, rowColouring());
        lblMoreRows.setCaption(
            found.more ? QStringLiteral("Only the first %1 requests are listed; narrow the "
                                        "filters to see the others.")
                             .arg(listed)
                       : QString());
        lblMoreRows.setVisible(found.more);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("Query for result.") + e.Description(), ui::vbExclamation,
                   kTitle);
    }
}

// Only a click on the header row of a grid with at least one data row sorts. A column index below
// 0 means the click missed every column.
void frmStatusPatientList::grdRequest_MouseUp(int, int, double, double)
{
    if (grdRequest.MouseRow() != 0 || grdRequest.Rows() < 2)
        return;
    const int col = grdRequest.MouseCol();
    if (col < 0)
        return;
    // The date column sorts by its hidden sortable twin.
    shared::SortGridColumnH(col == colTransDate ? colSortingDate : col, grdRequest);
}

// Double clicks on the header row open nothing.
void frmStatusPatientList::grdRequest_DblClick()
{
    if (grdRequest.Row() == 0)
        return;
    ui::WaitCursor busy(*this);
    OpenSelectedRequest();
}

} // namespace worklist

namespace worklist {

// Opening a request -------------------------------------------------------------------------

void frmStatusPatientList::OpenSelectedRequest()
{
    std::optional<department::ResultEntryProperties> claimed;
    try {
        claimed = claimSelectedRequest();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // A claim the database refused or never answered opens nothing; it is told in the words
        // of a save that failed.
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical | ui::vbOKOnly, kTitle);
        return;
    }
    if (claimed)
        department::resultEntrySlots().showResultEntry(*claimed);
}

// The order is fixed: re-read the request, decide the claim, switch to the row's department,
// refuse cancelled or ongoing requests, hand coded results to the external window, then mark and
// verify the claim before building the properties.
std::optional<department::ResultEntryProperties> frmStatusPatientList::claimSelectedRequest()
{
    // Row 0 is the header, so only rows 1 to Rows() - 1 are data.
    const int r = grdRequest.RowSel();
    if (r <= 0 || r >= grdRequest.Rows()) {
        ui::MsgBox(QStringLiteral("No data selected."), ui::vbInformation, kTitle);
        return std::nullopt;
    }
    const QString requestNum = grdRequest.TextMatrix(r, colRequestNum);
    // A row without a request number opens nothing and shows no message.
    if (requestNum.isEmpty())
        return std::nullopt;
    const QString hospNum = grdRequest.TextMatrix(r, colHospNum);
    const QString rowRevenueId = grdRequest.TextMatrix(r, colSection);
    const QString me = shared::loginSession().CurrentEmployeeCode;
    // A negative log sequence counts as run 0.
    const qint64 run = std::max<qint64>(shared::loginSession().LogSequence, 0);
    const department::FeatureSwitches& features = department::featureSwitches();
    db::Connection& conn = shared::prog().db();

    // The request as it stands now, not as the list showed it when it was filled, with its
    // exam's result code.
    const RequestState state = readRequestState(conn, rowRevenueId, requestNum, hospNum,
                                                grdRequest.TextMatrix(r, colItemCode));
    const ClaimDecision claim =
        decideClaim({state, me, features.FeatureOngoingResult, features.FeatureOngoingExam, [] {
                         // The mark's run still shows it is alive, yet its workstation may hang
                         // with the request open: the administrator may take the request over.
                         return shared::prog().hasUserComponent() &&
                                shared::prog().UserComponent().CheckUserSettings();
                     }});
    // A mark of another user that the user takes over (the administrator, who confirmed it).
    QString takenFrom;
    switch (claim.mark) {
    case ClaimMark::NotOnFile:
        ui::MsgBox(QStringLiteral("This Request is no longer on file."), ui::vbInformation, kTitle);
        return std::nullopt;
    case ClaimMark::Free:
        break;
    // A yes goes on; a mark from this very run needs no takeover.
    case ClaimMark::OwnEntry:
        if (ui::MsgBox(QStringLiteral("Warning!\r\n\r\nYou have a current entry ongoing.\r\n"
                                      "Overwrite?"),
                       ui::vbYesNo | ui::vbDefaultButton2 | ui::vbExclamation, kTitle) == ui::vbNo)
            return std::nullopt;
        // The mark of the user's run at another workstation is taken over, as the answer says;
        // that run's window then frees nothing when it closes.
        if (state.ongoingRun != run)
            takenFrom = state.ongoingMark;
        break;
    // Another user holds the request and no takeover is offered: only the message.
    case ClaimMark::HeldElsewhere:
        ui::MsgBox(openElsewhereText(state.ongoingMark), ui::vbExclamation, kTitle);
        return std::nullopt;
    // Offered only when the check passed to decideClaim allows it.
    case ClaimMark::TakeOverOffered:
        if (ui::MsgBox(openElsewhereText(state.ongoingMark) +
                           QStringLiteral("\r\n\r\nTake it over? Do so only when that "
                                          "workstation no longer works on it."),
                       ui::vbYesNo | ui::vbDefaultButton2 | ui::vbExclamation, kTitle) == ui::vbNo)
            return std::nullopt;
        takenFrom = state.ongoingMark;
        break;
    }

    // The row's department becomes the current one, with its set-up.
    department::DepartmentContext& dept = department::departmentContext();
    dept.RowRevenueID = rowRevenueId;
    if (rowRevenueId != dept.CurrentRevenueID) {
        department::SelectRevenue(rowRevenueId);
        // SelectRevenue may leave the department unchanged; reading it back shows whether the
        // row's section is among the user's.
        if (dept.CurrentRevenueID != rowRevenueId) {
            ui::MsgBox(QStringLiteral("Section ") + rowRevenueId +
                           QStringLiteral(" is not among your departments."),
                       ui::vbInformation, kTitle);
            return std::nullopt;
        }
    }
    if (claim.refusal == ClaimRefusal::Cancelled) {
        ui::MsgBox(QStringLiteral("This Request is Cancelled."), ui::vbInformation, kTitle);
        return std::nullopt;
    }
    if (claim.refusal == ClaimRefusal::Ongoing) {
        ui::MsgBox(QStringLiteral("This Request is Ongoing."), ui::vbInformation, kTitle);
        return std::nullopt;
    }

    const QString& resultCode = state.resultCode;
    // A request whose exam has a result code goes to the external result window instead. No mark
    // is set, and nothing is returned, so OpenSelectedRequest opens nothing more.
    if (!resultCode.isEmpty()) {
        components::ExternalResultWindow* external =
            shared::hospitalComponents().ExternalResultWindow.get();
        if (!external) {
            ui::MsgBox(components::externalResultEntryMissingText(), ui::vbInformation, kTitle);
            return std::nullopt;
        }
        const department::SiteRecord& site = department::siteRecord();
        const department::UserDoctor& doctor = department::userDoctor();
        external->RevenueID = dept.CurrentRevenueID;
        external->RequestNum = requestNum;
        external->DataConnection = &shared::prog().UserComponent();
        external->HospitalName = site.SiteCompany;
        external->HospitalAddress = site.SiteAddress;
        external->Gtype = dept.CurrentGtype;
        external->HospitalTitle = site.SiteTitle;
        external->DefaultRadioId = doctor.DefaultRadiologistID;
        external->DefaultRadio = doctor.DefaultRadiologistName;
        external->ShowResultEntry();
        return std::nullopt;
    }

    if (!department::resultEntrySlots().showResultEntry) {
        ui::MsgBox(QStringLiteral("Result entry is not available."), ui::vbInformation, kTitle);
        return std::nullopt;
    }
    // When takenFrom is empty, or the takeover reports false, a fresh mark is written instead.
    if (features.FeatureOngoingResult) {
        // Marked only where no other workstation holds the request (or the user took the mark
        // over); read back to be sure that this workstation holds it now. The mark goes to the
        // server with the read that checks it, in one exchange; its failure, told once that
        // read is over, is the claim's.
        const auto markFailed = std::make_shared<std::optional<platform::Error>>();
        if (takenFrom.isEmpty() ||
            !shared::takeOverOngoingResult(conn, requestNum, hospNum, rowRevenueId, takenFrom,
                                           dept.CurrentRevenueForm)) {
            conn.writeAlong(
                [&] { shared::markOngoingResult(conn, requestNum, hospNum, rowRevenueId); },
                [markFailed](const platform::Error& e) { *markFailed = e; });
        }
        // Read back without the item code; holdsClaim then checks that the mark now names this
        // user and run.
        const RequestState marked = readRequestState(conn, rowRevenueId, requestNum, hospNum);
        conn.tellFailedWrites();
        if (*markFailed)
            throw **markFailed;
        if (!holdsClaim(marked, me, run)) {
            ui::MsgBox(openElsewhereText(marked.ongoingMark), ui::vbExclamation, kTitle);
            return std::nullopt;
        }
    }
    department::ResultEntryProperties properties;
    properties.propRequestnum = requestNum;
    properties.propRevenueID = rowRevenueId;
    properties.propGType = dept.CurrentGtype;
    properties.PropHospNum = hospNum;
    properties.PropRequestStatus = state.entryStatus;
    // With the procedure-date feature, text in the form YYYYMMDD becomes MM/DD/YYYY. Text shorter
    // than 8 characters, or any text when the feature is off, passes unchanged.
    const QString procedureDate = grdRequest.TextMatrix(r, colProcedureDate);
    if (features.FeatureProcedureDate && procedureDate.size() >= 8)
        properties.PropProcedureDate = procedureDate.mid(4, 2) + QLatin1Char('/') +
                                       procedureDate.mid(6, 2) + QLatin1Char('/') +
                                       procedureDate.left(4);
    else
        properties.PropProcedureDate = procedureDate;
    return properties;
}

// Printing ---------------------------------------------------------------------------------

void frmStatusPatientList::PrintWorklist()
{
    db::Connection& conn = shared::prog().db();
    const WorklistFilter filter = currentFilter();
    const QString printKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    PrintFill fill;
    try {
        fill = fillPrintTable(conn, filter, department::GetDateToday(), printKey);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("Unable to print the list. ") + e.Description(),
                   ui::vbExclamation, kTitle);
        return;
    }
    // Never cut silently: the user hears of the rows left out before anything is printed.
    if (fill.more &&
        ui::MsgBox(QStringLiteral("Only the first %1 requests are printed; narrow the filters "
                                  "to print the others.\r\n\r\nPrint the first %1?")
                       .arg(fill.written),
                   ui::vbYesNo | ui::vbQuestion, kTitle) == ui::vbNo) {
        try {
            clearPrintTable(conn, printKey);
        } catch (const platform::Error& caught) {
            RIS_LOG_CAUGHT(caught);
            // The rows of a printout not made are only kept by mistake; the next one ignores
            // them.
        }
        return;
    }
    txtReportTitle = ui::InputBox(QStringLiteral("Report Title "),
                                  QStringLiteral("Patients Monitoring Print List"),
                                  QStringLiteral("Report Title"));
    const department::SiteRecord& site = department::siteRecord();
    // Passed in this order: company, address, title, sort code, print key.
    const shared::OpenedReport report = shared::OpenReportWithParameters(
        shared::reportPath(QStringLiteral("RISPatientsMonitoringList.rpt")),
        hospital::Database::Deduvuroz,
        {site.SiteCompany, site.SiteAddress, txtReportTitle, printSortCode(filter), printKey});
    shared::ShowReport(report, {.caption = QStringLiteral("Patients Monitoring Print List")});
    try {
        clearPrintTable(conn, printKey);
    } catch (const platform::Error& caught) {
        RIS_LOG_CAUGHT(caught);
        // The rows of a finished printout are only kept by mistake; the next one ignores them.
    }
}

// Doctor filters ----------------------------------------------------------------------------

bool frmStatusPatientList::validateRadiologist(ui::TextBox& code, ui::TextBox& name)
{
    try {
        department::clsRadiologist doctor;
        if (!doctor.Validate(code.Text())) {
            code.setText({});
            name.setText({});
            return false;
        }
        code.setText(doctor.DoctorID); // empties the name box
        name.setText(QStringLiteral("Dr. ") + doctor.FirstName + QLatin1Char(' ') +
                     doctor.LastName);
        return true;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly | ui::vbExclamation, kTitle);
        return false;
    }
}

// A failed lookup leaves both boxes as they are. On success the ID is set first for the same
// Change reason, and the name has no title before it.
void frmStatusPatientList::validateResident(ui::TextBox& code, ui::TextBox& name)
{
    try {
        department::clsRadiologist doctor;
        if (!doctor.ValidateResident(code.Text()))
            return;
        code.setText(doctor.DoctorID);
        name.setText(doctor.FirstName + QLatin1Char(' ') + doctor.LastName);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly | ui::vbExclamation, kTitle);
    }
}

} // namespace worklist
