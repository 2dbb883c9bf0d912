#include <db/Connection.h>
#include <hospital/DemoData.h>
#include <hospital/RequestStatusProcedures.h>
#include <platform/runtime/Error.h>
#include <requests/status/AdditionalInfo.h>
#include <requests/status/CaseNumbers.h>
#include <requests/status/ImagingReasons.h>
#include <support/program/ProgramBackendTest.h>

using namespace requests::status;
namespace demo = hospital::demo;

namespace {

// The case numbers, imaging reasons and clinical texts of the request status window's panels,
// on each backend, over the demo's requests of today.
class RequestPanelsOnBothBackends : public shared::tests::ProgramBackendTest {
protected:
    void setCaseNumber(const QString& revenueId, const QString& requestNum, const QVariant& number)
    {
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET AccessNum = ? "
                       "WHERE RevenueID = ? AND RequestNum = ?",
                       {number, revenueId, requestNum});
    }
    QString stored(const QString& column, const QString& revenueId, const QString& requestNum)
    {
        return conn()
            .query("SELECT " + column +
                       " FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = ? "
                       "AND RequestNum = ?",
                   {revenueId, requestNum})
            .text(0);
    }
};

TEST_P(RequestPanelsOnBothBackends, TheNextCaseNumberFollowsTheHighestOfTheDepartmentsSeries)
{
    EXPECT_EQ(proposeCaseNumber(conn(), "XR", "XR001"), "1");
    const struct {
        const char* stored[3]; // on X-ray requests 0000001 to 0000003; nullptr: none
        const char* next;
    } cases[] = {
        {{"7", nullptr, nullptr}, "8"},     {{"0041", "7", nullptr}, "0042"},
        {{"0099", "12", nullptr}, "0100"},  {{"41", "0041", nullptr}, "0042"},
        {{"2026-15", "A9", "9"}, "10"}, // numbers with other characters are no part of it
        {{"999", "1000", "00998"}, "1001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        for (int i = 0; i < 3; ++i)
            setCaseNumber("XR", QStringLiteral("000000%1").arg(i + 1),
                          c.stored[i] ? QVariant(c.stored[i]) : QVariant());
        EXPECT_EQ(proposeCaseNumber(conn(), "XR", "XR001"), c.next);
    }
    // Each form numbers on its own; a department of another form has no case numbers.
    EXPECT_EQ(proposeCaseNumber(conn(), "CT", "CT001"), "1");
    EXPECT_EQ(proposeCaseNumber(conn(), "P4", "PT001"), std::nullopt);
    EXPECT_EQ(proposeCaseNumber(conn(), "ZZ", "XR001"), std::nullopt);
}

TEST_P(RequestPanelsOnBothBackends, ACaseNumberIsGivenToOneLineOnly)
{
    const QString table = caseNumberTable("XRAY");
    ASSERT_EQ(table, "DEDUVUROZ..tbXRRequest");
    EXPECT_EQ(caseNumberTable("MRI"), "");
    EXPECT_EQ(loadCaseNumber(conn(), table, demo::PendingRequest, "XR001")->caseNum, "");
    EXPECT_FALSE(loadCaseNumber(conn(), table, demo::PendingRequest, "XR002"));

    // Stored trimmed, apostrophes in the hospital's stored form, read back as typed.
    EXPECT_EQ(saveCaseNumber(conn(), table, demo::PendingRequest, "XR001", " 12 ", " O'Day "),
              CaseNumberSaved::Saved);
    EXPECT_EQ(stored("AccessNum", "XR", demo::PendingRequest), "12");
    EXPECT_EQ(stored("Period", "XR", demo::PendingRequest), "O`Day");
    const std::optional<StoredCaseNumber> back =
        loadCaseNumber(conn(), table, demo::PendingRequest, "XR001");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->caseNum, "12");
    EXPECT_EQ(back->period, "O'Day");

    // The number is looked up as it will be stored: " 12" is taken as "12" is.
    for (const char* typed : {"12", " 12", "12 "}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(saveCaseNumber(conn(), table, demo::ExamUnderWayRequest, "XR002", typed, ""),
                  CaseNumberSaved::Taken);
        EXPECT_EQ(stored("COALESCE(AccessNum, '')", "XR", demo::ExamUnderWayRequest), "");
    }
    // Another section's table keeps its own numbers.
    EXPECT_EQ(saveCaseNumber(conn(), caseNumberTable("CTSCAN"), demo::PendingRequest, "CT001", "12",
                             "N/A"),
              CaseNumberSaved::Saved);
    // An apostrophe is a character of the number like any other.
    EXPECT_EQ(saveCaseNumber(conn(), table, demo::ExamUnderWayRequest, "XR002", "12'B", ""),
              CaseNumberSaved::Saved);
    EXPECT_EQ(stored("AccessNum", "XR", demo::ExamUnderWayRequest), "12`B");
    EXPECT_EQ(saveCaseNumber(conn(), table, demo::DraftedRequest, "XR001", "12'b", ""),
              CaseNumberSaved::Taken);
}

TEST_P(RequestPanelsOnBothBackends, ACaseNumberThatCannotBeStoredWritesNothing)
{
    const QString table = caseNumberTable("XRAY");
    const struct {
        const char *request, *code, *number;
    } refused[] = {
        {demo::PendingRequest, "XR001", "   "}, // no number
        {demo::PendingRequest, "XR009", "55"},  // no such line
        {"0000099", "XR001", "55"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.request) + " " + r.code + " '" + r.number + "'");
        EXPECT_THROW(saveCaseNumber(conn(), table, r.request, r.code, r.number, "x"),
                     platform::Error);
        EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "AccessNum IS NOT NULL OR "
                                                          "Period IS NOT NULL"),
                  0);
    }
}

TEST_P(RequestPanelsOnBothBackends, TheImagingReasonIsWrittenToTheDepartmentsTable)
{
    const QString slip = stored("RefNum", "XR", demo::PendingRequest);
    EXPECT_EQ(loadImagingReason(conn(), slip, "XR001", "XR"), "");
    EXPECT_FALSE(loadImagingReason(conn(), slip, "XR001", "CT"));

    saveImagingReason(conn(), "XRAY", "XR", slip, "XR001", "Patient's films lost; redo");
    EXPECT_EQ(stored("ImagingReason", "XR", demo::PendingRequest), "Patient`s films lost; redo");
    EXPECT_EQ(loadImagingReason(conn(), slip, "XR001", "XR"), "Patient's films lost; redo");

    // Each section form writes its own table.
    const QString ctSlip = stored("RefNum", "CT", demo::ExamUnderWayRequest);
    saveImagingReason(conn(), "CTSCAN", "CT", ctSlip, "CT001", "Contrast refused");
    EXPECT_EQ(stored("ImagingReason", "CT", demo::ExamUnderWayRequest), "Contrast refused");

    // A department of no section form writes through the common table, by its revenue ID.
    EXPECT_EQ(reasonTable("PET"), "DEDUVUROZ..tbrequestmaster");
    EXPECT_EQ(reasonTable("NUCLEAR"), "DEDUVUROZ..tbNucMaster");
    const QString petSlip = stored("RefNum", "P4", demo::PendingRequest);
    saveImagingReason(conn(), "PET", "P4", petSlip, "PT001", "Staging");
    EXPECT_EQ(stored("ImagingReason", "P4", demo::PendingRequest), "Staging");
    EXPECT_THROW(saveImagingReason(conn(), "PET", "Q1", petSlip, "PT001", "Staging"),
                 platform::Error);

    // A line that is not in the department's table is a failure, not a success.
    EXPECT_THROW(saveImagingReason(conn(), "CTSCAN", "CT", slip, "XR001", "Lost"), platform::Error);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "ImagingReason = 'Lost'"), 0);
}

TEST_P(RequestPanelsOnBothBackends, TheClinicalTextsOfThePatientsNewestCTRequest)
{
    // The demo's admitted patient: his CT request's texts and his contact number.
    AdditionalInfo info = loadAdditionalInfo(conn(), demo::DelaCruzVisit, demo::DelaCruzHospNum);
    EXPECT_EQ(info.particular, "Rule out intracranial bleed; on anticoagulants");
    EXPECT_EQ(info.relevant, "Fell at home two days ago; INR 2.8");
    EXPECT_EQ(info.precaution, "Claustrophobic: talk him through the scan");
    EXPECT_EQ(info.creatinine, "0.9 mg/dL");
    EXPECT_EQ(info.oximeter, "Yes");
    EXPECT_EQ(info.contactNum, "0917-555-0100");

    // Texts not recorded are the visit's chief complaint and brief history; a "|" marks one
    // left out, and a precaution left out is no text at all.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET particular = NULL, relevant = '|', "
                   "precaution = NULL WHERE RevenueID = 'CT' AND HospNum = ?",
                   {demo::DelaCruzHospNum});
    info = loadAdditionalInfo(conn(), demo::DelaCruzVisit, demo::DelaCruzHospNum);
    EXPECT_EQ(info.particular, "Cough");
    EXPECT_EQ(info.relevant, "Two weeks of productive cough.");
    EXPECT_EQ(info.precaution, "");
    // An out-patient's visit has a chief complaint only.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET particular = NULL "
                   "WHERE RevenueID = 'CT' AND HospNum = ?",
                   {demo::LimHospNum});
    info = loadAdditionalInfo(conn(), demo::LimVisit, demo::LimHospNum);
    EXPECT_EQ(info.particular, "Cough and fever for one week");
    EXPECT_EQ(info.relevant, "");
}

TEST_P(RequestPanelsOnBothBackends, TheClinicalTextsAreStoredOnTheNewestCTRequestAlone)
{
    // Lim has two CT requests: 0000002 of today and the cancelled 0000006, made older here.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET TransDate = ? "
                   "WHERE RevenueID = 'CT' AND RequestNum = ?",
                   {QDateTime(QDate(2026, 12, 1), QTime(8, 0)), demo::CancelledRequest});
    AdditionalInfo info;
    info.media = "Iodinated, 80 mL";
    info.creatinine = "1.1";
    info.ekg = "No";
    info.oximeter = "Yes";
    info.particular = "Patient's left kidney";
    info.relevant = "Nephrectomy '09";
    info.precaution = "Watch for a reaction";
    info.contactNum = "0918-000-1234";
    saveAdditionalInfo(conn(), demo::LimHospNum, info);
    EXPECT_EQ(stored("particular", "CT", demo::ExamUnderWayRequest), "Patient`s left kidney");
    EXPECT_EQ(stored("relevant", "CT", demo::ExamUnderWayRequest), "Nephrectomy `09");
    EXPECT_EQ(stored("media", "CT", demo::ExamUnderWayRequest), "Iodinated, 80 mL");
    EXPECT_EQ(stored("COALESCE(particular, '')", "CT", demo::CancelledRequest), "");
    EXPECT_EQ(stored("COALESCE(particular, '')", "XR", demo::ExamUnderWayRequest), "");
    const AdditionalInfo back = loadAdditionalInfo(conn(), demo::LimVisit, demo::LimHospNum);
    EXPECT_EQ(back.particular, info.particular);
    EXPECT_EQ(back.relevant, info.relevant);
    EXPECT_EQ(back.precaution, info.precaution);
    EXPECT_EQ(back.ekg, info.ekg);
    EXPECT_EQ(back.contactNum, "0918-000-1234");

    // A patient with no CT request has nowhere to keep them: refused, nothing written.
    info.contactNum = "0000";
    EXPECT_THROW(saveAdditionalInfo(conn(), demo::RamosHospNum, info), platform::Error);
    EXPECT_EQ(count("PATIENT_DATA..tbmaster", "TelNum = '0000'"), 0);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "media = ?", {info.media}), 1);
}

// The highest case number is read from the end of the department's index of its numbers, and
// a number is looked up through the index of the numbers, not by reading the department.
TEST_P(RequestPanelsOnBothBackends, CaseNumbersAreReadThroughTheirIndexes)
{
    if (GetParam() != db::BackendKind::Sqlite)
        GTEST_SKIP() << "the plan is read on SQLite";
    const auto plan = [this](const QString& sql, const QVariantList& values) {
        QString text;
        for (db::Recordset rs = conn().query("EXPLAIN QUERY PLAN " + sql, values); !rs.Eof();
             rs.MoveNext())
            text += rs.text(rs.fieldCount() - 1) + "\n";
        return text;
    };
    // Statistics read while no line has a case number do not turn the planner away from them.
    conn().execute("ANALYZE");
    const QString highest = plan(hospital::standin::HighestCaseNumberSql, {"XR"});
    EXPECT_TRUE(highest.contains("DEDUVUROZ__ixRequestsDeptCaseNum (RevenueID=?)"))
        << highest.toStdString();
    const QString taken =
        plan("SELECT 1 FROM DEDUVUROZ..tbXRRequest WHERE AccessNum = ? LIMIT 1", {"12"});
    EXPECT_TRUE(taken.contains("DEDUVUROZ__ixRequestsAccessNum (AccessNum=?)"))
        << taken.toStdString();
}

RIS_DB_INSTANTIATE_BACKENDS(RequestPanelsOnBothBackends);

} // namespace
