/*
 * Tests the scheduling window as the out-patient window's Schedule Exam opens it, and also
 * saveBookings called directly. schedule() queues the frmScheduling handler before scheduleExam,
 * runs the script in the window and unloads the window afterwards. The entry page adds exams to
 * grdExams and saves them as tbRadioSchedule rows. The list page lists bookings between two days,
 * where a chosen row can be cancelled, or processed into the request window for that patient's
 * kind.
 */
#include "SchedulingFixture.h"

#include <platform/report/Report.h>
#include <platform/runtime/Error.h>
#include <requests/inpatient/frmInPatient.h>
#include <requests/outpatient/frmOutPatient.h>
#include <scheduling/Bookings.h>
#include <scheduling/frmScheduling.h>
#include <shared/frmReport.h>
#include <support/report/OutputFiles.h>
#include <support/ui/Drive.h>
#include <support/ui/ScriptedHost.h>

#include <QAccessible>
#include <QTemporaryDir>

using namespace scheduling;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The title expected on the window's message boxes.
const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

class frmSchedulingTest : public scheduling::tests::SchedulingFixture {
protected:
    // Opens the window as the out-patient window's "Schedule Exam" does and runs `script` in it.
    void schedule(const department::ScheduleEntry& entry,
                  const std::function<void(frmScheduling&)>& script)
    {
        host.expectModal<frmScheduling>([&](frmScheduling& w) {
            script(w);
            if (w.isLoaded())
                w.Unload();
        });
        department::schedulingSlots().scheduleExam(entry);
    }
    void setDay(frmScheduling& w, int daysAhead, QTime time = QTime(10, 30))
    {
        // The day goes to the date picker at midnight and the hour to the time picker; the default
        // 10:30 yields the "10:30:00 AM" checked in the grid and the table.
        w.dtSchedDate.setValue(QDateTime(today.addDays(daysAhead), QTime(0, 0)));
        w.dtSchedTime.setValue(QDateTime(today, time));
    }
    // Lists the bookings from `first` to `last` days ahead on the list page.
    void list(frmScheduling& w, int first, int last)
    {
        // Tab 0 is the list page, while the window opens on tab 1, the entry page.
        w.SSTab1.setTab(0);
        w.dtStart.setValue(QDateTime(today.addDays(first), QTime(0, 0)));
        w.dtEnd.setValue(QDateTime(today.addDays(last), QTime(0, 0)));
        click(w.cmdGo);
    }
    static QStringList listed(const frmScheduling& w, int col)
    {
        QStringList out;
        for (int row = 1; row < w.grdSchedule.Rows(); ++row)
            out << w.grdSchedule.TextMatrix(row, col);
        return out;
    }
    static void choose(frmScheduling& w, int row)
    {
        w.grdSchedule.setRow(row);
        // The row is set before the click so the click acts on that row, which is what enables
        // buttons such as Revoke.
        click(w.grdSchedule);
    }
};

TEST_F(frmSchedulingTest, TheRequestWindowsPatientAndExamAreBookedAndListedForTheirWeek)
{
    schedule(castro(), [&](frmScheduling& w) {
        EXPECT_EQ(w.SSTab1.Tab(), 1);
        EXPECT_EQ(w.txtLastname.Text(), "Castro");
        EXPECT_EQ(w.txtIDNum.Text(), "OP000203B");
        EXPECT_EQ(w.txtExamID.Text(), "CT002");
        EXPECT_EQ(w.txtExam.Text(), "CT SCAN WHOLE ABDOMEN");
        setDay(w, 7);
        // A successful add fills row 1 with code, date and time, and clears the exam boxes for the
        // next exam.
        click(w.cmdAddGrid);
        EXPECT_EQ(w.grdExams.TextMatrix(1, 0), "CT002");
        EXPECT_EQ(w.grdExams.TextMatrix(1, 2), today.addDays(7).toString("MM/dd/yyyy"));
        EXPECT_EQ(w.grdExams.TextMatrix(1, 3), "10:30:00 AM");
        EXPECT_EQ(w.txtExamID.Text(), "");
        host.expectMsgBox("Record Successfully Saved.").title(kTitle).icon(MsgIcon::Information);
        // Saving clears the patient and disables Save.
        click(w.cmdSave);
        EXPECT_EQ(w.txtIDNum.Text(), "");
        EXPECT_FALSE(w.cmdSave.Enabled());

        // Days 7 to 13 list four bookings in day order: the demo's three in that week plus the
        // day-7 booking just saved.
        list(w, 7, 13);
        EXPECT_EQ(listed(w, frmScheduling::colIDNum),
                  QStringList({"OP000202B", "OP000203B", "OP000203B", "2026000104"}));
        EXPECT_EQ(listed(w, frmScheduling::colItemID),
                  QStringList({"CT001", "CT002", "CT001", "CT002"}));
        // Column 5 shows "Last, First" without the middle name.
        EXPECT_EQ(listed(w, 5)[1], "Castro, Miguel");
        EXPECT_EQ(listed(w, frmScheduling::colDoctorID)[1], "D003");
        EXPECT_TRUE(w.cmdViewReport.Enabled());
        // With no row chosen, View Report is available but Process is not.
        EXPECT_FALSE(w.cmdProcess.Enabled());
    });
    // The stored row carries the entry's hospital number and doctor, the fixture's clerk CLK001,
    // and the time as text.
    EXPECT_EQ(count("DEDUVUROZ..tbRadioSchedule",
                    "IDNum = 'OP000203B' AND ItemID = 'CT002' AND HospNum = 'H000005' AND "
                    "revenueid = 'CT' AND EmployeeID = 'CLK001' AND DoctorID = 'D003' AND "
                    "ScheduleTime = '10:30:00 AM'"),
              1);
}

TEST_F(frmSchedulingTest, BadEntriesAreRefusedWithTheirMessage)
{
    schedule(castro(), [&](frmScheduling& w) {
        // An exam of yesterday.
        setDay(w, -1);
        host.expectMsgBox("Invalid Date/Time.").title(kTitle).icon(MsgIcon::Information);
        click(w.cmdAddGrid);
        EXPECT_EQ(w.grdExams.TextMatrix(1, 0), "");

        // Today, at any hour, is a day to book.
        setDay(w, 0, QTime(0, 5));
        click(w.cmdAddGrid);
        EXPECT_EQ(w.grdExams.TextMatrix(1, 0), "CT002");

        // No exam in the boxes.
        host.expectMsgBox("Please Search an exam.").title(kTitle).icon(MsgIcon::Information);
        // The successful add emptied the boxes, so this add finds no exam.
        click(w.cmdAddGrid);

        // The same exam twice.
        w.txtExamID.setText("CT002");
        w.txtExam.setText("CT SCAN WHOLE ABDOMEN");
        host.expectMsgBox("Exam is already added to grid.").title(kTitle);
        click(w.cmdAddGrid);
        EXPECT_EQ(w.txtExamID.Text(), "");

        // A full grid: nineteen exams and no room for a twentieth.
        for (int row = 2; row < frmScheduling::kExamGridRows; ++row)
            w.grdExams.setTextMatrix(row, 0, QString("X%1").arg(row));
        w.txtExamID.setText("CT001");
        w.txtExam.setText("CT SCAN BRAIN PLAIN");
        host.expectMsgBox("The grid is full: at most 19 exams can be scheduled at a time.")
            .title(kTitle);
        click(w.cmdAddGrid);

        // A save without any exam row.
        click(w.cmdClose);
        w.cmdSave.setEnabled(true);
        host.expectMsgBox("Please add an exam to the grid before saving.").title(kTitle);
        click(w.cmdSave);
    });
    // None of the refused steps stored a row, so only the demo's booking of OP000203B remains.
    EXPECT_EQ(bookings("OP000203B"), 1); // the demo's own
}

TEST_F(frmSchedulingTest, AnExamIsEditedByDoubleClickAndTheSameCodeReplacesItsRow)
{
    schedule(castro(), [&](frmScheduling& w) {
        setDay(w, 2);
        click(w.cmdAddGrid);
        w.grdExams.setRow(1);
        // DblClick is called directly so it acts on row 1 and loads that exam back into the boxes.
        w.grdExams.DblClick(); // on the first row (a mouse click lands on the grid's middle)
        EXPECT_EQ(w.txtExamID.Text(), "CT002");
        setDay(w, 3);
        // Adding the same code again replaces row 1 with the new day, with no duplicate refusal
        // and no second row.
        click(w.cmdAddGrid);
        EXPECT_EQ(w.grdExams.TextMatrix(1, 2), today.addDays(3).toString("MM/dd/yyyy"));
        EXPECT_EQ(w.grdExams.TextMatrix(2, 0), "");
    });
}

TEST_F(frmSchedulingTest, PendingModeBooksOneExamOnceAnAddSucceeded)
{
    department::ScheduleEntry bautista = castro();
    // PendingRequest switches the window to booking a single exam for the given patient.
    bautista.PendingRequest = true;
    bautista.IDNum = "2026000104";
    bautista.HospNum = "H000101";
    schedule(bautista, [&](frmScheduling& w) {
        EXPECT_FALSE(w.SSTab1.TabEnabled(0));
        EXPECT_FALSE(w.txtIDNum.Enabled());
        EXPECT_FALSE(w.cmdClose.Enabled());
        // A refused add leaves the boxes to correct.
        setDay(w, -1);
        host.expectMsgBox("Invalid Date/Time.");
        click(w.cmdAddGrid);
        EXPECT_TRUE(w.cmdAddGrid.Enabled());
        EXPECT_FALSE(w.txtExamID.Locked());
        EXPECT_TRUE(w.cmdExam.Enabled());

        setDay(w, 1);
        // A successful add locks the exam and disables both Add and the exam search, so no second
        // exam can be added.
        click(w.cmdAddGrid);
        EXPECT_FALSE(w.cmdAddGrid.Enabled());
        EXPECT_TRUE(w.txtExamID.Locked());
        EXPECT_FALSE(w.cmdExam.Enabled());
        host.expectMsgBox("Record Successfully Saved.");
        click(w.cmdSave);
        EXPECT_FALSE(w.PendingRequest);
    });
    // Two open bookings remain: the demo's earlier one and this one.
    EXPECT_EQ(bookings("2026000104"), 2);
}

TEST_F(frmSchedulingTest, ASaveBooksAllItsExamsOrNone)
{
    BookingHeader header{"H000005", "OP000203B", "D003", "CLK001", "CT"};
    const QDate next = today.addDays(7);
    // The second exam's null date makes saveBookings throw, and the count after shows that the
    // first, valid exam was not kept either.
    EXPECT_THROW(saveBookings(conn(), header,
                              {{"CT001", next, "9:00:00 AM"}, {"CT002", QDate(), "9:30:00 AM"}}),
                 platform::Error);
    EXPECT_EQ(bookings("OP000203B"), 1);
    // With both dates valid, both rows are stored, which makes three with the demo's booking.
    saveBookings(conn(), header, {{"CT001", next, "9:00:00 AM"}, {"CT002", next, "9:30:00 AM"}});
    EXPECT_EQ(bookings("OP000203B"), 3);
}

TEST_F(frmSchedulingTest, ACancelledBookingLeavesTheList)
{
    schedule(castro(), [&](frmScheduling& w) {
        // Day 8 holds only the demo booking of OP000203B.
        list(w, 8, 8);
        ASSERT_EQ(listed(w, frmScheduling::colIDNum), QStringList({"OP000203B"}));
        choose(w, 1);
        EXPECT_TRUE(w.cmdRevoke.Enabled());
        host.expectMsgBox("Record Successfully Cancelled.").title(kTitle);
        // Revoking stores status C and lists the day again; the day now has no booking, so the
        // grid and the report button are disabled.
        click(w.cmdRevoke);
        EXPECT_FALSE(w.grdSchedule.Enabled());
        EXPECT_FALSE(w.cmdViewReport.Enabled());
        EXPECT_EQ(w.grdSchedule.TextMatrix(1, frmScheduling::colIDNum), "");
    });
    EXPECT_EQ(bookings("OP000203B", "C"), 1);
}

TEST_F(frmSchedulingTest, ABookingProcessedMeanwhileIsNotCancelled)
{
    schedule(castro(), [&](frmScheduling& w) {
        list(w, 8, 8);
        choose(w, 1);
        // Another workstation turns the booking into a request while it is listed here.
        conn().execute("UPDATE DEDUVUROZ..tbRadioSchedule SET status = 'X' "
                       "WHERE IDNum = 'OP000203B'");
        // The warning uses the shared BookingNoLongerOpenText, with an exclamation icon and only
        // OK.
        host.expectMsgBox(BookingNoLongerOpenText)
            .title(kTitle)
            .icon(MsgIcon::Exclamation)
            .buttons(vbOKOnly);
        click(w.cmdRevoke);
        EXPECT_FALSE(w.grdSchedule.Enabled()); // listed again: nothing open that day
    });
    // The processed status stays, and no cancellation is written.
    EXPECT_EQ(bookings("OP000203B", "X"), 1);
    EXPECT_EQ(bookings("OP000203B", "C"), 0);
}

TEST_F(frmSchedulingTest, PrintGridShowsThePeriodsBookingsInTheViewer)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("schedule.pdf");
    shared::tests::PrintedPapers papers(RIS_SOURCE_DIR, {"Report_Schedule.rpt"});
    schedule(castro(), [&](frmScheduling& w) {
        // Days 0 to 13 cover the demo's four bookings, which the report counts.
        list(w, 0, 13);
        host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
            EXPECT_EQ(viewer.Caption(), "SCHEDULE");
            // The report is exported while the viewer is open, then the viewer is unloaded so its
            // modal call returns.
            viewer.report()->exportPdf(file);
            viewer.Unload();
        });
        click(w.cmdViewReport);
    });
    const QString text = platform::report::tests::pdfText(file);
    for (const char* expected : {"SCHEDULED EXAMS", "Navarro, Grace", "Castro, Miguel",
                                 "Bautista, Andres", "CT SCAN WHOLE ABDOMEN", "Exams scheduled: 4"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

TEST_F(frmSchedulingTest, ProcessOpensTheOutPatientWindowOnThatBookingAndItsSaveMarksItAlone)
{
    // The out-patient window that opened the scheduling window, on another patient.
    requests::outpatient::frmOutPatient& opener = form<requests::outpatient::frmOutPatient>();
    // The opener holds a typed surname, so Process first asks whether to abandon that entry.
    opener.txtSname.setText("Castro");
    opener.Show();
    schedule(castro(), [&](frmScheduling& w) {
        list(w, 7, 7);
        // Day 7 lists only the out-patient booking of OP000202B.
        ASSERT_EQ(listed(w, frmScheduling::colIDNum), QStringList({"OP000202B"}));
        choose(w, 1);
        host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes)
            .icon(MsgIcon::Question)
            .buttons(vbYesNo);
        host.expectModal<requests::outpatient::frmOutPatient>(
            [&](requests::outpatient::frmOutPatient& op) {
                // The request window opens in scheduled-request mode, with no requesting nurse and
                // the booking's patient locked.
                EXPECT_TRUE(op.SchedRequest);
                EXPECT_EQ(op.RequestingNurse, "");
                EXPECT_EQ(op.txtOPDNo.Text(), "OP000202B");
                EXPECT_EQ(op.txtSname.Text(), "Navarro");
                EXPECT_EQ(op.txtRoomNo.Text(), "OPD");
                EXPECT_FALSE(op.txtSname.Enabled());
                EXPECT_EQ(op.txtDoctorID.Text(), "D004");
                ASSERT_EQ(op.grdTable.Rows(), 2); // this booking only, not today's
                EXPECT_EQ(op.grdTable.TextMatrix(1, requests::outpatient::frmOutPatient::colCode),
                          "CT001");
                // A reader reads the greyed patient and the booking's line as they show.
                QAccessibleInterface* name =
                    QAccessible::queryAccessibleInterface(op.txtSname.widget());
                ASSERT_NE(name->textInterface(), nullptr);
                // text(0, 7) reads the seven characters of the surname through the accessibility
                // interface, so the disabled box must still expose its text.
                EXPECT_EQ(name->textInterface()->text(0, 7), "Navarro");
                QAccessibleInterface* grid =
                    QAccessible::queryAccessibleInterface(op.grdTable.widget());
                ASSERT_NE(grid->tableInterface(), nullptr);
                QAccessibleInterface* code =
                    grid->tableInterface()->cellAt(0, requests::outpatient::frmOutPatient::colCode);
                ASSERT_NE(code, nullptr);
                EXPECT_EQ(code->text(QAccessible::Name), "CT001");
                // Saving the request closes the window and marks only the processed booking.
                click(op.cmdSave);
                EXPECT_FALSE(op.isLoaded());
            });
        click(w.cmdProcess);
        // Processing unloads the scheduling window as well.
        EXPECT_FALSE(w.isLoaded());
    });
    EXPECT_EQ(count("DEDUVUROZ..tbRadioSchedule",
                    "IDNum = 'OP000202B' AND ItemID = 'CT001' AND status = 'X'"),
              1);
    // The patient's CT002 booking stays open.
    EXPECT_EQ(count("DEDUVUROZ..tbRadioSchedule",
                    "IDNum = 'OP000202B' AND ItemID = 'CT002' AND status = ''"),
              1);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "IdNum = 'OP000202B' AND ItemID = 'CT001'"),
              2); // the demo's earlier one and this
}

// A booking carries no birth date and no sex, and names its doctor by code: the request window
// shows the patient and the doctor as it shows them looked up there (age and sex, birth date,
// the doctor as its doctor box names one), whichever window the booking goes to.
TEST_F(frmSchedulingTest, ProcessShowsThePatientAsTheRequestWindowsLookUpDoes)
{
    // The extra booking on day 10 gives the admitted patient a day where it is the only booking
    // listed.
    saveBookings(conn(), {"H000101", "2026000104", "D003", "CLK001", "CT"},
                 {{"CT001", today.addDays(10), "9:00:00 AM"}});
    schedule(castro(), [&](frmScheduling& w) {
        list(w, 7, 7); // Navarro, out-patient, born 05/09/1976, Dr. Aquino
        choose(w, 1);
        host.expectModal<requests::outpatient::frmOutPatient>(
            [&](requests::outpatient::frmOutPatient& op) {
                const QDate born(1976, 5, 9);
                // Age counts whole years and subtracts one while this year's birthday is still
                // ahead; a May birth checked in April gives the year difference minus one.
                const int age = today.year() - born.year() -
                                (today < QDate(today.year(), born.month(), born.day()) ? 1 : 0);
                EXPECT_EQ(op.txtAgeSex.Text(), QString::number(age) + "/Female");
                EXPECT_EQ(op.txtBirth.Text(), "05/09/1976");
                EXPECT_EQ(op.txtGender.Text(), "Female");
                // optSex(1) is the female option, while the male patient below is shown with
                // optSex(0).
                EXPECT_TRUE(op.optSex(1).Value());
                EXPECT_EQ(op.txtDoctor.Text(), "Aquino, Celia Go");
                // Closing the unsaved request window asks first, and Yes closes it without a save.
                host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes);
                click(op.cmdClose);
            });
        click(w.cmdProcess);
    });
    schedule(castro(), [&](frmScheduling& w) {
        // Day 10 holds only the booking saved above.
        list(w, 10, 10); // Bautista, admitted, born 02/11/1964
        choose(w, 1);
        host.expectModal<requests::inpatient::frmInPatient>(
            [&](requests::inpatient::frmInPatient& ip) {
                EXPECT_EQ(ip.txtBirth.Text(), "02/11/1964");
                EXPECT_EQ(ip.txtGender.Text(), "Male");
                EXPECT_TRUE(ip.optSex(0).Value());
                host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes);
                click(ip.cmdClose);
            });
        click(w.cmdProcess);
    });
}

TEST_F(frmSchedulingTest, ProcessKeepsAnEntryOfTheRequestWindowThePersonDoesNotAbandon)
{
    // The request window of the booking's patient kind is open on an entry not saved.
    const struct {
        const char* window;
        int day; // of the booking listed
        // typeEntry opens the request window and types into it, then returns the box so its text
        // can be checked after the case.
        std::function<TextBox&()> typeEntry;
        // The window title of the question is checked only where one is given.
        std::optional<QString> title;
    } cases[] = {
        {"out-patient", 7,
         [this]() -> TextBox& {
             requests::outpatient::frmOutPatient& w = form<requests::outpatient::frmOutPatient>();
             w.Show();
             w.txtSname.setText("CASTRO");
             return w.txtSname;
         },
         std::nullopt},
        {"in-patient", 9,
         [this]() -> TextBox& {
             requests::inpatient::frmInPatient& w = form<requests::inpatient::frmInPatient>();
             w.Show();
             w.txtSname.setText("CASTRO");
             return w.txtSname;
         },
         kTitle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        TextBox& typed = c.typeEntry();
        // The typed box's parent form is the request window whose entry must survive.
        Form& entry = *typed.Parent();
        schedule(castro(), [&](frmScheduling& w) {
            list(w, c.day, c.day);
            choose(w, 1);
            // No keeps the entry, so processing stops without opening the request window.
            auto& question = host.expectMsgBox("Data is not saved. Abandon current entry?", vbNo)
                                 .buttons(vbYesNo);
            if (c.title)
                question.title(*c.title);
            click(w.cmdProcess);
            // The entry stays as typed, and so does this window with its list.
            EXPECT_TRUE(w.isLoaded());
            EXPECT_TRUE(entry.isLoaded());
        });
        EXPECT_EQ(typed.Text(), "CASTRO");
        // Unloading the request window lets the next case start from a fresh entry.
        entry.Unload();
    }
    // Neither booking was processed in either case.
    EXPECT_EQ(bookings("OP000202B", "X"), 0);
    EXPECT_EQ(bookings("2026000104", "X"), 0);
}

TEST_F(frmSchedulingTest, AnAdmissionsBookingGoesToTheInPatientWindow)
{
    // The patient has a second booking, which stays open.
    saveBookings(conn(), {"H000101", "2026000104", "D003", "CLK001", "CT"},
                 {{"CT001", today.addDays(10), "9:00:00 AM"}});
    schedule(castro(), [&](frmScheduling& w) {
        // Day 9 lists only the admitted patient's CT002 booking, while the day-10 booking stays
        // open.
        list(w, 9, 9);
        ASSERT_EQ(listed(w, frmScheduling::colIDNum), QStringList({"2026000104"}));
        choose(w, 1);
        host.expectModal<requests::inpatient::frmInPatient>(
            [&](requests::inpatient::frmInPatient& ip) {
                EXPECT_TRUE(ip.SchedRequest);
                EXPECT_EQ(ip.RequestingNurse, "");
                // The booking's exam reaches both ItemID and its label.
                EXPECT_EQ(ip.ItemID, "CT002");
                EXPECT_EQ(ip.lblItemID.Caption(), "CT002");
                EXPECT_EQ(ip.txtAdmNo.Text(), "2026000104");
                EXPECT_EQ(ip.txtSname.Text(), "Bautista");
                EXPECT_FALSE(ip.txtAdmNo.Enabled());
                ASSERT_EQ(ip.grdTable.Rows(), 2);
                EXPECT_EQ(ip.grdTable.TextMatrix(1, requests::inpatient::frmInPatient::colCode),
                          "CT002");
                click(ip.cmdSave);
                EXPECT_FALSE(ip.isLoaded());
            });
        click(w.cmdProcess);
    });
    EXPECT_EQ(bookings("2026000104", "X"), 1);
    EXPECT_EQ(bookings("2026000104"), 1); // only that booking is marked
    // Exactly one request row is written for the processed exam.
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "IdNum = '2026000104' AND ItemID = 'CT002'"),
              1);
}

} // namespace
