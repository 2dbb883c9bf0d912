/*
 * Tests MasterFilePicker, which looks up a master-file entry for the mode it is given and fills
 * that mode's record. A text that is a code fills the record directly; any other text opens a pick
 * list of the entries that begin with it. PickerHost records each pick-list request and returns
 * the preset answer, answers every patient list as cancelled and reports XR as the current
 * department. listRows runs a request's statement as the pick list does, binding the search text
 * wherever ## stands.
 */
#include <components/LookupHost.h>
#include <components/MasterFilePicker.h>

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <support/hospital/HospitalBackendTest.h>

using namespace components;

namespace {

// Answers the picker's pick list as the test says, and keeps what it was asked.
class PickerHost : public LookupHost {
public:
    std::optional<QString> showPickList(const PickListRequest& request) override
    {
        requests.append(request);
        return answer;
    }
    std::optional<QString> showPatientList(const PatientListRequest&) override
    {
        // Patient lists always answer as cancelled here.
        return std::nullopt;
    }
    QString currentRevenueID() const override { return "XR"; }

    QList<PickListRequest> requests;
    std::optional<QString> answer;
};

class MasterFilePickerTest : public hospital::tests::HospitalBackendTest {
protected:
    void SetUp() override
    {
        HospitalBackendTest::SetUp();
        // The picker is initialised before it gets its connection and host, so every test starts
        // with a connected, hosted picker.
        picker.Initialize_Classes();
        picker.setConnection(conn);
        picker.setHost(&host);
    }

    // The rows of a pick-list statement for a search text, as the pick list runs it.
    db::Recordset listRows(const LookupStatement& query, const QString& text)
    {
        db::Statement s = conn.prepare(QString(query.sql).replace("##", ":SearchText"));
        s.bind(u"SearchText", text);
        for (const auto& [name, value] : query.values)
            s.bind(name, value);
        return s.query();
    }

    PickerHost host;
    MasterFilePicker picker;
};

TEST_P(MasterFilePickerTest, ACodeFillsTheRecordOfItsModeWithoutAList)
{
    QString text = "XR002";
    ASSERT_TRUE(picker.SearchListing(text, MasterFilePicker::XRayExams));
    // A code fills the record of its mode; "d001" below shows that letter case does not matter for
    // doctors.
    EXPECT_EQ(picker.XRayExamRecord.ResultCode(), "XR002");
    EXPECT_EQ(picker.XRayExamRecord.XRAYExam(), "CHEST PA-LATERAL");
    EXPECT_EQ(picker.XRayExamRecord.Classification(), "A");
    EXPECT_EQ(picker.XRayExamRecord.RateA(), 500);
    EXPECT_DOUBLE_EQ(picker.XRayExamRecord.RateH(), 550);
    EXPECT_EQ(picker.XRayExamRecord.FixRate(), "N");

    text = "d001";
    ASSERT_TRUE(picker.SearchListing(text, MasterFilePicker::Doctors));
    EXPECT_EQ(picker.DoctorRecord.LastName(), "Reyes");
    EXPECT_EQ(picker.DoctorRecord.FirstName(), "Maria");
    EXPECT_EQ(picker.DoctorRecord.MiddleName(), "Santos");

    text = "C-0001";
    ASSERT_TRUE(picker.SearchListing(text, MasterFilePicker::Companies));
    EXPECT_EQ(picker.CompanyRecord.CompanyName(), "DEMO TRADING CORPORATION");

    // Mode 21 looks only among the items of the section in OtherSectionID.
    text = "PT001";
    // PT001 is not among section XR's items, so the lookup answers false; under P4 the same text
    // is found.
    picker.OtherSectionID = "XR";
    EXPECT_FALSE(picker.SearchListing(text, MasterFilePicker::OtherRevenues));
    picker.OtherSectionID = "P4";
    ASSERT_TRUE(picker.SearchListing(text, MasterFilePicker::OtherRevenues));
    EXPECT_EQ(picker.OtherRevenueRecord.otherrevenue(), "PET-CT WHOLE BODY");
    EXPECT_EQ(picker.OtherRevenueRecord.Classification(), "");
    EXPECT_TRUE(host.requests.isEmpty());
}

TEST_P(MasterFilePickerTest, AnyOtherTextOffersTheEntriesThatBeginWithIt)
{
    // "chest" is no code, so a list opens with the text as its criteria; the picked XR001 fills
    // the record, but the typed text stays as it was.
    QString text = "chest";
    host.answer = "XR001";
    ASSERT_TRUE(picker.SearchListing(text, MasterFilePicker::XRayExams));
    EXPECT_EQ(text, "chest");
    EXPECT_EQ(picker.XRayExamRecord.ResultCode(), "XR001");
    ASSERT_EQ(host.requests.size(), 1);
    EXPECT_EQ(host.requests[0].Criteria, "chest");
    // The rows for "chest" carry their codes at index 1, XR001 before XR002.
    db::Recordset rows = listRows(host.requests[0].Query, "chest");
    QStringList codes;
    for (; !rows.Eof(); rows.MoveNext())
        codes << rows.text(1);
    EXPECT_EQ(codes, QStringList({"XR001", "XR002"}));
    // A typed apostrophe is a bound value like any other text.
    EXPECT_TRUE(listRows(host.requests[0].Query, "o'brien").Eof());

    // No choice, or nothing that begins with the text: false, and the record keeps its entry.
    host.answer.reset();
    // A cancelled list answers false. The request count then staying at 2 shows that a text
    // nothing begins with opens no list at all.
    EXPECT_FALSE(picker.SearchListing(text, MasterFilePicker::XRayExams));
    text = "no such exam";
    EXPECT_FALSE(picker.SearchListing(text, MasterFilePicker::XRayExams));
    EXPECT_EQ(host.requests.size(), 2);
    EXPECT_EQ(picker.XRayExamRecord.ResultCode(), "XR001");
    // A mode the picker does not know finds nothing.
    text = "XR001";
    // An unknown mode answers false rather than throwing.
    EXPECT_FALSE(picker.SearchListing(text, 99));
}

// Mode 0: an address's code is that address; an empty text lists every address, by town.
TEST_P(MasterFilePickerTest, AddressesArePickedByCodeOrFromTheWholeList)
{
    // "2000" is an address code, so Hill Town is filled without a list; an empty text then lists
    // every address as "Town, Province", sorted by town.
    QString text = "2000";
    ASSERT_TRUE(picker.SearchListing(text, MasterFilePicker::Addresses));
    EXPECT_EQ(picker.AddressRecord.ResultCode(), "2000");
    EXPECT_EQ(picker.AddressRecord.Town(), "Hill Town");
    EXPECT_EQ(picker.AddressRecord.Province(), "Upland Province");
    EXPECT_TRUE(host.requests.isEmpty());

    text.clear();
    host.answer = "1001";
    ASSERT_TRUE(picker.SearchListing(text, MasterFilePicker::Addresses));
    EXPECT_EQ(picker.AddressRecord.Town(), "Harbor Town");
    ASSERT_EQ(host.requests.size(), 1);
    EXPECT_EQ(host.requests[0].SearchCaption, "Addresses");
    db::Recordset rows = listRows(host.requests[0].Query, "");
    QStringList names;
    for (; !rows.Eof(); rows.MoveNext())
        names << rows.text(0);
    EXPECT_EQ(names, QStringList({"Demo City, Demo Province", "Harbor Town, Demo Province",
                                  "Hill Town, Upland Province", "River Town, Upland Province"}));
    // A province's name finds its towns.
    EXPECT_EQ(listRows(host.requests[0].Query, "upland").RecordCount(), 2);
}

// Reading a field of a record that was never filled throws platform::Error, and the test checks
// its number.
TEST_P(MasterFilePickerTest, AnEmptyRecordIsAnErrorWhenRead)
{
    try {
        (void)picker.CTExamRecord.ResultCode();
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), 3021);
    }
}

// Runs every test of the suite once per backend the macro lists.
RIS_DB_INSTANTIATE_BACKENDS(MasterFilePickerTest);

} // namespace
