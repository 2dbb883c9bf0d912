// The demo installation's exams and their rates by class.

#include "DemoWriter.h"

namespace hospital::demodata {

namespace {

// The rate of a class letter as a share of the exam's regular rate: B is the emergency rate, F
// the VELQORA rate, G the cash rate, H the company rate; the rooms of classes C and D cost more;
// the other letters keep the regular rate.
double classFactor(char letter)
{
    switch (letter) {
    case 'B':
        return 1.2;
    case 'C':
        return 1.25;
    case 'D':
        return 1.5;
    case 'F':
        return 0.9;
    case 'G':
        return 0.95;
    case 'H':
        return 1.1;
    default:
        return 1.0;
    }
}

// The report text of the coded CT brain template ("0002" below), one RTF document kept as a single
// literal. Its backslashes are doubled for C++.
const char* const kRtfSmallVessel =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\b CT SCAN OF THE BRAIN, "
    "PLAIN:\\b0\\par Patchy hypodensities in the periventricular white matter. The patient`s "
    "ventricles measure 12 mm at the frontal horns; the gantry was tilted 15\\`b0.\\par "
    "\\b IMPRESSION:\\b0  Chronic small vessel ischemic changes.\\par}";

} // namespace

// An other-revenue item's rate of every class letter, as the price list has them.
Row DemoWriter::classRates(double rate)
{
    // Produces fifteen entries, RateA to RateO, each the rate times its letter's factor. For a
    // rate of 2000, RateD is 3000 and RateG is 1900.
    Row rates;
    for (char letter = 'A'; letter <= 'O'; ++letter)
        rates << std::pair<QString, QVariant>(QStringLiteral("Rate") + QLatin1Char(letter),
                                              rate * classFactor(letter));
    return rates;
}

void DemoWriter::exams()
{
    // For each exam, writes one price-list row in DEDUVUROZ and one master row in the build-file
    // table of its section.
    for (const Exam& e : kExams) {
        Row listing = {{"RevenueID", e.revenueId},
                       {"ItemID", e.code},
                       {"Description", e.name},
                       {"SectionID", sectionOf(e.revenueId)},
                       {"Status", "A"},
                       {"FORMTYPE", ""},
                       {"OpenQuantity", "0"},
                       {"MaxQuantity", 1},
                       {"Classification", "A"},
                       {"isFreeItem", "0"},
                       {"ChargeCount", 1},
                       {"isEmailCharge", "0"},
                       {"Fixrate", "N"}};
        // Letters A to O each get a Rate and an HMORate. Only A to N also get the three fee
        // columns, so letter O has no fees.
        for (char letter = 'A'; letter <= 'O'; ++letter) {
            listing << std::pair<QString, QVariant>(QStringLiteral("Rate") + QLatin1Char(letter),
                                                    e.rate * classFactor(letter));
            // HMO rates and the fees rise by one per cent of the rate per class letter.
            const double step = 0.01 * (letter - 'A');
            // For a rate of 1000 and letter C, the step is 0.02: HMORateC is 1170, ReaderFeeC 120,
            // HMOReaderFeeC 140 and ProfFeeC 170. Letter O's HMORate is 1290.
            listing << std::pair<QString, QVariant>(QStringLiteral("HMORate") + QLatin1Char(letter),
                                                    e.rate * (1.15 + step));
            if (letter <= 'N') {
                listing << std::pair<QString, QVariant>(
                    QStringLiteral("ReaderFee") + QLatin1Char(letter), e.rate * (0.1 + step));
                listing << std::pair<QString, QVariant>(
                    QStringLiteral("HMOReaderFee") + QLatin1Char(letter), e.rate * (0.12 + step));
                listing << std::pair<QString, QVariant>(
                    QStringLiteral("ProfFee") + QLatin1Char(letter), e.rate * (0.15 + step));
            }
        }
        // The listing row holds 13 fixed columns plus 72 rate and fee columns: 5 for each of A to
        // N and 2 for O.
        add("DEDUVUROZ..tbBillExamListing", listing);

        const QString revenue = QString::fromLatin1(e.revenueId);
        // These fields are shared by the four imaging exam tables: ICU rates at 130% and 140% of
        // the rate, RateF at 90% (as in classFactor), and RateI at the plain rate.
        Row master = {{"Description", e.name},
                      {"Unrestricted", "1"},
                      {"ICURate", e.rate * 1.3},
                      {"HMOICURate", e.rate * 1.4},
                      {"RateF", e.rate * 0.9},
                      {"RateI", e.rate},
                      {"Fixrate", "N"},
                      {"OpenQuantity", "0"},
                      {"MaxQty", 1},
                      {"isSupply", "0"}};
        // CT, XR, US and NU exams go to their own exam tables, with the section's ID column placed
        // first. Any other revenue ID goes to the other-revenue table, using the revenue ID as its
        // section and the fifteen class rates in place of the master fields.
        if (revenue == QLatin1String("CT"))
            add("BUILD_FILE..tbCoCTExam", Row{{"CTExamID", e.code}} + master);
        else if (revenue == QLatin1String("XR"))
            add("BUILD_FILE..tbCoXrayExam", Row{{"XrayExamID", e.code}} + master);
        else if (revenue == QLatin1String("US"))
            add("BUILD_FILE..tbCoUltraExam", Row{{"UltraExamID", e.code}} + master);
        else if (revenue == QLatin1String("NU"))
            add("BUILD_FILE..tbCoNucExam", Row{{"NucExamID", e.code}} + master);
        else
            add("BUILD_FILE..tbCoOtherRevenue", Row{{"OtherSectionID", e.revenueId},
                                                    {"OtherRevenueID", e.code},
                                                    {"OtherRevenue", e.name},
                                                    {"Unrestricted", "1"},
                                                    {"Fixrate", "N"},
                                                    {"OpenQuantity", "0"},
                                                    {"MaxQty", 1},
                                                    {"isSupply", "0"}} +
                                                    classRates(e.rate));
    }
    // Templates are linked to an exam code; this one marks the XR001 chest exam as normal.
    add("DEDUVUROZ..tbRadInterpretations", {{"RevenueID", "XR"},
                                            {"Code", "N1"},
                                            {"Description", "NORMAL CHEST"},
                                            {"SectionID", "01"},
                                            {"Interpretation", kRtfNormalChest},
                                            {"Normal", "1"},
                                            {"ExamCode", "XR001"},
                                            {"RadCode", ""},
                                            {"Gender", "N"},
                                            {"Equipment", "DR-1"}});
    // The CT section's templates: its normal brain, and a coded one with a formatted
    // heading, measurements and the stored form of an apostrophe.
    add("DEDUVUROZ..tbRadInterpretations", {{"RevenueID", "CT"},
                                            {"Code", "0001"},
                                            {"Description", "NORMAL CT BRAIN PLAIN"},
                                            {"SectionID", "02"},
                                            {"Interpretation", kRtfNormalBrain},
                                            {"Normal", "1"},
                                            {"ExamCode", "CT001"},
                                            {"RadCode", ""},
                                            {"Gender", "N"},
                                            {"Equipment", "CT-1"}});
    // Normal is "0" here, so CT001 gets both a normal and an abnormal template.
    add("DEDUVUROZ..tbRadInterpretations", {{"RevenueID", "CT"},
                                            {"Code", "0002"},
                                            {"Description", "CT BRAIN - CHRONIC SMALL VESSEL"},
                                            {"SectionID", "02"},
                                            {"Interpretation", kRtfSmallVessel},
                                            {"Normal", "0"},
                                            {"ExamCode", "CT001"},
                                            {"RadCode", ""},
                                            {"Gender", "N"},
                                            {"Equipment", "CT-1"}});
    interpretationTemplates();
    // The machines an exam may be done on.
    const struct {
        // The machine IDs match the Equipment values of the templates above (CT-1 and DR-1); US-1
        // has no template here.
        const char *id, *name;
    } machines[] = {{"CT-1", "CT SCANNER 64-SLICE"},
                    {"DR-1", "DIGITAL RADIOGRAPHY ROOM 1"},
                    {"US-1", "ULTRASOUND UNIT 1"}};
    for (const auto& m : machines)
        add("DEDUVUROZ..tbRadioBuildMachines", {{"MachineID", m.id}, {"MachineName", m.name}});
    // Only XR001 gets a turnaround entry here, active and entered under the demo admin code: 4
    // hours in the In fields and 2 hours in the Out fields.
    add("DEDUVUROZ..tbBuildTAT", {{"revenueid", "XR"},
                                  {"itemid", "XR001"},
                                  {"InHours", 4},
                                  {"InMinutes", 0},
                                  {"OutHours", 2},
                                  {"OutMinutes", 0},
                                  {"Active", "1"},
                                  {"EmployeeID", demo::AdminCode}});
}

} // namespace hospital::demodata
