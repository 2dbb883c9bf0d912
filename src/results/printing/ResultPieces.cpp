/*
 * Builds each printed area of a result as a complete RTF document in a QString, to be placed by
 * the result's page layout. Each public builder starts from one of two fixed preambles
 * (kPreambleA, or preambleB with a chosen font), appends control words and values passed through
 * rtfText, and closes the group with "\par }". The revenue code chooses the variant of the
 * telephone line, the section title, the request block's last line and the signature wording; "P4"
 * and "NU" are the codes tested. Empty names still emit their paragraphs, so an area keeps its
 * line count whether or not it is filled.
 */
#include "ResultPieces.h"

#include <platform/richtext/Codepage1252.h>

namespace results::printing {

namespace {

const QString kPreambleA =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss"
                   "\\fcharset0 Arial;}{\\f1\\fswiss Arial;}}{\\colortbl ;\\red0\\green0\\blue0;}");
const QString kGenerator = QStringLiteral("{\\*\\generator Riched20 10.0.10240}\\viewkind4\\uc1 ");
// Centred, bold, 9 pt: the first line of a signature.
const QString kVK = QStringLiteral("\\viewkind4\\uc1\\pard\\qc\\f0\\fs24\\cf1\\b\\fs18 ");

// The second preamble: one font, named by the caller (Arial for the disclaimer, Courier for the
// draft notice), and no colour table, which the draft notice adds itself.
QString preambleB(const char* font)
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang13321{\\fonttbl"
                          "{\\f0\\fnil\\fcharset0 %1;}}")
        .arg(QLatin1String(font));
}

QString underscores(int n)
{
    return QString(n, QLatin1Char('_'));
}

// Only "P4" and "NU" add a local number to the trunk line, with the label "Tel. No: "; any other
// code, including an empty one, prints the trunk numbers alone after "Tel # ".
QString telephoneLine(const SiteHeading& site, const QString& revenue)
{
    if (revenue == QLatin1String("P4"))
        return QStringLiteral("Tel. No: ") +
               rtfText(site.trunkNumbers + QLatin1Char(' ') + site.petCtLocal);
    if (revenue == QLatin1String("NU"))
        return QStringLiteral("Tel. No: ") +
               rtfText(site.trunkNumbers + QLatin1Char(' ') + site.nuclearLocals);
    return QStringLiteral("Tel # ") + rtfText(site.trunkNumbers);
}

// The first entry whose code equals the revenue wins; an unknown code falls through to the
// department-wide line. The "\par" inside the "P4" text breaks its title over two lines.
QString sectionLine(const QString& revenue)
{
    static const struct {
        const char *code, *text;
    } kSections[] = {
        {"P4", "POSITRON EMISSION TOMOGRAPHY/COMPUTED TOMOGRAPHY \\par (PET/CT) UNIT"},
        {"NU", "NUCLEAR MEDICINE DIVISION"},
        {"C1", "CARDIOVASCULAR CATHETERIZATION AND DEDUVUROZ UNIT"},
        {"XR", "DIAGNOSTIC X-RAY SECTION"},
        {"CT", "C.T. SCAN SECTION"},
        {"RI", "MAGNETIC RESONANCE IMAGING SECTION"},
        {"US", "ULTRASOUND SECTION"},
    };
    for (const auto& s : kSections)
        if (revenue == QLatin1String(s.code))
            return QStringLiteral("\\par \\plain  \\b  \\fs20 ") + QLatin1String(s.text);
    return QStringLiteral("\\par \\plain \\b   \\fs20 DEDUVUROZ DEPARTMENT");
}

} // namespace

QString rtfText(const QString& text)
{
    QString out;
    // Reserves the input length, which is the exact size when nothing needs escaping; escapes only
    // grow the string past it.
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += QLatin1Char('\\');
            out += ch;
        } else if (u < 128) {
            out += ch;
        } else {
            const int byte = platform::richtext::toCp1252(ch);
            if (byte >= 0)
                out += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
            else
                out += QStringLiteral("\\u%1?").arg(qint16(u));
        }
    }
    return out;
}

// QString::section takes the first and second '|'-separated fields: "Dr A|Chief" gives "Dr A" and
// "Chief", "Dr A" gives an empty title, and a third field such as in "a|b|c" is dropped.
NameAndTitle splitNameAndTitle(const QString& text)
{
    return {text.section(QLatin1Char('|'), 0, 0), text.section(QLatin1Char('|'), 1, 1)};
}

// Heading order: hospital name, a 2 pt spacer, address, telephone line, section title, the report
// title, then an underline rule and blank lines that hold space for what is drawn below it.
QString BuildSectionHeader(const SiteHeading& site, const QString& revenue, bool compact)
{
    QString r = kPreambleA;
    r += QStringLiteral("\\viewkind4\\uc1\\pard\\qc\\f0\\fs22  \\cf1\\b  \\fs24 ") +
         rtfText(site.hospitalName);
    r += QStringLiteral("\\par \\fs4");
    r += QStringLiteral("\\par \\fs18 ") + rtfText(site.address);
    r += QStringLiteral("\\par ") + telephoneLine(site, revenue);
    r += sectionLine(revenue);
    r += QStringLiteral("\\par MEDICAL IMAGING REPORT");
    // "P4" skips this extra paragraph because its section title already takes two lines, so the
    // rule after it lands at the same height.
    if (revenue != QLatin1String("P4"))
        r += QStringLiteral("\\par ");
    r += QStringLiteral("\\par \\plain\\fs1");
    r += QStringLiteral("\\plain \\ul\\fs20\\B ") + underscores(104);
    r += QStringLiteral("\\par\\par\\par\\par");
    // The compact form has one blank paragraph fewer and a shorter rule (99 underscores against
    // 104).
    if (compact)
        r += QStringLiteral("\\par \\plain\\ul\\fs20\\B\\qc ") + underscores(99) +
             QStringLiteral("\\plain");
    else
        r += QStringLiteral("\\par\\par \\plain\\ul\\fs20\\B\\qc ") + underscores(104) +
             QStringLiteral("\\plain");
    return r + QStringLiteral("\\par }");
}

QString BuildPatientBlock(const RequestPatientName& n, const QString& age, const QString& birthDate,
                          const QString& sex, const QString& doctor)
{
    // Names shorter than 28 characters fit on the NAME line; a 28-character name or longer is
    // printed as "last, first" with the middle name on a second, indented line.
    const bool shortName = n.patientName.size() < 28;
    QString r = kPreambleA;
    r += QStringLiteral("\\qj \\plain \\fs16\\b NAME\\b0 \\tab       : ");
    if (shortName)
        r += rtfText(n.patientName);
    else
        r += rtfText(n.lastName) + QStringLiteral(", ") + rtfText(n.firstName) +
             QStringLiteral("\\par\\tab         ") + rtfText(n.middleName);
    r += QStringLiteral("\\par \\b DOB\\b0 \\tab       : ") + rtfText(birthDate) +
         QStringLiteral("  \\b AGE:\\b0 ") + rtfText(age);
    r += QStringLiteral("\\par \\b SEX\\b0 \\tab       : ") + rtfText(sex);
    r += QStringLiteral("\\par \\b REQUESTING\\b0 : ") + rtfText(doctor) +
         QStringLiteral("\\par \\b PHYSICIAN\\b0 ");
    // The long form has already used one more line for the middle name, so it drops this trailing
    // \par and the block keeps the same height in both forms.
    r += shortName ? QStringLiteral("\\par\\plain") : QStringLiteral("\\plain");
    return r + QStringLiteral("\\par }");
}

QString BuildRequestBlock(const QString& hospNum, const QString& accession, const QString& room,
                          const QString& patientType, const QString& revenue,
                          const QString& dateRequested, const QString& dateOfProcedure,
                          const QString& dateFinalized, const QString& nucMedNumber, bool compact)
{
    QString r = kPreambleA;
    r += QStringLiteral("\\qj \\plain \\fs16\\b HOSP.No.\\b0 \\tab : ") + rtfText(hospNum);
    // The tabs after the hospital number align the DATE REQUESTED column: a number of up to 6
    // characters gets two tabs, a longer one a single tab ("123456" two, "1234567" one); compact
    // uses one tab and none after the label.
    if (compact)
        r += QStringLiteral(" \\tab \\b DATE REQUESTED \\b0       : ");
    else if (hospNum.size() <= 6)
        r += QStringLiteral(" \\tab\\tab \\b DATE REQUESTED \\b0\\tab       : ");
    else
        r += QStringLiteral(" \\tab \\b DATE REQUESTED \\b0\\tab       : ");
    r += rtfText(dateRequested);
    r += QStringLiteral("\\par \\b ACCESSION NO.\\b0 \\tab : ") + rtfText(accession);
    // The same length rule puts the DATE OF PROCEDURE column under DATE REQUESTED: an accession
    // number of 6 characters or fewer takes two tabs.
    r += accession.size() <= 6 ? QStringLiteral(" \\tab\\tab \\b DATE OF PROCEDURE \\b0 : ")
                               : QStringLiteral(" \\tab \\b DATE OF PROCEDURE \\b0 : ");
    r += rtfText(dateOfProcedure);
    r += QStringLiteral("\\par \\b ROOM NO.\\b0 \\tab : ") + rtfText(room);
    r += compact ? QStringLiteral(" \\tab\\tab \\b DATE FINALIZED \\b0\\tab         : ")
                 : QStringLiteral(" \\tab\\tab \\b DATE FINALIZED \\b0\\tab       : ");
    r += rtfText(dateFinalized);
    // Nuclear medicine replaces the patient-type line with the NucMed number, shifted right by
    // four tabs.
    if (revenue == QLatin1String("NU"))
        r += QStringLiteral("\\par \\b \\tab\\tab\\tab\\tab \\b NucMed Number \\b0\\tab       : ") +
             rtfText(nucMedNumber);
    else
        r += QStringLiteral("\\par \\b PATIENT TYPE\\b0 \\tab : ") + rtfText(patientType);
    return r + QStringLiteral("\\plain\\par }");
}

QString BuildEndOfReport(const QString& resultDate)
{
    QString r = kPreambleA + QStringLiteral("\\viewkind4\\uc1\\pard\\qc\\f0\\fs24\\cf1\\b\\fs18 "
                                            "-END OF REPORT-");
    // The signed-out line is added only when the result has a result date.
    if (!resultDate.isEmpty())
        r += QStringLiteral("\\par **REPORT ELECTRONICALLY SIGNED OUT**");
    return r + QStringLiteral("\\par }");
}

// Revenue picks the order of the two signers: "NU" prints only the main name with ", M.D." and its
// title; "P4" prints the main name, then the second as nuclear medicine physician; any other code
// prints the second as resident/fellow first, then the main name. An empty name still writes its
// paragraphs, keeping the area's height.
QString BuildSignatureBlock(const QString& name, const QString& second, const QString& title,
                            const QString& revenue)
{
    const QString md = QStringLiteral(", M.D.");
    QString r = kPreambleA;
    if (revenue == QLatin1String("NU")) {
        if (!name.isEmpty())
            r += kVK + rtfText(name) + md + QStringLiteral("\\par\\b0 ") + rtfText(title) + kVK +
                 QStringLiteral("\\par\\b0 ");
        else
            r += QStringLiteral("\\par\\b  \\fs18 \\par\\b0 ") + kVK + QStringLiteral("\\par\\b0 ");
    } else if (revenue == QLatin1String("P4")) {
        r += name.isEmpty()
                 ? kVK + QStringLiteral("\\par\\b0 ")
                 : kVK + rtfText(name) + md + QStringLiteral("\\par\\b0 ") + rtfText(title);
        r += second.isEmpty() ? QStringLiteral("\\par\\b\\fs18 \\par\\b0 ")
                              : QStringLiteral("\\par\\b\\fs18 ") + rtfText(second) +
                                    QStringLiteral("\\par\\b0 NUCLEAR MEDICINE PHYSICIAN");
    } else {
        r += second.isEmpty() ? kVK + QStringLiteral("\\par\\b0 ")
                              : kVK + rtfText(second) + QStringLiteral("\\par\\b0 RESIDENT/FELLOW");
        r += name.isEmpty() ? QStringLiteral("\\par\\b\\fs18 \\par\\b0 ")
                            : QStringLiteral("\\par\\b\\fs18 ") + rtfText(name) + md +
                                  QStringLiteral("\\par\\b0 ") + rtfText(title);
    }
    return r + QStringLiteral("\\par }");
}

QString BuildCosignatureBlock(const QString& name, const QString& second, const QString& title,
                              const QString& revenue)
{
    // The suffix is chosen by a case-insensitive match on the whole title ("nurse" gives ", RN",
    // "Radiologic Technologist" gives ", RRT") and is used only in the branch for other revenue
    // codes.
    QString suffix;
    if (title.compare(QLatin1String("Nurse"), Qt::CaseInsensitive) == 0)
        suffix = QStringLiteral(", RN");
    else if (title.compare(QLatin1String("Radiologic Technologist"), Qt::CaseInsensitive) == 0)
        suffix = QStringLiteral(", RRT");
    // Names are trimmed before the empty tests of the "NU" and "P4" branches, so a name of only
    // spaces counts as empty there.
    const QString n = name.trimmed();
    const QString s = second.trimmed();
    const QString emptySecond = QStringLiteral("\\par\\b\\fs18 \\par\\b0\\fs18 ");
    QString r = kPreambleA;
    // "NU" and "P4" print fixed role titles under both names; other codes print the trimmed title
    // argument under the first name.
    if (revenue == QLatin1String("NU")) {
        r += n.isEmpty()
                 ? kVK + QStringLiteral("\\par\\b0 ")
                 : kVK + rtfText(n) + QStringLiteral(", M.D.\\par\\b0 NUCLEAR MEDICINE PHYSICIAN");
        r += s.isEmpty() ? emptySecond
                         : QStringLiteral("\\par\\b\\fs18 ") + rtfText(s) +
                               QStringLiteral("\\par\\b0\\fs18 CO-RADIOLOGIST");
    } else if (revenue == QLatin1String("P4")) {
        r += n.isEmpty() ? kVK + QStringLiteral("\\par\\b0 ")
                         : kVK + rtfText(n) + QStringLiteral("\\par\\b0 RADIOLOGIST");
        r += s.isEmpty() ? emptySecond
                         : QStringLiteral("\\par\\b\\fs18 ") + rtfText(s) +
                               QStringLiteral("\\par\\b0\\fs18 RADIOLOGIST");
    } else {
        r += name.isEmpty() ? kVK + QStringLiteral("\\par\\b0 ")
                            : kVK + rtfText(n) + suffix + QStringLiteral("\\par\\b0 ") +
                                  rtfText(title.trimmed());
        r += second.isEmpty() ? emptySecond
                              : QStringLiteral("\\par\\b\\qc\\fs18 ") + rtfText(s) +
                                    QStringLiteral("\\par\\b0\\fs18 CO-RADIOLOGIST");
    }
    return r + QStringLiteral("\\par }");
}

QString BuildDisclaimer()
{
    return preambleB("Arial") + kGenerator +
           QStringLiteral("\\pard\\qc\\f0\\fs17 *The above mentioned report is subjective medical "
                          "opinion only based on the objective imaging findings"
                          "\\par and should be correlated with the clinical, biochemical, "
                          "microbiological and other parameters before it can be"
                          "\\par used as a basis for management.\\lang9\\par}");
}

// A result with a result date gets only an empty centred paragraph in grey, so the area keeps its
// spacing without the draft wording.
QString BuildDraftNotice(const QString& resultDate)
{
    QString r = preambleB("Courier") +
                QStringLiteral("{\\colortbl ;\\red102\\green102\\blue102;}") + kGenerator;
    if (resultDate.isEmpty())
        r += QStringLiteral("\\pard\\sa200\\sl276\\slmult1\\qc\\cf1\\f0\\fs18 *Unofficial Result: "
                            "This is a Draft Report and will not be used for diagnostic study. "
                            "\\par}");
    else
        r += QStringLiteral("\\pard\\sa200\\sl276\\slmult1\\qc\\cf1\\f0\\fs18\\par}");
    return r;
}

// Print date on the left, then five tabs and the site's document code; both come from the caller
// and SiteHeading respectively.
QString BuildPrintFooter(const SiteHeading& site, const QString& printDate)
{
    return kPreambleA + QStringLiteral("\\viewkind4\\uc1\\pard\\f0\\fs18 \\cf1 PRINT DATE: ") +
           rtfText(printDate) + QStringLiteral(" \\Tab\\Tab\\Tab\\Tab\\Tab\\B ") +
           rtfText(site.documentCode) + QStringLiteral(" \\B0\\par }");
}

} // namespace results::printing
