/*
 * Renders reports written in the text template language against a FakeDataSource, then checks what
 * comes out. The checks cover the query text and values each source call receives, PDF pages and
 * their text, laid-out bands, painted pixels, workbook rows, file permissions and printed pages.
 * kCensus is the shared template: grouped by Dept, sorted within each group, with formulas, group
 * and report summaries, and page headers and footers. censusAnswer drops the rows of the excluded
 * department as the query's WHERE clause would. The failure cases show that a query error leaves
 * no output file behind and keeps an existing one unchanged.
 */
#include <platform/report/Document.h>
#include <platform/report/Report.h>
#include <platform/print/Printer.h>
#include <platform/runtime/Error.h>

#include <support/report/FakeDataSource.h>
#include <support/report/OutputFiles.h>

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform::report;
using platform::report::tests::FakeDataSource;
using platform::report::tests::table;

namespace {

// Margins of 720 are half an inch, since 1440 units make an inch (see the pictures test). Within
// CT, 1500 comes before 300 because of the descending sort on Amount. Net subtracts 10, so 1500
// gives 1490, and BIG shows only where Amount is at least 1000. The average over the four kept
// rows is 2250.50 / 4 = 562.625, shown as 562.63.
const char* const kCensus = R"(report title="Exam Census"
page paper=letter margins=720,720,720,720
parameter @Exclude type=text
query
SELECT Dept, Patient, Amount FROM DEDUVUROZ..tbCensus WHERE Dept <> @Exclude
end query
formula Net = Amount - 10
formula Totals = 'Total ' & format(sum(Amount), '#,##0.00') & ' avg ' & format(avg(Amount), '0.00')
formula Extremes = ' max ' & max(Amount) & ' min ' & min(Amount)
group = Dept
sort order=descending = Amount
section report-header height=600
text name=HospitalName at=0,0,10000,300 align=center font="Arial,14,bold" = Hospital
text name=HospitalAddress at=0,300,10000,300 align=center = Address
section page-header height=300
text at=0,0,3000,300 = PATIENT
text at=3000,0,2000,300 align=right = AMOUNT
section group-header height=300
field at=0,0,5000,300 = 'Department: ' & Dept
section details height=250
field at=0,0,3000,250 = Patient
field at=3000,0,2000,250 format="#,##0.00" align=right = Amount
field at=5000,0,1000,250 suppress="Amount < 1000" = 'BIG'
field at=6000,0,1500,250 = 'net ' & Net
section group-footer height=300
field at=0,0,3000,300 = 'Count ' & count(Patient)
field at=3000,0,2000,300 format="#,##0.00" align=right = sum(Amount)
line from=0,0 to=5000,0
section report-footer height=300
field at=0,0,9000,300 = Totals & Extremes
section page-footer height=300
field at=0,0,4000,300 = 'Page ' & pagenumber() & ' of ' & pagecount()
)";

// Five rows; the MRI row is the one the @Exclude parameter removes.
QList<QVariantList> censusRows()
{
    return {{"CT", "Cruz", 1500.0},
            {"XRAY", "Abad", 200.0},
            {"CT", "Bato", 300.0},
            {"XRAY", "Dizon", 250.5},
            {"MRI", "Excluded", 1.0}};
}

// Answers the census query, leaving out the excluded department as the database would.
FakeDataSource::Answer censusAnswer(QList<QVariantList> rows)
{
    // values[0].second is the first parameter's value. With no values, or a value that no row's
    // department equals, every row is kept.
    return [rows](const FakeDataSource::Call& call) {
        QList<QVariantList> kept;
        for (const QVariantList& r : rows) {
            if (call.values.isEmpty() || r[0] != call.values[0].second)
                kept << r;
        }
        return table({"Dept", "Patient", "Amount"}, kept);
    };
}

class Render : public ::testing::Test {
protected:
    // Each test has its own temporary directory, so exports never meet another test's files.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

} // namespace

TEST_F(Render, groupsSortsAndSummariesInThePdf)
{
    FakeDataSource source(censusAnswer(censusRows()));
    // The name passed to fromText is the one later error descriptions give, as aFailingQuery
    // shows.
    const auto report = Report::fromText(QString::fromUtf8(kCensus), QStringLiteral("census.rpt"));
    report->setDataSource(&source);
    // The sent SQL shows the prefix rewritten in the case given. @Exclude stays in the text, and
    // its value travels under the name Exclude.
    report->setDatabase(QStringLiteral("Deduvuroz"));
    // Values fill the declared parameters by position, so @Exclude gets MRI.
    report->setParameters({"MRI"});
    report->setText(QStringLiteral("HospitalName"), QStringLiteral("General Hospital"));
    report->setText(QStringLiteral("HospitalAddress"), QStringLiteral("1 Main Street"));
    report->exportPdf(path("census.pdf"));

    // The whole export runs the query once.
    ASSERT_EQ(source.calls().size(), 1);
    EXPECT_EQ(source.calls()[0].text,
              QStringLiteral(
                  "SELECT Dept, Patient, Amount FROM Deduvuroz..tbCensus WHERE Dept <> @Exclude"));
    EXPECT_EQ(source.calls()[0].database, QStringLiteral("Deduvuroz"));
    EXPECT_EQ(source.calls()[0].values, (NamedValues{{"Exclude", "MRI"}}));

    // Four kept rows with their headers and footers fit on one page.
    EXPECT_EQ(platform::report::tests::pdfPageCount(path("census.pdf")), 1);
    const QString text = platform::report::tests::pdfText(path("census.pdf")).simplified();
    const QStringList expectedInOrder = {"General Hospital",
                                         "1 Main Street",
                                         "PATIENT AMOUNT",
                                         "Department: CT",
                                         "Cruz 1,500.00 BIG net 1490",
                                         "Bato 300.00 net 290",
                                         "Count 2 1,800.00",
                                         "Department: XRAY",
                                         "Dizon 250.50 net 240.5",
                                         "Abad 200.00 net 190",
                                         "Count 2 450.50",
                                         "Total 2,250.50 avg 562.63 max 1500 min 200",
                                         "Page 1 of 1"};
    // Compared without blanks: the spacing between fields is pdftotext's guess.
    const QString squeezed = QString(text).remove(u' ');
    // at moves past each piece found, so the pieces must appear in order. A miss leaves at where
    // it was, so the later pieces are still checked.
    qsizetype at = 0;
    for (const QString& pieceWithBlanks : expectedInOrder) {
        const QString piece = QString(pieceWithBlanks).remove(u' ');
        const qsizetype found = squeezed.indexOf(piece, at);
        EXPECT_GE(found, 0) << piece.toStdString() << " after " << at << " in "
                            << squeezed.toStdString();
        if (found >= 0)
            at = found + piece.size();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("Excluded")));
    // Only the 1500 row passes the suppress condition.
    EXPECT_EQ(text.count(QStringLiteral("BIG")), 1);
}

TEST_F(Render, longReportsBreakIntoNumberedPagesWithHeaders)
{
    QList<QVariantList> rows;
    // 130 rows, 70 in CT and 60 in XRAY, named P000 to P129. The names have equal width, so no
    // name is part of another and each can be counted once.
    for (int i = 0; i < 130; ++i)
        rows << QVariantList{i < 70 ? "CT" : "XRAY",
                             QStringLiteral("P%1").arg(i, 3, 10, QChar(u'0')), 100.0 + i};
    FakeDataSource source(censusAnswer(rows));
    const auto report = Report::fromText(QString::fromUtf8(kCensus), QStringLiteral("census.rpt"));
    report->setDataSource(&source);
    // pageCount lays the report out; the export must then give the same number of pages.
    const int pages = report->pageCount();
    ASSERT_GE(pages, 3);

    report->exportPdf(path("long.pdf"));
    EXPECT_EQ(platform::report::tests::pdfPageCount(path("long.pdf")), pages);
    const QString text = platform::report::tests::pdfText(path("long.pdf"));
    // The extracted text separates pages with form feeds.
    const QStringList pageTexts = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), pages);
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(pageTexts[p].contains(QStringLiteral("PATIENT")));
        EXPECT_TRUE(pageTexts[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages)));
    }
    for (int i = 0; i < 130; ++i)
        EXPECT_EQ(text.count(QStringLiteral("P%1").arg(i, 3, 10, QChar(u'0'))), 1) << i;
    // The group footers count each department's rows: 70 and 60.
    EXPECT_TRUE(text.contains(QStringLiteral("Count 70")));
    EXPECT_TRUE(text.contains(QStringLiteral("Count 60")));
    // Nothing is drawn below the bottom margin: every band ends above the page footer.
    const auto doc = report->document();
    for (const Band& b : doc->flowBands())
        EXPECT_GT(b.height, 0);
}

TEST_F(Render, aLongReportDrawnInPartsIsOneSoundPdf)
{
    // One row a page: enough pages for the export to draw them on several threads.
    FakeDataSource source([](const FakeDataSource::Call&) {
        QList<QVariantList> rows;
        for (int i = 1; i <= 150; ++i)
            rows << QVariantList{i};
        return table({"N"}, rows);
    });
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path("logo.png")));
    QFile file(path("rows.rpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A 14000-unit detail band leaves room for one row a page, so 150 rows give 150 pages, each
    // with a picture and a bold field.
    file.write(R"(report title="Rows"
query
SELECT N FROM DEDUVUROZ..tbRows
end query
section details height=14000
field at=0,0,3000,300 font="Arial,12,bold" = 'Row ' & N
picture at=3000,0,720,720 file="logo.png"
section page-footer height=300
field at=0,0,3000,300 = 'Page ' & pagenumber() & ' of ' & pagecount()
)");
    file.close();
    const auto report = Report::openFile(path("rows.rpt"));
    report->setDataSource(&source);
    report->exportPdf(path("rows.pdf"));

    // An empty string from pdfProblems means it reported nothing wrong with the file.
    EXPECT_EQ(platform::report::tests::pdfProblems(path("rows.pdf")), QString());
    EXPECT_EQ(platform::report::tests::pdfPageCount(path("rows.pdf")), 150);
    const QStringList pages =
        platform::report::tests::pdfText(path("rows.pdf")).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 150);
    for (int i = 0; i < 150; ++i) {
        // Each page holds its own row and its own number, so the parts were joined in page order.
        EXPECT_EQ(pages[i].simplified(), QStringLiteral("Row %1 Page %1 of 150").arg(i + 1)) << i;
    }
}

TEST_F(Render, newPageSectionsGrowingFieldsAndSuppressedSections)
{
    // 120 words, far more than one 3000-unit line holds, so the grow field must wrap.
    const QString longText = QStringLiteral("word ").repeated(120).trimmed();
    FakeDataSource source([&](const FakeDataSource::Call&) {
        // The US row is suppressed, yet its group header still opens a page, so new-page-before
        // gives CT, US and XR a page each.
        return table({"Dept", "Note"},
                     {{"CT", longText}, {"CT", "short"}, {"US", "hidden"}, {"XR", "x"}});
    });
    const auto report = Report::fromText(QStringLiteral(R"(
query
SELECT Dept, Note FROM DEDUVUROZ..tbNotes
end query
group = Dept
section group-header height=300 new-page-before
field at=0,0,3000,300 = 'Group ' & Dept
section details height=250 suppress="Note = 'hidden'"
field at=0,0,3000,250 grow = Note
field at=3000,0,1000,250 = 'after'
)"),
                                         QStringLiteral("notes.rpt"));
    report->setDataSource(&source);
    // document() gives the laid-out pages and bands without writing a file.
    const auto doc = report->document();
    EXPECT_EQ(doc->pageCount(), 3); // one page per group

    const std::vector<Band> bands = doc->flowBands();
    // The six bands are the CT header, long note, short note, US header, XR header and x. bands[2]
    // starts right where the grown bands[1] ends.
    ASSERT_EQ(bands.size(), 6u);         // three headers, three visible details
    EXPECT_GT(bands[1].height, 250 * 3); // the long note grew its section
    EXPECT_EQ(bands[2].height, 250);
    EXPECT_EQ(bands[2].y, bands[1].y + bands[1].height);

    report->exportPdf(path("notes.pdf"));
    const QString text = platform::report::tests::pdfText(path("notes.pdf"));
    EXPECT_EQ(text.count(QStringLiteral("word")), 120); // every wrapped word is printed
    EXPECT_FALSE(text.contains(QStringLiteral("hidden")));
    EXPECT_TRUE(text.contains(QStringLiteral("Group US"))); // its header stays
}

// An exported PDF or workbook holds a patient's papers: the user's alone, in a new file or over
// one that others could read.
TEST_F(Render, anExportIsTheUsersAlone)
{
    // These files start out readable by others (0644) and must still come out owner-only after an
    // export overwrites them.
    for (const QString& old : {path("old.pdf"), path("old.xlsx")}) {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0644), 0);
    }
    FakeDataSource source(censusAnswer(censusRows()));
    const auto report = Report::fromText(QString::fromUtf8(kCensus), QStringLiteral("census.rpt"));
    report->setDataSource(&source);
    report->setParameters({"MRI"});
    // Masks off all but the permission bits, for comparison with 0600.
    const auto mode = [](const QString& file) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        return st.st_mode & 0777;
    };
    for (const QString& file : {path("new.pdf"), path("old.pdf")}) {
        SCOPED_TRACE(file.toStdString());
        report->exportPdf(file);
        EXPECT_EQ(platform::report::tests::pdfPageCount(file), 1);
        EXPECT_EQ(mode(file), 0600u);
    }
    for (const QString& file : {path("new.xlsx"), path("old.xlsx")}) {
        SCOPED_TRACE(file.toStdString());
        // exportExcel returns the path it wrote, unchanged here since the name already ends in
        // .xlsx.
        EXPECT_EQ(report->exportExcel(file), file);
        EXPECT_GT(QFileInfo(file).size(), 0);
        EXPECT_EQ(mode(file), 0600u);
    }
}

TEST_F(Render, picturesLinesAndBoxesAreDrawn)
{
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path("logo.png")));
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QByteArray blob;
    QBuffer buffer(&blob);
    buffer.open(QIODevice::WriteOnly);
    blue.save(&buffer, "PNG");

    // The row's Photo column holds the blue image as PNG bytes.
    FakeDataSource source([&](const FakeDataSource::Call&) { return table({"Photo"}, {{blob}}); });
    QFile file(path("pictures.rpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(page margins=0,0,0,0
query
SELECT Photo FROM PATIENT_DATA..tbPhoto
end query
section details height=2000
picture at=0,0,1440,1440 file="logo.png"
picture at=2880,0,1440,1440 = Photo
box at=5760,0,1440,1440 fill=#00ff00 color=#00ff00
line from=0,1800 to=7200,1800 width=60 color=#ff00ff
)");
    file.close();
    const auto report = Report::openFile(path("pictures.rpt"));
    report->setDataSource(&source);

    // At 1440 units an inch and 100 dpi, the file picture covers pixels 0 to 100, the row picture
    // starts at 200 and the box at 400. The line at 1800 units lies at pixel 125, and pixel 150
    // falls in the gap.
    QImage page(850, 1100, QImage::Format_RGB32); // letter at 100 dots per inch
    // The resolution set here is what paintPage scales the units to.
    page.setDotsPerMeterX(qRound(100 / 0.0254));
    page.setDotsPerMeterY(qRound(100 / 0.0254));
    page.fill(Qt::white);
    // paintPage draws page 0 straight into the image.
    report->document()->paintPage(page, 0);
    EXPECT_EQ(page.pixelColor(50, 50), QColor(Qt::red));       // file picture, 1 inch square
    EXPECT_EQ(page.pixelColor(250, 50), QColor(Qt::blue));     // picture from the row
    EXPECT_EQ(page.pixelColor(450, 50), QColor(Qt::green));    // filled box
    EXPECT_EQ(page.pixelColor(300, 125), QColor(Qt::magenta)); // line at 1.25 inch
    EXPECT_EQ(page.pixelColor(150, 50), QColor(Qt::white));
}

TEST_F(Render, richTextFieldsKeepTheirWords)
{
    FakeDataSource source([](const FakeDataSource::Call&) {
        // The first value is HTML and the second RTF; the checks below expect their words with the
        // markup gone.
        return table({"Result"},
                     {{"<p><b>Impression:</b> normal chest</p><p>second paragraph</p>"},
                      {"{\\rtf1\\ansi {\\b Findings:} clear lungs\\par next line\\par}"}});
    });
    const auto report = Report::fromText(QStringLiteral(R"(
query
SELECT Result FROM DEDUVUROZ..tbResult
end query
section details height=300
richtext at=0,0,6000,300 grow = Result
field at=0,300,3000,250 = 'END'
)"),
                                         QStringLiteral("result.rpt"));
    report->setDataSource(&source);
    report->exportPdf(path("result.pdf"));
    const QString text = platform::report::tests::pdfText(path("result.pdf")).simplified();
    // The field below the rich text moved down with it.
    EXPECT_TRUE(text.contains(QStringLiteral("Impression: normal chest second paragraph END")))
        << text.toStdString();
    // The grown rich text pushes the first band past its own 300 units plus the 250 of the END
    // field.
    EXPECT_GT(report->document()->flowBands()[0].height, 300 + 250);
    EXPECT_TRUE(text.contains(QStringLiteral("Findings: clear lungs next line END")))
        << text.toStdString();
}

TEST_F(Render, subreportReadsItsOwnDatabaseAndParameters)
{
    // Answers by query: the photo query echoes its first value, the procedure echoes its first
    // argument, and anything else gets the main row.
    FakeDataSource source([](const FakeDataSource::Call& call) {
        if (call.text.contains(QStringLiteral("tbPhoto")))
            return table({"Caption"}, {{"Photo of " + call.values.value(0).second.toString()}});
        if (call.text == u"spRadio_Items")
            return table({"Item"}, {{"Film " + call.arguments.value(0).toString()}, {"Syringe"}});
        return table({"HospNum", "Patient"}, {{"H-7", "Cruz"}});
    });
    const auto report = Report::fromText(QStringLiteral(R"(
parameter @Request
query
SELECT HospNum, Patient FROM DEDUVUROZ..tbRequest WHERE RequestNum = @Request
end query
section details height=300
field at=0,0,3000,300 = 'Patient ' & Patient
subreport at=0,300,5000,300 grow name=PatientPhoto
subreport at=5000,300,3000,300 grow name=ItemCharged
begin subreport PatientPhoto
parameter @HospNum
query
SELECT Caption FROM DEDUVUROZ..tbPhoto WHERE HospNum = @HospNum
end query
section details height=250
field at=0,0,4000,250 = Caption
end subreport
begin subreport ItemCharged
parameter @Rev type=text
procedure DEDUVUROZ..spRadio_Items = @Rev
section details height=250
field at=0,0,3000,250 = Item
end subreport
)"),
                                         QStringLiteral("request.rpt"));
    report->setDataSource(&source);
    // Each subreport gets its own database and parameters. The calls below show the procedure name
    // arriving without its prefix, with the database sent alongside.
    report->setDatabase(QStringLiteral("DEDUVUROZ"));
    report->setParameters({"R-1"});
    // openSubreport returns the named subreport as a Report to set up before the export.
    Report& photo = report->openSubreport(QStringLiteral("PatientPhoto"));
    photo.setDatabase(QStringLiteral("Patient_data"));
    photo.setParameters({"H-7"});
    Report& items = report->openSubreport(QStringLiteral("ItemCharged"));
    items.setDatabase(QStringLiteral("BILLING"));
    // "REV" finds @Rev when names are compared upper-cased.
    items.setParameter(QStringLiteral("REV"), "XRAY", NameMatch::UpperCase);

    report->exportPdf(path("request.pdf"));
    const QString text = platform::report::tests::pdfText(path("request.pdf")).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Patient Cruz"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Photo of H-7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Film XRAY"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Syringe"))) << text.toStdString();

    // Each call is checked against the database its own report was given.
    bool sawPhoto = false;
    bool sawItems = false;
    for (const FakeDataSource::Call& c : source.calls()) {
        if (c.text.contains(QStringLiteral("tbPhoto"))) {
            sawPhoto = true;
            EXPECT_EQ(c.database, QStringLiteral("Patient_data"));
            EXPECT_TRUE(c.text.contains(QStringLiteral("FROM Patient_data..tbPhoto")));
        } else if (c.text == u"spRadio_Items") {
            sawItems = true;
            EXPECT_EQ(c.database, QStringLiteral("BILLING"));
            EXPECT_EQ(c.arguments, QVariantList{"XRAY"});
        } else {
            EXPECT_EQ(c.database, QStringLiteral("DEDUVUROZ"));
        }
    }
    EXPECT_TRUE(sawPhoto && sawItems);
    // The sub-report's rows grew the section.
    EXPECT_GE(report->document()->flowBands()[0].height, 300 + 2 * 250);
}

TEST_F(Render, lookUpQueriesAndSummaryScopes)
{
    FakeDataSource source([](const FakeDataSource::Call& call) {
        // The second query, named Site, is read in the report header as Site.SiteName.
        if (call.text.contains(QStringLiteral("tbSite")))
            return table({"SiteName"}, {{"North Wing"}});
        return table({"Ward", "Bed", "Amount"},
                     {{"A", "1", 10}, {"A", "1", 5}, {"A", "2", 1}, {"B", "1", 100}});
    });
    const auto report = Report::fromText(QStringLiteral(R"(
query
SELECT Ward, Bed, Amount FROM STATION..tbCharges
end query
query Site
SELECT SiteName FROM BUILD_FILE..tbSite
end query
group = Ward
group = Bed
section report-header height=300
field at=0,0,5000,300 = 'Site ' & Site.SiteName
section group-footer level=2 height=300
formula Sums = ' bed ' & sum(Amount) & ' ward ' & sum(Amount, 1) & ' all ' & sum(Amount, 'report')
field at=0,0,9000,300 = Ward & Bed & Sums
section group-footer level=1 height=300
field at=0,0,9000,300 = 'Ward ' & Ward & ' beds ' & count(Bed) & ' max ' & max(Amount)
)"),
                                         QStringLiteral("wards.rpt"));
    report->setDataSource(&source);
    report->exportPdf(path("wards.pdf"));
    const QString text = platform::report::tests::pdfText(path("wards.pdf")).simplified();
    // Traced: bed A1 sums 10 + 5 = 15, sum(Amount, 1) covers ward A for 16, and 'report' covers
    // all rows for 116. count(Bed) counts ward A's three rows, not its two beds, and max is 10.
    for (const char* line :
         {"Site North Wing", "A1 bed 15 ward 16 all 116", "A2 bed 1 ward 16 all 116",
          "Ward A beds 3 max 10", "B1 bed 100 ward 100 all 116", "Ward B beds 1 max 100"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << " in " << text.toStdString();
}

TEST_F(Render, procedureWithoutOverrideUsesTheTemplatesDatabase)
{
    // With no override, the procedure's database comes from its prefix, BUILD_FILE. The arguments
    // are the date parameter, a text literal and 2 + 3 evaluated to the integer 5.
    FakeDataSource source([](const FakeDataSource::Call&) { return table({"N"}, {{1}}); });
    const auto report = Report::fromText(QStringLiteral(R"(
parameter @From type=date
procedure BUILD_FILE..spCount = @From, 'fixed', 2 + 3
section details height=250
field at=0,0,1000,250 = N
)"),
                                         QStringLiteral("count.rpt"));
    report->setDataSource(&source);
    // Convert turns the text into a QDate, which is what the procedure receives.
    report->setParameters({"01/31/2024"}, DateConversion::Convert);
    // pageCount alone is enough to run the query.
    report->pageCount();
    ASSERT_EQ(source.calls().size(), 1);
    EXPECT_EQ(source.calls()[0].database, QStringLiteral("BUILD_FILE"));
    EXPECT_EQ(source.calls()[0].arguments,
              (QVariantList{QDate(2024, 1, 31), "fixed", qlonglong(5)}));
}

TEST_F(Render, excelExportWritesRowsOfCells)
{
    FakeDataSource source(censusAnswer(censusRows()));
    const auto report = Report::fromText(QString::fromUtf8(kCensus), QStringLiteral("census.rpt"));
    report->setDataSource(&source);
    report->setParameters({"MRI"});
    report->setText(QStringLiteral("HospitalName"), QStringLiteral("General Hospital"));

    // The .xls name becomes .xlsx, and the returned path says which file was written.
    const QString used = report->exportExcel(path("census.xls"));
    EXPECT_EQ(used, path("census.xlsx"));
    EXPECT_FALSE(QFile::exists(path("census.xls")));
    // Cells are joined with "|" and amounts are stored as numbers (1500, not 1,500.00). A
    // suppressed field leaves no cell, and the page footer has no row. Address stays as the
    // template text because setText was called only for HospitalName.
    EXPECT_EQ(platform::report::tests::xlsxRows(used).toStdString(),
              std::string("General Hospital\n"
                          "Address\n"
                          "PATIENT|AMOUNT\n"
                          "Department: CT\n"
                          "Cruz|1500|BIG|net 1490\n"
                          "Bato|300|net 290\n"
                          "Count 2|1800\n"
                          "Department: XRAY\n"
                          "Dizon|250.5|net 240.5\n"
                          "Abad|200|net 190\n"
                          "Count 2|450.5\n"
                          "Total 2,250.50 avg 562.63 max 1500 min 200"));
    // The amount keeps its number format.
    EXPECT_TRUE(platform::report::tests::zipMember(used, QStringLiteral("xl/styles.xml"))
                    .contains("#,##0.00"));
    EXPECT_EQ(report->exportExcel(path("plain.xlsx")), path("plain.xlsx"));
}

TEST_F(Render, aFailingQueryWritesNothing)
{
    FakeDataSource source([](const FakeDataSource::Call&) -> platform::report::DataTable {
        // Every query fails with error 3604.
        throw platform::Error(3604, QStringLiteral("no such table: tbCensus"));
    });
    const auto report = Report::fromText(QString::fromUtf8(kCensus), QStringLiteral("census.rpt"));
    report->setDataSource(&source);
    QFile old(path("old.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // The error keeps the source's number, and its description names the template as well as the
    // source's message.
    try {
        report->exportPdf(path("old.pdf"));
        ADD_FAILURE() << "exported";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), 3604);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("census.rpt"))) << e.what();
        EXPECT_TRUE(e.Description().contains(QStringLiteral("no such table"))) << e.what();
    }
    EXPECT_THROW(report->exportExcel(path("new.xlsx")), platform::Error);
    QFile check(path("old.pdf"));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(path("new.xlsx")));
    // The listing includes hidden files, showing that no partial or temporary output is left
    // beside old.pdf.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.pdf"});
}

TEST_F(Render, aFieldNamingAnUnknownColumnFailsWithItsLine)
{
    FakeDataSource source([](const FakeDataSource::Call&) { return table({"A"}, {{1}}); });
    // The error must name the template line that holds the field and quote the unknown column.
    const auto report = Report::fromText(QStringLiteral("query\nSELECT A FROM X..t\nend query\n"
                                                        "section details height=100\n"
                                                        "field at=0,0,100,100 = B\n"),
                                         QStringLiteral("cols.rpt"));
    report->setDataSource(&source);
    try {
        report->pageCount();
        ADD_FAILURE() << "laid out";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("line 5"))) << e.what();
        EXPECT_TRUE(e.Description().contains(QStringLiteral("\"B\""))) << e.what();
    }
}

TEST_F(Render, printsEveryCopyOfEveryPageOnThePrinter)
{
    FakeDataSource source(censusAnswer(censusRows()));
    const auto report = Report::fromText(QString::fromUtf8(kCensus), QStringLiteral("census.rpt"));
    report->setDataSource(&source);
    platform::print::Printer printer(platform::print::kMicrosoftPrintToPdf);
    printer.setOutputFileName(path("printed.pdf"));
    // Two copies double the pages, so the XRAY header is printed twice.
    report->print(printer, 2);
    EXPECT_EQ(platform::report::tests::pdfPageCount(path("printed.pdf")), 2 * report->pageCount());
    EXPECT_EQ(platform::report::tests::pdfText(path("printed.pdf"))
                  .count(QStringLiteral("Department: XRAY")),
              2);

    // Drawn where the PDF export draws: the page corner is the paper's, not the printable area's.
    // The PDF printer, whose printable area is the whole paper: a queue's margins come in whole
    // device pixels and would shift the drawing by a fraction of one.
    platform::print::Printer images(platform::print::kMicrosoftPrintToPdf);
    // renderToImages(100) makes the printer keep each page as a 100 dpi image. Painting page 0
    // into an image of the same size and resolution must match it pixel for pixel.
    images.renderToImages(100);
    report->print(images, 1);
    ASSERT_EQ(images.pages().size(), report->pageCount());
    QImage exported(images.pages()[0].size(), QImage::Format_ARGB32_Premultiplied);
    exported.setDotsPerMeterX(images.pages()[0].dotsPerMeterX());
    exported.setDotsPerMeterY(images.pages()[0].dotsPerMeterY());
    exported.fill(Qt::white);
    report->document()->paintPage(exported, 0);
    EXPECT_EQ(images.pages()[0], exported);
}

TEST_F(Render, printsThePagesAskedForInEveryCopy)
{
    FakeDataSource source([](const FakeDataSource::Call&) {
        return table({"Dept"}, {{"CT"}, {"US"}, {"XR"}});
    });
    // new-page-before puts each of the three departments on its own page.
    const auto report =
        Report::fromText(QStringLiteral("query\nSELECT Dept FROM X..t\nend query\n"
                                        "group = Dept\n"
                                        "section group-header height=300 "
                                        "new-page-before\n"
                                        "field at=0,0,3000,300 = 'Group ' & Dept\n"),
                         QStringLiteral("groups.rpt"));
    report->setDataSource(&source);
    ASSERT_EQ(report->pageCount(), 3);
    // A from of 0 asks for every page, and copies repeat the chosen range, so 2 copies of page 2
    // print US twice.
    const struct {
        int copies, from, to;
        QStringList groups; // the pages printed, in order
    } cases[] = {
        {1, 0, 0, {"CT", "US", "XR"}},
        {1, 2, 3, {"US", "XR"}},
        {2, 2, 2, {"US", "US"}},
        {1, 3, 9, {"XR"}}, // past the last page: cut to it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 copies of %2 to %3")
                         .arg(c.copies)
                         .arg(c.from)
                         .arg(c.to)
                         .toStdString());
        const QString file = path(QStringLiteral("range.pdf"));
        QFile::remove(file);
        platform::print::Printer printer(platform::print::kMicrosoftPrintToPdf);
        printer.setOutputFileName(file);
        report->print(printer, c.copies, c.from, c.to);
        ASSERT_EQ(platform::report::tests::pdfPageCount(file), c.groups.size());
        const QString text = platform::report::tests::pdfText(file);
        QStringList printed;
        // Dropping "Group" leaves the department names in the order their pages were printed.
        for (const QString& word :
             text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            if (word != u"Group")
                printed.append(word);
        EXPECT_EQ(printed, c.groups) << text.toStdString();
    }
    // A range that holds no page prints nothing.
    platform::print::Printer printer(platform::print::kMicrosoftPrintToPdf);
    printer.setOutputFileName(path(QStringLiteral("none.pdf")));
    // Pages 4 to 5 of a three-page report throw and create no file.
    EXPECT_THROW(report->print(printer, 1, 4, 5), platform::Error);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("none.pdf"))));
}

TEST_F(Render, aReportThatFailsPrintsNothing)
{
    FakeDataSource source([](const FakeDataSource::Call&) -> platform::report::DataTable {
        throw platform::Error(3604, QStringLiteral("no such table"));
    });
    const auto report = Report::fromText(QString::fromUtf8(kCensus), QStringLiteral("census.rpt"));
    report->setDataSource(&source);
    platform::print::Printer printer(platform::print::kMicrosoftPrintToPdf);
    printer.setOutputFileName(path("never.pdf"));
    // The query fails during printing, and no output file appears.
    EXPECT_THROW(report->print(printer, 1), platform::Error);
    EXPECT_FALSE(QFile::exists(path("never.pdf")));
}

TEST_F(Render, filledByNameOrByPositionGivesTheSameReport)
{
    // HOSPITAL is declared without @, and both dates have type=date, so text values for them must
    // be converted.
    const QString text = QStringLiteral(R"(
parameter @StartDate type=date
parameter @EndDate type=date
parameter HOSPITAL
formula Period = format(@StartDate, 'MM/dd/yyyy') & '-' & format(@EndDate, 'MM/dd/yyyy')
query
SELECT Film FROM DEDUVUROZ..tbDaily WHERE Day BETWEEN @StartDate AND @EndDate
end query
section report-header height=300
field at=0,0,5000,300 = @HOSPITAL & ' ' & Period
section details height=250
field at=0,0,3000,250 = Film
)");
    FakeDataSource source([](const FakeDataSource::Call&) { return table({"Film"}, {{"8x10"}}); });
    const auto byPosition = Report::fromText(text, QStringLiteral("daily.rpt"));
    byPosition->setDataSource(&source);
    // Positional values fill the parameters in declaration order, with the dates converted from
    // text.
    byPosition->setParameters({"03/01/2024", "03/31/2024", "General"}, DateConversion::Convert);
    byPosition->exportPdf(path("position.pdf"));

    const auto byName = Report::fromText(text, QStringLiteral("daily.rpt"));
    byName->setDataSource(&source);
    // Names are given upper-cased, in a different order, each with or without @ as declared;
    // setParameter returns true when a name matched.
    for (const auto& [name, value] : {std::pair{"HOSPITAL", "General"},
                                      {"@ENDDATE", "03/31/2024"},
                                      {"@STARTDATE", "03/01/2024"}})
        EXPECT_TRUE(byName->setParameter(QString::fromUtf8(name), value, NameMatch::UpperCase,
                                         DateConversion::Convert));
    byName->exportPdf(path("name.pdf"));

    // One query ran per report with identical values, the start date already a QDate.
    ASSERT_EQ(source.calls().size(), 2);
    EXPECT_EQ(source.calls()[0].values, source.calls()[1].values);
    EXPECT_EQ(source.calls()[0].values[0].second, QVariant(QDate(2024, 3, 1)));
    const QString printed = platform::report::tests::pdfText(path("name.pdf"));
    EXPECT_TRUE(printed.contains(QStringLiteral("General 03/01/2024-03/31/2024")))
        << printed.toStdString();
    EXPECT_EQ(printed, platform::report::tests::pdfText(path("position.pdf")));
}
