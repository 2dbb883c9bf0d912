/*
 * Checks the film master functions against each database backend. nextFilmCode, listFilms,
 * addFilm, filmCodeExists and updateFilm run on a live connection, and the results are judged by
 * reading rows back from the film table and the audit log. filmEntryProblem takes no connection
 * and is checked over a table of inputs. addRow plants rows straight into the film table, so each
 * test can add codes to the demo's set. The demo's films are present again at the start of every
 * test, since the list test sees only codes 1 to 5 after the first test added 9 and X2.
 */
#include <films/FilmMaster.h>
#include <support/program/ProgramBackendTest.h>

#include <db/Connection.h>

using namespace films;

namespace {

// The film master on each backend. The demo's X-ray films (group type 2) are codes 1 to 3, the
// CT film (group type 1) code 1.
class FilmMasterTest : public shared::tests::ProgramBackendTest {
protected:
    // Inserts a row with the values bound in order and taken exactly as given, so a test can plant
    // non-digit, zero-padded or null-flag rows that no entry window would produce.
    void addRow(int gtype, const char* code, const char* description, const QVariant& active)
    {
        conn().execute("INSERT INTO DEDUVUROZ..tbBuildFilms (GType, Code, Description, Active) "
                       "VALUES (?, ?, ?, ?)",
                       {gtype, code, description, active});
    }
};

TEST_P(FilmMasterTest, TheNextCodeIsOneAboveTheHighestCodeOfDigitsOfTheGroupType)
{
    EXPECT_EQ(nextFilmCode(conn(), 2), "4");
    EXPECT_EQ(nextFilmCode(conn(), 1), "2");
    EXPECT_EQ(nextFilmCode(conn(), 5), "1"); // no film yet
    // Gaps are not filled; codes that are not digits count for nothing; 9 is followed by 10.
    addRow(2, "9", "11 X 14", "1");
    addRow(2, "X2", "DENTAL", "1");
    // The highest code of digits in group 2 is now 9, so the next is 10. Code X2 is not all digits
    // and is skipped, and 4 to 8 are not reused.
    EXPECT_EQ(nextFilmCode(conn(), 2), "10");
    addRow(3, "AB", "WORD CODE", "1");
    // Group 3's only code is AB, which has no digits to count, so numbering starts at 1.
    EXPECT_EQ(nextFilmCode(conn(), 3), "1");
    addRow(4, "199", "LONG", "1");
    addRow(4, "0999", "PADDED", "1");
    // Codes compare as numbers, not as text: 0999 counts as 999, which is above 199, so the next
    // is 1000, with no padding kept.
    EXPECT_EQ(nextFilmCode(conn(), 4), "1000");
}

TEST_P(FilmMasterTest, TheListIsTheGroupTypesFilmsWithTheirActiveFlag)
{
    addRow(2, "4", "SPINE", "0");
    // A null Active comes back as 0 in the list, as the LEGACY row expected below shows.
    addRow(2, "5", "LEGACY", QVariant());
    addRow(3, "1", "ULTRASOUND PRINT", "1");
    db::Recordset rs = listFilms(conn(), 2);
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << rs.text(u"Code") + "|" + rs.text(u"Description") + "|" + rs.text(u"Active");
    // Only group 2's rows appear, codes 1 to 5; the group 3 row is left out.
    EXPECT_EQ(rows,
              (QStringList{"1|8 X 10|1", "2|10 X 12|1", "3|14 X 17|1", "4|SPINE|0", "5|LEGACY|0"}));
}

TEST_P(FilmMasterTest, AFilmIsAddedOnceUnderItsGroupTypeAndDepartment)
{
    // Code and description are trimmed, the apostrophe is stored as a backtick, true is stored as
    // '1' and the department goes into revenue, as the count's condition spells out.
    EXPECT_TRUE(addFilm(conn(), 1, " 2 ", "  O'BLIQUE 10 X 12 ", true, "CT"));
    EXPECT_EQ(count("DEDUVUROZ..tbBuildFilms",
                    "GType = 1 AND Code = '2' AND Description = 'O`BLIQUE 10 X 12' AND "
                    "Active = '1' AND revenue = 'CT'"),
              1);
    EXPECT_TRUE(filmCodeExists(conn(), 1, "2"));
    EXPECT_FALSE(filmCodeExists(conn(), 3, "2"));
    // The code is taken in that group type only.
    EXPECT_FALSE(addFilm(conn(), 1, "2", "AGAIN", false, "CT"));
    EXPECT_TRUE(addFilm(conn(), 3, "2", "ULTRASOUND PRINT", false, "US"));
    // Three rows have code 2: the demo's X-ray film, the CT film just added and the group 3 film.
    EXPECT_EQ(count("DEDUVUROZ..tbBuildFilms", "Code = '2'"), 3);
}

TEST_P(FilmMasterTest, AnUpdateChangesTheFilmAndWritesItsAuditRowOrNothing)
{
    // Taken as a baseline, so the checks do not depend on how many SAVE FILM rows the demo already
    // holds.
    const int audits = count("BUILD_FILE..tbUserUpdateLog", "Action = 'SAVE FILM'");
    // The description is stored trimmed, and false becomes Active '0'.
    EXPECT_TRUE(updateFilm(conn(), 2, "2", " 10 X 12 SPOT ", false, "TEC001", "XRAY"));
    EXPECT_EQ(count("DEDUVUROZ..tbBuildFilms",
                    "GType = 2 AND Code = '2' AND Description = '10 X 12 SPOT' AND Active = '0'"),
              1);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "Action = 'SAVE FILM' AND EmployeeID = 'TEC001' AND Module = 'XRAY'"),
              audits + 1);
    // A code the group type does not have changes nothing and writes no audit row.
    EXPECT_FALSE(updateFilm(conn(), 1, "2", "NONE", true, "TEC001", "CTSCAN"));
    // Still audits + 1: the refused update left the log as it was.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action = 'SAVE FILM'"), audits + 1);
}

// Runs without a backend. A problem comes back as the message text, and a good entry gives an
// empty optional. The cases show that the code is trimmed before it is checked (" 12 " passes) and
// that a sign or a decimal point fails.
TEST(filmEntryProblem, CodesAreDigitsAndADescriptionIsNeeded)
{
    const struct {
        const char *code, *description;
        const char* problem; // nullptr: none
    } cases[] = {
        {"4", "SPINE", nullptr},
        {" 12 ", "SPINE", nullptr},
        {"", "SPINE", FilmCodeDigitsText},
        {"   ", "SPINE", FilmCodeDigitsText},
        {"4A", "SPINE", FilmCodeDigitsText},
        {"-4", "SPINE", FilmCodeDigitsText},
        {"4.5", "SPINE", FilmCodeDigitsText},
        {"4", "", FilmDescriptionText},
        {"4", "   ", FilmDescriptionText},
    };
    for (const auto& c : cases) {
        // Tags any failure with the case's code and description, since the loop runs every case in
        // one test.
        SCOPED_TRACE(std::string(c.code) + "/" + c.description);
        const std::optional<QString> problem = filmEntryProblem(c.code, c.description);
        // The expected message constant is Latin-1 text, so it is turned into a QString for the
        // comparison.
        if (c.problem)
            EXPECT_EQ(problem, QString::fromLatin1(c.problem));
        else
            EXPECT_FALSE(problem);
    }
}

// Runs each TEST_P above once on every database backend.
RIS_DB_INSTANTIATE_BACKENDS(FilmMasterTest);

} // namespace
