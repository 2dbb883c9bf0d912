/*
 * Runs the period reports named by ReportCode from one date window. Form_Load fills the
 * workstation's month and then, by the upper-cased code, the site and m_searchingEnabled, shows
 * the company search, the exam search, the radiologist row, the income exam row or Picture3.
 * ArrangeRows stacks whichever rows are shown under the period panel and sizes the window to them.
 * "&Ok" checks both dates and hands a ReportRun for this window to runReportCode with the
 * reportCodes table, while a choice in the user-type panel runs PrintStatisticalPerUser with
 * SelectedCode instead. The pickers put codes into hidden or disabled boxes beside the names the
 * user sees.
 */
#include "frmDateRange.h"

#include "ReportCodes.h"
#include "ReportDates.h"
#include "ReportDispatcher.h"

#include <components/MasterFilePicker.h>
#include <department/DepartmentContext.h>
#include <department/DoctorLookups.h>
#include <department/RadioSetup.h>
#include <department/RevenueCodeLookup.h>
#include <department/Site.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/Keys.h>
#include <platform/ui/Picture.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>

#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

namespace reports {

RIS_WINDOW_CLASS(frmDateRange);

namespace rt = platform::runtime;

namespace {

// What the title bar and borders add to the window's inside.
constexpr int kFrame = 120;
// The space under the buttons, as the design has it.
constexpr int kBelowButtons = 475;
// Top of the buttons when no search row shows.
constexpr int kButtonsTop = 2195;
// Top of the buttons when the company or exam search rows show and the period panel grows to 2355.
constexpr int kSearchButtonsTop = 3210;

// The user types of the statistical report per user, by option index.
const char* const kUserTypeLetters[] = {"A", "C", "B", "D", "E", "F"};

// The picker of the hospital components; a missing one throws ObjectNotSet with a message rather
// than giving a null, so each search stops there.
components::MasterFilePicker& masterFilePicker()
{
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    if (!picker)
        throw platform::Error(platform::errnum::ObjectNotSet,
                              QStringLiteral("The code picker of the hospital system is not "
                                             "available."),
                              QStringLiteral("frmDateRange"));
    return *picker;
}

} // namespace

frmDateRange::frmDateRange()
{
    setCaption(QStringLiteral(" "));
    setBorderStyle(ui::vbFixedDialog);
    // The design's inside height plus kFrame for the title bar and borders.
    Move(0, 0, 5985, 3255 + kFrame);

    Label1.add(0, &Picture1, QStringLiteral("Beginning Date:"), {120, 165, 1455, 255});
    Label1.add(1, &Picture1, QStringLiteral("Ending Date:"), {120, 645, 1455, 255});
    Label1.add(2, &Picture1, QStringLiteral("Company"), {120, 1755, 855, 255});
    Label1.add(3, &Picture1, QStringLiteral("Procedure"), {120, 2145, 855, 255});
    optPxType.add(0, &Picture1, QStringLiteral("Inpatient"), {120, 1320, 1335, 255});
    optPxType.add(1, &Picture1, QStringLiteral("Outpatient"), {1560, 1320, 1335, 255});
    optPxType.add(2, &Picture1, QStringLiteral("Both"), {3000, 1320, 1335, 255});
    optPatientType.add(0, &pctPatientType, QStringLiteral("Consultant"), {240, 630, 1695, 255});
    // Indexes follow kUserTypeLetters, not screen order: Resident, second on screen, is index 2
    // and gets "B", while Technologist, third, is index 1 and gets "C".
    optPatientType.add(2, &pctPatientType, QStringLiteral("Resident"), {240, 960, 1695, 255});
    optPatientType.add(1, &pctPatientType, QStringLiteral("Technologist"), {240, 1290, 1695, 255});
    optPatientType.add(3, &pctPatientType, QStringLiteral("Typist"), {2160, 630, 1695, 255});
    optPatientType.add(4, &pctPatientType, QStringLiteral("Receptionist"), {2160, 960, 1695, 255});
    optPatientType.add(5, &pctPatientType, QStringLiteral("Referrals"), {2160, 1290, 1695, 255});

    Shape2.setFillStyle(0);
    Shape2.setFillColor(0x808080);
    Label6.setBackStyle(0);
    Label6.setFontBold(true);
    for (ui::MaskEdBox* box : {&mskRange1, &mskRange2}) {
        box->setMask(QStringLiteral("##/##/####"));
        box->setPromptChar(QStringLiteral(" "));
        box->setMaxLength(10);
    }
    // The search rows lie in the period panel below its height; they show only in the layouts
    // that make the panel taller.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &optPxType(0), &optPxType(1), &optPxType(2), &Label1(2), &txtCompName,
             &cmdSearchAccount, &Label1(3), &txtProcedure, &cmdProcedure})
        c->setVisible(false);
    // The company and procedure codes are kept in hidden boxes, filled by the pickers beside the
    // names shown.
    txtCompID.setVisible(false);
    txtCode.setVisible(false);
    // The exam boxes take no typing; only the IncomeReport search fills them.
    txtExamID.setEnabled(false);
    txtExamName.setEnabled(false);
    txtExamName.setToolTipText(QStringLiteral("Exam/Item Name"));
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&Label3, &txtRadioID, &cmdRadio, &txtRadio})
        c->setVisible(false);
    // The radiologist's name comes only from the lookup in cmdRadio_Click.
    txtRadio.setLocked(true);
    pctPatientType.setVisible(false);
    pctPatientType.setBorderStyle(1);
    Image4.setPicture(ui::themePicture(QStringLiteral("system-users"), 32));
    Image2.setPicture(ui::themePicture(QStringLiteral("window-close"), 16));
    Image2.setToolTipText(QStringLiteral("Close"));
    Label30.setFontBold(true);
    cmdCancel.setCancel(true);
    // Cancel closes the window even while a date box holds a text that is no date.
    cmdCancel.setCausesValidation(false);

    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdSearchAccount.Click = [this] { cmdSearchAccount_Click(); };
    cmdProcedure.Click = [this] { cmdProcedure_Click(); };
    IncomeReport.Click = [this] { IncomeReport_Click(); };
    cmdRadio.Click = [this] { cmdRadio_Click(); };
    optPatientType.Click = [this](int index) { optPatientType_Click(index); };
    Image2.Click = [this] { Image2_Click(); };
    mskRange1.KeyPress.bind(this, &frmDateRange::mskRange_KeyPress);
    mskRange2.KeyPress.bind(this, &frmDateRange::mskRange_KeyPress);
    // Each date box checks itself when focus leaves it and keeps focus while its text is no whole
    // date.
    mskRange1.Validate = [this](bool& Cancel) { mskRange_Validate(mskRange1, Cancel); };
    mskRange2.Validate = [this](bool& Cancel) { mskRange_Validate(mskRange2, Cancel); };
    txtCompName.KeyPress.bind(this, &frmDateRange::txtCompName_KeyPress);
    txtRadioID.KeyPress.bind(this, &frmDateRange::txtRadioID_KeyPress);
}

void frmDateRange::Form_Load()
{
    // Any error during layout is logged and told; the window then opens with whatever layout had
    // been reached.
    try {
        if (department::radioSetup().SetupColorScheme)
            shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
        // The workstation's month, first to last day.
        const QDate today = rt::Date().date();
        const QDate first(today.year(), today.month(), 1);
        m_defaultFrom = first.toString(QStringLiteral("MM/dd/yyyy"));
        m_defaultTo = first.addMonths(1).addDays(-1).toString(QStringLiteral("MM/dd/yyyy"));
        mskRange1.setText(m_defaultFrom);
        mskRange2.setText(m_defaultTo);
        pctPatientType.setLeft(0);

        // Upper-cased, so the codes here match in any case.
        const QString code = ReportCode.toUpper();
        int buttonsTop = kButtonsTop;
        // m_searchingEnabled is read here and cleared at unload, so the company search lasts for
        // one showing.
        if (m_searchingEnabled) {
            ShowCompanySearch();
            buttonsTop = kSearchButtonsTop;
        }
        // The census per item filters by the exam the procedure row chooses: the row shows
        // whoever opened the window.
        if (code == QLatin1String("CENSUSPERITEM")) {
            // Runs after the company search, so when both apply this one wins: it hides the
            // company rows and moves the procedure row into their place.
            ShowExamSearch();
            buttonsTop = kSearchButtonsTop;
        }
        // The professional fees run only for a radiologist: his row shows.
        const bool radiologist = code == QLatin1String("PROFFEES");
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{&Label3, &txtRadioID, &cmdRadio, &txtRadio})
            c->setVisible(radiologist);

        const bool zel = department::atSite(department::Site::ZEL);
        // At ZEL the INCOME and RADLOGBOOK codes get the exam row; elsewhere INCOME gets Picture3
        // instead, and RADLOGBOOK gets neither.
        const bool examRow =
            zel && (code == QLatin1String("INCOME") || code == QLatin1String("RADLOGBOOK"));
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{&txtExamName, &txtExamID, &IncomeReport})
            c->setVisible(examRow);
        Picture3.setVisible(!zel && code == QLatin1String("INCOME"));
        if (zel)
            Line1.setVisible(false);
        // Laid out again last, because the exam, Picture3 and radiologist rows are settled only
        // after the search layouts have placed the buttons.
        ArrangeRows(buttonsTop);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description());
    }
}

void frmDateRange::Form_Activate()
{
    // Each activation starts the user-type panel with nothing chosen.
    for (ui::OptionButton* option : optPatientType.elements())
        option->setValue(false);
}

void frmDateRange::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Verification of Result; "));
    // Cleared so the next showing starts without the company search unless it is enabled again.
    m_searchingEnabled = false;
}

void frmDateRange::ShowCompanySearch()
{
    // At 2355 tall the panel reaches the search rows that lie below its design height.
    Picture1.setHeight(2355);
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&optPxType(0), &optPxType(1), &optPxType(2),
                                             &Label1(2), &cmdSearchAccount, &txtCompName})
        c->setVisible(true);
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&Label1(3), &txtProcedure, &cmdProcedure})
        c->setVisible(false);
    // Form_Load arranges the rows again after this, once the other rows are decided.
    ArrangeRows(kSearchButtonsTop);
}

void frmDateRange::ShowExamSearch()
{
    Picture1.setHeight(2355);
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&optPxType(0), &optPxType(1), &optPxType(2),
                                             &Label1(2), &cmdSearchAccount, &txtCompName})
        c->setVisible(false);
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&Label1(3), &txtProcedure, &cmdProcedure})
        c->setVisible(true);
    // The procedure row moves up from its design top of 2145 to the company row's place: 1745 for
    // the label, 1700 for the box and button.
    Label1(3).setTop(1745);
    txtProcedure.setTop(1700);
    cmdProcedure.setTop(1700);
    ArrangeRows(kSearchButtonsTop);
}

void frmDateRange::ArrangeRows(int buttonsTop)
{
    // Rows stack from 50 below the period panel in a fixed order, exam row, Picture3, then
    // radiologist row, each row taking 375 and Picture3 its own height.
    int y = Picture1.Top() + Picture1.Height() + 50;
    if (txtExamID.Visible()) {
        txtExamID.setTop(y);
        // Buttons sit 15 higher than the boxes beside them.
        IncomeReport.setTop(y - 15);
        txtExamName.setTop(y);
        y += 375;
    }
    if (Picture3.Visible()) {
        Picture3.setTop(y);
        y += Picture3.Height();
    }
    if (txtRadioID.Visible()) {
        Label3.setTop(y + 45);
        txtRadioID.setTop(y);
        cmdRadio.setTop(y - 15);
        txtRadio.setTop(y);
        y += 375;
    }
    // The buttons never rise above buttonsTop but go lower when the rows reach past it; for
    // example, rows ending at 2400 with buttonsTop 2195 put the buttons at 2400.
    const int top = std::max(buttonsTop, y);
    cmdOk.setTop(top);
    cmdCancel.setTop(top);
    // The window's height follows the buttons, so hiding rows shrinks it.
    setHeight(top + cmdOk.Height() + kBelowButtons + kFrame);
}

bool frmDateRange::PeriodIsValid()
{
    // Both boxes must hold whole dates; unlike the daily window, the end date always counts here.
    return periodIsValid({&mskRange1, &mskRange2});
}

void frmDateRange::cmdOk_Click()
{
    if (!PeriodIsValid())
        return;
    // The wait cursor is handed to the run through run.busy, so the run can restore it itself.
    ui::WaitCursor busy(*this);
    ReportRun run(*this, ReportCode);
    run.busy = &busy;
    QString failure;
    try {
        runReportCode(reportCodes(), run);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        failure = e.Description();
    }
    // A report shown in its own viewer may have closed this window: it stays closed.
    busy.restore();
    if (!failure.isEmpty())
        ui::MsgBox(failure, ui::vbOKOnly);
}

void frmDateRange::cmdCancel_Click()
{
    Unload();
}

void frmDateRange::mskRange_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    // Enter is swallowed and moves focus on.
    KeyAscii = 0;
    focusNextControl();
}

void frmDateRange::mskRange_Validate(ui::MaskEdBox& box, bool& Cancel)
{
    // Only a whole date passes; the message quotes the text as typed, and Cancel keeps focus in
    // the box.
    if (isWholeDate(box.Text()))
        return;
    ui::MsgBox(QStringLiteral("Invalid date ") + box.Text() + u'.', ui::vbCritical | ui::vbOKOnly);
    Cancel = true;
}

void frmDateRange::cmdSearchAccount_Click()
{
    components::MasterFilePicker& picker = masterFilePicker();
    // The company search starts from no criteria; a cancelled search leaves the company as it was.
    QString criteria;
    if (!picker.SearchListing(criteria, components::MasterFilePicker::Companies))
        return;
    txtCompID.setText(picker.CompanyRecord.ResultCode());
    // The name box shows "code : name", while txtCompID keeps the bare code.
    txtCompName.setText(txtCompID.Text() + QStringLiteral(" : ") +
                        picker.CompanyRecord.CompanyName());
}

void frmDateRange::txtCompName_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        cmdSearchAccount_Click();
    } else if (KeyAscii == ui::vbKeyBack) {
        KeyAscii = 0;
        txtCompID.setText(QString());
        txtCompName.setText(QString());
    }
}

void frmDateRange::cmdProcedure_Click()
{
    const department::DepartmentContext& dept = department::departmentContext();
    // The current revenue ID is validated before any search; a NoMatch is told, and any other
    // failure ends the click silently.
    const department::LookupResult revenue = department::RevenueCodeLookup().Validate(
        shared::prog().db(), dept.CurrentRevenueID, department::currentRevenueCodeSearch());
    if (!revenue.found()) {
        if (revenue.outcome == department::LookupResult::NoMatch)
            ui::MsgBox(QString::fromLatin1(department::RevenueCodeNotFoundText),
                       ui::vbExclamation | ui::vbOKOnly);
        return;
    }
    using Picker = components::MasterFilePicker;
    Picker& picker = masterFilePicker();
    const bool unified = department::radioSetup().SetupUnifiedSections;
    const struct {
        const char* form;
        const char* revenueId;
        long mode;
    } sections[] = {{"CTSCAN", "CT", Picker::CTExams},
                    {"XRAY", "XR", Picker::XRayExams},
                    {"ULTRA", "US", Picker::UltraSoundExams},
                    {"NUCLEAR", "NU", Picker::NuclearExams}};
    long mode = Picker::OtherRevenues;
    for (const auto& s : sections) {
        if (dept.CurrentRevenueForm != QLatin1String(s.form))
            continue;
        // A section master is searched only by its own department, or by any with unified
        // sections.
        if (dept.CurrentRevenueID != QLatin1String(s.revenueId) && !unified)
            return;
        mode = s.mode;
    }
    // The other-revenue search gets the current revenue ID as its section.
    if (mode == Picker::OtherRevenues)
        picker.OtherSectionID = dept.CurrentRevenueID;
    // The typed procedure text seeds the search.
    QString criteria = txtProcedure.Text();
    if (!picker.SearchListing(criteria, mode))
        return;
    // Each mode reads its own record: the code goes to the hidden txtCode and the exam name to
    // txtProcedure.
    switch (mode) {
    case Picker::CTExams:
        txtCode.setText(picker.CTExamRecord.ResultCode());
        txtProcedure.setText(picker.CTExamRecord.CTExam());
        break;
    case Picker::XRayExams:
        txtCode.setText(picker.XRayExamRecord.ResultCode());
        txtProcedure.setText(picker.XRayExamRecord.XRAYExam());
        break;
    case Picker::UltraSoundExams:
        txtCode.setText(picker.UltraSoundRecord.ResultCode());
        txtProcedure.setText(picker.UltraSoundRecord.ULTRAExam());
        break;
    case Picker::NuclearExams:
        txtCode.setText(picker.NuclearExamRecord.ResultCode());
        txtProcedure.setText(picker.NuclearExamRecord.NuclearExam());
        break;
    default:
        txtCode.setText(picker.OtherRevenueRecord.ResultCode());
        txtProcedure.setText(picker.OtherRevenueRecord.otherrevenue());
        break;
    }
}

void frmDateRange::IncomeReport_Click()
{
    using Picker = components::MasterFilePicker;
    Picker& picker = masterFilePicker();
    const department::DepartmentContext& dept = department::departmentContext();
    // Searches by form alone, with no check of the revenue ID; the trimmed exam ID seeds it.
    QString criteria = txtExamID.Text().trimmed();
    const QString& form = dept.CurrentRevenueForm;
    if (form == QLatin1String("XRAY")) {
        if (picker.SearchListing(criteria, Picker::XRayExams)) {
            txtExamID.setText(picker.XRayExamRecord.ResultCode());
            txtExamName.setText(picker.XRayExamRecord.XRAYExam());
        }
    } else if (form == QLatin1String("CTSCAN")) {
        if (picker.SearchListing(criteria, Picker::CTExams)) {
            txtExamID.setText(picker.CTExamRecord.ResultCode());
            txtExamName.setText(picker.CTExamRecord.CTExam());
        }
    } else if (form == QLatin1String("ULTRA")) {
        if (picker.SearchListing(criteria, Picker::UltraSoundExams)) {
            txtExamID.setText(picker.UltraSoundRecord.ResultCode());
            txtExamName.setText(picker.UltraSoundRecord.ULTRAExam());
        }
    } else {
        // Every other form, NUCLEAR included, searches the other revenues of the current revenue
        // ID.
        picker.OtherSectionID = dept.CurrentRevenueID;
        if (picker.SearchListing(criteria, Picker::OtherRevenues)) {
            txtExamID.setText(picker.OtherRevenueRecord.ResultCode());
            txtExamName.setText(picker.OtherRevenueRecord.otherrevenue());
        }
    }
}

void frmDateRange::cmdRadio_Click()
{
    // The code typed in the box is looked up first; an empty box offers every radiologist.
    department::clsRadiologist radiologist;
    if (!radiologist.Validate(txtRadioID.Text().trimmed()))
        return;
    // A found radiologist replaces the typed code with the doctor's ID and shows the first and
    // last name; a failed lookup changes nothing.
    txtRadioID.setText(radiologist.DoctorID);
    txtRadio.setText(radiologist.FirstName + u' ' + radiologist.LastName);
}

void frmDateRange::txtRadioID_KeyPress(int& KeyAscii)
{
    // Enter in the code box runs the same lookup as the button.
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    cmdRadio_Click();
}

void frmDateRange::optPatientType_Click(int Index)
{
    if (Index < 0 || Index >= int(std::size(kUserTypeLetters)))
        return;
    // The period may have changed since "&Ok" showed the panel: it is checked at each choice.
    // A refused choice is cleared, so that the same type can be chosen once the period is right.
    if (!PeriodIsValid()) {
        optPatientType(Index).setValue(false);
        return;
    }
    // The chosen letter is stored before the routine runs; for example, Typist (index 3) gives
    // "D".
    SelectedCode = QString::fromLatin1(kUserTypeLetters[Index]);
    ReportRun run(*this, ReportCode);
    try {
        // The statistics per user run directly by routine name, not through the report code table;
        // errors are logged and told.
        runRoutine(QStringLiteral("PrintStatisticalPerUser"), run);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmDateRange::Image2_Click()
{
    // Closing the panel chooses nothing and keeps the period as typed.
    pctPatientType.setVisible(false);
}

} // namespace reports
