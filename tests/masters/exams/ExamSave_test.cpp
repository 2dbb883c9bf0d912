/*
 * Checks the exam master save and its entry check. saveExam writes a new or edited exam to the
 * price list, the section's master, the supplies, the default film and the audit log, and a
 * failure undoes all of it. checkExamEntry judges each box before anything is written. newCtExam
 * builds the entry the window would send, and ExamSaveTest reads rows back through rows and
 * listed. One test then prices the saved exam through the master-file picker and AddExamCharge,
 * with a host that fails if a pick list opens.
 */
#include <masters/exams/ExamSave.h>

#include <components/LookupHost.h>
#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <pricing/ExamPricing.h>
#include <support/program/ProgramBackendTest.h>

#include <functional>

using namespace masters::exams;

namespace {

// A new CT exam as the exam master window saves it: amounts 1000 + 10 x the letter's place
// (A 1000, B 1010, ... N 1130), one default supply and a default film.
ExamEntry newCtExam()
{
    ExamEntry e;
    e.RevenueID = "CT";
    e.RevenueForm = "CTSCAN";
    e.Code = "NEW";
    // The apostrophe comes back as a backquote in every saved description.
    e.Name = "CT SCAN CHEST O'NEIL PROTOCOL";
    e.SectionID = "1";
    for (int i = 0; i < 14; ++i)
        e.Rates << QString::number(1000 + 10 * i);
    e.ClassLetter = "A";
    e.MaxQuantity = "1";
    // Read back as isSupply = '1' in the section's master.
    e.SupplyTag = true;
    // The blanks are trimmed: the default film row holds '1'.
    e.FilmCode = " 1 ";
    e.SuppliesRevenue = "CS";
    e.InventoryCode = "CS";
    e.LocationID = "117";
    e.Supplies = {{"CS", "10002", "IV CANNULA G22", "2.5", "117", "CS"},
                  {"CS", "10003", "ECG ELECTRODE", "1", "", ""}, // no location: not kept
                  {"", "", "", "", "", ""}};
    return e;
}

// The exam save on each backend, on the demo hospital.
class ExamSaveTest : public shared::tests::ProgramBackendTest {
protected:
    int rows(const char* table, const QString& where, const QVariantList& values = {})
    {
        return count(QString::fromLatin1(table), where, values);
    }
    QVariant listed(const char* column, const QString& code, const char* revenue = "CT")
    {
        // The column name is pasted into the SQL, so callers pass fixed names only. The revenue
        // and code are bound as values.
        return conn()
            .query(QStringLiteral("SELECT %1 FROM DEDUVUROZ..tbBillExamListing "
                                  "WHERE RevenueID = ? AND ItemID = ?")
                       .arg(QLatin1String(column)),
                   {revenue, code})
            .value(0);
    }
};

TEST_P(ExamSaveTest, ANewExamIsWrittenEverywhereUnderTheCodeItIsGiven)
{
    const int audits = rows("BUILD_FILE..tbUserUpdateLog", "Action = 'SAVE/ADD/EDIT EXAM'");
    const QString code = saveExam(conn(), newCtExam(), "ADMIN");
    // The demo CT department already has CT001 and CT002, so the placeholder NEW becomes CT003.
    EXPECT_EQ(code, "CT003");
    EXPECT_EQ(listed("Description", code).toString(), "CT SCAN CHEST O`NEIL PROTOCOL");
    EXPECT_EQ(listed("SectionID", code).toString(), "1");
    EXPECT_EQ(listed("Status", code).toString(), "A");
    EXPECT_EQ(listed("Classification", code).toString(), "A");
    for (int i = 0; i < 14; ++i) {
        const QString column = QStringLiteral("Rate") + QChar(u'A' + i);
        EXPECT_DOUBLE_EQ(listed(column.toLatin1().constData(), code).toDouble(), 1000 + 10 * i)
            << column.toStdString();
    }
    EXPECT_EQ(rows("BUILD_FILE..tbCoCTExam",
                   "CTExamID = ? AND Description = 'CT SCAN CHEST O`NEIL PROTOCOL' AND "
                   "RateF = 1050 AND RateI = 1080 AND OpenQuantity = '0' AND MaxQty = 1 AND "
                   "isSupply = '1'",
                   {code}),
              1);
    EXPECT_EQ(rows("DEDUVUROZ..tbRadioBuildSupplies", "RevenueID = 'CT' AND ExamCode = ?", {code}),
              1);
    // The entered quantity 2.5 reads back as 2.
    EXPECT_EQ(rows("DEDUVUROZ..tbRadioBuildSupplies",
                   "ExamCode = ? AND ItemID = '10002' AND Quantity = 2 AND Location = '117'",
                   {code}),
              1);
    EXPECT_EQ(rows("DEDUVUROZ..tbInvDefaultFilm",
                   "ItemID = ? AND DepartmentID = 'CT' AND FilmCode = '1' AND RevenueID = 'CS'",
                   {code}),
              1);
    // The audit row's module is the entry's RevenueForm.
    EXPECT_EQ(rows("BUILD_FILE..tbUserUpdateLog",
                   "Action = 'SAVE/ADD/EDIT EXAM' AND EmployeeID = 'ADMIN' AND Module = 'CTSCAN'"),
              audits + 1);
    // Nothing is kept under the placeholder code.
    EXPECT_EQ(rows("DEDUVUROZ..tbBillExamListing", "ItemID = 'NEW'"), 0);
    EXPECT_EQ(rows("BUILD_FILE..tbCoCTExam", "CTExamID = 'NEW'"), 0);
    EXPECT_EQ(rows("DEDUVUROZ..tbRadioBuildSupplies", "ExamCode = 'NEW'"), 0);
    EXPECT_EQ(rows("DEDUVUROZ..tbInvDefaultFilm", "ItemID = 'NEW'"), 0);

    // The next new exam takes the next code.
    EXPECT_EQ(saveExam(conn(), newCtExam(), "ADMIN"), "CT004");
}

// The out-patient window's side of the picker: no pick list is expected.
class NoPickList : public components::LookupHost {
public:
    std::optional<QString> showPickList(const components::PickListRequest&) override
    {
        // The typed code names the saved exam exactly, so the picker must price it without asking.
        ADD_FAILURE() << "a pick list opened";
        return std::nullopt;
    }
    std::optional<QString> showPatientList(const components::PatientListRequest&) override
    {
        return std::nullopt;
    }
    QString currentRevenueID() const override { return "CT"; }
};

TEST_P(ExamSaveTest, ASavedExamIsPricedAtOnceAtThePatientsRateLetter)
{
    const QString code = saveExam(conn(), newCtExam(), "ADMIN");
    auto& dept = department::departmentContext();
    dept.CurrentRevenueID = "CT";
    dept.CurrentRevenueForm = "CTSCAN";
    components::MasterFilePicker picker;
    NoPickList pickList;
    picker.Initialize_Classes();
    picker.setConnection(conn());
    picker.setHost(&pickList);
    const struct {
        const char* name;
        const char* setup;      // assignments to the CT set-up record
        const char* outPatient; // assignments to visit OP000201B
        const char* price;
    } cases[] = {
        {"regular: rate A", "", "", "1000.00"},
        {"HMO: rate H", "", "HMOClass = 'P'", "1070.00"},
        {"emergency: the master's emergency rate I", "AllowERRate = 1", "ERNum = 'ER9'", "1080.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are reset at the start of each case, so one case's flags never carry into
        // the next.
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET AllowERRate = 0 "
                       "WHERE Department = 'CT'");
        conn().execute("UPDATE PATIENT_DATA..tbOutPatient SET HMOClass = NULL, ERNum = NULL "
                       "WHERE IDNum = 'OP000201B'");
        // An empty string means no change; only its first character is tested.
        if (*c.setup)
            conn().execute(QStringLiteral("UPDATE DEDUVUROZ..tbRadioSetup SET %1 "
                                          "WHERE Department = 'CT'")
                               .arg(c.setup));
        if (*c.outPatient)
            conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET %1 "
                                          "WHERE IDNum = 'OP000201B'")
                               .arg(c.outPatient));
        // The set-up is reloaded after the changes, so pricing sees this case's AllowERRate.
        department::LoadRadioSetup(conn(), "CT");
        QString typed = code;
        const pricing::ExamCharge charge =
            pricing::AddExamCharge(conn(), picker, typed, {"CT", "OP000201B", "", false},
                                   [](const QString&) { return false; });
        ASSERT_EQ(charge.Outcome, pricing::ExamChargeOutcome::Priced);
        EXPECT_EQ(charge.Exam, "CT SCAN CHEST O`NEIL PROTOCOL");
        // The price is compared as text with two decimals.
        EXPECT_EQ(charge.Price, c.price);
    }
}

TEST_P(ExamSaveTest, EachBuildTypeFillsItsOwnColumns)
{
    const struct {
        const char* letter;
        const char* changed;   // the price-list column set the amounts fill
        const char* unchanged; // another set that keeps its amounts
    } types[] = {
        {"B", "ReaderFee", "Rate"},
        {"C", "HMORate", "ReaderFee"},
        {"D", "HMOReaderFee", "HMORate"},
        {"A", "Rate", "HMOReaderFee"},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.letter);
        // Read before the save, so the unchanged set can be compared afterwards.
        const double keptA =
            listed((QByteArray(t.unchanged) + 'A').constData(), "CT001").toDouble();
        ExamEntry e = newCtExam();
        e.Code = "CT001";
        e.Name = "CT SCAN BRAIN PLAIN";
        e.ClassLetter = t.letter;
        e.Supplies.clear();
        saveExam(conn(), e, "ADMIN");
        EXPECT_DOUBLE_EQ(listed((QByteArray(t.changed) + 'N').constData(), "CT001").toDouble(),
                         1130);
        EXPECT_DOUBLE_EQ(listed((QByteArray(t.unchanged) + 'A').constData(), "CT001").toDouble(),
                         keptA);
    }
    // HMO rates reach the section's master, where the ICU and HMO pricing reads them.
    EXPECT_EQ(rows("BUILD_FILE..tbCoCTExam", "CTExamID = 'CT001' AND HMORateN = 1130"), 1);
}

TEST_P(ExamSaveTest, TheShortFormOfSiteQIROSendsRatesAToHOnly)
{
    ExamEntry e = newCtExam();
    e.Code = "CT002";
    e.ShortForm = true;
    for (int i = 8; i < 14; ++i)
        e.Rates[i] = "not sent";
    const double rateI = listed("RateI", "CT002").toDouble();
    saveExam(conn(), e, "ADMIN");
    // H is i = 7: 1000 + 70.
    EXPECT_DOUBLE_EQ(listed("RateH", "CT002").toDouble(), 1070);
    // RateI keeps the value read before the save.
    EXPECT_DOUBLE_EQ(listed("RateI", "CT002").toDouble(), rateI);
}

TEST_P(ExamSaveTest, AFailingStepRollsTheWholeSaveBack)
{
    // Two supplies of one item: the second cannot be kept, after the exam and the first.
    ExamEntry e = newCtExam();
    e.Code = "CT001";
    e.Name = "RENAMED";
    e.Supplies = {{"CS", "10001", "GAUZE", "1", "117", "CS"},
                  {"CS", "10001", "GAUZE", "2", "117", "CS"}};
    const int audits = rows("BUILD_FILE..tbUserUpdateLog", "1 = 1");
    EXPECT_THROW(saveExam(conn(), e, "ADMIN"), platform::Error);
    EXPECT_EQ(listed("Description", "CT001").toString(), "CT SCAN BRAIN PLAIN");
    // CT001's own supply 10002 is still there, so replacing the supplies was undone too.
    EXPECT_EQ(rows("DEDUVUROZ..tbRadioBuildSupplies",
                   "RevenueID = 'CT' AND ExamCode = 'CT001' AND ItemID = '10002'"),
              1);
    EXPECT_EQ(rows("BUILD_FILE..tbUserUpdateLog", "1 = 1"), audits);

    e.Code = "NEW";
    EXPECT_THROW(saveExam(conn(), e, "ADMIN"), platform::Error);
    // The code CT003 given to the new exam is left with no rows behind it.
    EXPECT_EQ(rows("DEDUVUROZ..tbBillExamListing", "ItemID = 'CT003'"), 0);
    EXPECT_EQ(rows("BUILD_FILE..tbCoCTExam", "CTExamID = 'CT003'"), 0);
}

TEST(checkExamEntry, EveryBoxIsCheckedBeforeAnythingIsWritten)
{
    using P = ExamEntryProblem;
    const struct {
        const char* name;
        std::function<void(ExamEntry&)> change;
        std::optional<P::Field> field;
        // For a rate, index is the letter's place (B = 1); for a supply, it is the grid row.
        int index;
    } cases[] = {
        {"as entered", [](ExamEntry&) {}, std::nullopt, 0},
        {"no exam", [](ExamEntry& e) { e.Code.clear(); }, P::Code, 0},
        {"blank section", [](ExamEntry& e) { e.SectionID = "  "; }, P::Section, 0},
        {"no name", [](ExamEntry& e) { e.Name = " "; }, P::Name, 0},
        {"empty maximum", [](ExamEntry& e) { e.MaxQuantity.clear(); }, P::MaxQuantity, 0},
        {"letters maximum", [](ExamEntry& e) { e.MaxQuantity = "ab"; }, P::MaxQuantity, 0},
        {"fraction maximum", [](ExamEntry& e) { e.MaxQuantity = "2.5"; }, P::MaxQuantity, 0},
        {"negative maximum", [](ExamEntry& e) { e.MaxQuantity = "-1"; }, P::MaxQuantity, 0},
        {"maximum beyond 32 bits", [](ExamEntry& e) { e.MaxQuantity = "2147483648"; },
         P::MaxQuantity, 0},
        {"maximum with blanks", [](ExamEntry& e) { e.MaxQuantity = " 5 "; }, std::nullopt, 0},
        {"rate with a comma", [](ExamEntry& e) { e.Rates[1] = "1,250"; }, P::Rate, 1},
        {"rate of letters", [](ExamEntry& e) { e.Rates[4] = "abc"; }, P::Rate, 4},
        {"empty rate", [](ExamEntry& e) { e.Rates[13] = ""; }, P::Rate, 13},
        {"negative rate", [](ExamEntry& e) { e.Rates[0] = "-5"; }, P::Rate, 0},
        {"rate with an exponent", [](ExamEntry& e) { e.Rates[0] = "1E3"; }, P::Rate, 0},
        {"decimal rates",
         [](ExamEntry& e) {
             e.Rates = {" 12.345 ", "350.", ".5", "0", "1", "1", "1",
                        "1",        "1",    "1",  "1", "1", "1", "1"};
         },
         std::nullopt, 0},
        {"short form: I to N not sent",
         [](ExamEntry& e) {
             e.ShortForm = true;
             e.Rates[8] = "x";
         },
         std::nullopt, 0},
        {"supply quantity beyond 32 bits",
         [](ExamEntry& e) { e.Supplies[0].Quantity = "3000000000"; }, P::Supply, 0},
        {"a supply without location is not kept nor checked",
         [](ExamEntry& e) { e.Supplies[1].Quantity = "3000000000"; }, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExamEntry e = newCtExam();
        c.change(e);
        const std::optional<ExamEntryProblem> problem = checkExamEntry(e);
        // ASSERT stops the case before *c.field is read when no problem was expected.
        ASSERT_EQ(problem.has_value(), c.field.has_value());
        if (problem) {
            EXPECT_EQ(problem->field, *c.field);
            EXPECT_EQ(problem->index, c.index);
        }
    }
    ExamEntry e = newCtExam();
    e.Rates[1] = "1,250";
    // Index 1 is named as letter B in the message.
    EXPECT_EQ(checkExamEntry(e)->message, "Rate B should be an amount such as 1250 or 1250.50.");
}

RIS_DB_INSTANTIATE_BACKENDS(ExamSaveTest);

} // namespace
