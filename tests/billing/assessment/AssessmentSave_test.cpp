#include <billing/assessment/AssessmentSave.h>

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

#include <gtest/gtest.h>

using namespace billing::assessment;

namespace {

// Assessments of the demo out-patient Miguel Castro (visit OP000203B, H000005) in the CT
// department, with the cashier's counter at 300: two CT exams, the first read by D001 for a fee.
class AssessmentSaveTest : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        conn().execute("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = 300");
        context.departments = department::PostingDepartments({"CT", "1", "CTSCAN", {}, {}});
        context.actingEmployee = "TEC001";
        context.featureEmail = true;
        entry.lastName = "CASTRO ";
        entry.firstName = "MIGUEL";
        entry.middleName = "ONG";
        entry.idNum = " OP000203B";
        entry.hospNum = "H000005";
        entry.doctorId = "D003";
        entry.doctorName = "DR. MENDOZA,RAMON TAN";
        entry.reason = "Headache";
        entry.remarks = "Patient`s own film";
        entry.emails = {"miguel@example.com", "", "castro@example.org"};
        entry.lines = {line("CT", "CT001", "CT SCAN BRAIN PLAIN", "3500.00", "D001", "350"),
                       line("CT", "CT002", "CT SCAN WHOLE ABDOMEN", "6500.00", "0", "0"),
                       line("CT", "", "", "", "", "")};
    }
    static AssessmentLine line(const char* dept, const char* code, const char* particular,
                               const char* amount, const char* reader, const char* fee)
    {
        AssessmentLine l;
        l.department = dept;
        l.code = code;
        l.particular = particular;
        l.quantity = *code ? "1" : "";
        l.amount = amount;
        l.films = QStringList(7, QString());
        l.reader = reader;
        l.readerFee = fee;
        return l;
    }
    qlonglong counter()
    {
        return conn().query("SELECT AssessmentNum FROM BILLING..tbAssessmentNum").integer(0);
    }
    // The cashier's lines of the number: "revenue item amount user reader email-charge".
    QStringList lines(const QString& number)
    {
        db::Recordset rs =
            conn().query("SELECT RevenueID, ItemID, Amount, UserID, COALESCE(ReaderCode, ''), "
                         "COALESCE(EmailCharge, ''), Name, IDNum, RecordStatus, Remarks "
                         "FROM BILLING..tbCashAssessment WHERE refnum = ? ORDER BY assessnum",
                         {number});
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) {
            EXPECT_EQ(rs.text(6), "CASTRO, MIGUEL ONG");
            EXPECT_EQ(rs.text(7), "OP000203B");
            out << QStringList{rs.text(0), rs.text(1), QString::number(rs.number(2)),
                               rs.text(3), rs.text(4), rs.text(5),
                               rs.text(8)}
                       .join(' ');
        }
        return out;
    }
    // Nothing of a refused or failed save: no cashier's line, no address, no audit row, the
    // counter where it was.
    void expectNothingWritten()
    {
        EXPECT_EQ(counter(), 300);
        EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum LIKE 'CT%'"), 0);
        EXPECT_EQ(count("DEDUVUROZ..tbRISPatientEmailAddresses", "HospNum = 'H000005'"), 0);
        EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'ASSESSMENT ENTRY%'"), 0);
    }
    void makeEmailCharge(const char* code)
    {
        conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET isEmailCharge = '1' "
                       "WHERE RevenueID = 'CT' AND ItemID = ?",
                       {code});
    }

    AssessmentEntry entry;
    SaveContext context;
};

TEST_P(AssessmentSaveTest, EachItemAndTheRealReadersFeeGoToTheCashierUnderOneNumber)
{
    // A fee without a reader, "0" or a blank cell, is not charged.
    entry.lines.insert(2, line("CT", "CT003", "CT SCAN CHEST", "4000.00", "0", "350"));
    entry.lines.insert(3, line("CT", "CT004", "CT SCAN NECK", "2000.00", " ", "200"));
    const SaveCheck check = checkAssessment(conn(), entry, context);
    ASSERT_EQ(check.refusal, Refusal::None);
    EXPECT_FALSE(check.emailCharge);
    const QString number = SaveAssessment(conn(), entry, context);
    EXPECT_EQ(number, "CT300");
    EXPECT_EQ(counter(), 301);
    EXPECT_EQ(lines(number),
              QStringList({"CT CT001 3500 TEC001 D001 0 ", "MD D001 350 TEC001 D001  ",
                           "CT CT002 6500 TEC001  0 ", "CT CT003 4000 TEC001 0 0 ",
                           "CT CT004 2000 TEC001  0 "}));
    // The fee line is dated by the server, as the items are.
    EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum = ? AND TransDate >= ?",
                    {number, QDateTime(conn().serverDate(), QTime(0, 0))}),
              5);
    EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum = ? AND Remarks = 'Patient`s own film'",
                    {number}),
              4);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "EmployeeID = 'TEC001' AND Action = 'ASSESSMENT ENTRY; HOSPNUM:H000005'"),
              1);
    // No item is charged for e-mail: the stored addresses are left alone.
    EXPECT_EQ(count("DEDUVUROZ..tbRISPatientEmailAddresses", "HospNum = 'H000005'"), 0);
}

TEST_P(AssessmentSaveTest, AnEmailChargeReplacesThePatientsAddresses)
{
    conn().execute("INSERT INTO DEDUVUROZ..tbRISPatientEmailAddresses (HospNum, EmailAddress, "
                   "SortOrder) VALUES ('H000005', 'old@example.com', 0)");
    makeEmailCharge("CT002");
    const SaveCheck check = checkAssessment(conn(), entry, context);
    ASSERT_EQ(check.refusal, Refusal::None);
    ASSERT_TRUE(check.emailCharge);
    const QString number = SaveAssessment(conn(), entry, context);
    EXPECT_EQ(count("DEDUVUROZ..tbRISPatientEmailAddresses", "HospNum = 'H000005'"), 2);
    EXPECT_EQ(count("DEDUVUROZ..tbRISPatientEmailAddresses",
                    "HospNum = 'H000005' AND RefNum = ? AND ((EmailAddress = "
                    "'miguel@example.com' AND SortOrder = 0) OR (EmailAddress = "
                    "'castro@example.org' AND SortOrder = 2))",
                    {number}),
              2);
    EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum = ? AND EmailCharge = '1'", {number}), 2);
}

TEST_P(AssessmentSaveTest, ARefusedSaveDrawsNoNumberAndWritesNothing)
{
    makeEmailCharge("CT001");
    const struct {
        const char* name;
        std::function<void(AssessmentEntry&)> change;
        Refusal refusal;
        const char* text;
    } cases[] = {
        {"no name at all",
         [](AssessmentEntry& e) { e.lastName = e.firstName = e.middleName = " "; },
         Refusal::NoPatientName, "Please enter the patient's lastname."},
        {"no line at all", [](AssessmentEntry& e) { e.lines.clear(); }, Refusal::NoEntries,
         "There are no entries to be saved."},
        {"particulars without a code",
         [](AssessmentEntry& e) {
             for (AssessmentLine& l : e.lines)
                 l.code.clear();
         },
         Refusal::NoEntries, "There are no entries to be saved."},
        {"an unknown requesting doctor", [](AssessmentEntry& e) { e.doctorId = "D999"; },
         Refusal::UnknownDoctor, "Please enter patient's requesting doctor"},
        {"an exam without a quantity", [](AssessmentEntry& e) { e.lines[1].quantity = "x"; },
         Refusal::ZeroQuantity, "Please enter the quantity for the exam CT SCAN WHOLE ABDOMEN."},
        {"an exam without an amount", [](AssessmentEntry& e) { e.lines[0].amount = "0.004"; },
         Refusal::ZeroQuantity, "Please enter the quantity for the exam CT SCAN BRAIN PLAIN."},
        {"an e-mail charge without the first address",
         [](AssessmentEntry& e) { e.emails[0].clear(); }, Refusal::NoEmailAddress,
         "Atleast 1 email address is required."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssessmentEntry e = entry;
        c.change(e);
        const SaveCheck check = checkAssessment(conn(), e, context);
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(refusalText(check), c.text);
        // The save makes the same checks before it draws a number.
        EXPECT_THROW(SaveAssessment(conn(), e, context), platform::Error);
        expectNothingWritten();
    }
}

TEST_P(AssessmentSaveTest, DoctorsFeeLinesNeedNoQuantityAndOutsideDoctorsNoCode)
{
    entry.doctorId = "0";
    entry.lines << line("MD", "D005", "PROF. FEE: DR. SANTOS, LUIS", "", "", "");
    entry.lines.last().quantity = "1";
    const SaveCheck check = checkAssessment(conn(), entry, context);
    EXPECT_EQ(check.refusal, Refusal::None);
}

TEST_P(AssessmentSaveTest, AStatementThatFailsUndoesTheWholeSave)
{
    makeEmailCharge("CT002");
    const SaveCheck check = checkAssessment(conn(), entry, context);
    ASSERT_EQ(check.refusal, Refusal::None);
    // The audit row, the last statement, cannot be written.
    conn().execute("DROP TABLE BUILD_FILE..tbUserUpdateLog");
    EXPECT_THROW(SaveAssessment(conn(), entry, context), platform::Error);
    EXPECT_EQ(counter(), 300);
    EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum LIKE 'CT%'"), 0);
    EXPECT_EQ(count("DEDUVUROZ..tbRISPatientEmailAddresses", "HospNum = 'H000005'"), 0);
}

TEST_P(AssessmentSaveTest, AQuotationIsRevokedWithItsSave)
{
    const QString number = SaveAssessment(conn(), entry, context, SaveKind::Quotation);
    EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum = ?", {number}), 3);
    EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum = ? AND RecordStatus = 'R'", {number}), 3);
}

TEST_P(AssessmentSaveTest, SitesQWAndZELSendTheTechnologist)
{
    entry.radTechId = "TEC001";
    entry.lines = {entry.lines.at(1)};
    const struct {
        const char* site;
        bool named; // the site sends the technologist
    } sites[] = {{"QW", true}, {"ZEL", true}, {"QIRO", false}};
    for (const auto& c : sites) {
        SCOPED_TRACE(c.site);
        context.siteCode = c.site;
        const QString number = SaveAssessment(conn(), entry, context);
        EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum = ? AND ItemID = 'CT002'", {number}),
                  1);
        // The technologist is kept for the item as the results of those sites read him.
        const db::Recordset kept = conn().query(
            "SELECT Radtech FROM DEDUVUROZ..RadioRadTech WHERE Refnum = ? AND itemid = 'CT002'",
            {number});
        if (c.named) {
            ASSERT_EQ(kept.rowCount(), 1);
            EXPECT_EQ(kept.text(0), "TEC001");
        } else {
            EXPECT_TRUE(kept.Eof());
        }
    }
}

TEST_P(AssessmentSaveTest, UnderUnifiedSectionsEachLineGoesUnderItsOwnDepartment)
{
    entry.lines = {entry.lines.at(1), line("XR", "XR001", "CHEST PA", "350.00", "0", "0"),
                   line("MD", "D005", "PROF. FEE: DR. SANTOS, LUIS", "300.00", "", "")};
    entry.lines[1].films = {"2", "", "", "", "", "", ""};
    EXPECT_EQ(lineRevenues(entry), QStringList({"CT", "XR"}));
    context.departments.add("XR", {"XR", "2", "XRAY", {}, {}});
    const QString number = SaveAssessment(conn(), entry, context);
    // One number for the cashier, each line written under its own department; the fee stays
    // with the department of the click, as does the audit row.
    EXPECT_EQ(number, "CT300");
    const db::Recordset rows =
        conn().query("SELECT ItemID, RevenueID, DepartmentID FROM BILLING..tbCashAssessment "
                     "WHERE refnum = ? ORDER BY assessnum",
                     {number});
    QStringList written;
    for (db::Recordset rs = rows; !rs.Eof(); rs.MoveNext())
        written << rs.text(0) + " " + rs.text(1) + " " + rs.text(2);
    EXPECT_EQ(written, QStringList({"CT002 CT CT", "XR001 XR XR", "D005 MD CT"}));
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Module = 'CTSCAN'"), 1);
}

TEST_P(AssessmentSaveTest, NumbersPassOverUsedOnesOrComeFromTheSiteSlipCounter)
{
    conn().execute("INSERT INTO BILLING..tbCashAssessment (refnum, ItemID) VALUES ('CT300', 'X')");
    EXPECT_EQ(SaveAssessment(conn(), entry, context), "CT301");
    EXPECT_EQ(counter(), 302);

    conn().execute("DELETE FROM CLINICAL_AREA..tbchargeslipsetup WHERE Revenueid <> 'CT'");
    conn().execute("UPDATE CLINICAL_AREA..tbchargeslipsetup SET IPDSlip = 40, OPDSlip = 900 "
                   "WHERE Revenueid = 'CT'");
    context.siteCode = "TARVO";
    context.outPatient = true;
    EXPECT_EQ(SaveAssessment(conn(), entry, context), "CT900");
    context.outPatient = false;
    EXPECT_EQ(SaveAssessment(conn(), entry, context), "CT40");
    const db::Recordset slips =
        conn().query("SELECT IPDSlip, OPDSlip FROM CLINICAL_AREA..tbchargeslipsetup");
    EXPECT_EQ(slips.integer(0), 41);
    EXPECT_EQ(slips.integer(1), 901);
    EXPECT_EQ(counter(), 302);

    context.departments =
        department::PostingDepartments({"US", "3", "ULTRA", {}, {}}); // no slip counter
    EXPECT_THROW(SaveAssessment(conn(), entry, context), platform::Error);
}

RIS_DB_INSTANTIATE_BACKENDS(AssessmentSaveTest);

} // namespace
