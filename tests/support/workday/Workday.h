#pragma once

#include "WorkdayHost.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace app {
class frmMain;
}

namespace app::workday {

// What a step of the day is, and so the most round trips it may take: a log-in up to the main
// window, a window's opening (with what its opener does, the worklist's claim of a request
// included) or a search at most 15, a save (a draft, a verification) with the checks and the
// activity lines around it at most 10.
enum class Kind { LogIn, Opening, Search, Save };
int goalOf(Kind kind);

// One step as it was measured.
struct Step {
    QString name;
    Kind kind = Kind::Opening;
    bool firstOfLogIn = true; // the first time this step ran since the log-in
    quint64 waits = 0;        // round trips the program waited for
    quint64 relayed = 0;      // as a relay between the program and the server saw them
    qint64 nanoseconds = 0;
};

// Where the day is worked, and on what.
struct Subjects {
    QString where;          // the database as typed into the log-in dialog
    QString serverPassword; // its server's password, when it has one
    QString visit;          // the out-patient visit the clerk enters three exams for
    QString hospNum;        // its patient's hospital number
    QString visitLastName;  // and last name, which the worklist is searched by
    QString doctorId;       // the requesting doctor typed
    QString doctorName;     // and his name as the doctor box shows it
    QString department;     // the department of the lines, the radiologist's for the day
    // The three lines entered, each a department (or "CS" for a supply) and a code.
    QList<QPair<QString, QString>> lines;
};

// The day of the demo data's out-patient Miguel Castro in the database typed as `where`: three
// lines (a supply and two CT exams) requested by Dr Mendoza, the radiologist's department CT.
Subjects castroDay(const QString& where);

// A radiology department's day driven through the program's windows as people work them,
// counting the round trips to the database of each step (the program's own count, and a
// relay's when one is given). The counter clerk logs in through the log-in dialog (its OK up to
// the main window) and works rounds: the out-patient window opened from the main window's menu
// for the visit, three lines entered and saved ("Save", with the fund window that the site's
// fund switch shows after it); the cash assessment opened and the same lines saved for the
// patient. The radiologist logs in after the clerk's "Log Off", makes the lines' department his
// current one with its button in the report browser, and works rounds: the worklist opened (it
// polls for ward requests), searched by the patient's last name over all dates in its order by
// last name and in its order by date, the newest pending request opened with "Select" (its
// claim included), its result drafted, opened again, the films used entered and the result
// verified. Everything the windows ask that the day does not expect is in host.surprises.
class Workday {
public:
    explicit Workday(Subjects subjects, std::function<quint64()> relayed = {});
    ~Workday();
    Workday(const Workday&) = delete;
    Workday& operator=(const Workday&) = delete;

    // The clerk's log-in, from the start of the program. False when the program ended.
    bool logInAsClerk();
    // One round of the clerk's work; a second round counts its steps as later runs.
    void clerkRound();
    // The radiologist's log-in after the clerk's "Log Off", in the lines' department. False when
    // it failed.
    bool logInAsRadiologist();
    // One round of the radiologist's work.
    void radiologistRound();
    // Leaves the program's windows and its log-in (the next log-in starts afresh).
    void end();

    const QList<Step>& steps() const { return m_steps; }
    WorkdayHost host;

private:
    void begin(const QString& name, Kind kind);
    void finish();
    void expectLogIn(const char* code, const char* password);
    void outPatient();
    void assessment();
    void worklistAndResults();

    Subjects m_subjects;
    std::function<quint64()> m_relayed;
    QList<Step> m_steps;
    qsizetype m_logInStep = 0; // where the current log-in's steps begin
    std::optional<Step> m_open;
    quint64 m_waitsAtBegin = 0;
    quint64 m_relayedAtBegin = 0;
    QElapsedTimer m_clock;
    frmMain* m_main = nullptr;
};

} // namespace app::workday
