/*
 * Tests each shared look-up on the program fixture, using its seeded data and its host, which
 * stands in for message boxes. For a look-up that asks the user, the test first queues the
 * expected box with its text, title, buttons and icon, plus the answer it returns, and then makes
 * the call. An empty boxes() list shows that no box was shown. wardLine adds request lines for one
 * admission and item, so tests can vary the status, amount and times.
 */
#include <shared/CommonLookups.h>

#include <db/Connection.h>
#include <platform/ui/Constants.h>
#include <support/program/ProgramFixture.h>

using namespace shared;
namespace ui = platform::ui;

namespace {

class CommonLookupsTest : public shared::tests::ProgramFixture {
protected:
    // A ward request line of item PH-1 for admission 2026000102, pharmacy.
    void wardLine(const QString& requestNum, const QVariant& status, const QVariant& amount,
                  const QDateTime& requested, const QVariant& processed = {})
    {
        // Every line is for item PH-1 of admission 2026000102 in revenue PH. Only the request
        // number, amount, status and times vary, and leaving processed out stores an empty
        // QVariant as ProcessDate.
        conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, "
                       "RequestNum, RevenueID, Amount, RequestDate, RecordStatus, ProcessDate) "
                       "VALUES ('2026000102', 'PH-1', ?, 'PH', ?, ?, ?, ?)",
                       {requestNum, amount, requested, status, processed});
    }
    // Builds times in December 2026 that line up with the fixture's server clock, which reads
    // at(12, 9, 30).
    static QDateTime at(int day, int hour, int minute)
    {
        return QDateTime(QDate(2026, 12, day), QTime(hour, minute));
    }
};

TEST_F(CommonLookupsTest, CodesAndNames)
{
    conn().execute("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) "
                   "VALUES ('D900', 'D`Souza', 'Ana')");
    EXPECT_TRUE(DoctorExists(conn(), "D001"));
    EXPECT_FALSE(DoctorExists(conn(), "D999"));
    // An id carrying SQL text finds no doctor, because the id is matched as a value.
    EXPECT_FALSE(DoctorExists(conn(), "D001' OR '1'='1"));
    EXPECT_EQ(GetDoctorFullName(conn(), "D001"), "REYES, MARIA SANTOS");
    EXPECT_EQ(GetDoctorFullName(conn(), "D900"), "D'SOUZA, ANA ");
    EXPECT_EQ(GetDoctorFullName(conn(), "D999"), "");

    const struct {
        QString id, name;
    } civil[] = {{"0", "Unknown"}, {"2", "Married"}, {"5", "Annulled"}, {"9", "Unknown"}};
    for (const auto& c : civil) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(GetCivilStatus(conn(), c.id), c.name);
    }

    EXPECT_TRUE(IsImagingEmployee(conn(), "RAD001"));
    EXPECT_FALSE(IsImagingEmployee(conn(), "NUR001"));
    EXPECT_FALSE(IsImagingEmployee(conn(), "NOBODY"));
}

TEST_F(CommonLookupsTest, SectionFileNumberAndRateType)
{
    // Only an upper-case H counts as section H. A lower-case h and a NULL section both give false,
    // as does an item with no row.
    conn().execute("INSERT INTO DEDUVUROZ..tbBillExamListing (RevenueID, ItemID, SectionID) "
                   "VALUES ('XR', 'HX1', 'H'), ('XR', 'HX2', 'h'), ('XR', 'HX3', NULL)");
    const struct {
        QString code;
        bool h;
    } sections[] = {{"HX1", true}, {"HX2", false}, {"HX3", false}, {"NONE", false}};
    for (const auto& c : sections) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(CheckSectionID(conn(), c.code), c.h);
    }

    EXPECT_EQ(SearchFileNum(conn(), "XR", "H000003"), "XR-0002");
    EXPECT_EQ(SearchFileNum(conn(), "CT", "H000003"), "");
    EXPECT_EQ(SearchFileNum(conn(), "XR", "H000002"), "");

    conn().execute("UPDATE PATIENT_DATA..tbOutPatient SET AccountNum = 'C-0009' "
                   "WHERE IDNum = 'OP000202B'");
    EXPECT_FALSE(GetOPDRateType(conn(), "OP000201B")); // own account: cash rate
    EXPECT_TRUE(GetOPDRateType(conn(), "OP000202B"));  // company account
    // A visit that is not found gives true, the same answer as a company account.
    EXPECT_TRUE(GetOPDRateType(conn(), "NOSUCHVISIT"));
}

TEST_F(CommonLookupsTest, WardRequestAmountOfAnOpenLineOnly)
{
    wardLine("N1", QVariant(), 250.5, at(11, 8, 0));
    // Spaces around the arguments are trimmed before matching, so the open line's 250.5 is found.
    EXPECT_DOUBLE_EQ(GetNurseCommunicationAmount(conn(), " 2026000102 ", "PH-1 ", "PH"), 250.5);
    conn().execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' "
                   "WHERE RequestNum = 'N1'");
    EXPECT_DOUBLE_EQ(GetNurseCommunicationAmount(conn(), "2026000102", "PH-1", "PH"), 0);
    // An open line with a NULL amount reads as 0.
    wardLine("N2", "", QVariant(), at(11, 9, 0));
    EXPECT_DOUBLE_EQ(GetNurseCommunicationAmount(conn(), "2026000102", "PH-1", "PH"), 0);
}

TEST_F(CommonLookupsTest, InterpretationEquipmentByTheDepartmentsTemplates)
{
    conn().execute("INSERT INTO DEDUVUROZ..tbRadInterpretations (RevenueID, Code, Equipment) "
                   "VALUES ('ZZ', 'T1', 'E-9'), ('MM', 'M1', 'MAMMO-2')");
    const struct {
        QString code, revenue, equipment;
    } cases[] = {
        {"N1", "XR", "DR-1"}, {"N1", "CT", ""},        {"N1", "US", ""},        {"T1", "ZZ", "E-9"},
        {"T1", "XR", ""},     {"M1", "MG", "MAMMO-2"}, {"M1", "MM", "MAMMO-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.code + " " + c.revenue).toStdString());
        EXPECT_EQ(GetInterpretationEquipment(conn(), c.code, c.revenue), c.equipment);
    }
}

TEST_F(CommonLookupsTest, ServerClockAndInventorySwitch)
{
    // GetServerDateTime also stores the time in commonState().ServerDateTime.
    EXPECT_EQ(GetServerDateTime(conn()), at(12, 9, 30));
    EXPECT_EQ(commonState().ServerDateTime, at(12, 9, 30));

    const struct {
        const char* sql;
        bool on;
    } switches[] = {
        {"UPDATE INVENTORY..tbInvSwitch SET KeyValue = 0 WHERE IDKey = '89'", false},
        {"UPDATE INVENTORY..tbInvSwitch SET KeyValue = 1 WHERE IDKey = '89'", true},
        {"UPDATE INVENTORY..tbInvSwitch SET KeyValue = -1 WHERE IDKey = '89'", true},
        {"UPDATE INVENTORY..tbInvSwitch SET KeyValue = NULL WHERE IDKey = '89'", false},
        {"DELETE FROM INVENTORY..tbInvSwitch", false},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.sql);
        conn().execute(s.sql);
        EXPECT_EQ(IsInventorySwitchOn(conn()), s.on);
    }
}

TEST_F(CommonLookupsTest, AlreadyRequestedAsksAndCancelMeansDoNotAdd)
{
    // With no open line, no box is shown and the result is false.
    EXPECT_FALSE(ConfirmAlreadyRequested(conn(), "2026000102", "PH-1", "PH"));
    EXPECT_TRUE(host.boxes().isEmpty());

    wardLine("N1", "R", 10, at(10, 8, 0)); // refused: not requested
    EXPECT_FALSE(ConfirmAlreadyRequested(conn(), "2026000102", "PH-1", "PH"));
    EXPECT_TRUE(host.boxes().isEmpty());

    wardLine("N2", "", 10, at(11, 8, 15));
    // The time in the question is the open line's RequestDate, written month/day/year with a
    // 12-hour clock.
    const QString question =
        " The Item is already requested at 12/11/2026 8:15:00 AM. Do you want to proceed? ";
    host.expectMsgBox(question, ui::vbOK)
        .title("Message ")
        .buttons(ui::vbOKCancel)
        .icon(ui::MsgIcon::None);
    // OK gives false. The spaces around the id, item and revenue are trimmed, so the line is still
    // matched.
    EXPECT_FALSE(ConfirmAlreadyRequested(conn(), " 2026000102", "PH-1 ", " PH "));
    host.expectMsgBox(question, ui::vbCancel);
    // Cancel gives true, which the test name reads as "do not add".
    EXPECT_TRUE(ConfirmAlreadyRequested(conn(), "2026000102", "PH-1", "PH"));
    // No box is queued here, so the PH line must not match when the revenue is CS.
    EXPECT_FALSE(ConfirmAlreadyRequested(conn(), "2026000102", "PH-1", "CS"));
}

TEST_F(CommonLookupsTest, UnpaidBillOfOtherVisitsIsToldAndNothingOwedSaysNothing)
{
    WarnUnpaidAccounts(conn(), "2026000102");
    EXPECT_TRUE(host.boxes().isEmpty());

    // Owed: the unpaid lines of the patient's other visits; paid, cancelled and this admission's
    // own lines are not.
    conn().execute("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, Amount, RecordStatus) "
                   "VALUES ('H000002', 'OP0001', 1000, ''), ('H000002', 'OP0002', 500.5, NULL), "
                   "('H000002', 'OP0003', 300, '1'), ('H000002', 'OP0004', 200, 'C'), "
                   "('H000002', '2026000102', 700, ''), ('H000001', 'OP0005', 900, '')");
    // Worked sum: 1000 from OP0001 plus 500.5 from OP0002 gives 1500.5. OP0003 (status '1') and
    // OP0004 ('C') are left out, as are the admission's own 700 and the 900 under another hospital
    // number.
    EXPECT_EQ(unpaidAccountsAmount(conn(), "2026000102"), std::optional<QString>("1500.5"));
    host.expectMsgBox("The patient has unpaid bill of 1500.5", ui::vbOK)
        .title("Message")
        .buttons(ui::vbOKOnly)
        .icon(ui::MsgIcon::Information);
    // The id is trimmed, and the total is shown in an information box with OK only.
    WarnUnpaidAccounts(conn(), " 2026000102 ");
    // An id with no patient gives nullopt, not zero.
    EXPECT_EQ(unpaidAccountsAmount(conn(), "NOSUCHID"), std::nullopt);
}

TEST_F(CommonLookupsTest, ExecutivePackageOfAnAdmission)
{
    EXPECT_EQ(GetExecutivePackage(conn(), "2026000102"), "");
    conn().execute("INSERT INTO BUILD_FILE..tbcoAdmPackage (PackageId, Package) "
                   "VALUES ('EP1', 'EXECUTIVE CHECK-UP `A`')");
    conn().execute(
        "UPDATE PATIENT_DATA..tbPatient SET PackageID = 'EP1' WHERE IDNum = '2026000102'");
    // The backtick stored in the package name reads back as an apostrophe.
    EXPECT_EQ(GetExecutivePackage(conn(), "2026000102"), "EXECUTIVE CHECK-UP 'A'");
    EXPECT_EQ(GetExecutivePackage(conn(), "2026000101"), "");
    // A PackageID with no matching package row gives empty text.
    conn().execute(
        "UPDATE PATIENT_DATA..tbPatient SET PackageID = 'GONE' WHERE IDNum = '2026000102'");
    EXPECT_EQ(GetExecutivePackage(conn(), "2026000102"), "");
}

TEST_F(CommonLookupsTest, NoRepeatPostingAsksOnlyForTodayAndNoMeansDoNotAdd)
{
    wardLine("N1", "X", 10, at(11, 8, 0), at(11, 10, 0)); // processed yesterday
    wardLine("N2", "", 10, at(12, 8, 0));                 // not processed
    // One line was processed on an earlier day and the other is unprocessed, so neither one asks.
    EXPECT_FALSE(ConfirmNoRepeatPosting(conn(), "2026000102", "PH-1", "PH"));
    EXPECT_TRUE(host.boxes().isEmpty());

    wardLine("N3", "X", 10, at(12, 7, 0), at(12, 9, 5));
    const QString question =
        "This Request has been PROCCESSED TODAY AT 12/12/2026 9:05:00 AM! Do you wish to "
        "REPEAT it ?";
    host.expectMsgBox(question, ui::vbYes)
        .title("Message ")
        .buttons(ui::vbYesNo)
        .icon(ui::MsgIcon::Critical);
    // Yes gives false. No, below, gives true, which the test name reads as "do not add".
    EXPECT_FALSE(ConfirmNoRepeatPosting(conn(), "2026000102", "PH-1", "PH"));
    host.expectMsgBox(question, ui::vbNo);
    EXPECT_TRUE(ConfirmNoRepeatPosting(conn(), "2026000102", "PH-1", "PH"));
}

} // namespace
