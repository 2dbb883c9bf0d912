// The demo installation's page layout of a printed result: where the twelve areas go on the
// preview's A4 page and on the printer's Letter page, and the stored page pieces of the
// template road, so that a fresh installation previews and prints its results.
#include "DemoData.h"

#include <db/Connection.h>

namespace hospital {

namespace {

// One layout record. Both pages keep 1400 twips of base margin; the heading (logos, header and
// the patient and request blocks) hangs from the top line, the footers from the page's foot.
QList<std::pair<QString, QVariant>> layoutRow(const char* mode, int pageWidth, int pageHeight)
{
    const int margin = 1400;
    // The page box reaches 500 twips further out on both sides than the base margins, so that
    // the heading's rule lines fit; the body, the logos and the blocks keep to the margins.
    const int widen = 500;
    const int box = pageWidth - 2 * margin + 2 * widen; // between the page box's sides
    const int blockSplit = widen + 3900;                // where the request block begins
    const int fromTop = pageHeight - 2 * margin;        // the top line to the bottom line
    // Distances above the bottom line of the footers' tops.
    const int endOfReport = 3200, signatures = 2600, disclaimer = 1500, draftNotice = 900,
              printFooter = 300;
    // The preview subtracts BodyRightMargin from the page box's right edge, printing adds it.
    const int bodyRight = QLatin1String(mode) == QLatin1String("0") ? widen : -widen;
    const QList<std::pair<const char*, int>> fields = {
        {"DLeftMargin", widen},
        {"DTopMargin", 0},
        {"DRightMargin", widen},
        // The page box's foot, under which the page number line stands 2450 twips lower.
        {"DBottomMargin", 2050},
        {"BodyLeftMargin", -widen},
        {"BodyTopMargin", -2600},
        {"BodyRightMargin", bodyRight},
        {"BodyBottomMargin", endOfReport + 100 - 2050},
        {"HTop", 1000},
        {"HP1Top", 900},
        {"HP1Right", box - blockSplit},
        {"HP2Top", 900},
        {"HP2Left", blockSplit},
        {"HP2Right", widen},
        {"HPL1Top", 1000},
        {"HPL1Bottom", 0},
        {"HPL1Left", widen},
        {"HPL1Right", box - widen - 1300},
        {"HPL2Top", 1000},
        {"HPL2Left", box - widen - 1300},
        {"HPL2Right", widen},
        {"F1Top", fromTop - endOfReport},
        {"F1bottom", 0},
        {"F2Top", fromTop - signatures},
        {"F2Right", box / 2},
        {"F3Top", fromTop - signatures},
        {"F3Left", box / 2},
        {"F4Top", fromTop - disclaimer},
        {"F4Bottom", 0},
        {"F5Top", fromTop - draftNotice},
        {"F6Top", fromTop - printFooter},
    };
    QList<std::pair<QString, QVariant>> row = {{QStringLiteral("Mode"), QString::fromLatin1(mode)},
                                               {QStringLiteral("RevenueID"), QString()}};
    for (const auto& [name, value] : fields)
        row.append({QString::fromLatin1(name), value});
    return row;
}

const char* const kPreamble =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss"
    "\\fcharset0 Arial;}}{\\colortbl ;\\red0\\green0\\blue0;}";

QString piece(const char* body)
{
    return QString::fromLatin1(kPreamble) + QString::fromLatin1(body) + QStringLiteral("\\par }");
}

} // namespace

void writeDemoPrintLayout(db::Connection& conn)
{
    // A4 (11906 x 16838 twips) for the preview, Letter (12240 x 15840) for printing.
    insertRow(conn, QStringLiteral("DEDUVUROZ..tbRadioPrintAlignment"),
              layoutRow("0", 11906, 16838));
    insertRow(conn, QStringLiteral("DEDUVUROZ..tbRadioPrintAlignment"),
              layoutRow("1", 12240, 15840));
    insertRow(
        conn, QStringLiteral("DEDUVUROZ..tbRadioPrintTemplate"),
        {{QStringLiteral("RevenueID"), QString()},
         {QStringLiteral("Header"),
          piece(
              "\\viewkind4\\uc1\\pard\\qc\\f0\\cf1\\b\\fs24 Demo General Hospital\\par \\b0\\fs18 "
              "1 Hospital Road, Demo City\\par Tel # (02) 8123 4567\\par \\b\\fs20 "
              "DEDUVUROZ DEPARTMENT\\par MEDICAL IMAGING REPORT\\par \\par \\plain\\ul\\fs20 "
              "________________________________________________________________________________")},
         {QStringLiteral("Footer1"),
          piece("\\viewkind4\\uc1\\pard\\qc\\f0\\cf1\\b\\fs18 -END OF REPORT-\\par {SignedOut}")},
         {QStringLiteral("Footer2"),
          piece("\\viewkind4\\uc1\\pard\\qc\\f0\\cf1\\b\\fs18 {Radiologist|0}, M.D.\\par\\b0 "
                "{Radiologist|1}")},
         {QStringLiteral("Footer3"),
          piece("\\viewkind4\\uc1\\pard\\qc\\f0\\cf1\\b\\fs18 {Verifier|0}\\par\\b0 "
                "{Verifier|1}")},
         {QStringLiteral("Footer4"),
          piece("\\viewkind4\\uc1\\pard\\qc\\f0\\fs17 *The above mentioned report is subjective "
                "medical opinion only based on the objective imaging findings and should be "
                "correlated with the clinical, biochemical, microbiological and other parameters "
                "before it can be used as a basis for management.")},
         {QStringLiteral("Footer5"),
          piece("\\viewkind4\\uc1\\pard\\qc\\f0\\fs18\\cf1 {DraftNotice}")},
         {QStringLiteral("Footer6"),
          piece("\\viewkind4\\uc1\\pard\\f0\\fs18 PRINT DATE: {PrintDate}\\tab\\tab\\tab "
                "DGH-RAD-F01")},
         {QStringLiteral("Header2"),
          piece("\\pard\\tx1000\\f0\\fs16\\b NAME\\b0\\tab : {PatientName}\\par \\b DOB\\b0"
                "\\tab : {BirthDate}  \\b AGE:\\b0  {Age}\\par \\b SEX\\b0\\tab : {Sex}\\par "
                "\\b REQUESTING PHYSICIAN\\b0 : {Doctor}")},
         {QStringLiteral("Header3"),
          piece("\\pard\\tx1400\\tx2700\\tx3900\\f0\\fs16\\b HOSP.No.\\b0\\tab : {HOSPNUM}\\tab "
                "\\b ROOM NO.\\b0\\tab : {RoomNo}\\par \\b ACCESSION NO.\\b0\\tab : {CTNum}\\tab "
                "\\b PATIENT TYPE\\b0\\tab : {Transplant}\\par \\b DATE REQUESTED\\b0\\tab : "
                "{TransDate}\\par \\b DATE OF PROCEDURE\\b0\\tab : {ExamDate}\\par \\b DATE "
                "FINALIZED\\b0\\tab : {ResultDate}\\par \\b EXAMINATION\\b0\\tab : {Exam}")}});
}

} // namespace hospital
