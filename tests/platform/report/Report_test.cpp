/*
 * Tests Report's file lookup, its template parsing errors, its parameters, named texts and
 * subreports, and excelFileName. Lookup runs against a temporary program folder, filled with
 * templates by writeFile. Each parameter case builds a fresh report from kParameters, so no value
 * carries from one case into the next. Refused values must raise TypeMismatch and leave the report
 * unchanged.
 */
#include <platform/report/Report.h>
#include <platform/runtime/Error.h>

#include <support/report/FakeDataSource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::report;
using platform::report::tests::FakeDataSource;

namespace {

// Creates any missing parent folders first. A failed open ends only this helper, through
// ASSERT_TRUE in a void function.
void writeFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// Five parameters, indexed 0 to 4: text, date, number, boolean, datetime. Copies has no '@', which
// the name-matching test relies on.
const char* const kParameters = R"(
parameter @HospName type=text
parameter @From type=date
parameter Copies type=number
parameter @Paid type=boolean
parameter @Stamp type=datetime
section details height=100
)";

} // namespace

TEST(ReportResolve, customisedWinsAndNamesAreForgiving)
{
    QTemporaryDir program;
    const QString reports = program.filePath(QStringLiteral("Reports"));
    writeFile(reports + "/Both.rpt", "report title=plain");
    writeFile(reports + "/customised/Both.rpt", "report title=custom");
    writeFile(reports + "/Upper.RPT", "");
    writeFile(reports + "/sub/Inner.rpt", "");
    writeFile(reports + "/RadioResultx1.rpt", "");

    // Cases covered: the customised subfolder wins over the plain copy, name and extension match
    // in any case, a backslash acts as a folder separator, and a missing extension is taken as
    // .rpt.
    const struct {
        const char* asked;
        const char* found; // relative to the program folder; empty: not found
    } kCases[] = {
        {"Both.rpt", "Reports/customised/Both.rpt"},
        {"Upper.rpt", "Reports/Upper.RPT"},
        {"upper.RPT", "Reports/Upper.RPT"},
        {"sub/Inner.rpt", "Reports/sub/Inner.rpt"},
        {"sub\\Inner.rpt", "Reports/sub/Inner.rpt"},
        {"RadioResultx1", "Reports/RadioResultx1.rpt"},
        {"Missing.rpt", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.asked);
        // An empty found entry means resolve must return a null QString.
        const QString expected =
            *c.found ? program.filePath(QString::fromUtf8(c.found)) : QString();
        EXPECT_EQ(Report::resolve(program.path(), QString::fromUtf8(c.asked)), expected);
    }
    // open must load the customised copy, whose title shows up as the definition's name.
    EXPECT_EQ(Report::open(program.path(), QStringLiteral("Both.rpt"))->definition().name,
              QStringLiteral("custom"));
    // Opening a missing template throws FileNotFound, and the description carries the asked name.
    try {
        Report::open(program.path(), QStringLiteral("Missing.rpt"));
        ADD_FAILURE() << "opened";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), platform::errnum::FileNotFound);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("Missing.rpt")));
    }
}

TEST(ReportResolve, aTemplateThatDoesNotParseNamesFileAndLine)
{
    QTemporaryDir program;
    writeFile(program.filePath("Reports/Bad.rpt"), "section details\n\nfield at=0,0 = 1\n");
    try {
        Report::open(program.path(), QStringLiteral("Bad.rpt"));
        ADD_FAILURE() << "opened";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("Bad.rpt, line 3:"))) << e.what();
    }
}

TEST(ReportParameters, byPositionFillsInOrderAndIgnoresTheRest)
{
    // Values fill parameters in order. With none, all five stay invalid; with two, only the first
    // two are set. Values past the fifth are ignored.
    const struct {
        QVariantList values;
        QVariantList expected;
    } kCases[] = {
        {{}, {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}},
        {{"St. Luke", "01/02/2024"},
         {"St. Luke", "01/02/2024", QVariant(), QVariant(), QVariant()}},
        {{"A", QDate(2024, 1, 2), 2, true, "x", "beyond", 7},
         {"A", QDate(2024, 1, 2), qlonglong(2), true, "x"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.values.size());
        const auto report =
            Report::fromText(QString::fromUtf8(kParameters), QStringLiteral("p.rpt"));
        report->setParameters(c.values);
        for (int i = 0; i < report->parameterCount(); ++i)
            EXPECT_EQ(report->parameterValue(i), c.expected[i]) << i;
    }
}

TEST(ReportParameters, valuesAreCheckedAgainstTheFieldType)
{
    const struct {
        int field;
        QVariant value;
        DateConversion dates;
        // A refused case must throw TypeMismatch naming the field and leave its value invalid.
        QVariant expected; // invalid with `refused`
        bool refused;
    } kCases[] = {
        {0, 12, DateConversion::None, "12", false},
        {1, "03/15/2024", DateConversion::Convert, QDate(2024, 3, 15), false},
        {1, "3/5/2024", DateConversion::Convert, QDate(2024, 3, 5), false},
        {1, "03/15/2024", DateConversion::None, "03/15/2024", false}, // unchanged text
        {1, "not a date", DateConversion::Convert, {}, true},
        {1, 5, DateConversion::Convert, {}, true},
        {1, QDateTime(QDate(2024, 3, 15), QTime(8, 0)), DateConversion::None, QDate(2024, 3, 15),
         false},
        {2, "12", DateConversion::None, qlonglong(12), false},
        {2, "2.5", DateConversion::None, 2.5, false},
        {2, "", DateConversion::None, QVariant(), false},
        {2, "abc", DateConversion::None, {}, true},
        {3, "True", DateConversion::None, true, false},
        {3, "false", DateConversion::None, false, false},
        {3, 0, DateConversion::None, false, false},
        {3, "maybe", DateConversion::None, {}, true},
        {4, "03/15/2024 2:30:00 PM", DateConversion::Convert,
         QDateTime(QDate(2024, 3, 15), QTime(14, 30)), false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(
            QStringLiteral("field %1 value %2").arg(c.field).arg(c.value.toString()).toStdString());
        const auto report =
            Report::fromText(QString::fromUtf8(kParameters), QStringLiteral("p.rpt"));
        if (c.refused) {
            try {
                report->setParameter(c.field, c.value, c.dates);
                ADD_FAILURE() << "accepted";
            } catch (const platform::Error& e) {
                EXPECT_EQ(e.Number(), platform::errnum::TypeMismatch);
                EXPECT_TRUE(e.Description().contains(report->parameterField(c.field).name))
                    << e.what();
            }
            EXPECT_FALSE(report->parameterValue(c.field).isValid());
        } else {
            report->setParameter(c.field, c.value, c.dates);
            EXPECT_EQ(report->parameterValue(c.field), c.expected);
        }
    }
}

TEST(ReportParameters, aRefusedValueLeavesEveryFieldAsItWas)
{
    const auto report = Report::fromText(QString::fromUtf8(kParameters), QStringLiteral("p.rpt"));
    report->setParameters({"Old"});
    // The third value is not a number, so the whole call is refused. Field 1 stays unset even
    // though it came before the bad value.
    EXPECT_THROW(report->setParameters({"New", "01/01/2024", "lots"}), platform::Error);
    EXPECT_EQ(report->parameterValue(0), QVariant("Old"));
    EXPECT_FALSE(report->parameterValue(1).isValid());
}

TEST(ReportParameters, byNameExactOrUpperCasedWithOrWithoutAt)
{
    // Exact matching ignores a leading '@' on either side but keeps case. UpperCase matches the
    // upper-cased name. setParameter returns whether a field matched, and only that field becomes
    // valid.
    const struct {
        const char* name;
        NameMatch match;
        int field; // -1: no field matches
    } kCases[] = {
        {"@HospName", NameMatch::Exact, 0},    {"HospName", NameMatch::Exact, 0},
        {"@hospname", NameMatch::Exact, -1},   {"@HOSPNAME", NameMatch::UpperCase, 0},
        {"COPIES", NameMatch::UpperCase, 2},   {"@Copies", NameMatch::Exact, 2},
        {"@NoSuch", NameMatch::UpperCase, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto report =
            Report::fromText(QString::fromUtf8(kParameters), QStringLiteral("p.rpt"));
        const bool set = report->setParameter(QString::fromUtf8(c.name), 3, c.match);
        EXPECT_EQ(set, c.field >= 0);
        for (int i = 0; i < report->parameterCount(); ++i)
            EXPECT_EQ(report->parameterValue(i).isValid(), i == c.field) << i;
    }
}

TEST(ReportTexts, namedTextsAndSubreports)
{
    const auto report = Report::fromText(QStringLiteral(R"(
section report-header height=300
text name=HospitalName at=0,0,100,100 =
section details height=100
subreport at=0,0,100,100 name=Signature.rpt
begin subreport Signature.rpt
parameter @Code
section details height=100
text name=HospitalName at=0,0,100,100 =
end subreport
)"),
                                         QStringLiteral("t.rpt"));
    // setText reports whether a text of that name exists.
    EXPECT_TRUE(report->setText(QStringLiteral("HospitalName"), QStringLiteral("General")));
    EXPECT_FALSE(report->setText(QStringLiteral("HospitalAddress"), QStringLiteral("Main St.")));
    Report& sub = report->openSubreport(QStringLiteral("Signature.rpt"));
    // Subreport names match in any case, and the same object is returned each time. An unknown
    // name throws "Invalid subreport name."
    EXPECT_EQ(&sub, &report->openSubreport(QStringLiteral("SIGNATURE.RPT"))); // opened once
    EXPECT_EQ(sub.parameterCount(), 1);
    try {
        report->openSubreport(QStringLiteral("TechSignature.rpt"));
        ADD_FAILURE() << "opened";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("Invalid subreport name."));
    }
}

TEST(ReportExcel, aWorkbookAskedForAsXlsIsWrittenAsXlsx)
{
    // An .xls name in any case becomes .xlsx, and .xlsx is kept. Dots in the stem are not taken as
    // the extension.
    const struct {
        const char* asked;
        const char* used;
    } kCases[] = {
        {"/tmp/Census.xls", "/tmp/Census.xlsx"},
        {"/tmp/Census.XLS", "/tmp/Census.xlsx"},
        {"/tmp/Census.xlsx", "/tmp/Census.xlsx"},
        {"/tmp/RadiologisPatientList_2024.01.05.10.30.00.xls",
         "/tmp/RadiologisPatientList_2024.01.05.10.30.00.xlsx"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(excelFileName(QString::fromUtf8(c.asked)), QString::fromUtf8(c.used));
    }
}
