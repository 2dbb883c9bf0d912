// What a screen reader hears in the windows a person works in, each opened as the person opens
// it on the demo data: the names of the controls where the window told them apart wrongly,
// named them by another control's words or by their own value, the dates and grids as a reader
// reads them, and one object with the focus.
#include "StartupFixture.h"
#include "WindowOpenings.h"

#include <billing/assessment/frmAssess.h>
#include <department/frmSearch.h>
#include <films/frmFilmInventory.h>
#include <films/frmSearchRadTech.h>
#include <masters/exams/frmBuildTAT.h>
#include <patients/frmPatientListOPD.h>
#include <platform/ui/WindowClasses.h>
#include <requests/outpatient/frmOutPatient.h>
#include <requests/status/frmRequestMaster.h>
#include <results/entry/frmResultEntry.h>
#include <results/templates/frmBuildFormFormats.h>
#include <results/templates/frmInterpretBuild.h>
#include <support/ui/WindowSweep.h>
#include <ward/frmNursingRequest.h>
#include <worklist/frmStatusPatientList.h>

#include <QAccessible>
#include <QDateTimeEdit>
#include <QTabBar>

#include <algorithm>
#include <functional>

namespace app::tests {
namespace {

QString heard(QWidget* widget)
{
    QAccessibleInterface* face = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return face ? face->text(QAccessible::Name) : QStringLiteral("<nothing>");
}

// The part of a control that takes the keyboard (a date box's date), else the control.
QWidget* keyboardOf(Control& control)
{
    const QList<QWidget*> parts = control.keyboardParts();
    return parts.isEmpty() ? control.widget() : parts.last();
}

// One control of a window and the name a reader must hear for it.
struct Heard {
    const char* control;
    std::function<QWidget*(Form&)> widget;
    QString name;
};

// A window opened as a person opens it, brought to a state, and what is heard there.
struct Window {
    const char* window;
    const char* state;
    std::function<void(Form&)> reach;
    QList<Heard> heard;
};

template <class W, class C> Heard control(const char* what, C W::*member, const char* name)
{
    return {what, [member](Form& f) { return keyboardOf(dynamic_cast<W&>(f).*member); }, name};
}

void clickTab(Form& window, const QString& caption)
{
    for (QTabBar* bar : window.window()->findChildren<QTabBar*>()) {
        for (int i = 0; i < bar->count(); ++i) {
            if (captionWithoutAccessKeys(bar->tabText(i)).simplified() == caption)
                bar->setCurrentIndex(i);
        }
    }
}

const QList<Window>& windows()
{
    using billing::assessment::frmAssess;
    using films::frmFilmInventory;
    using requests::outpatient::frmOutPatient;
    using results::templates::frmBuildFormFormats;
    using results::templates::frmInterpretBuild;
    static const QList<Window> table = {
        // A label over a code box and a name box: their parts, never the label again.
        {"frmAssess",
         "",
         {},
         {control<frmAssess>("doctor's code", &frmAssess::txtDoctorID, "Requesting Doctor: code"),
          control<frmAssess>("doctor's name", &frmAssess::txtDoctor, "Requesting Doctor: name")}},
        {"frmRequestMaster",
         "",
         {},
         {control<requests::status::frmRequestMaster>(
              "doctor's code", &requests::status::frmRequestMaster::txtRadsCode,
              "Search Doctor: code"),
          control<requests::status::frmRequestMaster>(
              "doctor's name", &requests::status::frmRequestMaster::txtRadsName,
              "Search Doctor: name")}},
        // A date and its time; labels showing the request's values, read by their captions.
        {"frmFilmInventory",
         "",
         {},
         {control<frmFilmInventory>("date done", &frmFilmInventory::dtDateDone, "Date Done: date"),
          control<frmFilmInventory>("time done", &frmFilmInventory::dtTimeDone, "Date Done: time"),
          control<frmFilmInventory>("last name", &frmFilmInventory::lblLastName, "Last Name"),
          control<frmFilmInventory>("exam", &frmFilmInventory::lblExam, "Exam")}},
        // The hospital's name on the title band heads the list; it does not name the box.
        {"frmSearch",
         "",
         {},
         {control<department::frmSearch>("search box", &department::frmSearch::txtSearchStr,
                                         "Search text")}},
        // A box and a list beside the button of their name.
        {"frmSearchRadTech",
         "",
         {},
         {control<films::frmSearchRadTech>("search box", &films::frmSearchRadTech::txtSearch,
                                           "Search text")}},
        {"frmResultEntry",
         "the supplies panel",
         {},
         {control<results::entry::frmResultEntry>(
             "supplies", &results::entry::frmResultEntry::grdSupplies, "Supplies list")}},
        // Total and discount share one place, one shows; a box with its own heading.
        {"frmOutPatient",
         "",
         {},
         {control<frmOutPatient>("total", &frmOutPatient::txtTotal, "Total:"),
          control<frmOutPatient>("account", &frmOutPatient::txtAccountName, "Account"),
          control<frmOutPatient>("PhilHealth", &frmOutPatient::txtPhilhealth,
                                 "Philhealth Membership")}},
        {"frmNursingRequest",
         "a request chosen",
         {},
         {control<ward::frmNursingRequest>("patient", &ward::frmNursingRequest::lblPatientName,
                                           "Patient Name"),
          control<ward::frmNursingRequest>("reason", &ward::frmNursingRequest::lblReasonRequest,
                                           "Reason"),
          control<ward::frmNursingRequest>("sex", &ward::frmNursingRequest::lblGender, "Sex")}},
        // Each colour box of the legend by what it stands for.
        {"frmPatientListOPD",
         "",
         {},
         {control<patients::frmPatientListOPD>("open", &patients::frmPatientListOPD::shpOpen,
                                               "Open"),
          control<patients::frmPatientListOPD>("closed", &patients::frmPatientListOPD::shpClosed,
                                               "Closed"),
          control<patients::frmPatientListOPD>("cash", &patients::frmPatientListOPD::shpCash,
                                               "Cash")}},
        // The new format's panel covers the format's Save: the one on screen is "Save".
        {"frmBuildFormFormats",
         "a new format",
         [](Form& f) { click(dynamic_cast<frmBuildFormFormats&>(f).cmdView); },
         {control<frmBuildFormFormats>("save", &frmBuildFormFormats::cmdSave2, "Save")}},
        // The hidden panel of a new format shares the frame's title: the format's code is not
        // numbered after it.
        {"frmBuildFormFormats",
         "",
         {},
         {control<frmBuildFormFormats>("format's code", &frmBuildFormFormats::txtFormatID,
                                       "Format Exam Result: code"),
          control<frmBuildFormFormats>("save", &frmBuildFormFormats::cmdSave, "Save")}},
        // The exam line's small Save saves the exam; the window's Save is "Save".
        {"frmInterpretBuild",
         "Add / Edit",
         [](Form& f) { clickTab(f, QStringLiteral("Add / Edit")); },
         {control<frmInterpretBuild>("exam's save", &frmInterpretBuild::cmdSaveExam, "Save Exam"),
          control<frmInterpretBuild>("save", &frmInterpretBuild::cmdSave, "Save")}},
        // Rows of boxes under a row of headings.
        {"frmBuildTAT",
         "",
         {},
         {control<masters::exams::frmBuildTAT>(
              "complicated hours", &masters::exams::frmBuildTAT::txtInHours, "Complicated: Hours"),
          control<masters::exams::frmBuildTAT>("complicated minutes",
                                               &masters::exams::frmBuildTAT::txtInMinutes,
                                               "Complicated: Minutes")}},
    };
    return table;
}

class WhatAReaderHears : public StartupTest {};

TEST_F(WhatAReaderHears, EachControlByWhatNamesItOnScreen)
{
    expectAdmin();
    frmMain& main = start();
    host.verify();
    const QMap<QString, Opening> openings = windowOpenings();
    for (const Window& w : windows()) {
        SCOPED_TRACE(std::string(w.window) + " " + w.state);
        const auto c =
            std::find_if(WindowClasses::all().begin(), WindowClasses::all().end(),
                         [&](const WindowClass& k) { return k.name == QLatin1String(w.window); });
        ASSERT_NE(c, WindowClasses::all().end());
        const Opening opening = openings.value(c->name);
        SweepHost sweep;
        sweep.target = c->name;
        sweep.on = opening.on;
        sweep.answers = opening.answers;
        sweep.check = [&](Form& window) {
            sweep.on.clear();
            for (const State& state : opening.states) {
                if (state.name == QLatin1String(w.state)) {
                    EXPECT_TRUE(state.reach(window)) << "not reached";
                }
            }
            if (w.reach)
                w.reach(window);
            for (const Heard& h : w.heard) {
                SCOPED_TRACE(h.control);
                EXPECT_EQ(heard(h.widget(window)), h.name);
            }
        };
        const auto own = openWindow(main, *c, opening, sweep);
        EXPECT_TRUE(sweep.checked) << sweep.seen.join("; ").toStdString();
        closeAllBut({&main});
    }
}

// A date box is read by the date it shows, not as a number; a grid by the columns a person
// sees, each heading on one line; the result text alone says it has the focus.
TEST_F(WhatAReaderHears, DatesGridsAndTheFocusAsAPersonSeesThem)
{
    expectAdmin();
    frmMain& main = start();
    host.verify();
    const QMap<QString, Opening> openings = windowOpenings();
    const auto open = [&](const char* name, const std::function<void(Form&)>& check) {
        SCOPED_TRACE(name);
        const auto c =
            std::find_if(WindowClasses::all().begin(), WindowClasses::all().end(),
                         [&](const WindowClass& k) { return k.name == QLatin1String(name); });
        const Opening opening = openings.value(c->name);
        SweepHost sweep;
        sweep.target = c->name;
        sweep.on = opening.on;
        sweep.check = [&](Form& window) {
            sweep.on.clear();
            check(window);
        };
        const auto own = openWindow(main, *c, opening, sweep);
        EXPECT_TRUE(sweep.checked);
        closeAllBut({&main});
    };

    open("frmFilmInventory", [](Form& f) {
        auto& w = dynamic_cast<films::frmFilmInventory&>(f);
        auto* date = w.dtDateDone.widget()->findChild<QDateTimeEdit*>();
        ASSERT_NE(date, nullptr);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(date);
        EXPECT_EQ(face->valueInterface(), nullptr);
        EXPECT_EQ(face->text(QAccessible::Value), date->text());
    });
    open("frmStatusPatientList", [](Form& f) {
        auto& w = dynamic_cast<worklist::frmStatusPatientList&>(f);
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(w.grdRequest.widget())->tableInterface();
        QStringList headings;
        for (int col = 0; col < table->columnCount(); ++col)
            headings << table->columnDescription(col);
        EXPECT_EQ(headings.count("Status"), 1) << headings.join('|').toStdString();
        EXPECT_FALSE(headings.contains(QString())) << headings.join('|').toStdString();
    });
    open("frmResultEntry", [](Form& f) {
        auto& w = dynamic_cast<results::entry::frmResultEntry&>(f);
        ASSERT_TRUE(focus(w.txtInterpretation));
        EXPECT_EQ(focusFaults(w.txtInterpretation), QStringList());
    });
}

} // namespace
} // namespace app::tests
