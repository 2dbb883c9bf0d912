/*
 * Builds and drives the report browser. A column of picture buttons on pctReports picks which
 * report panel is shown, and the buttons inside the panels open report windows. The constructor
 * creates the control arrays from the tables below and binds each report button to its code
 * through dateRangeButton, which records the pair in m_codeButtons. Array members keep their
 * action in m_codeActions, which cmdRadReport_Click looks up by index. Form_Load and
 * ApplyCommandMap then apply the site layout and rights, disable buttons whose codes isReportCode
 * rejects, and name the picture buttons. The close box only hides the window, so all this state
 * survives between showings.
 */
#include "frmReportBrowser.h"

#include "ReportCodes.h"
#include "frmDateRange.h"
#include "ReportWindows.h"
#include "frmDateRangeFilter.h"
#include "frmMammoRep.h"

#include <department/DepartmentButtons.h>
#include <department/CommandMap.h>
#include <films/folders/frmBorrowReport.h>
#include <films/folders/frmReturnReport.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/ui/ControlMap.h>
#include <shared/ReportFiles.h>
#include <platform/ui/Host.h>
#include <platform/ui/Picture.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ReportLauncher.h>

#include <QWidget>

namespace reports {

using shared::reportPath;
using shared::tellMissingTemplate;
using shared::templateExists;

RIS_WINDOW_CLASS(frmReportBrowser);

namespace {

// The panel buttons: their tops, the icons that say what their panels hold, and the captions
// under them (lblLabel index).
const struct {
    int top;
    const char* icon;
    int label;
    const char* caption;
} kPanelButtons[] = {
    {120, "x-office-document", 0, "Deduvuroz Reports"},
    {1290, "system-users", 1, "Census  Reports"},
    {2430, "x-office-spreadsheet", 2, "Statistical Reports"},
    {3540, "accessories-calculator", 3, "Financial Reports"},
    {4650, "package-x-generic", 13, "Inventory And Supply"},
    {6060, "applications-science", 14, "   Pet CT and   Rad Onco"},
};

// The report buttons of the Deduvuroz and Financial Reports panels.
const struct {
    // index is the cmdRadReport index, and financial picks pctFinancialReport over mnuOtherReports
    // as the parent. Two pairs share a place, 7 with 5 and 21 with 22; the constructor hides 5 and
    // 22, so one of each pair shows until site code shows the other.
    int index;
    bool financial;
    const char* caption;
    int left, top, width, height;
} kRadReports[] = {
    {0, false, "List of Exams", 120, 720, 3225, 495},
    {1, false, "Film Transactions", 120, 1320, 3225, 495},
    {2, false, "Logbook", 120, 1890, 3225, 495},
    {7, false, "Radiologist Patient List", 120, 2490, 3225, 495},
    {5, false, "Turn Around Time...", 120, 2490, 3225, 495},
    {3, false, "Adjustment/Cancellation Report", 120, 3090, 3225, 495},
    {9, false, "Xray Film 24 Hours Report", 120, 4320, 3225, 495},
    {11, false, "Weekly Radiologists Reports...", 120, 4920, 3225, 495},
    {10, false, "Reports From Old Module", 120, 5520, 3225, 495},
    {8, false, "Deduvuroz D.I.P.S Report", 120, 6630, 3225, 495},
    {6, false, "Patients's SOA", 120, 7110, 3225, 495},
    {4, false, "Requests w/o Results", 120, 7260, 3225, 495},
    {12, true, "&Assessment Reports...", 720, 750, 2655, 495},
    {13, true, "&Audit Report", 720, 1290, 2655, 495},
    {14, true, "&Income Report", 720, 1830, 2655, 495},
    {18, true, "Commission Report", 750, 2400, 2625, 495},
    {17, true, "Efficiency Report", 720, 3000, 2655, 495},
    {22, true, "Rebate Report", 720, 3600, 2655, 495},
    {21, true, "Refferal Fee Report", 720, 3600, 2655, 495},
    {19, true, "Portable Exams", 720, 4200, 2655, 495},
    {20, true, "Referral Summary", 720, 4800, 2655, 495},
    {15, true, "", 750, 5760, 2625, 495},
    {16, true, "Doctors Commision Reports...", 750, 6360, 2625, 495},
};

// Shown in txtDescription under the caption while the mouse is over the radiologist patient list
// button.
const char kPatientListHelp[] =
    "Determines which patient has already paid charges by separating the list of patients that "
    "has partial, full payment or has never made payments yet. Also discounts have been deducted "
    "from original price of items.";
const char kPatientListFilter[] = "Generate results are filtered by radiologists and given date "
                                  "range.";

// Up to eleven department buttons in a row in the band.
constexpr department::DepartmentButtonRows kDepartmentRows{270, 660, 780, 405, 780, 11, 450};
// The band's height with one row of department buttons; ShowDepartmentRow adds the room needed for
// more rows.
constexpr int kBandHeight = 1185;

} // namespace

frmReportBrowser::frmReportBrowser()
{
    // Nothing on the window names this for assistive tools.
    txtDescription.widget()->setAccessibleName(QStringLiteral("Description"));
    setClosesOnEscape(true, &cmdClose);
    setCaption(QStringLiteral(" "));
    setBackColor(0x404040);
    Move(0, 0, 15360, 11520);
    // Form_Resize stretches the panels and the description to fit the maximized size.
    setWindowState(ui::vbMaximized);

    Shape6.setFillStyle(0);
    Shape6.setFillColor(0x808080);
    Shape6.setBorderColor(0x808080);
    lblLabel.add(10, this, QStringLiteral("Report Browser"), {240, 90, 3135, 495});
    lblLabel.add(11, this, QStringLiteral("(Section Name)"), {3480, 180, 10635, 375});
    lblLabel(10).setFontSize(18);
    lblLabel(10).setFontBold(true);
    lblLabel(11).setFontSize(12);
    for (int i : {10, 11}) {
        lblLabel(i).setBackStyle(0);
        lblLabel(i).setForeColor(0xFFFFFF);
    }
    // The department options are created here but filled and shown only by ShowDepartmentRow.
    department::createDepartmentButtons(optDepartment, this, kDepartmentRows);

    pctReports.setBackColor(0x606060);
    // Button i comes from the i-th table entry, so btnMenu1_MouseDown and NameMenuButtons agree on
    // which panel each button stands for.
    for (int i = 0; i < int(std::size(kPanelButtons)); ++i) {
        const auto& b = kPanelButtons[i];
        ui::CommandButton& button =
            btnMenu1.add(i, &pctReports, QString(), {120, b.top, 1875, 735});
        button.setStyle(1);
        button.setPicture(ui::themePicture(QString::fromLatin1(b.icon), 24));
        ui::Label& caption = lblLabel.add(b.label, &pctReports, QString::fromLatin1(b.caption),
                                          {120, b.top + 750, 1875, 375});
        caption.setAlignment(ui::vbCenter);
        caption.setBackStyle(0);
        caption.setForeColor(0xFFFFFF);
    }
    // The inventory and Pet CT/Rad Onco panel buttons start hidden with their captions.
    // ApplySiteLayout shows the first at ZOR, and Form_Load and ShowSectionReports show the second
    // for the matching sections.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&btnMenu1(4), &btnMenu1(5),
                                                              &lblLabel(13), &lblLabel(14)})
        c->setVisible(false);

    for (const auto& r : kRadReports) {
        ui::Control* panel = r.financial ? static_cast<ui::Control*>(&pctFinancialReport)
                                         : static_cast<ui::Control*>(&mnuOtherReports);
        cmdRadReport.add(r.index, panel, QString::fromLatin1(r.caption),
                         {r.left, r.top, r.width, r.height});
    }
    // Five report buttons start hidden and four disabled; site code later shows some again, such
    // as the old-module menu at QIRO and the rebate report at ZEL.
    for (int hidden : {5, 10, 8, 4, 22})
        cmdRadReport(hidden).setVisible(false);
    for (int off : {11, 6, 4, 15})
        cmdRadReport(off).setEnabled(false);
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{&mnuTopDoctorsHMO})
        hidden->setVisible(false);

    // Every report panel starts hidden, and btnMenu1_MouseDown shows one at a time.
    for (ui::PictureBox* panel :
         {&mnuOtherReports, &pctDailyCensus, &pctDeduvurozReport, &pctFinancialReport,
          &pctInventory, &pctCardio, &pctRadAndPet, &pctAssessmentReport, &pctDoctorsContri,
          &pctDoctorsComm, &pctUltrasound, &pctStatisticalReports, &pctTAT})
        panel->setVisible(false);
    frmRadiologistsRep.setVisible(false);
    for (ui::Label* title :
         {&lblOtherReports, &lblDailyCensus, &lblDeduvurozReport, &lblFinancialReport,
          &lblInventory, &lblCardio, &lblRadAndPet, &lblAssessmentReport, &lblDoctorsContri,
          &lblDoctorsComm, &lblUltrasound, &lblStatisticalReports, &lblTAT}) {
        title->setFontBold(true);
        title->setFontSize(11);
    }
    Picture1.setBackColor(0x404040);
    Picture1.setBorderStyle(0);
    txtDescription.setBackColor(0x606060);
    txtDescription.setForeColor(0xFFFFFF);
    txtDescription.setLocked(true);
    txtDescription.setTabStop(false);

    // The names the command map gives this window's controls.
    ui::nameControls({RIS_NAMED(btnMenu1), RIS_NAMED(lblLabel), RIS_NAMED(cmdRadReport),
                      RIS_NAMED(mnuCen), RIS_NAMED(mnuCenSec), RIS_NAMED(mnuCensusDaily),
                      RIS_NAMED(mnuTopDoctorsHMO)});

    // What each report button hands to the date-range window.
    dateRangeButton(cmdRadReport(1), QStringLiteral("MONTH"));
    // The logbook is the one report that turns on company search, and the date window turns it off
    // again when it unloads.
    dateRangeButton(cmdRadReport(2), QStringLiteral("RADLOGBOOK"),
                    [](frmDateRange& w) { w.setEnableSearchingByCompany(true); });
    dateRangeButton(cmdRadReport(7), QStringLiteral("RadiologistPatientList"));
    dateRangeButton(cmdRadReport(5), QStringLiteral("TURNAROUNDTIME"));
    dateRangeButton(cmdRadReport(3), QStringLiteral("ADJUSTMENT"));
    dateRangeButton(cmdRadReport(4), QStringLiteral("REQNORES"));
    const struct {
        ui::CommandButton* button;
        const char* patientType;
    } weekly[] = {{&cmdAdmitted, "I"},
                  {&cmdHMO, "O"},
                  {&cmdCHMO, "OC"},
                  {&cmdIndustrial, "N"},
                  {&cmdCIndustrial, "NC"}};
    // One report code serves five patient types; each handler holds its own copy of the type.
    for (const auto& w : weekly) {
        const QString type = QString::fromLatin1(w.patientType);
        dateRangeButton(*w.button, QStringLiteral("WEEKLYRADS"),
                        [type](frmDateRange& d) { d.PatientType = type; });
    }
    dateRangeButton(mnuCen, QStringLiteral("CENSUS"));
    dateRangeButton(cmdOutpatientCensus, QStringLiteral("OutpatientList"));
    dateRangeButton(mnuCenSec, QStringLiteral("CENSUSPERSECTION"));
    // The revenue ID is read when the button is pressed, so it follows any department change made
    // since construction.
    dateRangeButton(mnuCensusDaily, QStringLiteral("CENSUSV2"), [](frmDateRange& w) {
        w.RevID = department::departmentContext().CurrentRevenueID;
    });
    dateRangeButton(cmdProcedureReport, QStringLiteral("PROCEDURE"));
    dateRangeButton(cmdMosProcReport, QStringLiteral("STATISTICALMODALITY"));
    const struct {
        ui::CommandButton* button;
        const char* code;
        const char* subCode;
    } subCoded[] = {
        {&cmdStatiscalReports, "STATISCALREPORTS", "1"},
        {&Command1, "STATISCALREPORTS", "2"},
        {&Command2, "STATISCALREPORTS", "3"},
        {&cmdReceptionist, "OTHERSTATISCALREPORTS", "1"},
        {&cmdConsultant, "OTHERSTATISCALREPORTS", "4"},
        {&cmdTechnologist, "OTHERSTATISCALREPORTS", "2"},
        {&cmdResident, "OTHERSTATISCALREPORTS", "3"},
        {&cmdInvDet, "INVENTORYDETAILED", "4"},
        {&cmdNonConsign, "INVENTORYDETAILEDCONSIGN", "4"},
    };
    // Buttons that share a code differ only by sub-code, for example STATISCALREPORTS with "1",
    // "2" and "3".
    for (const auto& s : subCoded) {
        const QString sub = QString::fromLatin1(s.subCode);
        dateRangeButton(*s.button, QString::fromLatin1(s.code),
                        [sub](frmDateRange& w) { w.ReportSubCode = sub; });
    }
    const struct {
        ui::CommandButton* button;
        const char* code;
    } plain[] = {
        {&cmdStatisticalbyDoc, "statdoc"},
        {&cmdStatistical, "stat"},
        {&cmdTopTen, "SUMMARY"},
        {&cmdToptenDoc, "BYSPECIALTY"},
        {&mnuTopDoctorsHMO, "TOPDOCHMO"},
        {&cmdReleased, "RESULTRELEASING"},
        {&Command3, "ALLPROCEDUREREPORT"},
        {&cmpPerCons, "PERCONSULTANT"},
        {&cmdProcReportDetailed, "PROCEDUREREPORTDETAILED"},
        {&cmdRadReport(13), "audit"},
        {&cmdRadReport(14), "income"},
        {&cmdRadReport(18), "WOMEN_COMMISSION"},
        {&cmdRadReport(17), "EFFICIENCY"},
        {&cmdRadReport(22), "REBATE"},
        {&cmdRadReport(21), "CENSUSPERITEM"},
        {&cmdRadReport(19), "PORTABLE_EXAMS"},
        {&cmdRadReport(20), "REFERRAL SUMMARY"},
        {&cmdPaid, "PAIDASSESSMENT"},
        {&cmdUnpaid, "UNPAIDASSESSMENT"},
        {&cmdByPhysician, "DocContribution"},
        {&cmdByProcedure, "DOCCONTRIBUTIONBYPROC"},
        {&cmdByGender, "DOCCONTRIBUTIONBYGENDER"},
        {&cmdByDate, "DOCCONTRIBUTIONBYDATE"},
        {&cmdBasedonTransDate, "commission_TD"},
        {&cmdBasedonPaymentDate, "commission_PD"},
        {&cmdPaidPatient, "us_paidcommission"},
        {&cmdUnpaidPatient, "us_unpaidcommission"},
        {&cmdCardioLogBook, "CARDIOLOGBOOK"},
        {&cmbCardioIncomeReport, "CARDIOINCOME"},
        {&Command4, "ACCOUNTSRECIVABLEREPORTCARDIO"},
        {&Command5, "MONTHLYCARDIOREFFFEE"},
        {&Command6, "CARDIOREFFFEEE"},
        {&cmdPetCT, "PETCTSCANREPORT"},
        {&cmbCathCon, "CATHCONSIGN"},
        {&cmbCathNonCon, "CATHNONCONS"},
    };
    // These buttons pass the code alone.
    for (const auto& p : plain)
        dateRangeButton(*p.button, QString::fromLatin1(p.code));
    const struct {
        ui::CommandButton* button;
        const char* code;
        const char* patientType;
    } turnaround[] = {{&mnuTatSummary, "TURN AROUND TIME - SUMMARY", "I"},
                      {&mnuTatDetailed, "TURN AROUND TIME - DETAILED", "I"}};
    // Both turnaround reports fix the revenue ID to "XR" and the patient type to "I".
    for (const auto& t : turnaround) {
        const QString type = QString::fromLatin1(t.patientType);
        dateRangeButton(*t.button, QString::fromLatin1(t.code), [type](frmDateRange& w) {
            w.RevID = QStringLiteral("XR");
            w.PatientType = type;
        });
    }
    // What each button hands to the daily window and to the procedure window.
    const struct {
        ui::CommandButton* button;
        const char* code;
    } daily[] = {{&cmdInDaily, "IN"},
                 {&cmdOutDaily, "OUT"},
                 {&cmdRadReport(9), "24HOURS"},
                 {&cmdRadReport(8), "DIPS-REPORT"}};
    for (const auto& d : daily) {
        const QString code = QString::fromLatin1(d.code);
        const auto open = [this, code] { showDailyReport(this, code); };
        // A button with an index belongs to cmdRadReport, whose single Click handler looks actions
        // up by index, so its action is stored there; a lone button gets its own Click.
        if (d.button->Index() >= 0)
            m_codeActions.insert(d.button->Index(), open);
        else
            d.button->Click = open;
    }
    const struct {
        ui::CommandButton* button;
        const char* code;
    } procedure[] = {{&cmdRadOnco, "RADONCOREPORT"},
                     {&RadOncoReportOut, "RADONCOREPORT_OUT"},
                     {&cmdRadOncoStat, "RADONCOREPORTSTATISTICAL"}};
    for (const auto& p : procedure) {
        const QString code = QString::fromLatin1(p.code);
        // These codes go to the procedure window instead, shown modally over the browser.
        p.button->Click = [this, code] {
            frmDateRangeProcedure& window = ui::form<frmDateRangeProcedure>();
            window.ReportCode = code;
            window.Show(ui::vbModal, this);
        };
    }

    // The lending reports of the film folders, shown here so that their windows can be reached.
    cmdBorrowedFilm.Click = [this] {
        ui::form<films::folders::frmBorrowReport>().Show(ui::vbModal, this);
    };
    cmdReturnedFilm.Click = [this] {
        ui::form<films::folders::frmReturnReport>().Show(ui::vbModal, this);
    };

    // A press and a click both call the same handler. The second call, finding its panel already
    // current, only resets the financial panel's height.
    btnMenu1.MouseDown = [this](int index, int, int, double, double) { btnMenu1_MouseDown(index); };
    btnMenu1.Click = [this](int index) { btnMenu1_MouseDown(index); };
    cmdRadReport.Click = [this](int index) { cmdRadReport_Click(index); };
    cmdRadReport.MouseMove = [this](int index, int, int, double, double) {
        cmdRadReport_MouseMove(index);
    };
    optDepartment.Click = [this](int index) { optDepartment_Click(index); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    cmdStatisticalReports.Click = [this] { cmdStatisticalReports_Click(); };
    cmdUltrasound.Click = [this] { cmdUltrasound_Click(); };
}

void frmReportBrowser::dateRangeButton(ui::CommandButton& button, const QString& code,
                                       std::function<void(frmDateRange&)> prepare)
{
    // The pair is kept so that ApplyCommandMap can disable any button whose code isReportCode does
    // not accept.
    m_codeButtons.append({&button, code});
    // code and prepare are copied into the handler. prepare runs after ReportCode is set, so it
    // writes only the extra properties its report needs.
    const auto open = [code, prepare] {
        frmDateRange& window = ui::form<frmDateRange>();
        window.ReportCode = code;
        if (prepare)
            prepare(window);
        window.Show(ui::vbModal);
    };
    // An array member's Click belongs to the array, which is bound once to cmdRadReport_Click, so
    // its action is stored in m_codeActions by index.
    if (button.Index() >= 0)
        m_codeActions.insert(button.Index(), open);
    else
        button.Click = open;
}

// A button counts as offered when it is visible and enabled and, inside a panel, the panel is
// visible and the button's bottom lies within the panel's height. For example, top 4320 plus
// height 495 ends at 4815, past a 4260 panel, so that button is not offered.
bool frmReportBrowser::Offered(const ui::Control& button) const
{
    if (!button.Visible() || !button.Enabled())
        return false;
    const ui::Control* panel = button.Container();
    if (!panel)
        return true;
    if (!panel->Visible())
        return false;
    return button.Top() + button.Height() <= panel->Height();
}

void frmReportBrowser::Form_Load()
{
    // No panel is current yet, so the first panel button pressed always opens its panel.
    CurrentPanel = -1;
    if (department::atSite(department::Site::GRONT)) {
        cmdOutpatientCensus.setVisible(true);
    } else {
        // Away from GRONT the outpatient census is hidden and its panel is shortened to 2535.
        pctDailyCensus.setHeight(2535);
        cmdOutpatientCensus.setVisible(false);
    }
    if (department::atSite(department::Site::ZUMB)) {
        cmdInDaily.setCaption(QStringLiteral("In-Patient Monthly Census"));
        cmdOutDaily.setCaption(QStringLiteral("Out-Patient Monthly Census"));
        mnuOtherReports.setHeight(3630);
        cmdRadReport(17).setVisible(false);
        cmdRadReport(20).setVisible(false);
    }
    // Only QIRO keeps the old-module menu.
    if (!department::atSite(department::Site::QIRO))
        cmdRadReport(10).setVisible(false);
    const QString& section = department::departmentContext().CurrentSectionName;
    // The Pet CT and Rad Onco panel button shows only for these two section names.
    const bool petOrOnco = section == QLatin1String("PETCT") || section == QLatin1String("RADONCO");
    btnMenu1(5).setVisible(petOrOnco);
    lblLabel(14).setVisible(petOrOnco);
    ApplyCommandMap();
}

void frmReportBrowser::ApplyCommandMap()
{
    // The command map is applied first and the site layout after it. Buttons with unknown codes
    // are disabled next, and the picture buttons are named last so that their captions match the
    // final enabled states.
    ui::applyControlMap(*this, QStringLiteral("frmReportBrowser"), department::commands());
    ApplySiteLayout();
    for (const CodeButton& b : m_codeButtons) {
        if (!isReportCode(b.code))
            b.button->setEnabled(false);
    }
    NameMenuButtons();
}

void frmReportBrowser::NameMenuButtons()
{
    // The picture buttons have no caption: they take the caption under them as their name, for
    // the tool tip and for screen readers.
    for (int i = 0; i < int(std::size(kPanelButtons)); ++i) {
        ui::Label& label = lblLabel(kPanelButtons[i].label);
        // simplified collapses runs of spaces, so "   Pet CT and   Rad Onco" becomes "Pet CT and
        // Rad Onco".
        const QString caption = label.Caption().simplified();
        btnMenu1(i).setToolTipText(caption);
        btnMenu1(i).widget()->setAccessibleName(caption);
        // The caption under a button that is off looks off as well.
        label.setEnabled(btnMenu1(i).Enabled());
    }
}

void frmReportBrowser::ApplySiteLayout()
{
    // Only the first matching site in this chain applies its caption or panel height.
    if (department::atSite(department::Site::FELDOR))
        cmdOutpatientCensus.setCaption(QStringLiteral("Readers Fee"));
    else if (department::atSite(department::Site::TARVO))
        pctDeduvurozReport.setHeight(6285);
    else if (department::atSite(department::Site::QIRO))
        pctDeduvurozReport.setHeight(6945);
    else
        pctDeduvurozReport.setHeight(6255);
    // At ZOR the fifth panel button opens the cardiology panel, as btnMenu1_MouseDown chooses, and
    // three financial reports are renamed.
    if (department::atSite(department::Site::ZOR)) {
        btnMenu1(4).setVisible(true);
        btnMenu1(4).setEnabled(true);
        lblLabel(13).setVisible(true);
        lblLabel(13).setCaption(QStringLiteral("Cardiology Reports"));
        cmdRadReport(17).setCaption(QStringLiteral("Accounts Recivable Report"));
        cmdRadReport(19).setCaption(QStringLiteral("Monthly Referral Fee Report"));
        cmdRadReport(21).setCaption(QStringLiteral("Referral Fee Report"));
    }
    if (department::atSite(department::Site::VUD)) {
        mnuOtherReports.setHeight(4860);
        cmdRadReport(21).setCaption(QStringLiteral("DAILY TRANSMITAL"));
    } else if (!department::atSite(department::Site::ZOR)) {
        mnuOtherReports.setHeight(4260);
    }
    if (department::atSite(department::Site::ZUMB)) {
        cmdInDaily.setCaption(QStringLiteral("In-Patient Monthly Census"));
        cmdOutDaily.setCaption(QStringLiteral("Out-Patient Monthly Census"));
        mnuOtherReports.setHeight(3630);
        cmdRadReport(17).setVisible(false);
    }
    // QIRO's menu of the reports of the old module, in the panel under the adjustment report.
    ui::CommandButton& oldModule = cmdRadReport(10);
    oldModule.setVisible(department::atSite(department::Site::QIRO));
    if (department::atSite(department::Site::QIRO))
        oldModule.setTop(cmdRadReport(3).Top() + 600);
    // The panel's height for the site decides which of its report rows it offers: a row the
    // height leaves out is not shown cut off or out of sight below the panel's edge.
    for (int i : cmdRadReport.indexes()) {
        ui::CommandButton& report = cmdRadReport(i);
        if (report.Container() == &mnuOtherReports &&
            report.Top() + report.Height() > mnuOtherReports.Height())
            report.setVisible(false);
    }
}

void frmReportBrowser::Form_Activate()
{
    // Activation runs each time the window comes forward, so these settings are applied again over
    // anything set since.
    if (!department::atSite(department::Site::QIRO))
        cmdRadReport(10).setVisible(false);
    // Reports 19 and 21 are shown at every activation, whatever was set before.
    cmdRadReport(19).setVisible(true);
    cmdRadReport(21).setVisible(true);
    // The department row is rebuilt at each activation when the setup unifies sections.
    if (department::radioSetup().SetupUnifiedSections)
        ShowDepartmentRow();
}

void frmReportBrowser::Form_Resize()
{
    const int width = Width();
    const int height = Height();
    // A size below zero is skipped, so a window smaller than the margins leaves that control as it
    // was; nullopt leaves a dimension untouched.
    const auto sized = [](ui::Control& c, std::optional<int> w, std::optional<int> h) {
        if (w && *w >= 0)
            c.setWidth(*w);
        if (h && *h >= 0)
            c.setHeight(*h);
    };
    sized(Picture1, width - Picture1.Left() - 400,
          height - Picture1.Top() - txtDescription.Height() - 600);
    sized(pctReports, std::nullopt, height - pctReports.Top() - 500);
    // Keeps the description 500 above the window's bottom edge.
    if (height - txtDescription.Height() - 500 >= 0)
        txtDescription.setTop(height - txtDescription.Height() - 500);
    sized(txtDescription, width - txtDescription.Left() - 500, std::nullopt);
    sized(Shape6, width, std::nullopt);
    // The caption is rebuilt from the site's company name on every resize.
    setCaption(department::siteRecord().SiteCompany + QStringLiteral(" - ") +
               QStringLiteral(" Report Browser"));
}

void frmReportBrowser::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // The close box hides the window as "&Close" does: it keeps its panels and the rights and
    // site settings applied to it.
    if (UnloadMode == ui::vbFormControlMenu) {
        // Other unload modes, such as an unload from code, go through unchanged.
        Cancel = 1;
        Hide();
    }
}

void frmReportBrowser::ShowDepartmentRow()
{
    // The flag makes optDepartment_Click return at once for any Click raised while the option
    // values below are being set.
    m_buildingDepartmentRow = true;
    const int shown = department::showDepartments(optDepartment);
    // The current department's option is selected; showing the row switches nothing.
    const int current = department::departmentButtonOf(
        optDepartment, department::departmentContext().CurrentRevenueID);
    // Options are numbered from 1. Only the current department's option is set and the rest are
    // cleared; if no option matches, all end up cleared.
    for (int i = 1; i <= shown; ++i)
        optDepartment(i).setValue(i == current);
    m_buildingDepartmentRow = false;
    // A second row deepens the band and moves the panels under it.
    Shape6.setHeight(kBandHeight + m_departmentRoom.fit(shown, kDepartmentRows));
    Form_Resize();
}

void frmReportBrowser::optDepartment_Click(int Index)
{
    if (m_buildingDepartmentRow)
        return;
    // SelectRevenue takes the option's Tag. An empty result shows nothing, while Missing warns
    // with the text for the revenue ID now current.
    const std::optional<department::SetupRecord> setup =
        department::SelectRevenue(optDepartment(Index).Tag());
    if (setup && *setup == department::SetupRecord::Missing)
        ui::MsgBox(department::noSetupRecordText(department::departmentContext().CurrentRevenueID),
                   ui::vbInformation | ui::vbOKOnly);
    const QString section = department::departmentContext().CurrentSectionName;
    // The band shows the section name in brackets, for example "(RADONCO)".
    lblLabel(11).setCaption(QStringLiteral("(") + section + QStringLiteral(")"));
    ShowSectionReports(section);
}

void frmReportBrowser::ShowSectionReports(const QString& section)
{
    // Each known section shows the fifth panel button under its own caption along with its own
    // report buttons; any other section hides the button, its caption, the panel and every one of
    // these reports.
    if (section == QLatin1String("RADONCO")) {
        btnMenu1(5).setVisible(true);
        lblLabel(14).setVisible(true);
        lblLabel(14).setCaption(QStringLiteral("Rad Onco Report"));
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{&cmdRadOnco, &cmdRadOncoStat, &RadOncoReportOut})
            c->setVisible(true);
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{&cmdPetCT, &cmbCathCon, &cmbCathNonCon})
            c->setVisible(false);
        pctRadAndPet.setHeight(2610);
    } else if (section == QLatin1String("PETCTSCAN")) {
        btnMenu1(5).setVisible(true);
        lblLabel(14).setVisible(true);
        lblLabel(14).setCaption(QStringLiteral("PetCT"));
        cmdPetCT.setVisible(true);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdRadOnco, &cmdRadOncoStat,
                                                                  &cmbCathCon, &cmbCathNonCon})
            c->setVisible(false);
        pctRadAndPet.setHeight(1410);
    } else if (section == QLatin1String("CATHETERIZATION LAB")) {
        btnMenu1(5).setVisible(true);
        lblLabel(14).setVisible(true);
        lblLabel(14).setCaption(QStringLiteral("CathLab Report"));
        // The cath lab branch also moves the panel to top 3350; the other branches leave its top
        // as it is.
        pctRadAndPet.setTop(3350);
        pctRadAndPet.setHeight(2010);
        cmbCathCon.setVisible(true);
        cmbCathNonCon.setVisible(true);
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{&cmdRadOncoStat, &RadOncoReportOut, &cmdRadOnco})
            c->setVisible(false);
    } else {
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &btnMenu1(5), &lblLabel(14), &pctRadAndPet, &cmdRadOnco, &cmdRadOncoStat,
                 &RadOncoReportOut, &cmdPetCT, &cmbCathCon, &cmbCathNonCon})
            c->setVisible(false);
    }
    pctRadAndPet.setWidth(3555);
    // Renamed because the caption under the fifth panel button may have changed.
    NameMenuButtons();
}

void frmReportBrowser::btnMenu1_MouseDown(int Index)
{
    if (department::atSite(department::Site::ZOR)) {
        // The financial panel's height is set on every press, even when that panel is already
        // current.
        pctFinancialReport.setHeight(5355);
    } else if (department::atSite(department::Site::ZEL)) {
        pctFinancialReport.setHeight(4170);
        // ZEL shows the rebate report, which sits where the referral fee report does.
        cmdRadReport(22).setVisible(true);
    } else {
        pctFinancialReport.setHeight(3540);
    }
    // Pressing the current panel's button does nothing more, so its open sub-panels stay open.
    if (Index == CurrentPanel)
        return;
    CurrentPanel = Index;
    HideReportPanels();
    switch (Index) {
    case 0:
        mnuOtherReports.setVisible(true);
        break;
    case 1:
        pctDailyCensus.setVisible(true);
        break;
    case 2:
        pctDeduvurozReport.setVisible(true);
        break;
    case 3:
        pctFinancialReport.setVisible(true);
        break;
    case 4:
        (department::atSite(department::Site::ZOR) ? static_cast<ui::Control&>(pctCardio)
                                                   : pctInventory)
            .setVisible(true);
        break;
    case 5:
        pctRadAndPet.setVisible(true);
        break;
    default:
        break;
    }
}

void frmReportBrowser::HideReportPanels()
{
    for (ui::Control* panel : std::initializer_list<ui::Control*>{
             &mnuOtherReports, &pctDailyCensus, &pctDeduvurozReport, &pctFinancialReport})
        panel->setVisible(false);
    HideSubPanels();
    HideSidePanels();
    // The last hovered report's description is cleared along with the panels.
    txtDescription.setText(QString());
    for (ui::Control* panel :
         std::initializer_list<ui::Control*>{&pctInventory, &pctRadAndPet, &pctCardio})
        panel->setVisible(false);
}

void frmReportBrowser::HideSubPanels()
{
    for (ui::Control* panel :
         std::initializer_list<ui::Control*>{&pctDoctorsContri, &pctAssessmentReport,
                                             &pctDoctorsComm, &frmRadiologistsRep, &pctTAT})
        panel->setVisible(false);
    // Hiding the sub-panels hides the side panels as well.
    HideSidePanels();
}

void frmReportBrowser::HideSidePanels()
{
    pctUltrasound.setVisible(false);
    pctStatisticalReports.setVisible(false);
}

void frmReportBrowser::cmdRadReport_MouseMove(int Index)
{
    QString text = cmdRadReport(Index).Caption();
    // The access-key marker is dropped, so "&Audit Report" reads "Audit Report".
    text.remove(u'&');
    text += QStringLiteral("\r\n");
    switch (Index) {
    case 7:
        text += QString::fromLatin1(kPatientListHelp) + QStringLiteral("\r\n") +
                QString::fromLatin1(kPatientListFilter);
        break;
    // Hovering over these buttons opens their sub-panels just as clicking does.
    case 11:
        frmRadiologistsRep.setVisible(true);
        break;
    case 12:
        pctAssessmentReport.setVisible(true);
        break;
    case 15:
        pctDoctorsContri.setVisible(true);
        pctDoctorsComm.setVisible(false);
        break;
    case 16:
        pctDoctorsContri.setVisible(false);
        pctDoctorsComm.setVisible(true);
        break;
    // Hovering over the turnaround report leaves the open sub-panels alone, while hovering over
    // any other listed report closes them.
    case 5:
        break;
    default:
        HideSubPanels();
        break;
    }
    txtDescription.setText(text);
}

void frmReportBrowser::cmdRadReport_Click(int Index)
{
    // Indexes 0, 6 and 10 and the sub-panel buttons are handled here. Any other index runs the
    // action stored by dateRangeButton or the daily loop, and an index with no action does
    // nothing.
    switch (Index) {
    case 0:
        ShowExamList();
        return;
    case 6:
        return;
    case 10:
        ui::form<frmMammoRep>().Show(ui::vbModal);
        return;
    case 11:
        HideSubPanels();
        frmRadiologistsRep.setVisible(true);
        return;
    case 12:
        HideSubPanels();
        pctAssessmentReport.setVisible(true);
        return;
    case 15:
        HideSubPanels();
        pctDoctorsContri.setVisible(true);
        return;
    case 16:
        HideSubPanels();
        pctDoctorsComm.setVisible(true);
        return;
    default:
        break;
    }
    const auto action = m_codeActions.find(Index);
    if (action != m_codeActions.end())
        (*action)();
}

void frmReportBrowser::ShowExamList()
{
    const QString path = reportPath(QStringLiteral("ListExams.rpt"));
    if (!templateExists(QStringLiteral("ListExams.rpt"))) {
        tellMissingTemplate(path);
        return;
    }
    const department::DepartmentContext& dept = department::departmentContext();
    const department::SiteRecord& site = department::siteRecord();
    // The parameters go in this order: section name, site address, revenue ID, "0" and company.
    const shared::OpenedReport report = shared::OpenReportWithParameters(
        path, hospital::Database::BuildFile,
        {dept.CurrentSectionName, site.SiteAddress, dept.CurrentRevenueID, QStringLiteral("0"),
         site.SiteCompany});
    shared::ShowReport(report, {.caption = QStringLiteral("LIST OF ASSESSMENTS")});
}

void frmReportBrowser::cmdStatisticalReports_Click()
{
    // The button toggles the statistical panel, and opening it first closes the other sub-panels.
    if (pctStatisticalReports.Visible()) {
        pctStatisticalReports.setVisible(false);
        return;
    }
    HideSubPanels();
    pctStatisticalReports.setVisible(true);
}

void frmReportBrowser::cmdUltrasound_Click()
{
    // This only opens the panel; another panel button, or hovering over a report that closes
    // sub-panels, hides it again through HideSidePanels.
    pctUltrasound.setVisible(true);
}

void frmReportBrowser::cmdClose_Click()
{
    // The window is hidden rather than unloaded, so its panels and settings remain for the next
    // showing.
    Hide();
}

} // namespace reports
