/*
 * Runs the daily reports from one date window. The constructor builds the date boxes, the grouping
 * check boxes and the hidden account-type panel, and Form_Load fills the dates and sizes the
 * window for the site and for DailyReportCode. "&Ok" checks the dates and looks the code up with
 * dailyReport. Run turns the row into values and then runs, in order, its question, its preparing
 * statement, the template test and one of the launchers. A Panel row only shows the account panel,
 * and a choice there runs the summary per account type through Run again, with m_answer and
 * m_accountType carrying the user's choices into the parameters.
 */
#include "frmDaily.h"

#include "DailyReports.h"
#include "ReportDates.h"
#include <platform/runtime/ErrorLog.h>
#include <shared/ReportFiles.h>

#include <components/UserComponent.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <platform/report/Report.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/Format.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Host.h>
#include <platform/ui/Keys.h>
#include <platform/ui/Picture.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>
#include <shared/ReportLauncher.h>
#include <shared/frmReport.h>

namespace reports {

RIS_WINDOW_CLASS(frmDaily);

namespace rt = platform::runtime;

namespace {

// Asked before rows that have a question; the reply becomes the Answer value, "1" for Yes and "0"
// for No.
const char* const kQuestion = "Do you want to include patients exam requests?";
// The account types of the summary per account type, by option index.
const char* const kAccountTypes[] = {"A", "B", "C"};

// The signed-in employee's name (true) or code (false); empty when the program has no user
// component.
QString employee(bool name)
{
    if (!shared::prog().hasUserComponent())
        return {};
    const components::UserComponent& user = shared::prog().UserComponent();
    return name ? user.employeename : user.employeecode;
}

} // namespace

frmDaily::frmDaily()
{
    setCaption(QString());
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 4755, 3015);
    Shape2.setFillStyle(0);
    Shape2.setFillColor(0x808080);
    Label6.setBackStyle(0);
    Label6.setFontBold(true);
    Label6.setFontSize(11.25);
    Label6.setForeColor(0xFFFFFF);
    Label1.add(0, &Picture1, QStringLiteral("Enter Date (mm/dd/yyyy)"), {60, 90, 2740, 285});
    Label1.add(1, &Picture1, QStringLiteral("End Date (mm/dd/yyyy)"), {60, 495, 2740, 285});
    for (int i : {0, 1}) {
        Label1(i).setFontBold(true);
        Label1(i).setFontSize(11.25);
    }
    for (ui::MaskEdBox* box : {&mskRange1, &mskRange2}) {
        box->setMask(QStringLiteral("##/##/####"));
        box->setPromptChar(QStringLiteral(" "));
        box->setMaxLength(10);
    }
    Picture2.setVisible(false);
    pctPatientType.setVisible(false);
    pctPatientType.setBorderStyle(1);
    pctPatientType.setBackColor(0xFFBB8E);
    Image4.setPicture(ui::themePicture(QStringLiteral("system-users"), 32));
    Image2.setPicture(ui::themePicture(QStringLiteral("window-close"), 16));
    Image2.setToolTipText(QStringLiteral("Close"));
    Label30.setFontBold(true);
    Label30.setBackStyle(0);
    // The option index picks the account letter: HMO (0) gives "A", PDAF (1) "B", Corporate
    // Accounts (2) "C".
    optPatientType.add(0, &pctPatientType, QStringLiteral("HMO"), {720, 660, 3000, 255});
    optPatientType.add(1, &pctPatientType, QStringLiteral("PDAF"), {720, 960, 3000, 255});
    optPatientType.add(2, &pctPatientType, QStringLiteral("Corporate Accounts"),
                       {720, 1260, 3000, 255});
    for (ui::OptionButton* option : optPatientType.elements())
        option->setBackColor(0xFFBB8E);
    cmdCancel.setCancel(true);
    cmdCancel.setCausesValidation(false);

    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    optPatientType.Click = [this](int index) { optPatientType_Click(index); };
    Image2.Click = [this] { Image2_Click(); };
    mskRange1.KeyPress.bind(this, &frmDaily::mskRange_KeyPress);
    mskRange2.KeyPress.bind(this, &frmDaily::mskRange_KeyPress);
}

bool frmDaily::AtZumb() const
{
    return department::atSite(department::Site::ZUMB);
}

void frmDaily::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    // The end box gets the last day of the workstation's month: the first of the month, plus one
    // month, less one day.
    const QDate today = rt::Date().date();
    const QDate first(today.year(), today.month(), 1);
    mskRange2.setText(first.addMonths(1).addDays(-1).toString(QStringLiteral("MM/dd/yyyy")));
    try {
        // The start box takes the server's day; if the server can't be read, the error is logged
        // and told, the box keeps its text, and the window still opens.
        mskRange1.setText(shared::prog().db().serverDate().toString(QStringLiteral("MM/dd/yyyy")));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical | ui::vbOKOnly);
    }
    pctPatientType.Move(270, 688);
    pctPatientType.setVisible(false);
    // The grouping row shows only for "OUT" and "IN", compared with case.
    Picture3.setVisible(DailyReportCode == QLatin1String("OUT") ||
                        DailyReportCode == QLatin1String("IN"));
    const bool zumb = AtZumb();
    Label1(0).setCaption(zumb ? QStringLiteral("Start Date (mm/dd/yyyy)")
                              : QStringLiteral("Enter Date (mm/dd/yyyy)"));
    // At ZUMB the server's day is replaced by the month's first, so the window asks for a period
    // and the end box and its label show.
    if (zumb)
        mskRange1.setText(first.toString(QStringLiteral("MM/dd/yyyy")));
    Label1(1).setVisible(zumb);
    mskRange2.setVisible(zumb);
    Picture1.setHeight(zumb ? 855 : 495);
    Picture3.setTop(zumb ? 1710 : 1320);
    Picture2.setTop(zumb ? 2040 : 1650);
    // Without the grouping row the buttons move up under the date.
    const int buttonsTop = zumb ? 2370 : (Picture3.Visible() ? 1980 : 1400);
    cmdOk.setTop(buttonsTop);
    cmdCancel.setTop(buttonsTop);
    // Example: away from ZUMB with the grouping row shown, 1980 + 495 (the button height) + 540 =
    // 3015, the height the constructor gives.
    setHeight(buttonsTop + cmdOk.Height() + 540);
    // Centred on the screen at the height it opens with.
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
}

void frmDaily::Form_Activate()
{
    // Each activation starts with no account type chosen, so a choice from an earlier showing is
    // not kept.
    for (ui::OptionButton* option : optPatientType.elements())
        option->setValue(false);
}

void frmDaily::mskRange_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    // The Enter key is swallowed and focus moves to the next control.
    KeyAscii = 0;
    focusNextControl();
}

bool frmDaily::DatesAreValid()
{
    // Only the census of ZUMB reads the end date.
    const DailyRow& row = dailyReport(DailyReportCode, AtZumb());
    // The census row is the one with an empty code, and its atZumb flag marks that variant.
    if (row.code.isEmpty() && row.atZumb)
        return periodIsValid({&mskRange1, &mskRange2});
    return periodIsValid({&mskRange1});
}

void frmDaily::cmdOk_Click()
{
    if (!DatesAreValid())
        return;
    RunReport(DailyReportCode);
}

void frmDaily::cmdCancel_Click()
{
    Unload();
}

void frmDaily::optPatientType_Click(int Index)
{
    // Clicks on an index outside the three letters, or that leave the button unset, are ignored.
    if (Index < 0 || Index >= int(std::size(kAccountTypes)) || !optPatientType(Index).Value())
        return;
    // Only the start box is checked before the summary runs.
    if (!periodIsValid({&mskRange1}))
        return;
    m_accountType = QString::fromLatin1(kAccountTypes[Index]);
    const DailyRow& row = dailyReport(QStringLiteral("DailySummaryPatientType"), AtZumb());
    DailyRow chosen = row;
    // The copy's launch is forced to TestedViewer, so the chosen row runs instead of coming back
    // to Run as a Panel row and showing the panel again.
    chosen.launch = DailyLaunch::TestedViewer;
    Run(chosen);
}

void frmDaily::Image2_Click()
{
    pctPatientType.setVisible(false);
}

void frmDaily::RunReport(const QString& code)
{
    Run(dailyReport(code, AtZumb()));
}

void frmDaily::Run(const DailyRow& row)
{
    // A Panel row does no work itself: the report runs only once an account type is picked in the
    // panel shown.
    if (row.launch == DailyLaunch::Panel) {
        pctPatientType.setVisible(true);
        return;
    }
    // An empty code is the census, whose statement name takes an "In" or "Out" ending below.
    const bool census = row.code.isEmpty();
    // "I" only for the exact code "IN"; every other code, "OUT" included, counts as out-patient.
    const QString kind =
        DailyReportCode == QLatin1String("IN") ? QStringLiteral("I") : QStringLiteral("O");
    const department::SiteRecord& site = department::siteRecord();
    const department::DepartmentContext& dept = department::departmentContext();
    // Turns one parameter description into its value, read at call time from the boxes, the site,
    // the department and the choices made so far.
    const auto valueOf = [&](const DailyParam& p) -> QVariant {
        switch (p.source) {
        case DailyValue::Text:
            return p.text;
        case DailyValue::Date:
            // Date reformats the typed start through CDate; TypedDate passes the box text as
            // typed.
            return rt::Format(rt::CDate(mskRange1.Text()), QStringLiteral("mm/dd/yyyy"));
        case DailyValue::TypedDate:
            return mskRange1.Text();
        case DailyValue::EndDate:
            return rt::Format(rt::CDate(mskRange2.Text()), QStringLiteral("mm/dd/yyyy"));
        case DailyValue::TypedEndDate:
            return mskRange2.Text();
        case DailyValue::LongDate:
            return QStringLiteral("As of ") +
                   rt::Format(rt::CDate(mskRange1.Text()), QStringLiteral("mmmm dd, yyyy"));
        case DailyValue::SiteCompany:
            return site.SiteCompany;
        case DailyValue::SiteAddress:
            return site.SiteAddress;
        case DailyValue::EmployeeCode:
            return employee(false);
        case DailyValue::EmployeeName:
            return employee(true);
        case DailyValue::RevenueID:
            return dept.CurrentRevenueID;
        case DailyValue::GroupType:
            return GroupType.isEmpty() ? dept.CurrentGtype : GroupType;
        case DailyValue::PatientKind:
            return kind;
        case DailyValue::SectionGrouping:
            return chkSection.Value() == ui::vbChecked ? QStringLiteral("2") : QStringLiteral("1");
        case DailyValue::AccountType:
            return m_accountType;
        case DailyValue::Answer:
            // Holds the last reply given; a row without a question reads whatever an earlier
            // question left, empty before any.
            return m_answer;
        }
        return {};
    };
    const auto valuesOf = [&](const std::vector<DailyParam>& params) {
        QVariantList out;
        for (const DailyParam& p : params)
            out << valueOf(p);
        return out;
    };
    QString caption;
    // The caption is the pieces' values joined with no separator; for example, a text piece
    // "Census " and a Date piece give "Census " followed by the formatted start date.
    for (const DailyParam& piece : row.caption)
        caption += valueOf(piece).toString();

    // The question comes before the wait cursor, with No as the default button.
    if (row.question)
        m_answer = ui::MsgBox(QString::fromLatin1(kQuestion),
                              ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2) == ui::vbYes
                       ? QStringLiteral("1")
                       : QStringLiteral("0");
    QString failure;
    ui::WaitCursor busy(*this);
    try {
        if (!row.procedure.isEmpty()) {
            // For example, a census row whose statement is P runs PIn for "IN" and POut for any
            // other code.
            const QString procedure =
                census ? row.procedure + (kind == QLatin1String("I") ? QStringLiteral("In")
                                                                     : QStringLiteral("Out"))
                       : row.procedure;
            // The arguments are evaluated after the question, so an Answer argument carries this
            // run's reply.
            prepareReportRows(shared::prog().db(), row.procedureDatabase, procedure,
                              valuesOf(row.arguments));
        }
        // The grouped template is used only when By Station/Doctor is ticked and the row names
        // one.
        const QString file = chkGroup.Value() == ui::vbChecked && !row.groupedFile.isEmpty()
                                 ? row.groupedFile
                                 : row.file;
        ReportPath = shared::reportPath(file);
        // The cursor returns before any message or viewer, so neither opens under the wait cursor.
        busy.restore();
        // Only the tested launchers check that the template exists; OpenAndShow and Direct go
        // ahead without this check.
        if (row.launch != DailyLaunch::OpenAndShow && row.launch != DailyLaunch::Direct &&
            !shared::templateExists(file)) {
            shared::tellMissingTemplate(ReportPath);
            return;
        }
        switch (row.launch) {
        case DailyLaunch::Direct: {
            // Direct resolves the file against the program folder and falls back to ReportPath
            // when that gives nothing.
            const QString resolved =
                platform::report::Report::resolve(platform::system::programFolder(), file);
            const shared::OpenedReport report =
                shared::openReportFile(resolved.isEmpty() ? ReportPath : resolved, row.database);
            for (const auto& [name, value] : row.named)
                report->setParameter(name, valueOf(value), platform::report::NameMatch::UpperCase,
                                     platform::report::DateConversion::Convert);
            const auto viewer = shared::viewPreparedReport(report);
            viewer->setCaption(caption);
            viewer->Show(ui::vbModal, this);
            break;
        }
        case DailyLaunch::TestedViewer:
            // TestedViewer opens the template with the row's values in order and shows it with the
            // built caption and the row's viewer flag.
            shared::ShowReport(shared::OpenReportWithParameters(ReportPath, row.database,
                                                                valuesOf(row.parameters)),
                               {.caption = caption, .viewerOption = row.viewerFlag});
            break;
        case DailyLaunch::TestedOpenAndShow:
        case DailyLaunch::OpenAndShow:
            shared::OpenAndShowReport(row.database, ReportPath, caption, row.viewerFlag,
                                      valuesOf(row.parameters));
            break;
        case DailyLaunch::Panel:
            break;
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        failure = e.Description();
    }
    // Restored again for the path where an error came before the first restore; the failure is
    // told only after that.
    busy.restore();
    if (!failure.isEmpty())
        ui::MsgBox(failure, ui::vbCritical | ui::vbOKOnly);
}

} // namespace reports
