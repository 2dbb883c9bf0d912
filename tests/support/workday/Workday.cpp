#include "Workday.h"

#include <app/frmMain.h>
#include <billing/assessment/frmAssess.h>
#include <components/frmSecondLogin.h>
#include <components/UserComponent.h>
#include <components/frmUserLogin.h>
#include <db/Connection.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <films/frmFilmInventory.h>
#include <films/frmFilms.h>
#include <fund/frmPDAF.h>
#include <hospital/DemoData.h>
#include <patients/frmPatientListOPD.h>
#include <reports/frmReportBrowser.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/TextBox.h>
#include <requests/outpatient/frmOutPatient.h>
#include <results/entry/frmResultEntry.h>
#include <shared/Program.h>
#include <support/ui/Drive.h>
#include <worklist/WorklistGrid.h>
#include <worklist/frmStatusPatientList.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace app::workday {

using namespace platform::ui;
using namespace platform::ui::tests;

int goalOf(Kind kind)
{
    return kind == Kind::Save ? 10 : 15;
}

namespace {

quint64 programWaits()
{
    return shared::prog().hasUserComponent() ? shared::prog().db().roundTrips() : 0;
}

// What the step posted is done; the windows' timers do not tick meanwhile (each step is
// counted alone, however long it takes on a busy machine: the poll is a step of its own).
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
}

// The newest line of the patient's that waits for its result (the list in date order, newest
// first): its request number, or nothing when none waits.
QString newestPending(worklist::frmStatusPatientList& w, const QString& hospNum)
{
    for (int r = 1; r < w.grdRequest.Rows(); ++r) {
        if (w.grdRequest.TextMatrix(r, worklist::colStatusCode) == QLatin1String("X") &&
            w.grdRequest.TextMatrix(r, worklist::colHospNum) == hospNum)
            return w.grdRequest.TextMatrix(r, worklist::colRequestNum);
    }
    return {};
}

// The grid's line of `requestNum` made current, as a click on it does; false when none lists it.
bool selectRequest(worklist::frmStatusPatientList& w, const QString& requestNum)
{
    for (int r = 1; r < w.grdRequest.Rows(); ++r) {
        if (w.grdRequest.TextMatrix(r, worklist::colRequestNum) == requestNum) {
            w.grdRequest.setRow(r);
            w.grdRequest.setRowSel(r);
            return true;
        }
    }
    return false;
}

// A line of a request window's grid: its department and code typed, then Enter on what the line
// asks next, as offered, until it ends; a line that takes films ends on the film button, whose
// window the clerk closes.
void enterLine(Form& w, FlexGrid& grid, TextBox& entry, CommandButton& film, WorkdayHost& host,
               const QString& department, const QString& code)
{
    const int row = grid.Row();
    for (const QString& text : {department, code}) {
        focus(entry);
        entry.setText(QString());
        type(entry, text);
        pressKey(entry, vbKeyReturn);
    }
    for (int i = 0; i < 4 && grid.Row() == row && entry.isReachable(); ++i)
        pressKey(entry, vbKeyReturn);
    if (film.isReachable()) {
        host.expectModal<films::frmFilms>([](films::frmFilms& f) { click(f.cmdClose); });
        click(film);
    }
    if (grid.Row() == row)
        host.surprises << QStringLiteral("the line %1 %2 did not end in %3")
                              .arg(department, code, w.Caption());
}

} // namespace

Subjects castroDay(const QString& where)
{
    Subjects s;
    s.where = where;
    s.visit = QString::fromLatin1(hospital::demo::CastroVisit);
    s.hospNum = QStringLiteral("H000005");
    s.visitLastName = QStringLiteral("Castro");
    s.doctorId = QStringLiteral("D003");
    s.doctorName = QStringLiteral("Mendoza, Ramon Tan");
    s.department = QStringLiteral("CT");
    s.lines = {{"CS", "10001"}, {"CT", "CT001"}, {"CT", "CT002"}};
    return s;
}

Workday::Workday(Subjects subjects, std::function<quint64()> relayed)
    : m_subjects(std::move(subjects)), m_relayed(std::move(relayed))
{
}

Workday::~Workday()
{
    end();
}

void Workday::begin(const QString& name, Kind kind)
{
    finish();
    Step s;
    s.name = name;
    s.kind = kind;
    if (kind == Kind::LogIn)
        m_logInStep = m_steps.size();
    for (qsizetype i = m_logInStep; i < m_steps.size(); ++i)
        if (m_steps[i].name == name)
            s.firstOfLogIn = false;
    m_open = s;
    m_waitsAtBegin = programWaits();
    m_relayedAtBegin = m_relayed ? m_relayed() : 0;
    m_clock.start();
}

void Workday::finish()
{
    if (!m_open)
        return;
    Step s = *m_open;
    s.nanoseconds = m_clock.nsecsElapsed();
    // A log-in's count starts on the connection it makes.
    s.waits = programWaits() - (s.kind == Kind::LogIn ? 0 : m_waitsAtBegin);
    s.relayed = m_relayed ? m_relayed() - m_relayedAtBegin : 0;
    m_steps << s;
    m_open.reset();
}

// The log-in dialog filled in and confirmed with Enter: the log-in is measured from the Enter.
void Workday::expectLogIn(const char* code, const char* password)
{
    host.expectModal<components::frmUserLogin>([this, code, password](components::frmUserLogin& d) {
        d.txtDatabase.setText(m_subjects.where);
        type(d.txtEmployeeCode, QString::fromLatin1(code));
        pressKey(d, vbKeyTab);
        type(d.txtPassword, QString::fromLatin1(password));
        if (d.txtServerPassword.Visible())
            d.txtServerPassword.setText(m_subjects.serverPassword);
        begin(QStringLiteral("LogIn"), Kind::LogIn);
        pressKey(d, vbKeyReturn);
    });
}

bool Workday::logInAsClerk()
{
    SCOPED_TRACE("the clerk's log-in");
    expectLogIn(hospital::demo::ClerkCode, "clerk");
    frmMain& w = form<frmMain>();
    m_main = &w;
    w.EndProgram = [] {};
    w.Show();
    settle();
    finish();
    return !w.ProgramEnded();
}

void Workday::clerkRound()
{
    outPatient();
    assessment();
}

bool Workday::logInAsRadiologist()
{
    SCOPED_TRACE("the radiologist's log-in");
    if (!m_main)
        return false;
    expectLogIn(hospital::demo::RadiologistCode, "radio");
    click(m_main->cmdLogOff);
    settle();
    finish();
    if (m_main->ProgramEnded() || !shared::prog().hasUserComponent() ||
        shared::prog().UserComponent().employeecode !=
            QLatin1String(hospital::demo::RadiologistCode)) {
        host.surprises << QStringLiteral("the radiologist is not logged in after the log-off");
        return false;
    }
    // His department for the day, chosen with its button in the report browser where it is
    // not his first.
    if (department::departmentContext().CurrentRevenueID == m_subjects.department)
        return true;
    begin(QStringLiteral("ChooseDepartment"), Kind::Opening);
    click(m_main->cmdMain(3));
    auto& browser = form<reports::frmReportBrowser>();
    const int button = department::departmentButtonOf(browser.optDepartment, m_subjects.department);
    if (button > 0)
        click(browser.optDepartment(button));
    finish();
    click(browser.cmdClose);
    settle();
    if (department::departmentContext().CurrentRevenueID != m_subjects.department) {
        host.surprises << QStringLiteral("the report browser did not make %1 current (button %2)")
                              .arg(m_subjects.department)
                              .arg(button);
        return false;
    }
    return true;
}

void Workday::radiologistRound()
{
    worklistAndResults();
}

void Workday::outPatient()
{
    SCOPED_TRACE("the out-patient window");
    // The same exams of a visit charged again in a later round are only pointed out.
    host.answerBox(QStringLiteral("Patient was already charged with"), vbOK);
    using requests::outpatient::frmOutPatient;
    host.expectModal<patients::frmPatientListOPD>([this](patients::frmPatientListOPD& list) {
        finish();
        for (int r = 1; r < list.grdTable.Rows(); ++r)
            if (list.grdTable.TextMatrix(r, 1) == m_subjects.visit)
                list.grdTable.setRow(r);
        begin(QStringLiteral("OpenOutPatient"), Kind::Opening);
        click(list.cmdSelect);
    });
    host.expectModal<frmOutPatient>([this](frmOutPatient& o) {
        finish();
        o.txtDoctorID.setText(m_subjects.doctorId);
        o.txtDoctor.setText(m_subjects.doctorName);
        for (const auto& [department, code] : m_subjects.lines)
            enterLine(o, o.grdTable, o.txtEntry, o.cmdFilm, host, department, code);
        begin(QStringLiteral("SaveOutPatient"), Kind::Save);
        click(o.cmdSave);
        finish();
        if (o.isLoaded())
            host.surprises << QStringLiteral("the out-patient window stayed open after Save");
    });
    begin(QStringLiteral("OpenPatientList"), Kind::Opening);
    click(m_main->mnuOutPatient);
    finish();
}

void Workday::worklistAndResults()
{
    SCOPED_TRACE("the worklist and the result window");
    using results::entry::frmResultEntry;
    using worklist::frmStatusPatientList;
    begin(QStringLiteral("OpenWorklist"), Kind::Opening);
    click(m_main->cmdMain(0));
    settle();
    finish();
    frmStatusPatientList& w = form<frmStatusPatientList>();

    // The worklist polls for new ward requests while it is open.
    begin(QStringLiteral("Poll"), Kind::Search);
    tick(w.Timer1);
    finish();

    // The patient's last name over all dates, first in the order of a new workstation (by last
    // name), then by date: the new request is the first line of both.
    if (w.chkAllDates.Value() != vbChecked)
        click(w.chkAllDates);
    w.txtSearch.setText(m_subjects.visitLastName);
    const bool byName = w.optOrderByFieldName(1).Value();
    begin(byName ? QStringLiteral("SearchByName") : QStringLiteral("SearchByDate"), Kind::Search);
    click(w.cmdSearchPatients);
    finish();
    click(w.cmdSettings);
    click(w.optOrderByFieldName(byName ? 0 : 1));
    click(w.cmdOKSettings);
    begin(byName ? QStringLiteral("SearchByDate") : QStringLiteral("SearchByName"), Kind::Search);
    click(w.cmdSearchPatients);
    finish();
    const QString requestNum = newestPending(w, m_subjects.hospNum);

    const auto select = [&]() -> frmResultEntry* {
        if (!selectRequest(w, requestNum)) {
            host.surprises << QStringLiteral("the worklist does not list request ") + requestNum;
            return nullptr;
        }
        const int before = int(Forms::loadedOf<frmResultEntry>().size());
        begin(QStringLiteral("SelectResult"), Kind::Opening);
        click(w.cmdSelectPatient);
        settle();
        finish();
        const QList<frmResultEntry*> open = Forms::loadedOf<frmResultEntry>();
        if (int(open.size()) <= before) {
            host.surprises << QStringLiteral("Select opened no result window for ") + requestNum;
            return nullptr;
        }
        return open.last();
    };

    // The radiologist drafts the result, then opens it again and verifies it.
    if (frmResultEntry* result = select()) {
        result->txtInterpretation.setText(
            QStringLiteral("No fracture. Heart and lungs within normal limits."));
        begin(QStringLiteral("Draft"), Kind::Save);
        click(result->cmdSave);
        settle();
        finish();
        // A window the save closed may be gone already: only a loaded one is touched.
        if (Forms::loadedOf<frmResultEntry>().contains(result))
            result->Unload();
        settle();
    }
    if (frmResultEntry* result = select()) {
        // The films used of the request, entered from the result window.
        host.expectModal<films::frmFilmInventory>([this](films::frmFilmInventory& f) {
            finish();
            f.grdTable.setRow(1);
            f.grdTable.setCol(2);
            click(f.grdTable);
            type(f.txtEntry, QStringLiteral("2"));
            begin(QStringLiteral("SaveFilmInventory"), Kind::Save);
            click(f.cmdSave);
            finish();
            if (f.isLoaded())
                click(f.cmdClose);
        });
        begin(QStringLiteral("OpenFilmInventory"), Kind::Opening);
        click(result->cmdFilms);
        finish();
        host.expectModal<components::frmSecondLogin>([](components::frmSecondLogin& d) {
            type(d.txtEmployeeCode, QString::fromLatin1(hospital::demo::RadiologistCode));
            type(d.txtPassword, QStringLiteral("radio"));
            click(d.cmdOK);
        });
        begin(QStringLiteral("Verify"), Kind::Save);
        click(result->cmdSaveVerify);
        settle();
        finish();
        // A window the save closed may be gone already: only a loaded one is touched.
        if (Forms::loadedOf<frmResultEntry>().contains(result))
            result->Unload();
        settle();
    }
    // The saves' refreshes search again as the radiologist last searched, by date; the next
    // round starts in the order of a new workstation again.
    click(w.cmdSettings);
    click(w.optOrderByFieldName(1));
    click(w.cmdOKSettings);
    click(w.cmdCancel);
    settle();
}

void Workday::assessment()
{
    SCOPED_TRACE("the cash assessment");
    using billing::assessment::frmAssess;
    host.expectModal<frmAssess>([this](frmAssess& a) {
        finish();
        type(a.txtSname, m_subjects.visit);
        pressKey(a.txtSname, vbKeyReturn);
        a.txtDoctorID.setText(m_subjects.doctorId);
        a.txtDoctor.setText(m_subjects.doctorName);
        for (const auto& [department, code] : m_subjects.lines)
            enterLine(a, a.grdTable, a.txtEntry, a.cmdFilm, host, department, code);
        begin(QStringLiteral("SaveAssessment"), Kind::Save);
        click(a.cmdSave);
        finish();
        if (a.isLoaded())
            click(a.cmdClose);
    });
    begin(QStringLiteral("OpenAssessment"), Kind::Opening);
    click(m_main->mnuAssessment);
    finish();
}

void Workday::end()
{
    finish();
    if (!m_main)
        return;
    Forms::reset();
    shared::prog().endLogin();
    m_main = nullptr;
}

} // namespace app::workday
