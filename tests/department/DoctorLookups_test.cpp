/*
 * Checks the doctor and staff look-ups of clsRadiologist, clsResidentDoctors, clsSonologist and
 * clsNucmed against the demo staff. Each Case pairs one validating member with three texts: a code
 * of one person, a text that opens the frmSearch pick list, and a text that matches no one. The
 * parameterised fixture runs the same three scenarios for every case, seeding the texts with an
 * earlier look-up so that a failed look-up can be shown to keep them. Edge tests change rows
 * through conn() to cover null names, apostrophes, a person deleted while the list is open, and a
 * dropped table. A last suite calls the search procedures directly on each backend and checks
 * their record, count and list modes.
 */
#include <department/DoctorLookups.h>
#include <department/frmSearch.h>

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Constants.h>
#include <support/program/ProgramBackendTest.h>
#include <support/program/ProgramFixture.h>
#include <support/ui/Drive.h>

#include <functional>

using namespace department;
using namespace platform::ui::tests;
namespace ui = platform::ui;

namespace {

// One validating operation of one class, run on the texts `props` holds; the texts come back
// in `props`.
using Operation = std::function<bool(DoctorLookupClass& props, const QString& text)>;

// Builds an Operation that copies the shared texts into a fresh C through its DoctorLookupClass
// base, calls the member on it, and copies the base back. C must derive from DoctorLookupClass.
// props is written back whether the member returns true or false, so whatever a failed look-up
// does to the texts is what the tests see.
template <class C, bool (C::*Validate)(const QString&)> Operation op()
{
    return [](DoctorLookupClass& props, const QString& text) {
        C person;
        // Assigning through the base reference copies only the DoctorLookupClass part, leaving the
        // rest of the default-constructed C as it is.
        static_cast<DoctorLookupClass&>(person) = props;
        const bool ok = (person.*Validate)(text);
        // Copying the base back is the only way the caller sees the texts the member set; a
        // dropped copy would make every look-up appear to change nothing.
        props = person;
        return ok;
    };
}

// Demo staff: doctors Reyes D001 (cardiology, nuclear medicine, sonologist), Cruz D002
// (resident), Mendoza D003, Aquino D004, Villanueva D005 (cardiology, vascular, nuclear
// medicine, sonologist); nuclear technologist Garcia TEC001.
struct Case {
    // Used as the suffix of each instantiated test name, so it must be unique among the cases and
    // made of characters a test name allows.
    const char* name;
    Operation validate;
    const char* oneCode;     // a code the operation takes at once
    const char* oneLastName; // whose surname that is
    const char* severalText; // a text that opens the pick list
    const char* caption;     // the pick list's caption
    QStringList listed;      // the persons listed for that text, by name
    const char* firstCode;   // the code of the first one, which the test chooses
    const char* noneText;    // a text that matches no one of this search
};

// One case per validating member, eight in all. An empty severalText lists everyone that search
// allows. noneText is often a real code of someone outside the search, such as D001 for residents
// or D003 for cardiology, so it is the filter of that search, not the code, that finds no one.
const Case kCases[] = {
    {"Doctors",
     op<clsRadiologist, &clsRadiologist::Validate>(),
     "D003",
     "Mendoza",
     "",
     "Doctors",
     {"Aquino, Celia Go", "Cruz, Jose Lim", "Mendoza, Ramon Tan", "Reyes, Maria Santos",
      "Villanueva, Carlos Uy"},
     "D004",
     "ZZ"},
    {"Residents",
     op<clsRadiologist, &clsRadiologist::ValidateResident>(),
     "D002",
     "Cruz",
     "C",
     "Resident Doctors",
     {"Cruz, Jose Lim"},
     "D002",
     "D001"},
    {"Cardiology",
     op<clsRadiologist, &clsRadiologist::ValidateCardio>(),
     "D005",
     "Villanueva",
     "",
     "Doctors",
     {"Reyes, Maria Santos", "Villanueva, Carlos Uy"},
     "D001",
     "D003"},
    {"Vascular",
     op<clsRadiologist, &clsRadiologist::ValidateVascular>(),
     "D005",
     "Villanueva",
     "vil",
     "Doctors",
     {"Villanueva, Carlos Uy"},
     "D005",
     "D001"},
    {"ResidentDoctors",
     op<clsResidentDoctors, &clsResidentDoctors::Validate>(),
     "D002",
     "Cruz",
     "cruz, j",
     "Resident Doctors",
     {"Cruz, Jose Lim"},
     "D002",
     "D003"},
    {"Sonologists",
     op<clsSonologist, &clsSonologist::Validate>(),
     "D001",
     "Reyes",
     "",
     "Radiologists",
     {"Reyes, Maria Santos", "Villanueva, Carlos Uy"},
     "D001",
     "D002"},
    {"NuclearMedicine",
     op<clsNucmed, &clsNucmed::Validate>(),
     "D005",
     "Villanueva",
     "R",
     "Doctors",
     {"Reyes, Maria Santos"},
     "D001",
     "D004"},
    {"NuclearTechnologists",
     op<clsNucmed, &clsNucmed::ValidateNucTech>(),
     "TEC001",
     "Garcia",
     "ga",
     "Doctors",
     {"Garcia, Ana Dela"},
     "TEC001",
     "D001"},
};

// Starts at row 1, leaving row 0 out, and reads column 1 of each row in grid order. The expected
// lists therefore check both who is listed and in what order.
QStringList listedNames(frmSearch& pick)
{
    QStringList out;
    for (int row = 1; row < pick.grdDispWindow.Rows(); ++row)
        out << pick.grdDispWindow.TextMatrix(row, 1);
    return out;
}

// Every TEST_P below runs once per entry of kCases through GetParam(). host comes from
// ProgramFixture: tests queue on it the modal windows and message boxes they expect, and it
// collects the boxes shown.
class DoctorLookupsTest : public shared::tests::ProgramFixture,
                          public ::testing::WithParamInterface<Case> {
protected:
    // Texts from an earlier look-up, which a look-up that settles on no one keeps.
    static DoctorLookupClass earlier()
    {
        DoctorLookupClass props;
        props.DoctorID = "OLD";
        props.LastName = "Old";
        props.FirstName = "Earlier";
        props.MiddleName = "Kept";
        return props;
    }
    // All four fields are checked, so a look-up that cleared or only partly overwrote the texts
    // fails here.
    static void expectEarlier(const DoctorLookupClass& props)
    {
        EXPECT_EQ(props.DoctorID, "OLD");
        EXPECT_EQ(props.LastName, "Old");
        EXPECT_EQ(props.FirstName, "Earlier");
        EXPECT_EQ(props.MiddleName, "Kept");
    }
};

// A code of exactly one person goes straight to the texts, replacing the earlier values with no
// box shown. FirstName and MiddleName are only checked to be non-empty, because the cases record
// surnames alone.
TEST_P(DoctorLookupsTest, ACodeOfOnePersonFillsTheTextsWithoutAListOrMessage)
{
    DoctorLookupClass props = earlier();
    EXPECT_TRUE(GetParam().validate(props, GetParam().oneCode));
    EXPECT_EQ(props.DoctorID, GetParam().oneCode);
    EXPECT_EQ(props.LastName, GetParam().oneLastName);
    EXPECT_FALSE(props.FirstName.isEmpty());
    EXPECT_FALSE(props.MiddleName.isEmpty());
    EXPECT_TRUE(host.boxes().isEmpty());
}

// The pick list is queued before the call. Its handler checks the caption and the rows, then
// selects row 1. The chosen code is read again, so the texts come from that record, and the first
// listed name must begin with "LastName, FirstName".
TEST_P(DoctorLookupsTest, AnyOtherMatchOpensThePickListAndTheChoiceIsReadAgain)
{
    const Case& c = GetParam();
    host.expectModal<frmSearch>([&c](frmSearch& pick) {
        EXPECT_EQ(pick.lblSTitle.Caption(), c.caption);
        EXPECT_EQ(listedNames(pick), c.listed);
        // Row 1 is the first row listedNames reads, so firstCode is the code of listed.first().
        pick.grdDispWindow.setRow(1);
        click(pick.cmdSelect);
    });
    DoctorLookupClass props = earlier();
    EXPECT_TRUE(c.validate(props, c.severalText));
    EXPECT_EQ(props.DoctorID, c.firstCode);
    EXPECT_TRUE(c.listed.first().startsWith(props.LastName + ", " + props.FirstName));
    EXPECT_TRUE(host.boxes().isEmpty());
}

// Two failures on the same props. An unmatched text shows one exclamation box with the given text
// and title, while a cancelled list shows none, so exactly one box is counted at the end. Both
// calls return false and keep the earlier texts.
TEST_P(DoctorLookupsTest, NoMatchWarnsOnceAndACancelledListIsSilent)
{
    const Case& c = GetParam();
    host.expectMsgBox("Item does not exists.").title("Deduvuroz").icon(ui::MsgIcon::Exclamation);
    DoctorLookupClass props = earlier();
    EXPECT_FALSE(c.validate(props, c.noneText));
    expectEarlier(props);

    host.expectModal<frmSearch>([](frmSearch& pick) { click(pick.cmdCancel); });
    // props still holds the earlier texts here, because the first failed call kept them.
    EXPECT_FALSE(c.validate(props, c.severalText));
    expectEarlier(props);
    EXPECT_EQ(host.boxes().size(), 1);
}

// The name generator returns Case::name, which makes EveryOperation/Residents and the like the
// visible test names.
INSTANTIATE_TEST_SUITE_P(EveryOperation, DoctorLookupsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

class DoctorLookupEdgesTest : public shared::tests::ProgramFixture {};

TEST_F(DoctorLookupEdgesTest, NullNamesReadAsEmptyTexts)
{
    // Only DoctorID and LastName are given, so FirstName and MiddleName are NULL in the row. The
    // look-up must replace the stale "Stale" with an empty text rather than keep it.
    conn().execute("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName) VALUES ('D900', "
                   "'Lopez')");
    clsRadiologist doctor;
    doctor.FirstName = "Stale";
    ASSERT_TRUE(doctor.Validate("D900"));
    EXPECT_EQ(doctor.LastName, "Lopez");
    EXPECT_EQ(doctor.FirstName, "");
    EXPECT_EQ(doctor.MiddleName, "");
}

TEST_F(DoctorLookupEdgesTest, AnApostropheIsSearchedForAndNeverBreaksTheStatement)
{
    // Names are stored with a grave accent in place of an apostrophe.
    conn().execute("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES "
                   "('D901', 'O`Brien', 'Sean')");
    // The typed apostrophe must match the grave accent stored in the name, so "o'b" finds O`Brien.
    // The listed name ends in a blank where the NULL middle name would follow.
    host.expectModal<frmSearch>([](frmSearch& pick) {
        EXPECT_EQ(listedNames(pick), QStringList{"O`Brien, Sean "});
        click(pick.cmdSelect);
    });
    clsRadiologist doctor;
    ASSERT_TRUE(doctor.Validate("o'b"));
    EXPECT_EQ(doctor.DoctorID, "D901");

    host.expectMsgBox("Item does not exists.");
    // A text whose quotes would close a string literal inside a statement is searched for as plain
    // text. It matches no one, shows the not-found box, returns false, and leaves the DoctorID
    // from the earlier look-up.
    EXPECT_FALSE(doctor.Validate("x' OR '1'='1"));
    EXPECT_EQ(doctor.DoctorID, "D901");
}

TEST_F(DoctorLookupEdgesTest, APersonGoneBeforeTheChoiceIsReadAgainIsNoMatch)
{
    // The row is deleted while the list is open, so reading the chosen code again finds nothing.
    // The call then warns as for no match, returns false, and DoctorID stays empty.
    host.expectModal<frmSearch>([this](frmSearch& pick) {
        conn().execute("DELETE FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = 'D002'");
        click(pick.cmdSelect);
    });
    host.expectMsgBox("Item does not exists.");
    clsRadiologist doctor;
    EXPECT_FALSE(doctor.ValidateResident("cruz"));
    EXPECT_EQ(doctor.DoctorID, "");
}

TEST_F(DoctorLookupEdgesTest, ADatabaseFailureGoesToTheCallerWithTheTextsUnchanged)
{
    clsRadiologist doctor;
    ASSERT_TRUE(doctor.ValidateCardio("D001"));
    // Dropping tbRadioStaffRoles makes the next cardiology look-up fail in the database. The
    // platform::Error reaches the caller, and the texts from the D001 look-up stay as they were.
    conn().execute("DROP TABLE DEDUVUROZ..tbRadioStaffRoles");
    EXPECT_THROW(doctor.ValidateCardio("D005"), platform::Error);
    EXPECT_EQ(doctor.DoctorID, "D001");
    EXPECT_EQ(doctor.LastName, "Reyes");
}

} // namespace

namespace {

// The searches' statements, on each backend: one record by code, the count by code or name,
// the pick list with the person of the code first.
class DoctorSearchesOnBothBackends : public shared::tests::ProgramBackendTest {};

// Each procedure takes a mode string and a text through conn().call. " d003 " finds D003 and
// "tec001" finds TEC001, so the text is trimmed and compared without case. "o'b" counts zero
// because the demo data has no such name. The unknown mode "99" throws platform::Error.
TEST_P(DoctorSearchesOnBothBackends, RecordCountAndListModes)
{
    auto call = [this](const char* procedure, const char* mode, const QString& text) {
        return conn().call("DEDUVUROZ", procedure, {QString::fromLatin1(mode), text});
    };
    db::Recordset one = call("spRadio_SearchRadiologists", "1", " d003 ");
    ASSERT_EQ(one.RecordCount(), 1);
    EXPECT_EQ(one.text(u"DoctorID"), "D003");
    EXPECT_EQ(one.text(u"MiddleName"), "Tan");
    EXPECT_EQ(call("spRadio_SearchRadiologists", "2", "re").integer(u"RecCount"), 1);
    EXPECT_EQ(call("spRadio_SearchRadiologists", "9", "").integer(u"RecCount"), 2);
    EXPECT_EQ(call("spRadio_SearchRadiologists", "2", "o'b").integer(u"RecCount"), 0);

    db::Recordset residents = call("spRadio_SearchRadiologists", "5", "D002");
    ASSERT_EQ(residents.RecordCount(), 1);
    EXPECT_EQ(residents.text(1), "D002");
    EXPECT_EQ(residents.text(u"LastName"), "Cruz");

    // In the list mode, column 0 holds the display name "Last, First Middle" and column 1 the
    // code.
    db::Recordset list = call("spRadio_SearchNucMed", "0", "");
    ASSERT_EQ(list.RecordCount(), 2);
    EXPECT_EQ(list.text(0), "Reyes, Maria Santos");
    EXPECT_EQ(list.text(1), "D001");

    db::Recordset tech = call("spRadio_SearchNucMed", "8", "tec001");
    ASSERT_EQ(tech.RecordCount(), 1);
    EXPECT_EQ(tech.text(u"Employeeid"), "TEC001");
    EXPECT_EQ(call("spRadio_SearchNucMed", "7", "gar").integer(u"RecCount"), 1);
    EXPECT_EQ(call("spRadio_SearchSonologists", "0", "vil").text(1), "D005");
    EXPECT_EQ(call("spRadio_SearchResidentDoctor", "2", "").integer(u"RecCount"), 1);
    EXPECT_THROW(call("spRadio_SearchRadiologists", "99", ""), platform::Error);
}

// Instantiates the suite once for each backend the macro provides.
RIS_DB_INSTANTIATE_BACKENDS(DoctorSearchesOnBothBackends);

} // namespace
