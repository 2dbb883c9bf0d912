#include <db/Connection.h>
#include <department/FileNumbers.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

using department::FileNumberOwner;
using department::ProposedFileNumber;

namespace {

// The file numbers of cash patients, as the assessment window proposes and saves them: the CT
// counter stands at 99 without a prefix of its own; cash patients' numbers begin "C".
class CashFileNumbers : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET FileNumber = 99, FileNoPrefix = NULL "
                       "WHERE Department = 'CT'");
    }
    ProposedFileNumber propose()
    {
        const auto p = department::proposeFileNumber(conn(), "CT", "C");
        return p ? *p : ProposedFileNumber{};
    }
    int held(const QString& number, const QString& hospNum)
    {
        return count("DEDUVUROZ..tbRadioFileNumbers",
                     "RevenueID = 'CT' AND FileNum = ? AND HospNum = ?", {number, hospNum});
    }
    const FileNumberOwner walkIn{"W2", "O'Neil", "Rosa", "Diaz"};
    const FileNumberOwner castro{"H000005", "Castro", "Miguel", "Ong"};
};

TEST_P(CashFileNumbers, ProposedNumbersAreDrawnOnlyWhenSavedAndNeverTwice)
{
    const ProposedFileNumber first = propose();
    const ProposedFileNumber second = propose();
    EXPECT_EQ(first.Text, "C100");
    EXPECT_EQ(second.Text, "C100"); // nothing is reserved by a proposal
    EXPECT_EQ(department::saveFileNumber(conn(), "CT", " C100 ", first, walkIn), "C100");
    // The second workstation's proposal is drawn anew at its save.
    EXPECT_EQ(department::saveFileNumber(conn(), "CT", "C100", second, castro), "C101");
    EXPECT_EQ(held("C100", "W2"), 1);
    EXPECT_EQ(held("C101", "H000005"), 1);
    EXPECT_EQ(propose().Text, "C102");
}

TEST_P(CashFileNumbers, ATakenNumberIsNotSaved)
{
    EXPECT_EQ(department::saveFileNumber(conn(), "CT", "CT-77", {}, castro), "CT-77");
    EXPECT_THROW(department::saveFileNumber(conn(), "CT", "CT-77", {}, walkIn), platform::Error);
    EXPECT_EQ(held("CT-77", "W2"), 0);
    // A typed number leaves the counter where it was.
    EXPECT_EQ(propose().Text, "C100");
}

TEST_P(CashFileNumbers, ADepartmentWithoutCounterProposesNothing)
{
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'CT'");
    EXPECT_FALSE(department::proposeFileNumber(conn(), "CT", "C"));
}

RIS_DB_INSTANTIATE_BACKENDS(CashFileNumbers);

} // namespace
