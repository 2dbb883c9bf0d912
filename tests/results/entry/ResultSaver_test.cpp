/*
 * Checks the result window's save functions against each database backend: saveNewResult for a
 * first save, saveEditedResult for re-saves and verifications, and currentResultState,
 * resultVersion and versionList for reading a result back. Each test builds a ResultSave with the
 * fixture's save helper and calls a save. It then reads the results, requests, history and audit
 * tables with plain SQL to see what was written. Several tests swap a stored procedure for one
 * that throws, and check that a failing step leaves nothing of the save behind. A plain test
 * covers the category and verify-date text helpers.
 */
#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <db/Values.h>
#include <hospital/DemoData.h>
#include <platform/runtime/Error.h>
#include <results/entry/ResultSaver.h>
#include <results/entry/ResultVersions.h>
#include <support/program/ProgramBackendTest.h>

using namespace results::entry;

namespace {

// The saves of the result window on each backend, over the demo's CT requests: 0000001 pending
// (H000001), 0000003 drafted (H000004), 0000004 verified (H000005); the demo's edit limit is 3.
class ResultSaverOnBothBackends : public shared::tests::ProgramBackendTest {
protected:
    // Builds a ResultSave with fixed exam, doctor and text fields for the given request and
    // patient. An empty verifier makes the save a draft and a non-empty one a verification, as the
    // tests below rely on. The text carries an apostrophe so tests can check how it is stored. The
    // audit text ends in the hospital number so that audits() can count one patient's saves.
    ResultSave save(const QString& request, const QString& hospNum, const QString& verifier)
    {
        ResultSave s;
        // The department is read from the connection on each call, so tests that only need the
        // department call save with empty arguments.
        s.department = captureDepartment(conn(), "CT", "1");
        s.requestNum = request;
        s.hospNum = hospNum;
        s.admNo = "ADM-1";
        s.examCode = "CT001";
        s.transDate = "12/12/2026";
        s.resultDate = QDateTime(QDate(2026, 12, 12), QTime(9, 30));
        s.examDate = QDateTime(QDate(2026, 12, 12), QTime(8, 0));
        s.doctorId = "D003";
        s.radioId = "D001";
        s.radioId2 = "D002";
        s.radTechId = hospital::demo::TechnologistCode;
        s.rtf = "{\\rtf1 Patient's brain is normal.}";
        s.plainText = "Patient's brain is normal.";
        s.actingEmployee = hospital::demo::RadiologistCode;
        s.verifierCode = verifier;
        // Matches the demo's edit limit, which TheEditLimitHoldsWhateverCountTheWindowRead
        // exercises: with a limit of 3, the database's edit count may reach 4 and no further.
        s.editLimit = 3;
        s.auditText = "SAVE EDITED RESULT; HOSPNUM:" + hospNum;
        return s;
    }

    // Reads a request's CT result row. The tests read columns 0 interpretation, 1 plain text, 2
    // verifier, 3 edit count, 4 transcriber, 5 technologist and 6 verify date; an Eof recordset
    // means no result was saved.
    db::Recordset result(const QString& request)
    {
        return conn().query("SELECT Interpretation, PlainText, VerifyByID, EditCount, "
                            "TranscribedbyID, RadTech, verifydate "
                            "FROM DEDUVUROZ..tbDeduvurozResults "
                            "WHERE RequestNum = ? AND RevenueID = 'CT'",
                            {request});
    }
    // Reads the request's status letter; the tests expect X while pending, Y once drafted and V
    // once verified.
    QString requestStatus(const QString& request)
    {
        return conn()
            .query("SELECT Status FROM DEDUVUROZ..tbDeduvurozRequests "
                   "WHERE RequestNum = ? AND RevenueID = 'CT'",
                   {request})
            .text(0);
    }
    // Returns the first column of the first row as an integer, which suits the COUNT(*) queries
    // below.
    qlonglong count(const QString& sql, const QVariantList& values = {})
    {
        return conn().query(sql, values).integer(0);
    }
    // Counts audit log rows whose Action equals the text, which the save helper fills from
    // auditText.
    qlonglong audits(const QString& action)
    {
        return count("SELECT COUNT(*) FROM BUILD_FILE..tbUserUpdateLog WHERE Action = ?", {action});
    }
    // Counts the superseded texts kept for a request in the CT history table.
    qlonglong versions(const QString& request)
    {
        return count("SELECT COUNT(*) FROM DEDUVUROZ..tbCTResultHistory WHERE RequestNum = ?",
                     {request});
    }
    // Replaces the named procedure, registered with that argument count, by one that always throws
    // a DbStatement error, so the save step that calls it fails partway through.
    void failing(const char* database, const char* procedure, int arguments)
    {
        conn().registerProcedure(database, procedure, arguments,
                                 [](db::Connection&, const QVariantList&) -> db::Recordset {
                                     throw platform::Error(platform::errnum::DbStatement,
                                                           "the server refused it");
                                 });
    }
};

// A draft is a first save without a verifier: it writes the result with no verifier and an edit
// count of 0, marks the request Y and logs one audit; a repeated first save returns AlreadySaved.
TEST_P(ResultSaverOnBothBackends, AFirstDraftCreatesTheResultAndMarksTheRequestDrafted)
{
    ASSERT_EQ(saveNewResult(conn(), save(hospital::demo::PendingRequest,
                                         hospital::demo::DelaCruzHospNum, "")),
              SaveOutcome::Saved);
    db::Recordset row = result(hospital::demo::PendingRequest);
    ASSERT_FALSE(row.Eof());
    EXPECT_EQ(row.text(0), "{\\rtf1 Patient`s brain is normal.}"); // stored with a grave accent
    EXPECT_EQ(row.text(1), "Patient`s brain is normal.");
    EXPECT_EQ(row.text(2), "");
    EXPECT_EQ(row.integer(3), 0);
    EXPECT_EQ(row.text(4), hospital::demo::RadiologistCode);
    EXPECT_EQ(row.text(5), hospital::demo::TechnologistCode);
    EXPECT_EQ(requestStatus(hospital::demo::PendingRequest), "Y");
    EXPECT_EQ(audits("SAVE EDITED RESULT; HOSPNUM:H000001"), 1);
    // currentResultState only needs a department, so it is taken from a save built with empty
    // arguments.
    EXPECT_EQ(
        currentResultState(conn(), save("", "", "").department, hospital::demo::PendingRequest)
            .saved,
        true);
    // A second first save finds the result and writes nothing.
    EXPECT_EQ(saveNewResult(conn(), save(hospital::demo::PendingRequest,
                                         hospital::demo::DelaCruzHospNum, "")),
              SaveOutcome::AlreadySaved);
    EXPECT_EQ(audits("SAVE EDITED RESULT; HOSPNUM:H000001"), 1);
}

// A first verification sets the verifier and the verify date and marks the request V, but the edit
// count stays 0: signing a new result is not counted as an edit.
TEST_P(ResultSaverOnBothBackends, AFirstVerificationRecordsTheVerifier)
{
    ASSERT_EQ(
        saveNewResult(conn(), save(hospital::demo::PendingRequest, hospital::demo::DelaCruzHospNum,
                                   hospital::demo::ResidentCode)),
        SaveOutcome::Saved);
    db::Recordset row = result(hospital::demo::PendingRequest);
    EXPECT_EQ(row.text(2), hospital::demo::ResidentCode);
    // Column 6 is the verify date; a draft leaves it null.
    EXPECT_FALSE(row.isNull(6));
    EXPECT_EQ(requestStatus(hospital::demo::PendingRequest), "V");
    const ResultState state =
        currentResultState(conn(), save("", "", "").department, hospital::demo::PendingRequest);
    EXPECT_TRUE(state.verified);
    EXPECT_EQ(state.editCount, 0);
}

// The file number feature is switched on for each case, so the file-number procedure is one of the
// steps that can fail.
TEST_P(ResultSaverOnBothBackends, AFailingStepLeavesNothingOfTheSave)
{
    // Every statement of a save in turn refuses: nothing of it stays.
    const struct {
        const char* database;
        const char* procedure;
        int arguments;
    } steps[] = {{"BUILD_FILE", "spBuild_LogUserUpdate", 3},
                 {"DEDUVUROZ", "spRadio_FileNumUpdate", 6},
                 {"DEDUVUROZ", "spRadio_SaveResult", 34}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.procedure);
        // Tearing down and setting up again gives each case fresh demo data and clears the
        // previous case's failing procedure.
        TearDown();
        SetUp();
        failing(step.database, step.procedure, step.arguments);
        ResultSave s = save(hospital::demo::PendingRequest, hospital::demo::DelaCruzHospNum, "");
        s.fileNumberFeature = true;
        s.fileNo = "CT-900";
        s.fileNumberSection = "CT";
        EXPECT_THROW(saveNewResult(conn(), s), platform::Error);
        EXPECT_TRUE(result(hospital::demo::PendingRequest).Eof());
        // The request keeps its pending status X, so the status change was undone along with the
        // result row.
        EXPECT_EQ(requestStatus(hospital::demo::PendingRequest), "X");
        EXPECT_EQ(count("SELECT COUNT(*) FROM DEDUVUROZ..tbRadioFileNumbers WHERE FileNum = ?",
                        {"CT-900"}),
                  0);
        EXPECT_EQ(audits("SAVE EDITED RESULT; HOSPNUM:H000001"), 0);
    }
}

// Verifying a draft moves the edit count to 1 and status to V, and stores the draft it replaced as
// version 1 together with the reason, the categories, the other category (as Remarks) and the
// verifier.
TEST_P(ResultSaverOnBothBackends, VerifyingADraftCountsOneEditAndKeepsTheDraftAsAVersion)
{
    const QString draft = result(hospital::demo::DraftedRequest).text(0);
    ResultSave s = save(hospital::demo::DraftedRequest, hospital::demo::NavarroHospNum,
                        hospital::demo::RadiologistCode);
    s.reason = "Laterality";
    s.categories = "1|0|1|0";
    s.otherCategory = "Wrong side";
    ASSERT_EQ(saveEditedResult(conn(), s), SaveOutcome::Saved);
    db::Recordset row = result(hospital::demo::DraftedRequest);
    EXPECT_EQ(row.text(0), "{\\rtf1 Patient`s brain is normal.}");
    EXPECT_EQ(row.text(2), hospital::demo::RadiologistCode);
    EXPECT_EQ(row.integer(3), 1);
    EXPECT_EQ(requestStatus(hospital::demo::DraftedRequest), "V");
    db::Recordset version =
        conn().query("SELECT Version, Interpretation, Reason, ReasonCategory, Remarks, VerifybyID "
                     "FROM DEDUVUROZ..tbCTResultHistory WHERE RequestNum = '0000003'");
    ASSERT_EQ(version.RecordCount(), 1);
    EXPECT_EQ(version.integer(0), 1);
    EXPECT_EQ(version.text(1), draft);
    EXPECT_EQ(version.text(2), "Laterality");
    EXPECT_EQ(version.text(3), "1|0|1|0");
    EXPECT_EQ(version.text(4), "Wrong side");
    EXPECT_EQ(version.text(5), hospital::demo::RadiologistCode);

    // resultVersion takes the version number as text; a text that is not a number finds nothing,
    // as the check after it shows.
    const auto shown = resultVersion(conn(), s.department, hospital::demo::DraftedRequest, "1");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->reason, "Laterality");
    EXPECT_EQ(shown->reasonCategory, "1|0|1|0");
    EXPECT_EQ(shown->resident, "Maria Santos Reyes");
    EXPECT_FALSE(resultVersion(conn(), s.department, hospital::demo::DraftedRequest, "Version"));
    EXPECT_EQ(versionList(conn(), s.department, hospital::demo::DraftedRequest).RecordCount(), 1);
}

// A draft re-save without a verifier replaces only the text: the edit count stays 0, the status
// stays Y and no version is kept. A save without a verifier on an already verified result returns
// AlreadyVerified, with the text unchanged and no audit written.
TEST_P(ResultSaverOnBothBackends, ADraftReSaveChangesTheTextOnlyAndIsRefusedOnceVerified)
{
    ASSERT_EQ(saveEditedResult(
                  conn(), save(hospital::demo::DraftedRequest, hospital::demo::NavarroHospNum, "")),
              SaveOutcome::Saved);
    EXPECT_EQ(result(hospital::demo::DraftedRequest).integer(3), 0);
    EXPECT_EQ(result(hospital::demo::DraftedRequest).text(1), "Patient`s brain is normal.");
    EXPECT_EQ(requestStatus(hospital::demo::DraftedRequest), "Y");
    EXPECT_EQ(versions(hospital::demo::DraftedRequest), 0);

    const QString verified = result(hospital::demo::VerifiedRequest).text(0);
    EXPECT_EQ(saveEditedResult(
                  conn(), save(hospital::demo::VerifiedRequest, hospital::demo::CastroHospNum, "")),
              SaveOutcome::AlreadyVerified);
    EXPECT_EQ(result(hospital::demo::VerifiedRequest).text(0), verified);
    EXPECT_EQ(audits("SAVE EDITED RESULT; HOSPNUM:H000005"), 0);
}

// expectedStoredText holds the text the window loaded; if the stored text differs, the save
// returns ChangedMeanwhile and writes nothing, not even an audit.
TEST_P(ResultSaverOnBothBackends, ADraftChangedElsewhereSinceTheWindowLoadedItIsNotSavedOver)
{
    // The loaded text is passed through db::fromStored, as the window holds it, before another
    // workstation's text is written over it.
    const QString loaded = db::fromStored(result(hospital::demo::DraftedRequest).text(0));
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozResults SET Interpretation = ? "
                   "WHERE RequestNum = '0000003' AND RevenueID = 'CT'",
                   {"{\\rtf1 Drafted at another workstation.}"});
    ResultSave s = save(hospital::demo::DraftedRequest, hospital::demo::NavarroHospNum, "");
    s.expectedStoredText = loaded;
    EXPECT_EQ(saveEditedResult(conn(), s), SaveOutcome::ChangedMeanwhile);
    EXPECT_EQ(result(hospital::demo::DraftedRequest).text(0),
              "{\\rtf1 Drafted at another workstation.}");
    EXPECT_EQ(audits("SAVE EDITED RESULT; HOSPNUM:H000004"), 0);

    // The text stored now is the one expected: the draft goes over it.
    s.expectedStoredText = "{\\rtf1 Drafted at another workstation.}";
    EXPECT_EQ(saveEditedResult(conn(), s), SaveOutcome::Saved);
    EXPECT_EQ(result(hospital::demo::DraftedRequest).text(1), "Patient`s brain is normal.");
}

// A verification from a window that loaded an older text signs nothing while the stored text
// is not the one the window loaded; once the user agrees, the text it replaces is kept as the
// version it supersedes. A window that loaded no result expects none.
TEST_P(ResultSaverOnBothBackends, AVerificationOverATextChangedElsewhereSignsNothingUntilAgreed)
{
    const QString elsewhere = "{\\rtf1 Older line.\\par Newest draft line.}";
    const struct {
        const char* name;
        const char* request;
        const char* hospNum;
        bool loadedAResult;
    } cases[] = {
        {"a draft", hospital::demo::DraftedRequest, hospital::demo::NavarroHospNum, true},
        {"no result when the window opened", hospital::demo::PendingRequest,
         hospital::demo::DelaCruzHospNum, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the case with no loaded result, a first save happens here and loaded stays an empty
        // string, so the window expects no result while one now exists.
        QString loaded;
        if (c.loadedAResult)
            loaded = db::fromStored(result(c.request).text(0));
        else
            ASSERT_EQ(saveNewResult(conn(), save(c.request, c.hospNum, "")), SaveOutcome::Saved);
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozResults SET Interpretation = ? "
                       "WHERE RequestNum = ? AND RevenueID = 'CT'",
                       {elsewhere, c.request});
        // Audits are counted before the save because the case with no loaded result has already
        // logged its first save.
        const qlonglong auditsBefore = audits("SAVE EDITED RESULT; HOSPNUM:" + QString(c.hospNum));
        ResultSave s = save(c.request, c.hospNum, "D001");
        s.expectedStoredText = loaded;
        EXPECT_EQ(saveEditedResult(conn(), s), SaveOutcome::ChangedMeanwhile);
        db::Recordset row = result(c.request);
        EXPECT_EQ(row.text(0), elsewhere);
        // The refused verification signs nothing: there is no verifier, the edit count is
        // unchanged and no version is kept.
        EXPECT_EQ(row.text(2), "");
        EXPECT_EQ(row.integer(3), 0);
        EXPECT_EQ(versions(c.request), 0);
        EXPECT_EQ(audits("SAVE EDITED RESULT; HOSPNUM:" + QString(c.hospNum)), auditsBefore);

        s.expectedStoredText.reset(); // the user agreed
        EXPECT_EQ(saveEditedResult(conn(), s), SaveOutcome::Saved);
        row = result(c.request);
        EXPECT_EQ(row.text(2), "D001");
        EXPECT_EQ(row.text(1), "Patient`s brain is normal.");
        // After agreement, the text from elsewhere is the one kept in history, not the text the
        // window first loaded.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DEDUVUROZ..tbCTResultHistory "
                        "WHERE RequestNum = ? AND Interpretation = ?",
                        {c.request, elsewhere}),
                  1);
    }
}

// Marks the CT and X-ray results of request 0000004 as released. A verification should clear the
// CT release in both the results and requests tables and leave the X-ray rows released.
TEST_P(ResultSaverOnBothBackends, AVerificationTakesBackTheReleaseOfTheTextItReplaces)
{
    // The X-ray request of the same number and patient is released too.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozResults SET isReleased = '1' "
                   "WHERE RequestNum = '0000004' AND RevenueID IN ('CT', 'XR')");
    // Counts released rows of request 0000004 in the given table and section; the table name is
    // put into the SQL text because it cannot be a bound parameter.
    const auto released = [&](const char* table, const char* section) {
        return count(QStringLiteral("SELECT COUNT(*) FROM DEDUVUROZ..%1 WHERE RequestNum = "
                                    "'0000004' AND RevenueID = ? AND isReleased = '1'")
                         .arg(QLatin1String(table)),
                     {section});
    };
    // The CT request is already released before the save, so the zero seen afterwards comes from
    // the save.
    ASSERT_EQ(released("tbDeduvurozRequests", "CT"), 1);
    ASSERT_EQ(saveEditedResult(conn(),
                               save(hospital::demo::VerifiedRequest, hospital::demo::CastroHospNum,
                                    hospital::demo::RadiologistCode)),
              SaveOutcome::Saved);
    for (const char* table : {"tbDeduvurozResults", "tbDeduvurozRequests"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(released(table, "CT"), 0);
        EXPECT_EQ(released(table, "XR"), 1);
    }
}

// Sets CT's counter to 41 with the prefix CT-, and gives CT-42 by hand to another patient.
TEST_P(ResultSaverOnBothBackends, TheFileNumberOfASaveIsDrawnWhenProposedAndRefusedWhenTaken)
{
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'CT-' "
                   "WHERE Department = 'CT'");
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioFileNumbers (RevenueID, FileNum, HospNum, "
                   "LastName, FirstName, MiddleName) VALUES ('CT', 'CT-42', 'H000009', 'Reyes', "
                   "'Ana', 'Cruz')");
    const auto resultRows = [&] {
        return count("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozResults "
                     "WHERE RequestNum = '0000001' AND RevenueID = 'CT'");
    };

    // A typed number another patient holds: refused, naming the holder; nothing is written.
    ResultSave typed = save(hospital::demo::PendingRequest, hospital::demo::DelaCruzHospNum, "");
    typed.fileNumberFeature = true;
    typed.fileNumberSection = "CT";
    typed.fileNo = "CT-42";
    // A typed file number held by another patient throws, with a message naming the holder, and no
    // result row is written.
    try {
        saveNewResult(conn(), typed);
        ADD_FAILURE() << "the number of another patient was saved";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(),
                  "The File Num. CT-42 is assigned to Reyes, Ana Cruz (H000009). Nothing was "
                  "saved.");
    }
    EXPECT_EQ(resultRows(), 0);

    // The number "*New" proposed (the counter's next, meanwhile given by hand) is drawn at the
    // save: the next free one, in the result and for the patient, and the counter moves on.
    ResultSave proposed = typed;
    proposed.fileNoProposal = {"CT-42", "CT-42"};
    // Worked through: the counter stands at 41, so the next number is CT-42; that number is taken,
    // so the save draws CT-43, writes it in the result and for this patient, and moves the counter
    // to 43.
    ASSERT_EQ(saveNewResult(conn(), proposed), SaveOutcome::Saved);
    EXPECT_EQ(conn()
                  .query("SELECT FileNum FROM DEDUVUROZ..tbDeduvurozResults "
                         "WHERE RequestNum = '0000001' AND RevenueID = 'CT'")
                  .text(0),
              "CT-43");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEDUVUROZ..tbRadioFileNumbers "
                    "WHERE RevenueID = 'CT' AND HospNum = 'H000001' AND FileNum = 'CT-43'"),
              1);
    EXPECT_EQ(conn()
                  .query("SELECT FileNumber FROM DEDUVUROZ..tbRadioSetup "
                         "WHERE Department = 'CT'")
                  .text(0),
              "43");
}

TEST_P(ResultSaverOnBothBackends, TheEditLimitHoldsWhateverCountTheWindowRead)
{
    // Limit 3: edits at the counts 0 to 3 go through, the fifth is refused. Each workstation
    // read count 0 when its window opened; the database's count decides.
    for (int edit = 1; edit <= 4; ++edit) {
        SCOPED_TRACE(edit);
        ResultSave s = save(hospital::demo::VerifiedRequest, hospital::demo::CastroHospNum,
                            hospital::demo::RadiologistCode);
        // Each edit writes its own text so that the history can show which text each version
        // replaced.
        s.rtf = QString("{\\rtf1 Edit %1}").arg(edit);
        ASSERT_EQ(saveEditedResult(conn(), s), SaveOutcome::Saved);
        EXPECT_EQ(result(hospital::demo::VerifiedRequest).integer(3), edit);
    }
    ResultSave late = save(hospital::demo::VerifiedRequest, hospital::demo::CastroHospNum,
                           hospital::demo::RadiologistCode);
    late.rtf = "{\\rtf1 Too late}";
    // The database count is 4 by now, so the fifth edit is refused, and the count and text stay as
    // the fourth edit left them.
    EXPECT_EQ(saveEditedResult(conn(), late), SaveOutcome::EditLimitReached);
    EXPECT_EQ(result(hospital::demo::VerifiedRequest).integer(3), 4);
    EXPECT_EQ(result(hospital::demo::VerifiedRequest).text(0), "{\\rtf1 Edit 4}");
    // Every edit kept the text it replaced, under its own number.
    db::Recordset kept = conn().query("SELECT Version, Interpretation FROM "
                                      "DEDUVUROZ..tbCTResultHistory WHERE RequestNum = '0000004' "
                                      "ORDER BY Version");
    ASSERT_EQ(kept.RecordCount(), 4);
    // Version 1 holds the demo's verified text, which is not checked; versions 2 to 4 hold the
    // texts of edits 1 to 3.
    for (int v = 1; v <= 4; ++v, kept.MoveNext()) {
        EXPECT_EQ(kept.integer(0), v);
        if (v > 1) {
            EXPECT_EQ(kept.text(1), QString("{\\rtf1 Edit %1}").arg(v - 1));
        }
    }
}

// When saving the version or the audit fails during an edit of a verified result, the call throws
// and the edit count, the text and the history all stay as they were.
TEST_P(ResultSaverOnBothBackends, AFailedVerificationCountsNothingAndKeepsNoVersion)
{
    for (const auto& [database, procedure, arguments] :
         {std::tuple{"DEDUVUROZ", "spRadio_SaveVersion", 17},
          std::tuple{"BUILD_FILE", "spBuild_LogUserUpdate", 3}}) {
        SCOPED_TRACE(procedure);
        TearDown();
        SetUp();
        failing(database, procedure, arguments);
        const QString before = result(hospital::demo::VerifiedRequest).text(0);
        EXPECT_THROW(saveEditedResult(conn(), save(hospital::demo::VerifiedRequest,
                                                   hospital::demo::CastroHospNum, "RES001")),
                     platform::Error);
        EXPECT_EQ(result(hospital::demo::VerifiedRequest).integer(3), 0);
        EXPECT_EQ(result(hospital::demo::VerifiedRequest).text(0), before);
        EXPECT_EQ(versions(hospital::demo::VerifiedRequest), 0);
    }
}

// joinCategories joins the ticks with a bar; splitCategories always returns as many ticks as boxes
// were asked for.
TEST(ResultVersions, CategoriesAndDates)
{
    EXPECT_EQ(joinCategories({1, 0, 1, 0}), "1|0|1|0");
    EXPECT_EQ(joinCategories({0, 0, 0, 0}), "0|0|0|0");
    const struct {
        const char* stored;
        QList<int> ticks;
    } cases[] = {
        {"0|1|0|0", {0, 1, 0, 0}},   {"1|0|1|0", {1, 0, 1, 0}},
        {"1|2", {1, 2, 0, 0}},       // a shorter list ticks what it has
        {"x|1|7|1", {0, 1, 0, 1}},   // unreadable and impossible values read 0
        {"1|0|0|0|1", {1, 0, 0, 0}}, // pieces beyond the boxes are left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(splitCategories(c.stored, 4), c.ticks);
    }
    // verifyDateText writes the month abbreviation, pads the day and the hour with a space to two
    // places and uses a 12-hour clock with AM or PM, so hour 0 prints as 12:00AM and hour 12 as
    // 12:30PM.
    EXPECT_EQ(verifyDateText(QDateTime(QDate(2026, 12, 2), QTime(9, 5))), "Dec  2 2026  9:05AM");
    EXPECT_EQ(verifyDateText(QDateTime(QDate(2026, 1, 12), QTime(12, 30))), "Jan 12 2026 12:30PM");
    EXPECT_EQ(verifyDateText(QDateTime(QDate(2026, 1, 12), QTime(0, 0))), "Jan 12 2026 12:00AM");
}

// Supplies reach the stock card only when a verification succeeds.
TEST_P(ResultSaverOnBothBackends, TheSuppliesGoToTheStockCardWithAVerificationOnly)
{
    components::StockCardComponent stock;
    ASSERT_TRUE(stock.InitConnect(conn()));
    shared::StockCardItem gauze;
    gauze.inventoryCode = "CS";
    gauze.hospNum = hospital::demo::NavarroHospNum;
    gauze.chargeCode = "10001";
    gauze.refNum = "REF-3";
    gauze.quantity = 2;
    gauze.location = "117";
    auto lines = [&] {
        return count("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE ItemID = '10001'");
    };

    // A draft never posts them; a refused verification neither; a failing one undoes them.
    ResultSave draft = save(hospital::demo::DraftedRequest, hospital::demo::NavarroHospNum, "");
    draft.supplies = {gauze};
    draft.stockCard = &stock;
    // A draft save ignores the supplies even though a stock card is given.
    ASSERT_EQ(saveEditedResult(conn(), draft), SaveOutcome::Saved);
    EXPECT_EQ(lines(), 0);
    ResultSave verify = save(hospital::demo::DraftedRequest, hospital::demo::NavarroHospNum,
                             hospital::demo::RadiologistCode);
    verify.supplies = {gauze};
    verify.stockCard = nullptr;
    // A verification with supplies but no stock card throws and leaves the draft unsigned.
    EXPECT_THROW(saveEditedResult(conn(), verify), platform::Error);
    EXPECT_EQ(result(hospital::demo::DraftedRequest).text(2), "");
    verify.stockCard = &stock;
    // The second supply has an unknown charge code; the whole verification throws and the valid
    // first supply is not posted either.
    verify.supplies = {gauze, gauze};
    verify.supplies[1].chargeCode = "NO-SUCH-ITEM";
    EXPECT_THROW(saveEditedResult(conn(), verify), platform::Error);
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(result(hospital::demo::DraftedRequest).text(2), "");

    verify.supplies = {gauze};
    // With one valid supply and the stock card, the verification posts exactly one stock card line
    // and records the verifier.
    ASSERT_EQ(saveEditedResult(conn(), verify), SaveOutcome::Saved);
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(result(hospital::demo::DraftedRequest).text(2), hospital::demo::RadiologistCode);
}

RIS_DB_INSTANTIATE_BACKENDS(ResultSaverOnBothBackends);

} // namespace
