/*
 * Checks the interpretation-template store functions directly against each database backend the
 * suite is instantiated for. Each test starts from the demo data and usually builds on the
 * fixture's skull() template. It checks the store's own return values, then reads
 * DEDUVUROZ..tbRadInterpretations, the exam-link table and the audit rows in
 * BUILD_FILE..tbUserUpdateLog with plain SQL. The last tests check the body encoding without a
 * database and the assignment of result formats to exams.
 */
#include <hospital/DemoData.h>
#include <results/templates/FormFormats.h>
#include <results/templates/TemplateStore.h>
#include <support/program/ProgramBackendTest.h>

#include <db/Connection.h>

using namespace results::templates;

namespace {

// The demo's X-ray templates: N1 "NORMAL CHEST" (exam XR001), X2 "PNEUMONIA, RIGHT LOWER
// LOBE" (XR002) and X3 "SKULL, NO FRACTURE" (XR003).
class TemplateStoreTest : public shared::tests::ProgramBackendTest {
protected:
    // A template the demo does not have: code SK1 in department XR, on exam XR003, gender "N". Its
    // body holds an apostrophe, so storing it goes through the body encoding.
    static InterpretationTemplate skull()
    {
        InterpretationTemplate t;
        t.RevenueID = QStringLiteral("XR");
        t.Code = QStringLiteral("SK1");
        t.Description = QStringLiteral("SKULL, NO FRACTURE");
        t.SectionID = QStringLiteral("2");
        t.Interpretation = QStringLiteral("{\\rtf1 The skull's vault is intact.\\par}");
        t.Normal = QStringLiteral("1");
        t.ExamCode = QStringLiteral("XR003");
        t.Gender = QStringLiteral("N");
        return t;
    }
    // Table and condition are pasted into the SQL text, and only the values go through the ?
    // parameters. The first column of the first row is returned as an int.
    int count(const QString& table, const QString& where, const QVariantList& values)
    {
        return int(conn()
                       .query(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                                  QStringLiteral(" WHERE ") + where,
                              values)
                       .integer(0));
    }
    // Counts rows of one Action for every employee. The expected numbers therefore count the saves
    // the test itself made.
    int audits(const QString& action)
    {
        return count(QStringLiteral("BUILD_FILE..tbUserUpdateLog"), QStringLiteral("Action = ?"),
                     {action});
    }
    // Reads the raw column from the table, not through the store's readers, so the test sees
    // exactly what was written, before any decoding.
    QString stored(const char* column, const QString& code)
    {
        return conn()
            .query(QStringLiteral("SELECT %1 FROM DEDUVUROZ..tbRadInterpretations "
                                  "WHERE RevenueID = 'XR' AND Code = ?")
                       .arg(QLatin1String(column)),
                   {code})
            .text(0);
    }
};

TEST_P(TemplateStoreTest, ANewTemplateIsStoredEncodedWithItsAuditRow)
{
    const InterpretationTemplate t = skull();
    EXPECT_EQ(insertTemplate(conn(), t, QStringLiteral("E1"), QStringLiteral("XRAY")),
              SaveOutcome::Saved);
    // The apostrophe in "skull's" is written as a grave accent. The read of the body two lines
    // down turns it back.
    EXPECT_EQ(stored("Interpretation", "SK1"), "{\\rtf1 The skull`s vault is intact.\\par}");
    // A new template's exam keeps the blank the insert gives it; reads ignore it.
    EXPECT_EQ(stored("ExamCode", "SK1"), "XR003 ");
    // ExamName is not set on skull(). The details read supplies it from the exam XR003.
    EXPECT_EQ(readTemplateDetails(conn(), "XR", "SK1").ExamName, "SKULL APL");
    EXPECT_EQ(readTemplateBody(conn(), "XR", "SK1"), t.Interpretation);
    // Exactly one audit row per insert.
    EXPECT_EQ(audits("SAVE NEW INTERPRETATION"), 1);
}

TEST_P(TemplateStoreTest, ACodeTheDepartmentHasIsRefusedAndNotSavedOver)
{
    InterpretationTemplate t = skull();
    t.Code = QStringLiteral("N1");
    t.Description = QStringLiteral("SOMETHING ELSE");
    // N1 is a demo template of XR, so the check finds it before any insert is tried.
    EXPECT_TRUE(templateCodeTaken(conn(), "XR", "N1"));
    EXPECT_EQ(insertTemplate(conn(), t, "E1", "XRAY"), SaveOutcome::CodeTaken);
    // The refused insert leaves the existing N1 row as it was.
    EXPECT_EQ(stored("Description", "N1"), "NORMAL CHEST");
    EXPECT_EQ(audits("SAVE NEW INTERPRETATION"), 0);

    // The same code in another department is another template.
    t.RevenueID = QStringLiteral("CT");
    // Code uniqueness is per RevenueID: N1 in CT is free although XR has it.
    EXPECT_FALSE(templateCodeTaken(conn(), "CT", "N1"));
    EXPECT_EQ(insertTemplate(conn(), t, "E1", "CTSCAN"), SaveOutcome::Saved);
    // After the CT insert, the table holds N1 once for each of the two departments.
    EXPECT_EQ(count("DEDUVUROZ..tbRadInterpretations", "Code = 'N1'", {}), 2);
}

TEST_P(TemplateStoreTest, AnUpdateWritesOnlyWhatChangedAndNeverAddsAGoneTemplate)
{
    InterpretationTemplate t = skull();
    ASSERT_EQ(insertTemplate(conn(), t, "E1", "XRAY"), SaveOutcome::Saved);

    // Saving the template exactly as inserted reports Unchanged and writes no audit row.
    EXPECT_EQ(updateTemplate(conn(), t, "E1", "XRAY"), SaveOutcome::Unchanged);
    EXPECT_EQ(audits("SAVE EDITED INTERPRETATION"), 0);

    t.Description = QStringLiteral("SKULL SERIES, NO FRACTURE");
    EXPECT_EQ(updateTemplate(conn(), t, "E1", "XRAY"), SaveOutcome::Saved);
    EXPECT_EQ(stored("Description", "SK1"), "SKULL SERIES, NO FRACTURE");
    EXPECT_EQ(audits("SAVE EDITED INTERPRETATION"), 1);

    // The delete returns true because a row was removed.
    ASSERT_TRUE(deleteTemplate(conn(), "XR", "SK1"));
    t.Description = QStringLiteral("AFTER THE DELETE");
    // The update of a deleted template reports NotFound rather than inserting it again.
    EXPECT_EQ(updateTemplate(conn(), t, "E1", "XRAY"), SaveOutcome::NotFound);
    EXPECT_EQ(count("DEDUVUROZ..tbRadInterpretations", "Code = 'SK1'", {}), 0);
    // A second delete finds nothing and returns false.
    EXPECT_FALSE(deleteTemplate(conn(), "XR", "SK1"));
}

TEST_P(TemplateStoreTest, DeletingATemplateTakesItsLinksAlong)
{
    ASSERT_EQ(insertTemplate(conn(), skull(), "E1", "XRAY"), SaveOutcome::Saved);
    linkExam(conn(), "XR", "SK1", "XR001", "CHEST PA");
    // The same link twice; the count below stays 1, so linkExam does not add a duplicate row.
    linkExam(conn(), "XR", "SK1", "XR001", "CHEST PA");
    EXPECT_EQ(count("DEDUVUROZ..tbBuildInterpretExamCode", "InterpretCode = 'SK1'", {}), 1);
    // The delete also clears the template's rows in the exam-link table.
    EXPECT_TRUE(deleteTemplate(conn(), "XR", "SK1"));
    EXPECT_EQ(count("DEDUVUROZ..tbBuildInterpretExamCode", "InterpretCode = 'SK1'", {}), 0);
}

TEST_P(TemplateStoreTest, TheSearchNarrowsByExamLinkRadiologistAndSex)
{
    InterpretationTemplate female = skull();
    female.Code = QStringLiteral("F1");
    female.Description = QStringLiteral("PELVIS FEMALE");
    female.ExamCode = QStringLiteral("XR002");
    female.Gender = QStringLiteral("F");
    female.RadCode = QStringLiteral("D001");
    ASSERT_EQ(insertTemplate(conn(), skull(), "E1", "XRAY"), SaveOutcome::Saved);
    ASSERT_EQ(insertTemplate(conn(), female, "E1", "XRAY"), SaveOutcome::Saved);
    linkExam(conn(), "XR", "SK1", "XR001", "CHEST PA");

    // Column 1 of each search row is the template code. The codes are joined with commas in the
    // row order, so each expected string also fixes the order.
    const auto codes = [&](const char* text, const char* exam, const char* rad, const char* sex) {
        db::Recordset rs = searchTemplates(conn(), "XR", text, exam, rad, sex);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.text(1);
        return out.join(u',');
    };
    // Each case gives text, exam, radiologist and sex filters, and the expected codes. An empty
    // string leaves that filter off.
    const struct {
        const char* text;
        const char* exam;
        const char* rad;
        const char* sex;
        const char* codes;
    } cases[] = {
        {"", "XR003", "", "", "SK1,X3"},  // their own exam, ordered by description
        {"", "XR003 ", "", "", "SK1,X3"}, // trimmed
        {"", "XR001", "", "", "N1,SK1"},  // SK1 through its link
        {"", "XR002", "", "", "X2"},      // F1 is D001's own
        {"", "XR002", "D001", "F", "F1,X2"},
        {"", "XR002", "D001", "M", "X2"},        // "F" templates do not suit a man
        {" skull, ", "XR003", "", "", "SK1,X3"}, // anywhere in the description
        {"NOTHING", "XR001", "", "", ""},
        {"", "", "", "", ""}, // no exam: templates of any exam only
    };
    for (const auto& c : cases) {
        // Names the failing case in the output, since one test runs all cases.
        SCOPED_TRACE(QStringLiteral("%1|%2|%3|%4").arg(c.text, c.exam, c.rad, c.sex).toStdString());
        EXPECT_EQ(codes(c.text, c.exam, c.rad, c.sex), QString::fromLatin1(c.codes));
    }
}

TEST_P(TemplateStoreTest, TheBuilderListShowsADoctorTheSharedTemplatesAndHisOwn)
{
    InterpretationTemplate own = skull();
    own.RadCode = QStringLiteral("D005");
    ASSERT_EQ(insertTemplate(conn(), own, "E1", "XRAY"), SaveOutcome::Saved);
    // The demo's X-ray templates N1, X2 and X3 belong to no radiologist in particular.
    EXPECT_EQ(ListInterpretations(conn(), "XR", "", "").rowCount(), 4);
    // D001 sees the three shared ones but not D005's SK1.
    EXPECT_EQ(ListInterpretations(conn(), "XR", "", "D001").rowCount(), 3);
    EXPECT_EQ(ListInterpretations(conn(), "XR", "", "D005").rowCount(), 4);
    // The text filter matches the description. Here column 0 holds the code, unlike the search's
    // column 1.
    db::Recordset found = ListInterpretations(conn(), "XR", "NORMAL CHEST", "");
    ASSERT_EQ(found.rowCount(), 1);
    EXPECT_EQ(found.text(0), "N1");
}

TEST(TemplateBody, StoredFormAndBack)
{
    const struct {
        const char* in;
        const char* stored;
        const char* back;
    } cases[] = {
        {"{\\rtf1 don't\\par}", "{\\rtf1 don`t\\par}", "{\\rtf1 don't\\par}"},
        // A grave accent the user typed comes back as an apostrophe.
        {"a `b`", "a `b`", "a 'b'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // The stored form replaces an apostrophe with a grave accent. Decoding replaces every
        // grave accent with an apostrophe, so a typed grave accent does not survive the round
        // trip.
        EXPECT_EQ(encodeBody(QString::fromLatin1(c.in)), QString::fromLatin1(c.stored));
        EXPECT_EQ(decodeBody(QString::fromLatin1(c.stored)), QString::fromLatin1(c.back));
    }
    // The character 236 followed by a line feed is dropped, while the CR LF pair is kept: "a",
    // 236, LF, "b\r\nc" becomes "ab\r\nc".
    EXPECT_EQ(decodeBody(QStringLiteral("a") + QChar(236) + QChar(10) + QStringLiteral("b\r\nc")),
              "ab\r\nc");
}

TEST_P(TemplateStoreTest, AnExamTakesOneOfItsDepartmentsActiveFormatsAndAnEmptyOneRemovesIt)
{
    // An inactive XR format, so the cases can tell "inactive" apart from "another department's".
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioFormFormats (FormType, FormDescription, "
                   "Active, DepartmentID) VALUES ('XRO', 'OLD CHECKLIST', '0', 'XR')");
    const struct {
        const char* format;
        bool departments;
    } cases[] = {{"XRC", true}, {"xrc ", true}, {"XRO", false}, {"CTB", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(isDepartmentFormat(conn(), "XR", c.format), c.departments);
    }
    // COALESCE lets a NULL and an empty column both read as "".
    const auto format = [&] {
        return conn()
            .query("SELECT COALESCE(FORMTYPE, '') FROM DEDUVUROZ..tbBillExamListing "
                   "WHERE RevenueID = 'XR' AND ItemID = 'XR001'")
            .text(0);
    };
    ASSERT_TRUE(saveExamFormat(conn(), "XR", "XR001", "XRC"));
    EXPECT_EQ(format(), "XRC");
    // readExamFormat yields something that tests as true and has a FormType only while the exam
    // has a format.
    EXPECT_EQ(readExamFormat(conn(), "XR001", "XR")->FormType, "XRC");
    // Saving an empty format clears the exam's column, and the read then yields nothing.
    ASSERT_TRUE(saveExamFormat(conn(), "XR", "XR001", ""));
    EXPECT_EQ(format(), "");
    EXPECT_FALSE(readExamFormat(conn(), "XR001", "XR"));
}

// Instantiates every TEST_P above once per database backend.
RIS_DB_INSTANTIATE_BACKENDS(TemplateStoreTest);

} // namespace
