/*
 * Tests the patient result and request pickers by swapping their list windows for scripted lambdas
 * that record what each window was asked to show. The patient master list is shown first. Its
 * choice's hospital number, name and radiologist code fill the request passed to the results file
 * window, or to the request file window for the request picker, and that window's returned code
 * becomes the pick's result. Closing either list gives Cancelled with an empty code, and a missing
 * window gives Unavailable. The fixture's vectors keep every call in order, so the tests check how
 * often, and with what, each window was opened.
 */
#include <department/PatientResultPicker.h>

#include <support/program/ProgramFixture.h>

#include <vector>

using namespace department;

namespace {

// The two lists stand in as scripted answers; the test sees what each was shown.
class PatientResultPickerTest : public shared::tests::ProgramFixture {
protected:
    // Both file windows return the same scripted code, so one install serves both pickers. Calling
    // install again replaces the lambdas but keeps the recorded vectors, so later counts in a test
    // add up across installs.
    void install(std::optional<RequestMasterChoice> patient, std::optional<QString> result)
    {
        resultPickerWindows().showRequestMaster =
            [this, patient](const std::optional<QString>& criteria, const QString& title) {
                // A nullopt criteria is recorded as "(kept)", so the tests can tell an empty
                // search text ("|" plus the title) from no text passed at all.
                masterShown.push_back(criteria.value_or("(kept)") + "|" + title);
                return patient;
            };
        resultPickerWindows().showResultsFile = [this, result](const ResultsFileRequest& r) {
            // Each request is stored whole so the tests can check every field the picker copied
            // from the patient choice.
            filesShown.push_back(r);
            return result;
        };
        resultPickerWindows().showRequestFile = [this, result](const RequestFileRequest& r) {
            requestFilesShown.push_back(r);
            return result;
        };
    }

    std::vector<QString> masterShown;
    std::vector<ResultsFileRequest> filesShown;
    std::vector<RequestFileRequest> requestFilesShown;
};

TEST_F(PatientResultPickerTest, TheChosenPatientsResultIsAnswered)
{
    install(RequestMasterChoice{"H000001", "Dela Cruz, Juan Perez", "D001"}, QString("0000001"));
    const PatientResultPick pick = PickPatientResult("");
    EXPECT_EQ(pick.outcome, PatientResultPick::Picked);
    EXPECT_EQ(pick.resultCode, "0000001");
    ASSERT_EQ(masterShown.size(), 1u);
    // An empty search text still reaches the master list as a present, empty criteria, giving "|"
    // plus the title rather than "(kept)".
    EXPECT_EQ(masterShown[0], "|" + requestMasterTitle());
    ASSERT_EQ(filesShown.size(), 1u);
    EXPECT_EQ(filesShown[0].HospNum, "H000001");
    EXPECT_EQ(filesShown[0].PatientName, "Dela Cruz, Juan Perez");
    EXPECT_EQ(filesShown[0].RadCode, "D001");
    EXPECT_EQ(filesShown[0].FormTitle, resultsFileTitle());
    EXPECT_FALSE(requestMasterTitle().isEmpty());
    EXPECT_FALSE(resultsFileTitle().isEmpty());
}

TEST_F(PatientResultPickerTest, ClosingEitherListWithoutAChoiceGivesNothing)
{
    install(std::nullopt, QString("0000001"));
    PatientResultPick pick = PickPatientResult("dela");
    EXPECT_EQ(pick.outcome, PatientResultPick::Cancelled);
    EXPECT_EQ(pick.resultCode, "");
    EXPECT_EQ(masterShown.at(0), "dela|" + requestMasterTitle());
    EXPECT_TRUE(filesShown.empty()); // the result list never opens without a patient

    install(RequestMasterChoice{"H000001", "Dela Cruz, Juan Perez", ""}, std::nullopt);
    pick = PickPatientResult("");
    EXPECT_EQ(pick.outcome, PatientResultPick::Cancelled);
    EXPECT_EQ(pick.resultCode, "");
    // The count is still one: the first half never opened the results list and the vector was
    // kept, so this is the second pick's only call.
    EXPECT_EQ(filesShown.size(), 1u);
}

TEST_F(PatientResultPickerTest, WithoutTheListWindowsThePickerSaysSo)
{
    EXPECT_EQ(PickPatientResult("").outcome, PatientResultPick::Unavailable);
    // Only the master list is set. The chosen patient can't be carried on without the results
    // list, so the outcome stays Unavailable and no code is given.
    resultPickerWindows().showRequestMaster = [](const std::optional<QString>&, const QString&) {
        return std::optional<RequestMasterChoice>(RequestMasterChoice{"H000001", "", ""});
    };
    const PatientResultPick pick = PickPatientResult("");
    EXPECT_EQ(pick.outcome, PatientResultPick::Unavailable);
    EXPECT_EQ(pick.resultCode, "");
}

TEST_F(PatientResultPickerTest, ARequestIsPickedFromThePatientsRequestFile)
{
    install(RequestMasterChoice{"H000001", "Dela Cruz, Juan Perez", "D001"}, QString("0000007"));
    const PatientResultPick pick = PickPatientRequest();
    EXPECT_EQ(pick.outcome, PatientResultPick::Picked);
    EXPECT_EQ(pick.resultCode, "0000007");
    // The master list starts from what it was last given; the result list never opens.
    ASSERT_EQ(masterShown.size(), 1u);
    // The request picker passes no criteria, so the master list starts from its previous search
    // text.
    EXPECT_EQ(masterShown[0], "(kept)|" + requestMasterTitle());
    EXPECT_TRUE(filesShown.empty());
    ASSERT_EQ(requestFilesShown.size(), 1u);
    EXPECT_EQ(requestFilesShown[0].HospNum, "H000001");
    EXPECT_EQ(requestFilesShown[0].PatientName, "Dela Cruz, Juan Perez");
}

TEST_F(PatientResultPickerTest, ARequestPickClosedAtEitherListGivesNothing)
{
    install(std::nullopt, QString("0000007"));
    EXPECT_EQ(PickPatientRequest().outcome, PatientResultPick::Cancelled);
    EXPECT_TRUE(requestFilesShown.empty());

    install(RequestMasterChoice{"H000001", "Dela Cruz, Juan", ""}, std::nullopt);
    const PatientResultPick pick = PickPatientRequest();
    EXPECT_EQ(pick.outcome, PatientResultPick::Cancelled);
    EXPECT_EQ(pick.resultCode, "");
    // One showing, from the second install; the first pick stopped at the master list.
    EXPECT_EQ(requestFilesShown.size(), 1u);
}

TEST_F(PatientResultPickerTest, WithoutTheRequestFileTheRequestPickerSaysSo)
{
    install(RequestMasterChoice{"H000001", "", ""}, QString("0000007"));
    resultPickerWindows().showRequestFile = nullptr;
    EXPECT_EQ(PickPatientRequest().outcome, PatientResultPick::Unavailable);
    // The missing request window is found before anything opens, so the master list is never
    // shown.
    EXPECT_TRUE(masterShown.empty());
}

} // namespace
