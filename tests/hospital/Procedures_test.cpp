/*
 * Checks the stored procedures and functions the program calls. It covers log-in numbering and
 * activity remarks, the department set-up record, workstation access, saved user rights and the
 * background picture. It also checks holidays of the server date, start-up notice counts, and name
 * functions used inside queries. Procedure names are matched without regard to case, and an empty
 * database name reaches the default one. Tests on SchemaFixture start from empty tables; those on
 * DemoFixture start from the demo rows, and some fix the server clock.
 */
#include <support/hospital/HospitalFixture.h>

#include <hospital/DemoData.h>

#include <db/Errors.h>

#include <gtest/gtest.h>

namespace {

using hospital::insertRow;
using hospital::tests::DemoFixture;
using hospital::tests::SchemaFixture;

// The database numbers each log-in row, whether the first argument is empty or a sequence the
// program read: the first row is 1, the second 2.
TEST_F(SchemaFixture, LogInRowsAreNumberedByTheDatabase)
{
    // The program may still send a sequence it read itself, or nothing on an empty table.
    db::Recordset first = conn.call("Deduvuroz", "SP_Deduvuroz_UserLogin",
                                    {"", "ADMIN", "LogIn:", "12/12/2026 9:30:00 AM", ""});
    // Upper-case database and lower-case procedure name reach the same procedure.
    db::Recordset second = conn.call("DEDUVUROZ", "sp_deduvuroz_userlogin",
                                     {"1", "RAD001", "LogIn:", "12/12/2026 9:31:00 AM", ""});
    EXPECT_EQ(first.integer(u"LogSequence"), 1);
    EXPECT_EQ(second.integer(u"LogSequence"), 2);
    db::Recordset row = conn.query("SELECT EmployeeID, Remarks, LogInDate, LogOutDate "
                                   "FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE LogSequence = 1");
    EXPECT_EQ(row.text(0), "ADMIN");
    EXPECT_EQ(row.text(1), "LogIn:");
    // The text "12/12/2026 9:30:00 AM" is stored as that date and time.
    EXPECT_EQ(row.dateTime(2), QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    // A new log-in row stays open, with no log-out date.
    EXPECT_TRUE(row.isNull(3));
}

TEST_F(SchemaFixture, ActivityTextIsAppendedToTheRightLogInRow)
{
    // Creates rows 1 and 2 for ADMIN and row 3 for RAD001, all open.
    for (const char* employee : {"ADMIN", "ADMIN", "RAD001"})
        conn.call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", employee, "LogIn:", "", ""});
    // Row 2 is ADMIN's latest open log-in; row 1 is an older one of another run.
    conn.call("DEDUVUROZ", "sp_Radio_UpdateLogRemarks", {"ADMIN", "Opened worklist; "});
    // With this run's sequence the text goes to that row, even when it is not the latest.
    conn.call("DEDUVUROZ", "sp_Radio_UpdateLogRemarks", {"ADMIN", "O'Neil's result; ", "1"});
    // Text that looks like SQL is stored as it is.
    conn.call("DEDUVUROZ", "sp_Radio_UpdateLogRemarks", {"RAD001", "x'); DELETE FROM t; --"});
    // Row 1 has the text sent with sequence "1", row 2 the text sent without it, and the quotes
    // are stored unchanged.
    const QStringList expected = {"LogIn:O'Neil's result; ", "LogIn:Opened worklist; ",
                                  "LogIn:x'); DELETE FROM t; --"};
    db::Recordset rs = conn.query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                                  "ORDER BY LogSequence");
    for (const QString& remarks : expected) {
        EXPECT_EQ(rs.text(0), remarks);
        rs.MoveNext();
    }
    // A closed log-in takes no more text.
    conn.execute("UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin SET LogOutDate = ? WHERE LogSequence = 3",
                 {QDateTime(QDate(2026, 12, 12), QTime(10, 0))});
    // Row 3 now has a log-out date, so "late; " is not appended, and no other row receives it.
    conn.call("DEDUVUROZ", "sp_Radio_UpdateLogRemarks", {"RAD001", "late; "});
    EXPECT_EQ(
        conn.query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE LogSequence = 3")
            .text(0),
        "LogIn:x'); DELETE FROM t; --");
}

TEST_F(DemoFixture, SetUpRecordByDepartment)
{
    // Mode "1" reads the set-up row of the given department.
    db::Recordset xr = conn.call("Deduvuroz", "Sp_RadioSetup", {"1", "XR"});
    EXPECT_EQ(xr.RecordCount(), 1);
    EXPECT_EQ(xr.text(u"Department"), "XR");
    EXPECT_EQ(xr.text(u"Pacs"), "0");
    EXPECT_EQ(xr.integer(u"ResultEdit"), 3);
    // An unknown department gives no row rather than an error.
    EXPECT_EQ(conn.call("Deduvuroz", "Sp_RadioSetup", {"1", "ZZ"}).RecordCount(), 0);
    EXPECT_THROW(conn.call("Deduvuroz", "Sp_RadioSetup", {"3", "XR"}), platform::Error);
    // The 87-argument save is not offered yet: an unknown argument count is refused by name.
    try {
        // Mode "2" with three arguments has no matching form, so the call must fail with
        // NoSuchProcedure, not some other error.
        conn.call("Deduvuroz", "Sp_RadioSetup", {"2", "XR", "1"});
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), db::errnum::NoSuchProcedure);
    }
}

TEST_F(SchemaFixture, WorkstationAccessIsSavedAndRead)
{
    // Mode "2" reads and mode "1" saves; before any save there is no row.
    EXPECT_EQ(conn.call("DEDUVUROZ", "Sp_RadioAccess", {"2", "jdoe"}).RecordCount(), 0);
    conn.call("DEDUVUROZ", "Sp_RadioAccess", {"1", "jdoe", "1", "0", "0"});
    // Saving twice for one user leaves one row, with the values of the second save.
    conn.call("DEDUVUROZ", "Sp_RadioAccess", {"1", "jdoe", "1", "1", "0"});
    // "JDOE" finds the row saved as "jdoe", because the user is matched without regard to case.
    db::Recordset rs = conn.call("DEDUVUROZ", "Sp_RadioAccess", {"2", "JDOE"});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(u"ResultEntry"), "1");
    EXPECT_EQ(rs.text(u"Charging"), "1");
    EXPECT_EQ(rs.text(u"PrevResults"), "0");
}

TEST_F(SchemaFixture, SavedRightsFillTheWorkTable)
{
    // The rights text is split at '|'; the empty field between 35 and 40 adds no row.
    insertRow(conn, "DEDUVUROZ..tbRadioUserRights",
              {{"EmployeeID", "RAD001"}, {"EmployeeRights", "|12|35||40"}});
    // A stale row (99) that the procedure must clear before it refills the table.
    insertRow(conn, "DEDUVUROZ..tbRadioDumpUserRights",
              {{"EmployeeID", "RAD001"}, {"RightsID", "99"}});
    // Running the procedure twice leaves no duplicate rows.
    for (int run = 0; run < 2; ++run)
        conn.call("DEDUVUROZ", "spRadio_GetSavedUserRights", {"RAD001"});
    db::Recordset rs = conn.query("SELECT RightsID FROM DEDUVUROZ..tbRadioDumpUserRights "
                                  "WHERE EmployeeID = 'RAD001' ORDER BY RightsID");
    QStringList ids;
    for (; !rs.Eof(); rs.MoveNext())
        ids << rs.text(0);
    EXPECT_EQ(ids, QStringList({"12", "35", "40"}));
    // An employee with no saved rights leaves RAD001's three rows in place.
    conn.call("DEDUVUROZ", "spRadio_GetSavedUserRights", {"NOBODY"});
    EXPECT_EQ(rowCount("DEDUVUROZ..tbRadioDumpUserRights"), 3);
}

TEST_F(SchemaFixture, BackgroundPictureIsReadBack)
{
    // With no picture stored there is no row; the empty database name reaches the default one.
    EXPECT_EQ(conn.call("", "Deduvuroz_SaveBGImage", {"1"}).RecordCount(), 0);
    const QByteArray jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
    insertRow(conn, "DEDUVUROZ..tbRadBG", {{"userid", "ADMIN"}, {"BGImage", jpeg}});
    // The bytes come back exactly as stored.
    EXPECT_EQ(conn.call("DEDUVUROZ", "Deduvuroz_SaveBGImage", {"1"}).bytes(u"BGImage"), jpeg);
}

TEST_F(DemoFixture, HolidaysOfTheServerDate)
{
    const struct {
        QDate today;
        QStringList holidays;
    } cases[] = {
        {QDate(2026, 12, 12), {}},
        {QDate(2027, 12, 25), {"Christmas Day"}},
        {QDate(2027, 1, 1), {"New Year`s Day"}},
    };
    // A holiday with Status "0" on 2026-12-12 must not be listed, so that date expects none.
    insertRow(conn, "BUILD_FILE..tbcoHolidays",
              {{"HolidayDate", QDateTime(QDate(2026, 12, 12), QTime(0, 0))},
               {"HolidayName", "Inactive"},
               {"isFixed", "0"},
               {"Status", "0"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // CheckIfHoliday reads the server date, so the clock is fixed to each case's date at noon.
        conn.setClockFixed(QDateTime(c.today, QTime(12, 0)));
        db::Recordset rs = conn.call("DEDUVUROZ", "CheckIfHoliday");
        QStringList names;
        for (; !rs.Eof(); rs.MoveNext())
            names << rs.text(u"HolidayName");
        EXPECT_EQ(names, c.holidays);
    }
}

TEST_F(DemoFixture, StartUpNoticeCounts)
{
    // Open ward requests: a printed one no longer counts.
    EXPECT_EQ(conn.call("DEDUVUROZ", "spRadio_CheckPending", {"XR"}).text(u"TotalPending"), "3");
    EXPECT_EQ(conn.call("DEDUVUROZ", "spRadio_CheckPending", {"CT"}).text(u"TotalPending"), "2");
    EXPECT_EQ(conn.call("DEDUVUROZ", "spRadio_CheckPending", {"MM"}).text(u"TotalPending"), "0");
    // The count for all sections covers more than the three sections read above, so it is not
    // their sum.
    EXPECT_EQ(conn.call("DEDUVUROZ", "spRadio_CheckPending_AllSecs").text(u"TotalPending"), "6");
    // The ICU patient with a discharge notice has X-ray requests; the CT section has none of his.
    EXPECT_EQ(
        conn.call("Deduvuroz", "spRadio_LoadDischargeNoticeCount", {"XR"}).integer(u"RecCount"), 1);
    EXPECT_EQ(
        conn.call("Deduvuroz", "spRadio_LoadDischargeNoticeCount", {"CT"}).integer(u"RecCount"), 0);
    // A clearance row for the patient's X-ray requests removes him from the X-ray count.
    insertRow(conn, "DEDUVUROZ..tbRadioDischargeClearance",
              {{"IdNum", "2026000102"}, {"RevenueID", "XR"}});
    EXPECT_EQ(
        conn.call("Deduvuroz", "spRadio_LoadDischargeNoticeCount", {"XR"}).integer(u"RecCount"), 0);

    db::Recordset due = conn.call("Deduvuroz", "spUltra_GetAppointment", {"US"});
    ASSERT_EQ(due.RecordCount(), 1);
    // The appointment list has these seven columns, in this order.
    EXPECT_EQ(due.columnNames(), QStringList({"PatientNo", "PatientName", "Procedure", "Doctor",
                                              "AppDate", "Time", "ContactNo"}));
    // A day later the one appointment that was due no longer appears.
    conn.setClockFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    EXPECT_EQ(conn.call("Deduvuroz", "spUltra_GetAppointment", {"US"}).RecordCount(), 0);
}

TEST_F(DemoFixture, NameFunctionsInsideStatements)
{
    // The doctor record query of the log-in, in the portable notation.
    db::Recordset rs =
        conn.query("SELECT DoctorID, Deduvuroz.dbo.fn_GetDoctorsName(DoctorID) DoctorName, UserID "
                   "as EmployeeID, "
                   "Patient_Data.dbo.fn_GetEmployeeName(userid) EmployeeName, "
                   "case when COALESCE(radiologist,'') = 'Y' then 1 else 0 end as isRadiologist "
                   "FROM Build_File..tbcoDoctor D WHERE userid = ? LIMIT 1",
                   {"RAD001"});
    EXPECT_EQ(rs.text(u"DoctorID"), "D001");
    EXPECT_EQ(rs.text(u"DoctorName"), "Maria Santos Reyes");
    EXPECT_EQ(rs.text(u"EmployeeName"), "Maria Santos Reyes");
    EXPECT_EQ(rs.integer(u"isRadiologist"), 1);
    // Unknown codes give Null; an empty middle name leaves no double blank.
    db::Recordset other = conn.query("SELECT DEDUVUROZ.dbo.fn_GetDoctorsName('NONE') AS a, "
                                     "DEDUVUROZ.dbo.fn_GetEmployeeName('ADMIN') AS b");
    EXPECT_TRUE(other.isNull(u"a"));
    EXPECT_EQ(other.text(u"b"), "System Administrator");
}

} // namespace
