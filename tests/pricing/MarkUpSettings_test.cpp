/*
 * Tests the pricing mark-up rules in two layers: pure functions that decide which mark-up boxes to
 * tick or enable, and the database readers that fill their inputs. The pure tests build
 * MarkUpSettings and opening facts by hand and pass them to IsBeyondRegularHours, evaluateOpening
 * and boxesEnabled. The database tests use the ProgramFixture's connection. Each one first
 * rewrites columns of a department's tbRadioSetup row, or adds request rows, and then reads them
 * back through GetMarkUps, LoadMarkUpOptions, readWardRequestStat and readOpeningFacts. The last
 * test feeds the facts read from the database into evaluateOpening, end to end.
 */
#include <pricing/MarkUpSettings.h>

#include <db/Connection.h>
#include <department/RadioSetup.h>
#include <support/program/ProgramFixture.h>

#include <gtest/gtest.h>

using namespace pricing;

namespace {

// The result is optional. A time exactly on either bound counts as beyond regular hours. Bounds
// given in reverse or equal leave no regular hours at all, so noon in 17:00..08:00 is beyond. A
// bound that is empty or not in hh:mm:ss gives no answer at all.
TEST(MarkUpConditions, RegularHoursAreOnlyTheTimesStrictlyBetweenTheBounds)
{
    const struct {
        const char *now, *from, *to;
        // No value here means the bounds cannot be read, as in the last two rows.
        std::optional<bool> beyond;
    } cases[] = {
        {"08:00:00", "08:00:00", "17:00:00", true},     {"17:00:00", "08:00:00", "17:00:00", true},
        {"08:00:01", "08:00:00", "17:00:00", false},    {"16:59:59", "08:00:00", "17:00:00", false},
        {"23:30:00", "08:00:00", "17:00:00", true},     {"12:00:00", "17:00:00", "08:00:00", true},
        {"12:00:00", "08:00:00", "08:00:00", true},     {"12:00:00", "", "17:00:00", std::nullopt},
        {"12:00:00", "08:00:00", "5 pm", std::nullopt},
    };
    for (const auto& c : cases) {
        // Labels a failure with its row, for example "12:00:00 in 08:00:00..17:00:00".
        SCOPED_TRACE(QStringLiteral("%1 in %2..%3").arg(c.now, c.from, c.to).toStdString());
        // Only the current time is parsed here; the bounds go in as text, so parsing them and
        // failing on them is the function's own work.
        EXPECT_EQ(IsBeyondRegularHours(QTime::fromString(c.now, "hh:mm:ss"), c.from, c.to),
                  c.beyond);
    }
}

// Every row uses regular hours of 08:00 to 17:00, so only the 18:00 row sets BeyondRegHrsActive. A
// Sunday or a holiday ticks the holiday box; a Saturday does not. Stat follows a request whose
// flag is exactly "Y", except at TOQ for requests from ICU or ER. RunStatClick is asked for only
// in the out-patient rows. At TOQ a non-STAT request from ER ticks the holiday box in the
// in-patient window but not in the out-patient one.
TEST(MarkUpConditions, TheOpeningTicksTheBoxesItsConditionsCallFor)
{
    MarkUpSettings s;
    s.BeyondRegHrsFrom = "08:00:00";
    s.BeyondRegHrsTo = "17:00:00";
    // The plain and evening rows share the day and differ only in the hour: 09:30 falls inside the
    // bounds and 18:00 falls past them.
    const QDateTime saturday(QDate(2026, 12, 12), QTime(9, 30));
    const QDateTime sunday(QDate(2026, 12, 13), QTime(9, 30));
    const QDateTime evening(QDate(2026, 12, 12), QTime(18, 0));
    // Builds the optional ward request from its Stat flag and its station.
    const auto ward = [](const char* stat, const char* station) {
        return std::optional<WardRequestStat>(WardRequestStat{stat, station});
    };
    constexpr auto In = RequestWindow::InPatient;
    constexpr auto Out = RequestWindow::OutPatient;
    const struct {
        const char* name;
        QDateTime now;
        bool holiday;
        // No value means no ward request was found for the window.
        std::optional<WardRequestStat> request;
        const char* site;
        RequestWindow window;
        bool tickHoliday;
        // An empty brace expects Stat to carry no value, which differs from an explicit false.
        std::optional<bool> stat;
        bool statClick;
        bool beyond;
    } cases[] = {
        {"a plain Saturday morning",
         saturday,
         false,
         std::nullopt,
         "QIRO",
         Out,
         false,
         {},
         false,
         false},
        {"Sunday", sunday, false, std::nullopt, "QIRO", In, true, {}, false, false},
        {"a holiday, in-patient", saturday, true, std::nullopt, "QIRO", In, true, {}, false, false},
        {"a holiday, out-patient",
         saturday,
         true,
         std::nullopt,
         "QIRO",
         Out,
         true,
         {},
         false,
         false},
        {"the evening", evening, false, std::nullopt, "QIRO", Out, false, {}, false, true},
        {"STAT request, out-patient", saturday, false, ward("Y", "ICU"), "QIRO", Out, false, true,
         true, false},
        {"STAT request, in-patient", saturday, false, ward("Y", "ICU"), "QIRO", In, false, true,
         false, false},
        {"STAT from ICU at TOQ", saturday, false, ward("Y", "ICU"), "TOQ", Out, false, false, false,
         false},
        {"STAT from ER at TOQ", saturday, false, ward("Y", "ER"), "TOQ", In, false, false, false,
         false},
        {"STAT from OPD at TOQ", saturday, false, ward("Y", "OPD"), "TOQ", In, false, true, false,
         false},
        {"lower-case y is not STAT",
         saturday,
         false,
         ward("y", "ICU"),
         "QIRO",
         Out,
         false,
         {},
         false,
         false},
        {"not STAT, from ER at TOQ, in-patient",
         saturday,
         false,
         ward("N", "ER"),
         "TOQ",
         In,
         true,
         {},
         false,
         false},
        {"not STAT, from ER at TOQ, out-patient",
         saturday,
         false,
         ward("N", "ER"),
         "TOQ",
         Out,
         false,
         {},
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fifth fact is the department name that a setup error quotes. Every row here has
        // readable bounds, so none of them yields an error.
        const OpeningMarkUps o =
            evaluateOpening(s, {c.now, c.holiday, c.request, c.site, "XRAY"}, c.window);
        EXPECT_EQ(o.TickHoliday, c.tickHoliday);
        EXPECT_EQ(o.Stat, c.stat);
        EXPECT_EQ(o.RunStatClick, c.statClick);
        EXPECT_EQ(o.BeyondRegHrsActive, c.beyond);
        EXPECT_FALSE(o.SetupError);
    }
}

// Default settings have empty regular-hours bounds. The opening therefore reports a setup error
// naming the department ("XRAY") and leaves BeyondRegHrsActive off. It still evaluates the other
// boxes: the Sunday ticks the holiday box and the OPD "Y" request sets Stat.
TEST(MarkUpConditions, AnOpeningWithoutRegularHoursSaysSoAndGoesOn)
{
    const OpeningMarkUps o = evaluateOpening(MarkUpSettings{},
                                             {QDateTime(QDate(2026, 12, 13), QTime(9, 0)), false,
                                              WardRequestStat{"Y", "OPD"}, "QIRO", "XRAY"},
                                             RequestWindow::OutPatient);
    ASSERT_TRUE(o.SetupError);
    EXPECT_EQ(*o.SetupError,
              "Please provide setup for XRAY. Please contact IT department for details.");
    EXPECT_FALSE(o.BeyondRegHrsActive);
    EXPECT_TRUE(o.TickHoliday);
    EXPECT_EQ(o.Stat, true);
}

// Each box is enabled by a non-zero value of its own mark-up. Markup 0.25 enables Stat and
// HolidayMarkUp 10 enables Holiday, while ERPatient and Portable stay off.
TEST(MarkUpConditions, ABoxIsEnabledExactlyWhenItsMarkUpIsSet)
{
    MarkUpSettings s;
    s.Markup = 0.25;
    s.HolidayMarkUp = 10;
    MarkUpBoxesEnabled e = boxesEnabled(s);
    EXPECT_TRUE(e.Stat);
    EXPECT_TRUE(e.Holiday);
    EXPECT_FALSE(e.ERPatient);
    EXPECT_FALSE(e.Portable);
    // The settings of another department enable what this one disabled.
    s.PMarkUp = 0.5;
    // PMarkUp alone decides the Portable box; setting it to 0.5 turns the box on with nothing else
    // changed.
    EXPECT_TRUE(boxesEnabled(s).Portable);
}

// The database tests share one helper that rewrites columns of a department's tbRadioSetup row
// before the reader under test runs.
class MarkUpSettingsDb : public shared::tests::ProgramFixture {
protected:
    void setColumns(const QString& assignments, const char* department = "XR")
    {
        // The assignments are joined into the statement text exactly as written and only the
        // department is bound as a parameter, so callers pass SQL literals such as '1' or NULL.
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET " + assignments +
                           " WHERE Department = ?",
                       {department});
    }
};

// Numeric columns come back as doubles. Flag columns map '1' to true, and '0' or an empty string
// to false. The 07:00 and 17:00 bounds are not set here, so they come from the fixture's row.
TEST_F(MarkUpSettingsDb, TheSettingsAreReadAsDoublesAndTheirFlagsCopied)
{
    setColumns("HighestMarkUpLimit = 2.5, HMarkUpLimitOperator = '+', BeyondRegHrsMarkUp = 3.5, "
               "Markup = 0.4, MarkUpOperator = '*', ExStat = '1', ExHoliday = '0', "
               "ItemReader = '1', ItemPF = '', AllowZeroOnHand = '1'");
    const std::optional<MarkUpSettings> s = GetMarkUps(conn(), "XR");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->HighestMarkUpLimit, 2.5);
    EXPECT_EQ(s->BeyondRegHrsMarkUp, 3.5);
    EXPECT_EQ(s->Markup, 0.4);
    EXPECT_EQ(s->MarkUpOperator, "*");
    EXPECT_EQ(s->BeyondRegHrsFrom, "07:00:00");
    EXPECT_EQ(s->BeyondRegHrsTo, "17:00:00");
    department::SetupSwitches setup;
    // copySetupFlags carries the flags over into the department's setup switches, where each one
    // is checked below.
    copySetupFlags(*s, setup);
    EXPECT_TRUE(setup.SetupExStat);
    EXPECT_FALSE(setup.SetupExHoliday);
    EXPECT_TRUE(setup.SetupItemReader);
    EXPECT_FALSE(setup.SetupItemPF);
    EXPECT_TRUE(setup.SetupAllowZeroOnHand);
}

TEST_F(MarkUpSettingsDb, EmptyMarkUpsAreZeroAndAMissingRecordKeepsTheSettings)
{
    // NULL in a mark-up column reads as 0 and NULL in a bound reads as an empty string. A Markup
    // of 0 then leaves the Stat box disabled.
    setColumns("Markup = NULL, PMarkUp = NULL, BeyondRegHrsFrom = NULL");
    const std::optional<MarkUpSettings> s = GetMarkUps(conn(), "XR");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Markup, 0);
    EXPECT_EQ(s->PMarkUp, 0);
    EXPECT_EQ(s->BeyondRegHrsFrom, "");
    EXPECT_FALSE(boxesEnabled(*s).Stat);
    // Without a row for the department the reader returns no settings at all, not defaults.
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'CT'");
    EXPECT_FALSE(GetMarkUps(conn(), "CT"));
}

TEST_F(MarkUpSettingsDb, TheRowTypeOptionOfADepartment)
{
    // Reads the department's Markup and its operator from the fixture data: 0.25 and "*" for XR,
    // and nothing for a department with no row.
    const std::optional<MarkUpOption> xray = LoadMarkUpOptions(conn(), "XR");
    ASSERT_TRUE(xray);
    EXPECT_EQ(xray->Markup, 0.25);
    EXPECT_EQ(xray->Operator, "*");
    EXPECT_FALSE(LoadMarkUpOptions(conn(), "ZZ"));
}

TEST_F(MarkUpSettingsDb, AMalformedFlagIsAnErrorThatNamesTheColumn)
{
    // An unreadable flag value throws platform::Error, and its description names the column, here
    // ExER.
    setColumns("ExER = 'maybe'");
    try {
        GetMarkUps(conn(), "XR");
        // Reached only if GetMarkUps returned instead of throwing.
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.Description().contains("ExER")) << e.Description().toStdString();
    }
}

TEST_F(MarkUpSettingsDb, OnlyALoadedRequestIsLookedUpForItsStat)
{
    // Two STAT requests: one numbered RQ77 from ICU, and one stored with an empty number from OPD.
    conn().execute("INSERT INTO STATION..tbNurseCommunicationFile "
                   "(IDNum, ItemID, RequestNum, Stat, StationID) VALUES "
                   "('A1', 'XR001', 'RQ77', 'Y', 'ICU'), ('A2', 'XR001', '', 'Y', 'OPD')");
    // Surrounding spaces in the number are ignored, so " RQ77 " finds RQ77.
    const std::optional<WardRequestStat> loaded = readWardRequestStat(conn(), " RQ77 ");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Stat, "Y");
    EXPECT_EQ(loaded->StationID, "ICU");
    // A window opened for a new request has no number: nothing is looked up, not even a row
    // stored with an empty number.
    EXPECT_FALSE(readWardRequestStat(conn(), ""));
    // An unknown number gives no value.
    EXPECT_FALSE(readWardRequestStat(conn(), "RQ78"));
}

// readOpeningFacts takes the request number, the site and the department; with an empty number it
// reads no ward request. Moving the fixture's fixed server clock onto the demo holiday turns
// HolidayMarkUpActive on. Those facts, passed with the department's settings into evaluateOpening,
// then tick the holiday box.
TEST_F(MarkUpSettingsDb, TheOpeningFactsComeFromTheServerAndTheHolidayService)
{
    // The server clock of the fixture: Saturday 12/12/2026 09:30; the demo keeps Christmas.
    OpeningFacts f = readOpeningFacts(conn(), "", "QIRO", "XRAY");
    EXPECT_EQ(f.ServerNow, QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    EXPECT_FALSE(f.HolidayMarkUpActive);
    EXPECT_FALSE(f.Ward);
    conn().setClockFixed(QDateTime(QDate(2026, 12, 25), QTime(10, 0)));
    f = readOpeningFacts(conn(), "", "QIRO", "XRAY");
    EXPECT_TRUE(f.HolidayMarkUpActive);
    EXPECT_TRUE(
        evaluateOpening(*GetMarkUps(conn(), "XR"), f, RequestWindow::OutPatient).TickHoliday);
}

} // namespace
