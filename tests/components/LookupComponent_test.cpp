/*
 * Tests LookupComponent against each database backend the suite instantiates. A FakeHost stands in
 * for the program: it records every pick-list and patient-list request and answers with whatever
 * the test preset. The fixture connects the component to the demo database and sets its department
 * to XR. SearchListing handles types 201 to 203 and PatientListing handles 204 to 206; both take
 * the search text by reference and may replace it with the chosen code. runPickList and
 * runPatientList execute the statement a request carries, bound as the list dialogs bind it, so a
 * test can check which rows a list would offer without showing any dialog.
 */
#include <components/LookupComponent.h>
#include <components/LookupHost.h>

#include <db/Connection.h>
#include <db/Recordset.h>
#include <platform/runtime/Error.h>
#include <support/hospital/HospitalBackendTest.h>

#include <QList>

#include <functional>

using namespace components;

namespace {

// The program side of the component in a test: records what the component asks and answers as
// the test says.
class FakeHost : public LookupHost {
public:
    // Each request is kept in order, so tests can count how many lists opened and run the query
    // each one carried.
    std::optional<QString> showPickList(const PickListRequest& request) override
    {
        pickLists.append(request);
        return pickAnswer;
    }
    std::optional<QString> showPatientList(const PatientListRequest& request) override
    {
        patientLists.append(request);
        return patientAnswer;
    }
    QString currentRevenueID() const override { return current; }

    QList<PickListRequest> pickLists;
    QList<PatientListRequest> patientLists;
    // Unset until a test assigns it, so by default every list the component opens reads as
    // cancelled.
    std::optional<QString> pickAnswer;
    std::optional<QString> patientAnswer;
    // Returned by currentRevenueID; the FileNumFound test sets it apart from the component's own
    // RevenueID.
    QString current = "XR";
};

class LookupComponentTest : public hospital::tests::HospitalBackendTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that conn is open before it is handed to the component.
        HospitalBackendTest::SetUp();
        lookup.Initialize_Classes();
        lookup.setHost(&host);
        lookup.setInitConnection(conn);
        lookup.RevenueID = "XR";
    }

    // Runs a pick-list statement as the pick list does: every ## is the bound search text.
    db::Recordset runPickList(const LookupStatement& query, const QString& text)
    {
        // A copy of query.sql is edited, so the request itself is left unchanged; each ## becomes
        // a named parameter, so the search text is bound rather than written into the SQL.
        db::Statement s = conn.prepare(QString(query.sql).replace("##", ":SearchText"));
        s.bind(u"SearchText", text);
        // Any further values the component attached to the statement are bound by name after the
        // search text.
        for (const auto& [name, value] : query.values)
            s.bind(name, value);
        return s.query();
    }

    // Runs a patient-list statement as the out-patient list does.
    db::Recordset runPatientList(const LookupStatement& query, const QString& searchBy,
                                 const QString& text, const QString& currentOnly = {})
    {
        db::Statement s = conn.prepare(query.sql);
        s.bind(u"SearchBy", searchBy);
        s.bind(u"SearchText", text);
        // CurrentOnly is bound only when a case supplies it; the cases for types 205 and 206 leave
        // it empty, matching requests whose CurrentCaption is empty.
        if (!currentOnly.isEmpty())
            s.bind(u"CurrentOnly", currentOnly);
        for (const auto& [name, value] : query.values)
            s.bind(name, value);
        return s.query();
    }

    FakeHost host;
    LookupComponent lookup;
};

// Each case's text names exactly one record of its type, so the typed record is filled directly;
// "n1" finding N1 and " 2026000102 " finding 2026000102 show that letter case and surrounding
// blanks do not stop a match.
TEST_P(LookupComponentTest, ATextThatIsOneRecordFillsItsRecordWithoutAList)
{
    const struct {
        int type;
        QString text;
        std::function<QStringList(const LookupComponent&)> fields;
        QStringList expected;
    } cases[] = {
        {201,
         "n1",
         [](const LookupComponent& l) {
             const auto& r = l.Interpretation();
             return QStringList{r.Code, r.Description, r.ExamCode, r.Normal, r.SectionID};
         },
         {"N1", "NORMAL CHEST", "XR001", "1", "01"}},
        {202,
         "2",
         [](const LookupComponent& l) {
             return QStringList{l.Section().SectionID, l.Section().SectionName};
         },
         {"2", "X-RAY SECTION"}},
        {203,
         "RAD001",
         [](const LookupComponent& l) {
             const auto& r = l.Employee();
             return QStringList{r.LastName, r.FirstName, r.MiddleName};
         },
         {"Reyes", "Maria", "Santos"}},
        {204,
         "OP000201B",
         [](const LookupComponent& l) {
             const auto& r = l.Outpatient();
             return QStringList{r.Idnumber,  r.HospitalNumber, r.LastName,   r.Sex,
                                r.BirthDate, r.CivilStatus,    r.AccountNum, r.Town};
         },
         {"OP000201B", "H000003", "Lim", "M", "11/23/1990", "1", "H000003", "Demo City"}},
        {205,
         " 2026000102 ",
         [](const LookupComponent& l) {
             const auto& r = l.Inpatient();
             return QStringList{r.Idnumber,    r.HospitalNumber, r.LastName, r.RoomID,
                                r.RoomClassID, r.AttendingDrID,  r.company};
         },
         {"2026000102", "H000002", "Ramos", "ICU1", "D", "D004", "DEMO HEALTH PLAN (HMO)"}},
        {206,
         "XR-0003",
         [](const LookupComponent& l) {
             const auto& r = l.FileNum();
             return QStringList{r.FileNum, r.HospNum, r.LastName, r.FirstName, r.ControlNum};
         },
         {"XR-0003", "H000006", "O'Brien", "Patricia", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh copy is needed because both listing calls take the text by reference.
        QString text = c.text;
        const bool found = c.type <= 203 ? lookup.SearchListing(text, c.type, true)
                                         : lookup.PatientListing(text, c.type, true);
        EXPECT_TRUE(found);
        EXPECT_EQ(c.fields(lookup), c.expected);
    }
    // Checked after the loop: none of the six cases opened a list of either kind.
    EXPECT_TRUE(host.pickLists.isEmpty());
    EXPECT_TRUE(host.patientLists.isEmpty());
}

TEST_P(LookupComponentTest, AnAdmittedPatientHasTheRoomClassAndTheAttendingDoctorsName)
{
    QString text = "2026000101";
    // 2026000101 is an admitted patient, whose record also carries the attending doctor's name, an
    // account number and an admission date, while BillingDate stays empty.
    ASSERT_TRUE(lookup.PatientListing(text, 205, true));
    const InpatientLookup& r = lookup.Inpatient();
    EXPECT_EQ(r.AttendingDrID, "D003");
    EXPECT_FALSE(r.AttendingDr.isEmpty());
    EXPECT_EQ(r.AccountNum, "C-0001");
    EXPECT_FALSE(r.AdmDate.isEmpty());
    EXPECT_EQ(r.BillingDate, "");
}

TEST_P(LookupComponentTest, ListingWithNothingToListAnswersFalseWithoutAList)
{
    // "ZZ" matches nothing of types 201 to 203, so each call answers false without asking the host
    // for a list and leaves the text as typed.
    QString text = "ZZ";
    EXPECT_FALSE(lookup.SearchListing(text, 201, true));
    EXPECT_FALSE(lookup.SearchListing(text, 202, true));
    EXPECT_FALSE(lookup.SearchListing(text, 203, true));
    EXPECT_TRUE(host.pickLists.isEmpty());
    EXPECT_EQ(text, "ZZ");
}

TEST_P(LookupComponentTest, ListingOpensThePickListWhenTheCountSaysSoAndTakesTheChoice)
{
    // An empty text is no record, so a list opens; its answer TEC001 then replaces the text and
    // fills Employee.
    host.pickAnswer = "TEC001";
    QString text = "";
    ASSERT_TRUE(lookup.SearchListing(text, 203, true));
    ASSERT_EQ(host.pickLists.size(), 1);
    const PickListRequest& asked = host.pickLists[0];
    EXPECT_EQ(asked.SearchCaption, "Employees");
    EXPECT_EQ(asked.Criteria, "");
    EXPECT_EQ(text, "TEC001");
    EXPECT_EQ(lookup.Employee().LastName, "Garcia");

    // The list the pick list gets hands the code back in its second column.
    const db::Recordset rows = runPickList(asked.Query, "GAR");
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.at(0, 1).toString(), "TEC001");
}

TEST_P(LookupComponentTest, InterpretationListsOfTheDepartmentAndSection)
{
    // Adds an XR interpretation in section 02 and a CT one in section 01. With SectionID empty the
    // list covers every XR section, which is why N1 and N2 appear but not N3.
    conn.execute("INSERT INTO DEDUVUROZ..tbRadInterpretations (RevenueID, Code, Description, "
                 "SectionID) VALUES ('XR', 'N2', 'NORMAL SKULL', '02'), "
                 "('CT', 'N3', 'NORMAL BRAIN', '01')");
    host.pickAnswer = "N2";
    lookup.SectionID = "";
    QString text = "N";
    ASSERT_TRUE(lookup.SearchListing(text, 201, true));
    const PickListRequest& asked = host.pickLists.at(0);
    EXPECT_EQ(asked.SearchCaption, "Interpretations");
    EXPECT_EQ(asked.Criteria, "N");
    EXPECT_EQ(lookup.Interpretation().Description, "NORMAL SKULL");
    const db::Recordset all = runPickList(asked.Query, "N");
    EXPECT_EQ(all.rowCount(), 2); // N1 and N2 of X-ray, not CT's N3

    // From here the list is narrowed to section 01, while pickAnswer still returns N2, which that
    // section does not hold.
    lookup.SectionID = "01";
    text = "N2"; // of section 02: neither one record nor listed in section 01
    EXPECT_FALSE(lookup.SearchListing(text, 201, true));
    EXPECT_EQ(host.pickLists.size(), 1);
    text = "N"; // section 01 lists N1 only; the N2 picked is not of the section
    EXPECT_FALSE(lookup.SearchListing(text, 201, true));
    ASSERT_EQ(host.pickLists.size(), 2);
    // The second request's query offers N1 alone for "N".
    EXPECT_EQ(runPickList(host.pickLists.at(1).Query, "N").rowCount(), 1);
    EXPECT_EQ(text, "N");
}

TEST_P(LookupComponentTest, ACancelledListAnswersFalseAndKeepsTheRecord)
{
    // RAD001 fills Employee first; the second call, with an empty text and no pickAnswer, opens a
    // list that is cancelled.
    QString text = "RAD001";
    ASSERT_TRUE(lookup.SearchListing(text, 203, true));
    text = "";
    EXPECT_FALSE(lookup.SearchListing(text, 203, true));
    EXPECT_EQ(host.pickLists.size(), 1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(lookup.Employee().LastName, "Reyes");
}

TEST_P(LookupComponentTest, ACodePickedButGoneMeanwhileAnswersFalse)
{
    // The host returns a code whose row was deleted, so reading the picked employee finds nothing:
    // the answer is false, no employee is filled and the text is not replaced.
    host.pickAnswer = "NUR001";
    conn.execute("DELETE FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'NUR001'");
    QString text = "";
    EXPECT_FALSE(lookup.SearchListing(text, 203, true));
    EXPECT_EQ(lookup.Employee().LastName, "");
    EXPECT_EQ(text, "");
}

TEST_P(LookupComponentTest, PatientListingAlwaysOpensItsListWhenTheTextIsNoRecord)
{
    // RevenueID CT is copied into PatientListingRevenueID and passed on in the request; "O'B" is
    // no ID, so the list opens with the typed text as PatientRecord.
    lookup.RevenueID = "CT";
    host.patientAnswer = "OP000204B";
    QString text = "O'B";
    ASSERT_TRUE(lookup.PatientListing(text, 204, true));
    EXPECT_EQ(lookup.PatientListingRevenueID, "CT");
    ASSERT_EQ(host.patientLists.size(), 1);
    const PatientListRequest& asked = host.patientLists[0];
    EXPECT_EQ(asked.SearchType, 204);
    EXPECT_EQ(asked.ListCaption, "Out-Patients");
    EXPECT_FALSE(asked.CurrentCaption.isEmpty());
    EXPECT_EQ(asked.PatientRecord, "O'B");
    EXPECT_EQ(asked.RevenueID, "CT");
    EXPECT_EQ(text, "OP000204B");
    EXPECT_EQ(lookup.Outpatient().LastName, "O'Brien");

    // With the answer reset the list is cancelled; the type 205 request, unlike the 204 one,
    // carries no current-only caption.
    host.patientAnswer.reset();
    text = "nobody";
    EXPECT_FALSE(lookup.PatientListing(text, 205, true));
    EXPECT_EQ(host.patientLists.size(), 2);
    EXPECT_EQ(host.patientLists[1].CurrentCaption, "");
    EXPECT_EQ(text, "nobody");
    EXPECT_EQ(lookup.Outpatient().LastName, "O'Brien"); // another type's record stays
}

TEST_P(LookupComponentTest, PatientListStatementsListByNameOrNumberWithTheCodeFirst)
{
    // searchBy "0" searches by name and "1" by number; a backtick in "O`B" still finds O'Brien's
    // visit, and each list puts the code first.
    const struct {
        int type;
        QString searchBy, text, currentOnly;
        QStringList codes; // column 1 of the rows
    } cases[] = {
        {204, "0", "LIM", "0", {"OP000201B"}},
        {204, "1", "OP00020", "1", {"OP000203B", "OP000201B", "OP000202B", "OP000204B"}},
        {204, "0", "O`B", "1", {"OP000204B"}},
        {205, "0", "", {}, {"2026000104", "2026000101", "2026000106", "2026000105", "2026000102"}},
        {205, "1", "2026000102", {}, {"2026000102"}},
        {206, "0", "LI", {}, {"XR-0002"}},
        {206, "1", "XR-", {}, {"XR-0001", "XR-0002", "XR-0003"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.type).arg(c.searchBy, c.text).toStdString());
        QString text = "no such record";
        // The return value is ignored; only the request this call added to patientLists is used.
        lookup.PatientListing(text, c.type, true);
        const PatientListRequest& asked = host.patientLists.last();
        // A current-only caption is offered exactly when the case binds CurrentOnly.
        EXPECT_EQ(asked.CurrentCaption.isEmpty(), c.currentOnly.isEmpty());
        const db::Recordset rows =
            runPatientList(asked.PatientQuery, c.searchBy, c.text, c.currentOnly);
        ASSERT_GE(rows.fieldCount(), 6);
        QStringList codes;
        for (int row = 0; row < rows.rowCount(); ++row) {
            codes << rows.at(row, 0).toString();
            EXPECT_EQ(rows.at(row, 5).toString(), "");
        }
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_P(LookupComponentTest, WithoutViewModeOnlyTheCheckAnswersAndNoListOpens)
{
    // With view mode off no list ever opens: an empty text answers false for both listings, while
    // a code that is one record still fills Employee.
    QString text = "";
    EXPECT_FALSE(lookup.SearchListing(text, 203, false));
    EXPECT_FALSE(lookup.PatientListing(text, 204, false));
    text = "TEC001";
    EXPECT_TRUE(lookup.SearchListing(text, 203, false));
    EXPECT_EQ(lookup.Employee().LastName, "Garcia");
    EXPECT_TRUE(host.pickLists.isEmpty());
    EXPECT_TRUE(host.patientLists.isEmpty());
}

TEST_P(LookupComponentTest, FileNumFoundLooksInTheCurrentDepartment)
{
    // FileNumFound searches the host's current department, not the component's RevenueID: XR-0001
    // is found while the host says XR even though RevenueID is CT.
    lookup.RevenueID = "CT";
    host.current = "XR";
    EXPECT_TRUE(lookup.FileNumFound("XR-0001"));
    EXPECT_EQ(lookup.FileNum().HospNum, "H000001");
    EXPECT_EQ(lookup.FileNum().LastName, "Dela Cruz");
    EXPECT_FALSE(lookup.FileNumFound("XR-9999"));

    host.current = "CT";
    lookup.RevenueID = "XR";
    EXPECT_FALSE(lookup.FileNumFound("XR-0001"));
}

TEST_P(LookupComponentTest, FailuresGoToTheCaller)
{
    // A type given to the wrong listing method, or an unknown type such as 207, throws
    // platform::Error.
    QString text = "X";
    EXPECT_THROW(lookup.SearchListing(text, 204, true), platform::Error);
    EXPECT_THROW(lookup.PatientListing(text, 203, true), platform::Error);
    EXPECT_THROW(lookup.SearchListing(text, 207, true), platform::Error);

    // A component with no connection, or one whose Initialize_Classes was never called, also
    // throws.
    LookupComponent unconnected;
    unconnected.Initialize_Classes();
    EXPECT_THROW(unconnected.SearchListing(text, 203, true), platform::Error);
    LookupComponent uninitialised;
    EXPECT_THROW(uninitialised.SearchListing(text, 203, true), platform::Error);

    LookupComponent hostless;
    hostless.Initialize_Classes();
    hostless.setInitConnection(conn);
    // Without a host, an empty text that needs a list throws.
    text = "";
    EXPECT_THROW(hostless.SearchListing(text, 203, true), platform::Error);

    // With the file-number table dropped, both type 206 and FileNumFound throw, and no patient
    // list is opened first.
    conn.execute("DROP TABLE DEDUVUROZ..tbRadioFileNumbers");
    text = "XR-0001";
    EXPECT_THROW(lookup.PatientListing(text, 206, true), platform::Error);
    EXPECT_THROW(lookup.FileNumFound("XR-0001"), platform::Error);
    EXPECT_TRUE(host.patientLists.isEmpty());
}

// Runs every test of the suite once per backend the macro lists.
RIS_DB_INSTANTIATE_BACKENDS(LookupComponentTest);

} // namespace
