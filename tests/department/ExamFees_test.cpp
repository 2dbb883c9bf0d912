/*
 * Tests the exam fee look-ups GetExamReaderFee, GetExamProfFee and GetExamHMORate, and the
 * class-letter look-up GetRoomClass, on each database backend. SetUp inserts one XR price-list row
 * FEE1 whose per-letter columns hold distinct numbers, so every expected value shows which column
 * was read. Cases cover letters A to N, letters that fall back to the A column, exams with no
 * price-list row, and the HMO rate that site ZOR takes from the exam masters.
 */
#include <department/ExamFees.h>
#include <support/program/ProgramBackendTest.h>

#include <db/Connection.h>
#include <platform/runtime/Conversion.h>

using namespace department;
namespace runtime = platform::runtime;

namespace {

// The fees of one exam by class letter, on each backend (the price list is read with SELECT *,
// whose column names PostgreSQL reports in its own spelling).
class ExamFeesTest : public shared::tests::ProgramBackendTest {
protected:
    // The base SetUp must run first so that conn() is ready. A fatal failure there returns before
    // the insert, rather than inserting into a missing database.
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        if (HasFatalFailure())
            return;
        // Exam FEE1 of X-ray: letter number i (A = 0) has reader fee 10 + i, HMO reader fee
        // 100 + i, professional fee 200 + i, HMO rate 300 + i; ReaderFeeC is empty, and the
        // price list's HMORateO (beyond the letters of these look-ups) is 999.
        QStringList columns{"RevenueID", "ItemID", "HMORateO"};
        QVariantList values{"XR", "FEE1", 999};
        // For example, letter D gives i = 3 and the values 13, 103, 203 and 303. Letter C's reader
        // fee is NULL instead, which lets the tests show that a null own column reads as zero
        // rather than falling back to A.
        for (char letter = 'A'; letter <= 'N'; ++letter) {
            const int i = letter - 'A';
            const QString l(QLatin1Char{letter});
            columns << "ReaderFee" + l << "HMOReaderFee" + l << "ProfFee" + l << "HMORate" + l;
            values << (letter == 'C' ? QVariant() : QVariant(10 + i)) << 100 + i << 200 + i
                   << 300 + i;
        }
        // One "?" per column, with values bound in the same order. The columns and values lists
        // must therefore grow together: 3 fixed entries plus 4 per letter for 14 letters, 59 in
        // all.
        conn().execute(QStringLiteral("INSERT INTO DEDUVUROZ..tbBillExamListing (%1) VALUES (%2)")
                           .arg(columns.join(", "),
                                QStringList(columns.size(), QStringLiteral("?")).join(", ")),
                       values);
    }
    // Builds the runtime::Currency the fee functions return, so that the comparisons are exact.
    static runtime::Currency money(int amount) { return runtime::CCur(amount); }
};

// Lower case, empty, two letters, a leading blank and letters past N all read the A column. C
// reads zero from its own NULL reader fee but reads its own HMO reader, professional and HMO rate
// columns.
TEST_P(ExamFeesTest, EachLetterReadsItsOwnColumnAndEveryOtherLetterTheAColumn)
{
    const struct {
        const char* letter;
        int reader, hmoReader, prof, hmoRate;
    } cases[] = {
        {"A", 10, 100, 200, 300},
        {"B", 11, 101, 201, 301},
        {"C", 0, 102, 202, 302},
        {"D", 13, 103, 203, 303},
        {"E", 14, 104, 204, 304},
        {"F", 15, 105, 205, 305},
        {"G", 16, 106, 206, 306},
        {"H", 17, 107, 207, 307},
        {"I", 18, 108, 208, 308},
        {"J", 19, 109, 209, 309},
        {"K", 20, 110, 210, 310},
        {"L", 21, 111, 211, 311},
        {"M", 22, 112, 212, 312},
        {"N", 23, 113, 213, 313},
        // Not one of A to N: the A column.
        {"O", 10, 100, 200, 300},
        {"P", 10, 100, 200, 300},
        {"c", 10, 100, 200, 300},
        {"", 10, 100, 200, 300},
        {"AB", 10, 100, 200, 300},
        {" B", 10, 100, 200, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(GetExamReaderFee(conn(), "XR", "FEE1", c.letter, false), money(c.reader));
        EXPECT_EQ(GetExamReaderFee(conn(), "XR", "FEE1", c.letter, true), money(c.hmoReader));
        EXPECT_EQ(GetExamProfFee(conn(), "XR", "FEE1", c.letter), money(c.prof));
        EXPECT_EQ(GetExamHMORate(conn(), "XR", "DEMO", "FEE1", c.letter), money(c.hmoRate));
    }
}

TEST_P(ExamFeesTest, AnExamWithoutAPriceListRowOfTheDepartmentCostsNothing)
{
    // Neither CT nor XX has a FEE1 row, because only XR was inserted, so each fee is zero rather
    // than an error.
    for (const char* revenue : {"CT", "XX"}) {
        SCOPED_TRACE(revenue);
        EXPECT_EQ(GetExamReaderFee(conn(), revenue, "FEE1", "B", false), money(0));
        EXPECT_EQ(GetExamProfFee(conn(), revenue, "FEE1", "B"), money(0));
        EXPECT_EQ(GetExamHMORate(conn(), revenue, "DEMO", "FEE1", "B"), money(0));
    }
    // A fraction of the demo's rates keeps its four decimals.
    EXPECT_EQ(GetExamReaderFee(conn(), "XR", "XR002", "B", false), runtime::CCur("55"));
}

// Under ZOR, a CT exam's HMO rate comes from tbCoCTExam: B gives 555, and the letter Z falls back
// to the A column, 500. DEMO still reads 301 from the price list. Other departments use
// tbCoOtherRevenue matched on OtherSectionID, so P4 gives 666, and XR, with no row there, gives 0.
TEST_P(ExamFeesTest, SiteZorTakesTheHMORateFromTheExamMaster)
{
    conn().execute("INSERT INTO BUILD_FILE..tbCoCTExam (CTExamID, HMORateA, HMORateB) "
                   "VALUES ('FEE1', 500, 555)");
    conn().execute("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, "
                   "HMORateA, HMORateB) VALUES ('P4', 'FEE1', 600, 666), "
                   "('XX', 'FEE1', 700, 777)");
    // Moving the price-list row to CT lets the DEMO check and the reader and professional fee
    // checks read the same row that the ZOR check passes by.
    conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET RevenueID = 'CT' "
                   "WHERE ItemID = 'FEE1'");
    EXPECT_EQ(GetExamHMORate(conn(), "CT", "ZOR", "FEE1", "B"), money(555));
    EXPECT_EQ(GetExamHMORate(conn(), "CT", "ZOR", "FEE1", "Z"), money(500));
    EXPECT_EQ(GetExamHMORate(conn(), "CT", "DEMO", "FEE1", "B"), money(301));
    // The reader's and professional fees stay with the price list.
    EXPECT_EQ(GetExamReaderFee(conn(), "CT", "FEE1", "B", false), money(11));
    EXPECT_EQ(GetExamProfFee(conn(), "CT", "FEE1", "B"), money(201));
    // Another department's exams are in the other-revenue master, by department.
    EXPECT_EQ(GetExamHMORate(conn(), "P4", "ZOR", "FEE1", "B"), money(666));
    EXPECT_EQ(GetExamHMORate(conn(), "XR", "ZOR", "FEE1", "B"), money(0));
}

TEST_P(ExamFeesTest, ThePatientsClassLetter)
{
    conn().execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, StationID) VALUES "
                   "('RC', 'C', 'NUR'), ('RICU', 'D', 'ICU'), ('RNONE', NULL, 'NUR'), "
                   "('RNICU', NULL, 'ICU'), ('Rlow', 'E', 'icu')");
    conn().execute("INSERT INTO PATIENT_DATA..tbPatient (IDNum, RoomID) VALUES "
                   "('9000001', 'RC'), ('9000002', 'RICU'), ('9000003', 'RNONE'), "
                   "('9000004', 'RNICU'), ('9000005', 'Rlow'), ('9000006', 'NOROOM'), "
                   "('ADM7X', 'RNONE'), ('ADM8X', 'RC')");
    // 9000002 is in class D but in an ICU station, so by station it reads G, as does 9000004,
    // which has no class. The station "icu" in lower case does not count, so 9000005 keeps E. A
    // room with no class, or a missing room, reads empty for the numeric IDs. ADM7X, in the same
    // room as 9000003, reads A, and OP000201B reads A either way.
    const struct {
        const char* id;
        bool byStation;
        const char* letter;
    } cases[] = {
        {"9000001", false, "C"},   {"9000001", true, "C"},   {" 9000001 ", false, "C"},
        {"9000002", false, "D"},   {"9000002", true, "G"},   {"9000004", true, "G"},
        {"9000005", true, "E"},    {"9000003", false, ""},   {"9000006", true, ""},
        {"9999999", false, ""},    {"ADM7X", false, "A"},    {"ADM8X", false, "C"},
        {"OP000201B", false, "A"}, {"OP000201B", true, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.byStation ? " by station" : ""));
        EXPECT_EQ(GetRoomClass(conn(), c.id, c.byStation), c.letter);
    }
}

// Instantiates the suite once for each backend the macro provides.
RIS_DB_INSTANTIATE_BACKENDS(ExamFeesTest);

} // namespace
