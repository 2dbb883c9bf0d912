/*
 * Tests the RTF builders for the pieces of a printed result: section header, patient and request
 * blocks, draft notice, end of report, signature areas, print footer and disclaimer. Most checks
 * go through printed, which reads the RTF into a QTextDocument and returns its plain text. That
 * way they test what a page would show rather than the markup. A few check the raw RTF where tabs
 * and paragraph marks matter. site supplies a heading with only a hospital name and an address.
 */
#include <results/printing/ResultPieces.h>

#include <platform/richtext/RtfReader.h>

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace results::printing;

namespace {

// The text a piece prints.
QString printed(const QString& rtf)
{
    QTextDocument doc;
    platform::richtext::readRtf(doc, rtf);
    return doc.toPlainText();
}

SiteHeading site()
{
    SiteHeading s;
    s.hospitalName = QStringLiteral("Demo General Hospital");
    s.address = QStringLiteral("1 Hospital Road");
    return s;
}

TEST(ResultPieces, TheHeaderNamesTheSectionOfTheRevenue)
{
    // The revenue picks the section title and the telephone label. P4's title holds its own
    // paragraph break, and P4 alone has no blank line after the report title.
    const struct {
        const char *revenue, *section, *telephone;
        bool blankAfterTitle;
    } cases[] = {
        {"CT", "C.T. SCAN SECTION", "Tel # ", true},
        {"XR", "DIAGNOSTIC X-RAY SECTION", "Tel # ", true},
        {"NU", "NUCLEAR MEDICINE DIVISION", "Tel. No: ", true},
        {"P4", "POSITRON EMISSION TOMOGRAPHY/COMPUTED TOMOGRAPHY \\par (PET/CT) UNIT",
         "Tel. No: ", false},
        {"MM", "DEDUVUROZ DEPARTMENT", "Tel # ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revenue);
        const QString rtf = BuildSectionHeader(site(), QString::fromLatin1(c.revenue), true);
        EXPECT_TRUE(rtf.contains(QLatin1String(c.section)));
        EXPECT_TRUE(rtf.contains(QStringLiteral("\\par ") + QLatin1String(c.telephone)));
        EXPECT_EQ(rtf.contains(QStringLiteral("MEDICAL IMAGING REPORT\\par \\par")),
                  c.blankAfterTitle);
        EXPECT_TRUE(printed(rtf).trimmed().startsWith(QStringLiteral("Demo General Hospital")));
    }
    // With the last argument true, the header rule is 99 underscores before \plain. With false it
    // is 104 centred underscores.
    EXPECT_TRUE(BuildSectionHeader(site(), "CT", true).contains(QString(99, '_') + "\\plain"));
    EXPECT_TRUE(BuildSectionHeader(site(), "CT", false).contains("\\qc " + QString(104, '_')));
}

TEST(ResultPieces, ALongPatientNameTakesTwoLines)
{
    // A first field of 27 characters is printed whole. At 28 the block prints the other three
    // parts instead, "DELA CRUZ, JUAN" on one line and "SANTOS" after it, without adding a line.
    const RequestPatientName n27{QString(27, 'A'), "DELA CRUZ", "JUAN", "SANTOS"};
    const RequestPatientName n28{QString(28, 'A'), "DELA CRUZ", "JUAN", "SANTOS"};
    const QString shortBlock = printed(BuildPatientBlock(n27, "40", "01/02/1986", "MALE", ""));
    const QString longBlock = printed(BuildPatientBlock(n28, "40", "01/02/1986", "MALE", ""));
    EXPECT_TRUE(shortBlock.contains(QString(27, 'A')));
    EXPECT_FALSE(longBlock.contains(QString(28, 'A')));
    EXPECT_TRUE(longBlock.contains("DELA CRUZ, JUAN\n"));
    EXPECT_TRUE(longBlock.contains("SANTOS"));
    // the block keeps its number of lines
    EXPECT_EQ(shortBlock.count('\n'), longBlock.count('\n'));
    // An empty name leaves the NAME line's value blank, while the requesting physician still
    // prints.
    const QString unknown = printed(BuildPatientBlock({}, "40", "", "FEMALE", "Dr. X, M.D."));
    EXPECT_TRUE(unknown.startsWith("NAME\t      : \n")) << unknown.toStdString();
    EXPECT_TRUE(unknown.contains("REQUESTING: Dr. X, M.D."));
}

TEST(ResultPieces, TheRequestBlockTabsByTheLengthOfItsNumbers)
{
    // Hospital and accession numbers of six characters take two tabs, and those of seven take one,
    // so the columns line up. The last flag drops the tab before the colon and widens the gap
    // after FINALIZED. The NU revenue adds the NucMed Number line from the ninth argument.
    const struct {
        const char *hosp, *accession, *revenue;
        bool compact;
        const char* expected;
    } cases[] = {
        {"H00001", "000001", "CT", false, " \\tab\\tab \\b DATE REQUESTED \\b0\\tab       : "},
        {"H000001", "000001", "CT", false, " \\tab \\b DATE REQUESTED \\b0\\tab       : "},
        {"H00001", "000001", "CT", true, " \\tab \\b DATE REQUESTED \\b0       : "},
        {"H00001", "000001", "CT", true, "000001 \\tab\\tab \\b DATE OF PROCEDURE"},
        {"H00001", "0000001", "CT", true, "0000001 \\tab \\b DATE OF PROCEDURE"},
        {"H00001", "000001", "CT", true, "FINALIZED \\b0\\tab         : "},
        {"H00001", "000001", "CT", false, "FINALIZED \\b0\\tab       : "},
        {"H00001", "000001", "CT", false, "PATIENT TYPE\\b0 \\tab : OUT-PATIENT"},
        {"H00001", "000001", "NU", false, "NucMed Number \\b0\\tab       : N-42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const QString rtf = BuildRequestBlock(c.hosp, c.accession, "OPD", "OUT-PATIENT", c.revenue,
                                              "d1", "d2", "d3", "N-42", c.compact);
        EXPECT_TRUE(rtf.contains(QLatin1String(c.expected)));
    }
    // With NU and the last flag true there is no patient type line.
    EXPECT_FALSE(BuildRequestBlock("H1", "1", "", "IN", "NU", "", "", "", "", true)
                     .contains("PATIENT TYPE"));
}

TEST(ResultPieces, ADraftIsMarkedAndAFinalResultSignedOut)
{
    // A draft notice prints only while the finalized date is empty, and the sign-out line only
    // once that date is set.
    EXPECT_TRUE(printed(BuildDraftNotice("")).contains("*Unofficial Result: This is a Draft"));
    EXPECT_EQ(printed(BuildDraftNotice("Dec 12 2026  9:30AM")).trimmed(), "");
    EXPECT_FALSE(printed(BuildEndOfReport("")).contains("SIGNED OUT"));
    EXPECT_TRUE(printed(BuildEndOfReport("Dec 12 2026  9:30AM"))
                    .contains("-END OF REPORT-\n**REPORT ELECTRONICALLY SIGNED OUT**"));
}

TEST(ResultPieces, TheSignatureAreasFollowTheRevenue)
{
    // In the first area, CT puts the second name as resident or fellow above the radiologist, who
    // gets ", M.D.". NU shows the radiologist alone, and P4 adds the second name as nuclear
    // medicine physician. In the second area, a title containing technologist in any case gets RRT
    // and a nurse gets RN, and a second name is labelled co-radiologist. The NU physician always
    // shows with ", M.D.", and both P4 names are labelled radiologists.
    const struct {
        const char* name;
        QString rtf;
        const char* shows;
    } cases[] = {
        {"first area: resident above the radiologist",
         BuildSignatureBlock("Maria Reyes", "Jose Cruz", "RADIOLOGIST", "CT"),
         "Jose Cruz\nRESIDENT/FELLOW\nMaria Reyes, M.D.\nRADIOLOGIST"},
        {"first area NU: the radiologist only",
         BuildSignatureBlock("Maria Reyes", "Jose Cruz", "RADIOLOGIST", "NU"),
         "Maria Reyes, M.D.\nRADIOLOGIST\n"},
        {"first area P4: the nuclear medicine physician second",
         BuildSignatureBlock("Maria Reyes", "Ana Lim", "RADIOLOGIST", "P4"),
         "Maria Reyes, M.D.\nRADIOLOGIST\nAna Lim\nNUCLEAR MEDICINE PHYSICIAN"},
        {"second area: a technologist gets RRT in any case",
         BuildCosignatureBlock("Pedro Tan", "", "radiologic TECHNOLOGIST", "CT"),
         "Pedro Tan, RRT\nradiologic TECHNOLOGIST"},
        {"second area: a nurse gets RN", BuildCosignatureBlock("Ana Go", "", "NURSE", "XR"),
         "Ana Go, RN\nNURSE"},
        {"second area: a co-radiologist", BuildCosignatureBlock("Carlos Uy", "Ana Lim", "X", "CT"),
         "Carlos Uy\nX\nAna Lim\nCO-RADIOLOGIST"},
        {"second area NU: always the nuclear medicine physician",
         BuildCosignatureBlock("Carlos Uy", "", "Nurse", "NU"),
         "Carlos Uy, M.D.\nNUCLEAR MEDICINE PHYSICIAN"},
        {"second area P4: both radiologists",
         BuildCosignatureBlock("Carlos Uy", "Ana Lim", "X", "P4"),
         "Carlos Uy\nRADIOLOGIST\nAna Lim\nRADIOLOGIST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(printed(c.rtf).contains(QLatin1String(c.shows)))
            << printed(c.rtf).toStdString();
    }
    // An empty name leaves its lines blank: no name, degree, suffix or label.
    for (const QString& rtf :
         {BuildSignatureBlock("", "", "RADIOLOGIST", "CT"), BuildSignatureBlock("", "", "T", "NU"),
          BuildSignatureBlock("", "", "T", "P4"), BuildCosignatureBlock("", "", "Nurse", "CT"),
          BuildCosignatureBlock("", "", "T", "NU"), BuildCosignatureBlock("", "", "T", "P4")}) {
        const QString text = printed(rtf);
        EXPECT_EQ(text.trimmed(), "") << text.toStdString();
    }
}

TEST(ResultPieces, AMissingTitleIsEmpty)
{
    const struct {
        // Name and title split at the bar. A text without a bar is all name, and a lone bar or an
        // empty text leaves both parts empty.
        const char *text, *name, *title;
    } cases[] = {{"Maria Reyes|RADIOLOGIST", "Maria Reyes", "RADIOLOGIST"},
                 {"Maria Reyes", "Maria Reyes", ""},
                 {"|", "", ""},
                 {"", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const NameAndTitle n = splitNameAndTitle(c.text);
        EXPECT_EQ(n.name, c.name);
        EXPECT_EQ(n.title, c.title);
    }
}

TEST(ResultPieces, NamesCannotBreakTheDocument)
{
    // The string literal is split after the \xc3\x91 bytes because a hex escape would otherwise
    // swallow the following "A". The braces and backslash must come out as printed text, not as
    // RTF control words.
    const QString rtf = BuildPatientBlock({"PE\xc3\x91"
                                           "A, {JUAN} \\X",
                                           "", "", ""},
                                          "1", "", "MALE", "");
    EXPECT_TRUE(printed(rtf).contains(QString::fromUtf8("PEÑA, {JUAN} \\X")));
    EXPECT_TRUE(printed(BuildPrintFooter(site(), "12/12/2026")).contains("PRINT DATE: 12/12/2026"));
    EXPECT_TRUE(printed(BuildDisclaimer()).startsWith("*The above mentioned report"));
}

} // namespace
