/*
 * Pins four small helpers of result request loading with table-driven cases: the patient address
 * join, the requesting doctor's name, the next control number and the completion of the history
 * boxes from a diagnosis record. Each case runs the helper on plain inputs and compares the
 * result.
 */
#include <results/entry/ResultRequest.h>

#include <gtest/gtest.h>

using namespace results::entry;

namespace {

TEST(ResultRequest, TheAddressJoinsThePiecesThePatientHas)
{
    // Empty pieces between present ones leave no separator: barangay and town alone give "San
    // Roque, Malolos", and the province alone gives "Bulacan".
    const struct {
        const char *street, *barangay, *town, *province, *address;
    } cases[] = {
        {"12 Rizal St", "San Roque", "Malolos", "Bulacan",
         "12 Rizal St, San Roque, Malolos, Bulacan"},
        {"", "", "", "", ""},
        {"12 Rizal St", "", "", "", "12 Rizal St, "},
        {"", "San Roque", "Malolos", "", "San Roque, Malolos"},
        {"", "", "", "Bulacan", "Bulacan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(patientAddress(c.street, c.barangay, c.town, c.province), c.address);
    }
}

TEST(ResultRequest, TheRequestingDoctorIsFreeTextForCodeZero)
{
    // Doctor code "0" takes the free text instead of the name parts. A blank code gives an empty
    // name even when names and free text are given, and an empty middle name drops its space.
    const struct {
        const char *id, *first, *middle, *last, *free, *name;
    } cases[] = {
        {"D003", "Ramon", "Tan", "Mendoza", "", "Ramon Tan Mendoza"},
        {"D003", "Ramon", "", "Mendoza", "", "Ramon Mendoza"},
        {"D003", "Ramon", "", "", "", "Ramon"},
        {"0", "", "", "", "Dr. Outside", "Dr. Outside"},
        {"  ", "Ramon", "Tan", "Mendoza", "Dr. Outside", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(requestingDoctor(c.id, c.first, c.middle, c.last, c.free), c.name);
    }
}

TEST(ResultRequest, TheControlNumberIsTheNextOneWithAtLeastTenDigits)
{
    // The stored number plus one, left-padded with zeros to ten digits: "41" gives "0000000042",
    // an empty value counts as zero and gives "0000000001", and "9999999999" grows to eleven
    // digits.
    const struct {
        const char *stored, *shown;
    } cases[] = {{"41", "0000000042"}, {"9999999999", "10000000000"}, {"", "0000000001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(nextControlNumber(c.stored), c.shown);
    }
}

TEST(ResultRequest, TheNotesAreCompletedFromTheWardAndTheDiagnosisRecord)
{
    const DiagnosisRecord full{"Cough", "Pneumonia", "Fever for 3 days", "Rule out pneumonia",
                               "Appendectomy"};
    const DiagnosisRecord noReasons{"Cough", "Pneumonia", "Fever for 3 days", "", ""};
    // Empty boxes take the record's fourth and fifth fields, with its third field as the
    // diagnosis. Without a record reason, the reason becomes the ward remark, "; " and the
    // record's first field, and the surgical box falls back to "No Surgical History.". A loaded
    // reason leaves the reason and surgical boxes as they are, and a filled diagnosis box gets the
    // record's second field.
    const struct {
        const char* name;
        History current;
        const char* remark;
        DiagnosisRecord record;
        History done;
    } cases[] = {
        {"empty boxes take the record",
         {"", "", ""},
         "",
         full,
         {"Rule out pneumonia", "Appendectomy", "Fever for 3 days"}},
        {"no imaging reason: the ward's remark and the complaint",
         {"", "", ""},
         "Portable",
         noReasons,
         {"Portable; Cough", "No Surgical History.", "Fever for 3 days"}},
        {"nothing anywhere", {"", "", ""}, "", {}, {"; ", "No Surgical History.", ""}},
        {"a loaded surgical history stays when the record has none",
         {"", "Cholecystectomy", ""},
         "",
         noReasons,
         {"; Cough", "Cholecystectomy", "Fever for 3 days"}},
        {"a loaded reason keeps both",
         {"Trauma", "Cholecystectomy", ""},
         "",
         full,
         {"Trauma", "Cholecystectomy", "Fever for 3 days"}},
        {"a filled diagnosis box takes the record's diagnosis",
         {"Trauma", "", "Old"},
         "",
         full,
         {"Trauma", "", "Pneumonia"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const History done = completeHistory(c.current, c.remark, c.record);
        EXPECT_EQ(done.reason, c.done.reason);
        EXPECT_EQ(done.surgical, c.done.surgical);
        EXPECT_EQ(done.admittingDiagnosis, c.done.admittingDiagnosis);
    }
}

} // namespace
