/*
 * Tests the follow-up functions on each backend: the department's assessment list and its search,
 * the revoke check and the revoke itself with its audit row, the reprint audit, the status text, a
 * patient's charges, the per-employee ledger and its parameters, and patientKind. The fixture adds
 * the ledger patient and the paid assessments beside the demo data; xray() builds the X-ray filter
 * with "today" pinned to 12/12/2026, so the list does not depend on the clock. column, statusOf
 * and audits read results back for comparison. The TEST_P cases run once per backend through
 * RIS_DB_INSTANTIATE_BACKENDS; the plain TEST cases need no connection.
 */
#include <billing/followup/AssessmentStatus.h>
#include <billing/followup/PatientCharges.h>

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <support/hospital/FollowUpCharges.h>
#include <support/program/ProgramBackendTest.h>

#include <QDateTime>

using namespace billing::followup;

namespace {

// The assessment list, the revoke and the patient's charges on each backend, against the demo's
// X-ray assessments of 12/12/2026 (A-100202 paid, A-100203 unpaid, A-100206 revoked, A-100207 a
// paid exam with its reader's fee unpaid) and of earlier days, and Juan Dela Cruz's three
// admissions.
class FollowUpOnBothBackends : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        hospital::tests::addLedgerPatient(conn());
        hospital::tests::addPaidAssessments(conn());
    }
    // Starts with MoveFirst, so a recordset already walked to its end, as today is after the
    // description loop, is read again from its first row.
    static QStringList column(db::Recordset rs, const char16_t* name)
    {
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            out << rs.text(QStringView(name));
        return out;
    }
    AssessmentFilter xray() const
    {
        AssessmentFilter f;
        f.revenueId = "XR";
        // Pinning the day makes A-100202 and the other 12/12/2026 lines "today's" and the older
        // ones earlier days.
        f.today = QDate(2026, 12, 12);
        return f;
    }
    QString statusOf(const QString& refNum, const QString& itemId)
    {
        // COALESCE turns a null status into "", which is how the unpaid reader's fee of A-100207
        // is checked later.
        return conn()
            .query("SELECT COALESCE(RecordStatus, '') FROM BILLING..tbCashAssessment "
                   "WHERE refnum = ? AND ItemID = ?",
                   {refNum, itemId})
            .text(0);
    }
    int audits(const QString& action)
    {
        return count("BUILD_FILE..tbUserUpdateLog", "Action = ?", {action});
    }
};

TEST_P(FollowUpOnBothBackends, TodaysListHoldsTheDepartmentsLinesWithTheirDescriptions)
{
    db::Recordset today = loadAssessmentList(conn(), xray());
    const QStringList refs = column(today, u"RefNum");
    for (const char* ref : {"A-100202", "A-100203", "A-100206", "A-100207"})
        EXPECT_TRUE(refs.contains(ref)) << ref;
    // Another department's lines, and earlier days', stay out.
    for (const char* ref : {"A-100204", "A-100205", "A-100150", "A-100152"})
        EXPECT_FALSE(refs.contains(ref)) << ref;
    // The reader's fee is charged to MD but was assessed by the X-ray section: it is listed, as
    // the doctor's name; an exam by its name in the department's listing.
    for (today.MoveFirst(); !today.Eof(); today.MoveNext()) {
        // Only A-100207 has both an exam and a doctor's fee, so the check looks at its lines
        // alone.
        if (today.text(u"RefNum") != u"A-100207")
            continue;
        if (today.text(u"ItemID") == u"D001")
            EXPECT_EQ(today.text(u"Description"), "DR. M. Reyes");
        else
            EXPECT_EQ(today.text(u"Description"), "CHEST PA-LATERAL");
    }
    // Ordered by the patient's name.
    QStringList names = column(today, u"Name");
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(names, sorted);
}

TEST_P(FollowUpOnBothBackends, TheSearchNarrowsByNameOrHospitalNumberOverEveryDayWhenAsked)
{
    const struct {
        const char* name;
        const char* hospNum;
        bool previous;
        QStringList refs;
    } cases[] = {
        {"castro", "", false, {"A-100202"}},
        {"castro", "", true, {"A-100152", "A-100150", "A-100202"}},
        // Typed with an apostrophe, found as stored with the grave accent.
        {"O'Brien", "", true, {"A-100151", "A-100203"}},
        {"", "H000004", true, {"A-100153", "A-100206"}},
        {"", "H00000", true, {}},
        {"Nobody", "", true, {}},
    };
    for (const auto& c : cases) {
        // Labels each case by name, hospital number and the previous flag, so a failing case can
        // be told apart.
        SCOPED_TRACE(QString("%1/%2/%3").arg(c.name, c.hospNum).arg(c.previous).toStdString());
        AssessmentFilter f = xray();
        f.namePrefix = c.name;
        f.hospNum = c.hospNum;
        f.showPrevious = c.previous;
        EXPECT_EQ(column(loadAssessmentList(conn(), f), u"RefNum"), c.refs);
    }
}

TEST_P(FollowUpOnBothBackends, AnAssessmentWithAnyPaidLineIsNotRevocable)
{
    const struct {
        const char* refNum;
        RevokeCheck check;
    } cases[] = {
        {"A-100203", RevokeCheck::Revocable},
        {" A-100203 ", RevokeCheck::Revocable},
        {"A-100202", RevokeCheck::Paid},
        // The paid exam sorts after the unpaid fee: still refused.
        {"A-100207", RevokeCheck::Paid},
        {"A-100206", RevokeCheck::NothingUnpaid},
        {"A-100151", RevokeCheck::NothingUnpaid},
        {"A-999999", RevokeCheck::NoLines},
        {"", RevokeCheck::NoLines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refNum);
        // checkRevoke gives the reason and CanRevokeAssessment the yes or no; the two must agree,
        // including on the padded reference, which is trimmed.
        EXPECT_EQ(checkRevoke(conn(), c.refNum), c.check);
        EXPECT_EQ(CanRevokeAssessment(conn(), c.refNum), c.check == RevokeCheck::Revocable);
    }
}

TEST_P(FollowUpOnBothBackends, ARevokeMarksTheUnpaidAssessmentAndAuditsTheActingEmployee)
{
    // The assessment's assessnum is the id passed to the revoke; the other fields give the
    // reference, revenue, acting employee and module written to the audit.
    const QString id = conn()
                           .query("SELECT assessnum FROM BILLING..tbCashAssessment "
                                  "WHERE refnum = 'A-100203'")
                           .text(0);
    // A successful revoke reports Revocable, the same value the check gives before it.
    const RevokeCheck done = revokeAssessment(conn(), {id, "A-100203", "XR", "TEC001", "frmXRay"});
    EXPECT_EQ(done, RevokeCheck::Revocable);
    EXPECT_EQ(statusOf("A-100203", "XR001"), "R");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "EmployeeID = ? AND Module = ? AND Action = ?",
                    {"TEC001", "frmXRay", "REVOKE ASSESSMENT; REFNUM:A-100203"}),
              1);
    // Listed as revoked from now on.
    AssessmentFilter f = xray();
    f.namePrefix = "O'Brien";
    db::Recordset listed = loadAssessmentList(conn(), f);
    // The listing's status, date and OR number feed assessmentStatusText exactly as a window
    // would; status R gives "REVOKED".
    EXPECT_EQ(assessmentStatusText(listed.text(u"RecordStatus"), listed.dateTime(u"TransDate"),
                                   listed.text(u"ORNumber")),
              "REVOKED");
}

TEST_P(FollowUpOnBothBackends, ARevokeRefusedInsideItsTransactionWritesNothing)
{
    // Paid at the cashier after the list was read: the revoke finds it paid and changes nothing.
    conn().execute("UPDATE BILLING..tbCashAssessment SET RecordStatus = '1', "
                   "ORNumber = 'OR-100299' WHERE refnum = 'A-100203'");
    // An empty id is passed; the refusal comes from the paid line alone: A-100203 is now paid, and
    // A-100207 had a paid exam already.
    for (const char* ref : {"A-100203", "A-100207"}) {
        SCOPED_TRACE(ref);
        EXPECT_EQ(revokeAssessment(conn(), {"", ref, "XR", "CLK001", "frmXRay"}),
                  RevokeCheck::Paid);
    }
    EXPECT_EQ(statusOf("A-100203", "XR001"), "1");
    // The unpaid fee of A-100207 keeps its empty status, so the refusal changed no line of it.
    EXPECT_EQ(statusOf("A-100207", "D001"), "");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'REVOKE ASSESSMENT%'"), 0);
}

TEST_P(FollowUpOnBothBackends, AReprintIsAuditedUnderTheEmployee)
{
    recordAssessmentReprint(conn(), "A-100202", "CLK001", "frmXRay");
    EXPECT_EQ(audits("REPRINT ASSESSMENT SLIP; REFNUM:A-100202"), 1);
    // The reprint's lines give the reader's fee as "DR. Maria Reyes", while the department's list
    // above shows "DR. M. Reyes".
    db::Recordset lines = conn().call("DEDUVUROZ", "spRadio_AssessmentReprint", {"A-100207"});
    EXPECT_EQ(lines.columnNames(), QStringList({"Code", "Description", "Quantity", "Amount"}));
    EXPECT_EQ(column(lines, u"Description"), QStringList({"CHEST PA-LATERAL", "DR. Maria Reyes"}));
}

TEST(assessmentStatusText, EachStateHasItsText)
{
    const QDateTime when(QDate(2026, 12, 3), QTime(14, 5));
    const struct {
        const char* status;
        const char* text;
    } cases[] = {{"", "12/03/2026"}, {" ", "12/03/2026"}, {"1", "OR-7"},    {"R", "REVOKED"},
                 {"r", "REVOKED"},   {"C", "CANCELLED"},  {"X", "EXPIRED"}, {"Z", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(assessmentStatusText(c.status, when, "OR-7"), c.text);
    }
}

TEST_P(FollowUpOnBothBackends, APatientsChargesAreThoseOfTheDepartmentUnderTheAdmission)
{
    const struct {
        const char* revenueId;
        const char* idNum;
        QStringList items;
    } cases[] = {
        {"XR", "2024000342", {"XR001", "XR003"}},   {"US", "2024000342", {"US002"}},
        {"XR", "2025000117", {"XR002", "XR001"}},   {"CT", "2025000117", {}},
        {"XR", " 2025000117 ", {"XR002", "XR001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.revenueId, c.idNum).toStdString());
        db::Recordset charges = LoadPatientCharges(conn(), c.revenueId, c.idNum);
        EXPECT_EQ(charges.columnNames(),
                  QStringList({"RefNum", "TransDate", "ItemID", "Description", "Quantity", "Amount",
                               "UserID"}));
        EXPECT_EQ(column(charges, u"ItemID"), c.items);
    }
    // A cancelled line is no charge.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET swfin = 'C' "
                   "WHERE RequestNum = 'XR900003'");
    EXPECT_EQ(column(LoadPatientCharges(conn(), "XR", "2025000117"), u"ItemID"),
              QStringList({"XR001"}));
}

TEST_P(FollowUpOnBothBackends, TheLedgerIsPreparedForTheEmployeeAloneAndReplacedEachTime)
{
    // Two admissions prepared for different employees: CLK001's rows must not touch TEC001's.
    prepareLedger(conn(), "2024000342", "XR", "CLK001");
    prepareLedger(conn(), "2025000117", "XR", "TEC001");
    EXPECT_EQ(count("DEDUVUROZ..tbRadioLedger", "UserID = 'CLK001'"), 2);
    // PatientType 'I' because the admission number ends in a digit, as patientKind gives.
    EXPECT_EQ(count("DEDUVUROZ..tbRadioLedger", "UserID = 'CLK001' AND PatientType = 'I' "
                                                "AND IdNum = '2024000342'"),
              2);
    // Preparing again for CLK001 replaces that employee's rows: two for the new admission, none
    // left of the first, and TEC001's still two.
    prepareLedger(conn(), "2025000117", "XR", "CLK001");
    EXPECT_EQ(count("DEDUVUROZ..tbRadioLedger", "UserID = 'CLK001' AND IdNum = '2025000117'"), 2);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioLedger", "UserID = 'CLK001'"), 2);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioLedger", "UserID = 'TEC001'"), 2);
}

TEST_P(FollowUpOnBothBackends, TheRegistrationRecordGivesTheLedgersAccount)
{
    // The hospital number is trimmed, and the admission must belong to that patient: H000002 with
    // the same admission gives nothing.
    const std::optional<RegistrationRecord> old =
        loadRegistration(conn(), " H000001 ", "2024000342");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->HospNum, "H000001");
    EXPECT_EQ(old->company, "H000001");
    EXPECT_EQ(old->AdmDate, "03/10/2024");
    EXPECT_EQ(old->DcrDate, "03/14/2024");
    EXPECT_EQ(old->DcrTime, "03:00 PM");
    EXPECT_FALSE(loadRegistration(conn(), "H000002", "2024000342"));

    LedgerHeading heading{"DEMO HOSPITAL", "MAIN ST", "X-ray Section", "CLK001", "2024000342"};
    QHash<QString, QString> values;
    // ledgerParameters yields name and value pairs; they are gathered into a hash so each can be
    // read by name.
    for (const auto& [name, value] : ledgerParameters(heading, old))
        values.insert(name, value);
    EXPECT_EQ(values.value("TITLE"), "PATIENT'S X-RAY SECTION LEDGER");
    // A personal account: the company is the hospital number.
    EXPECT_EQ(values.value("COMPANY"), "PERSONAL");
    EXPECT_EQ(values.value("ADMISSION"), "2024000342");
    EXPECT_EQ(values.value("USERID"), "CLK001");
    EXPECT_EQ(values.value("DISCHARGED"), old->DcrDate);

    const std::optional<RegistrationRecord> company =
        loadRegistration(conn(), "H000001", "2026000101");
    ASSERT_TRUE(company);
    values.clear();
    for (const auto& [name, value] : ledgerParameters(heading, company))
        values.insert(name, value);
    // When the company is not the hospital number it is passed through as stored rather than as
    // "PERSONAL".
    EXPECT_EQ(values.value("COMPANY"), company->company);
    EXPECT_NE(values.value("COMPANY"), "PERSONAL");
}

TEST(patientKind, AnAdmissionNumberEndsInADigit)
{
    const struct {
        const char* idNum;
        const char* kind;
    } cases[] = {{"2026000101", "I"}, {"2026000101 ", "I"}, {"OP000201B", "O"}, {"W1", "I"},
                 {"", "O"},           {"CASH", "O"}};
    // "I" when the trimmed number ends in a digit ("W1" does too), "O" otherwise, including the
    // empty string.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idNum);
        EXPECT_EQ(patientKind(c.idNum), c.kind);
    }
}

// Runs each TEST_P of the fixture once for every database backend.
RIS_DB_INSTANTIATE_BACKENDS(FollowUpOnBothBackends);

} // namespace
