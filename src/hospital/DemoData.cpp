#include "DemoData.h"

#include "PasswordCipher.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <platform/runtime/Error.h>

#include <QFile>

#include <iterator>

// Qt's resource initialiser must be named outside any namespace.
static void initDemoResources()
{
    Q_INIT_RESOURCE(demo);
}

namespace hospital {
namespace {

using Row = QList<std::pair<QString, QVariant>>;

struct Department {
    const char* revenueId;
    const char* form;
    int gtype;
    const char* sectionName;
    const char* suffix;
    const char* requestTable;
    const char* resultTable;
    const char* historyTable;
};

// The seven section forms and one department of another form (PET), which keeps its requests
// and results in the common objects for other departments.
const Department kDepartments[] = {
    {"CT", "CTSCAN", 1, "C.T. SCAN SECTION", "S", "tbCTRequest", "tbCTResult", "tbCTResultHistory"},
    {"XR", "XRAY", 2, "X-RAY SECTION", "X", "tbXRRequest", "tbXRResult", "tbXrResultHistory"},
    {"US", "ULTRA", 3, "ULTRASOUND SECTION", "U", "tbULRequest", "tbULResult",
     "tbUltraResultHistory"},
    {"RI", "MRI", 4, "MRI SECTION", "N", "tbMRIRequest", "tbMRIResult", "tbMRIResultHistory"},
    {"MM", "MAMMO", 5, "MAMMOGRAPHY SECTION", "M", "tbMammoMaster", "tbMammoResult",
     "tbMAMMOResultHistory"},
    {"WH", "OBULTRA", 6, "OB ULTRASOUND SECTION", "W", "tbOBULRequest", "tbOBULResult",
     "tbOBResultHistory"},
    {"NU", "NUCLEAR", 7, "NUCLEAR SECTION", "K", "tbNucMaster", "tbNucLogBook",
     "tbNUCResultHistory"},
    {"P4", "PET", 8, "PET-CT SECTION", "P", "tbRequestMaster", "tbResultMaster",
     "tbRadioResultHistory"},
};

// The section (DEDUVUROZ..tbRadioSection) of a department's exams: the one numbered by the
// department's group type.
QString sectionOf(const char* revenueId)
{
    for (const Department& d : kDepartments) {
        if (qstrcmp(d.revenueId, revenueId) == 0)
            return QString::number(d.gtype);
    }
    return {};
}

struct Exam {
    const char* revenueId;
    const char* code;
    const char* name;
    double rate;
};

const Exam kExams[] = {
    {"CT", "CT001", "CT SCAN BRAIN PLAIN", 3500},
    {"CT", "CT002", "CT SCAN WHOLE ABDOMEN", 6500},
    {"XR", "XR001", "CHEST PA", 350},
    {"XR", "XR002", "CHEST PA-LATERAL", 500},
    {"XR", "XR003", "SKULL APL", 450},
    {"US", "US001", "WHOLE ABDOMEN ULTRASOUND", 1500},
    {"US", "US002", "KUB ULTRASOUND", 900},
    {"RI", "MR001", "MRI BRAIN PLAIN", 9000},
    {"MM", "MM001", "BILATERAL MAMMOGRAPHY", 2000},
    {"WH", "OB001", "PELVIC ULTRASOUND", 1000},
    {"WH", "OB002", "BIOPHYSICAL PROFILE", 1200},
    {"NU", "NU001", "THYROID SCAN", 4000},
    {"P4", "PT001", "PET-CT WHOLE BODY", 45000},
};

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

struct Employee {
    const char* code;
    const char* lastName;
    const char* firstName;
    const char* middleName;
    const char* password;
    int userSettings;
    const char* rightsLetters;
    QString rights;
};

QString rightsText(std::initializer_list<int> ids)
{
    QString out;
    for (int id : ids)
        out += QLatin1Char('|') + QString::number(id);
    return out;
}

QString allRights()
{
    QString out;
    for (int id = 1; id <= 51; ++id)
        out += QLatin1Char('|') + QString::number(id);
    return out;
}

// Names of the feature switches; the IDs without a switch of their own keep a plain name.
QString settingName(int id)
{
    static const QHash<int, const char*> names = {{2, "FeatureEmail"},
                                                  {3, "FeatureFileNumber"},
                                                  {4, "FeatureEmailInpatient"},
                                                  {6, "FeatureManualPosting"},
                                                  {7, "FeaturePEME"},
                                                  {9, "FeatureDraftHistory"},
                                                  {10, "FeatureQueueNumber"},
                                                  {11, "FeatureRowRevenueCheck"},
                                                  {12, "FeatureRequireChiefComplaint"},
                                                  {13, "FeatureRequestFormParameter"},
                                                  {14, "FeatureRevenueSlipCounter"},
                                                  {17, "ResultEmailFooter"},
                                                  {18, "ResultEmailFrom"},
                                                  {20, "FeatureRequireExamDate"},
                                                  {21, "FeatureEmailChargeRequired"},
                                                  {22, "FeatureOngoingResult"},
                                                  {23, "FeaturePatientPhoto"},
                                                  {24, "FeatureRateByStation"},
                                                  {25, "FeatureProcedureDate"},
                                                  {26, "FeatureFilmsPanel"},
                                                  {27, "FeaturePersonalAccountToCash"},
                                                  {28, "FeatureSellingPriceIn"},
                                                  {29, "FeatureRadiologistSignature"},
                                                  {30, "FeatureTechSignature"},
                                                  {31, "FeatureAllNurseRequests"},
                                                  {32, "FeaturePackageNotice"},
                                                  {34, "FeatureCurrentRegistration"},
                                                  {35, "FeatureHMOSendPayment"},
                                                  {36, "FeatureResultEntryDLL"},
                                                  {37, "FeatureVerifyRights"},
                                                  {38, "FeatureResultPrintMode"},
                                                  {39, "Professional fee menus"},
                                                  {40, "Edit referring physician menu"},
                                                  {41, "Cath lab consignment menu"},
                                                  {42, "FeatureInventory"},
                                                  {43, "FeatureSpellCheck"},
                                                  {44, "FeatureInsertTable"},
                                                  {45, "FeatureInsertImage"},
                                                  {46, "FeatureOngoingExam"},
                                                  {47, "FeatureCaseNumber"},
                                                  {48, "FeatureUserAsRadiologist"},
                                                  {49, "FeatureCashBasisCheck"},
                                                  {50, "FeatureNurseRequestPrice"},
                                                  {51, "FeatureIgnoreRequestPrice"}};
    const auto it = names.constFind(id);
    return it == names.constEnd() ? QStringLiteral("Setting %1").arg(id)
                                  : QString::fromLatin1(it.value());
}

QString settingValue(int id)
{
    switch (id) {
    case 17:
        return QString();
    case 18:
        return QStringLiteral("radiology@demo-hospital.example");
    case 6: // the main window's "Manual Posting" of paid charge slips
    case 2: // results and e-mail charges by e-mail: the out-patient window's e-mail details
    case 9:
    case 22:
    case 26:
    case 35: // a ward request handed over may go to the cashier ("Send for Payment")
    case 37:
    case 39:
    case 40: // the "Tools" menu's "Edit Reffering Physician"
    case 41: // the "Tools" menu's "Add Consignment (CathLab)"
    case 42: // and its "Inventory" items
    case 43: // the result window's "Spell Check"
    case 44: // the result window's "&Insert Table"
    case 45: // and its "Image"
    case 46:
    case 32: // the package notice: "Package Charges" shows while a package request waits
        return QStringLiteral("1");
    case 38:
        return QStringLiteral("2");
    default:
        return QStringLiteral("0");
    }
}

const char* const kRtfNormalChest =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CHEST PA:\\par The lungs are clear. "
    "The heart is not enlarged. The costophrenic sulci are sharp.\\par IMPRESSION: Normal chest."
    "\\par}";

const char* const kRtfSmallVessel =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\b CT SCAN OF THE BRAIN, "
    "PLAIN:\\b0\\par Patchy hypodensities in the periventricular white matter. The patient`s "
    "ventricles measure 12 mm at the frontal horns; the gantry was tilted 15\\`b0.\\par "
    "\\b IMPRESSION:\\b0  Chronic small vessel ischemic changes.\\par}";

const char* const kRtfNormalBrain =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CT SCAN OF THE BRAIN, PLAIN:\\par "
    "No intracranial haemorrhage, mass or midline shift. The ventricles and sulci are normal for "
    "age.\\par IMPRESSION: Normal plain CT of the brain.\\par}";

const char* const kRtfChestFollowUp =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CHEST PA:\\par Minimal fibrosis in the "
    "right apex. No active infiltrate. The heart is not enlarged.\\par IMPRESSION: Old healed "
    "infection, right apex; compare with later studies.\\par}";

const char* const kRtfNormalAbdomen =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 WHOLE ABDOMEN ULTRASOUND:\\par The "
    "liver, gallbladder, pancreas, spleen and both kidneys are normal in size and echo pattern."
    "\\par IMPRESSION: Normal ultrasound of the whole abdomen.\\par}";

// Two earlier readings of a chest X-ray, kept as versions of its result.
const char* const kRtfChestFirstReading =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CHEST PA:\\par Minimal fibrosis in the "
    "left apex.\\par IMPRESSION: Patient`s old healed infection, left apex.\\par}";

const char* const kRtfChestSecondReading =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CHEST PA:\\par Minimal fibrosis in the "
    "right apex.\\par IMPRESSION: Patient`s old healed infection, right apex.\\par}";

const char* const kRtfBrainFirstReading =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CT SCAN OF THE BRAIN, PLAIN:\\par "
    "Small old infarct in the right frontal lobe.\\par IMPRESSION: Patient`s old right frontal "
    "infarct.\\par}";

const char* const kRtfBrainSecondReading =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CT SCAN OF THE BRAIN, PLAIN:\\par "
    "Small old infarct in the left frontal lobe.\\par IMPRESSION: Patient`s old left frontal "
    "infarct.\\par}";

class DemoWriter {
public:
    explicit DemoWriter(db::Connection& conn) : m_conn(conn), m_today(conn.serverDate()) {}

    void write()
    {
        site();
        departments();
        settings();
        employees();
        doctorsAndRooms();
        staffRoles();
        revenueCodesWithoutDepartment();
        exams();
        suppliesAndFilms();
        patients();
        registrations();
        backgroundPicture();
        requests();
        filmsOfRequests();
        earlierResults();
        reportData();
        notices();
        positionsAndLogIns();
        writeDemoPrintLayout(m_conn);
        requestEntry();
        writeDemoOutPatientCounter(m_conn);
        writeDemoScheduling(m_conn);
        writeDemoWardItems(m_conn);
        writeDemoAdmittedER(m_conn);
        writeDemoPackageRequest(m_conn);
        writeDemoCashier(m_conn);
        writeDemoAssessment(m_conn);
        writeDemoCancellation(m_conn);
        writeDemoRequestStatus(m_conn);
        writeDemoBillingFollowUp(m_conn);
    }

private:
    // What the management reports read beyond the requests: the films more X-ray exams of the
    // month used, beside those the film windows show (a cancelled exam's film was wasted), a
    // turnaround target the skull exam met (the chest target of two hours is missed by a result
    // verified after two and a half), and a paid and an unpaid cashier's assessment of two
    // out-patients' X-ray and CT exams.
    void reportData()
    {
        const struct {
            const char *requestNum, *column;
            int films;
        } films[] = {{"0000001", "Film3", 1},
                     {"0000002", "Film2", 2},
                     {"0000006", "Film2", 1},
                     {"0000007", "Film3", 1}};
        for (const auto& f : films)
            m_conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRequests SET %1 = ? "
                                          "WHERE RevenueID = 'XR' AND RequestNum = ?")
                               .arg(QLatin1String(f.column)),
                           {f.films, f.requestNum});
        m_conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRequests SET CancelReason = "
                                      "'Patient moved, film retaken' "
                                      "WHERE RevenueID = 'XR' AND RequestNum = '0000006'"));
        add("DEDUVUROZ..tbBuildTAT", {{"revenueid", "XR"},
                                      {"itemid", "XR003"},
                                      {"InHours", 6},
                                      {"InMinutes", 0},
                                      {"OutHours", 3},
                                      {"OutMinutes", 0},
                                      {"Active", "1"},
                                      {"EmployeeID", demo::AdminCode}});
        const struct {
            const char *assessId, *name, *hospNum, *idNum, *revenueId, *item, *status, *orNumber;
            double amount;
        } assessments[] = {
            {"A-100202", "CASTRO, MIGUEL ONG", "H000005", "OP000203B", "XR", "XR003", "1",
             "OR-100202", 450},
            {"A-100203", "O`BRIEN, PATRICIA LEE", "H000006", "OP000204B", "XR", "XR001", "", "",
             350},
            {"A-100204", "CASTRO, MIGUEL ONG", "H000005", "OP000203B", "CT", "CT001", "1",
             "OR-100203", 3500},
            {"A-100205", "O`BRIEN, PATRICIA LEE", "H000006", "OP000204B", "CT", "CT001", "", "",
             3500},
        };
        for (const auto& a : assessments)
            add("BILLING..tbCashAssessment", {{"AssessID", a.assessId},
                                              {"refnum", a.assessId},
                                              {"Name", a.name},
                                              {"HospNum", a.hospNum},
                                              {"IDNum", a.idNum},
                                              {"ItemID", a.item},
                                              {"RevenueID", a.revenueId},
                                              {"DepartmentID", a.revenueId},
                                              {"Quantity", 1},
                                              {"Amount", a.amount},
                                              {"RecordStatus", a.status},
                                              {"TransDate", at(0, 8, 10)},
                                              {"ORNumber", a.orNumber},
                                              {"UserID", "CSH001"},
                                              {"Posted", *a.status ? "1" : ""}});
    }

    // What the out-patient counter finds: the supplies a chest X-ray in two views uses up and
    // the chief complaint of a visit.
    void requestEntry()
    {
        add("DEDUVUROZ..tbRadioBuildSupplies", {{"RevenueID", "XR"},
                                                {"ExamCode", "XR002"},
                                                {"Department", "CS"},
                                                {"ItemID", "10001"},
                                                {"Itemdesc", "GAUZE PAD 4X4 STERILE"},
                                                {"Quantity", 2},
                                                {"Location", "117"},
                                                {"InventoryCode", "CS"}});
        add("PATIENT_DATA..tboutpatienthistory",
            {{"idnum", "OP000201B"}, {"ChiefComplaints", "Cough and fever for one week"}});
        // The supplies a plain brain CT uses, shown in the result window's supplies panel.
        add("DEDUVUROZ..tbRadioBuildSupplies", {{"RevenueID", "CT"},
                                                {"ExamCode", "CT001"},
                                                {"Department", "CS"},
                                                {"ItemID", "10002"},
                                                {"Itemdesc", "IV CANNULA G22"},
                                                {"Quantity", 1},
                                                {"Location", "117"},
                                                {"InventoryCode", "CS"}});
    }

    void add(const char* table, const Row& row)
    {
        insertRow(m_conn, QString::fromLatin1(table), row);
    }
    QDateTime at(int daysAgo, int hour, int minute = 0) const
    {
        return QDateTime(m_today.addDays(-daysAgo), QTime(hour, minute));
    }

    void site()
    {
        add("PATIENT_DATA..tbHospitalInfo", {{"ClientName", demo::SiteCode},
                                             {"Company", "Demo General Hospital"},
                                             {"Address1", "1 Hospital Road, Demo City"},
                                             {"IsAllowWalkInEntry", 1},
                                             {"enableRISPrintCSlipCashOnRequest", 0},
                                             {"RISIdleTimeLock", 0},
                                             {"PDAF", 1},
                                             {"isRISUpdateAvail", "0"},
                                             {"OPDPassword", "opd"},
                                             {"TIN", "000-123-456-000"}});
        add("PATIENT_DATA..tbLastWalkInNum", {{"lastopd", "W3"}, {"transnum", 3}});
        add("BILLING..tbAssessmentNum", {{"AssessmentNum", 1}, {"CMAdvisenum", 1}});
        add("INVENTORY..tbInvSwitch", {{"IDKey", "89"}, {"KeyValue", 0}});
        const char* const civil[] = {"Unknown", "Single",    "Married",
                                     "Widowed", "Separated", "Annulled"};
        for (int code = 0; code < 6; ++code)
            add("BUILD_FILE..tbCoCivilStatus",
                {{"civilStatusId", QString::number(code)}, {"civilStatus", civil[code]}});
        add("BUILD_FILE..tbcoHolidays",
            {{"HolidayDate", QDateTime(QDate(2000, 12, 25), QTime(0, 0))},
             {"HolidayName", "Christmas Day"},
             {"isFixed", "1"},
             {"Status", "1"}});
        // Free text keeps the grave accent in place of the apostrophe, as stored data does.
        add("BUILD_FILE..tbcoHolidays", {{"HolidayDate", QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
                                         {"HolidayName", "New Year`s Day"},
                                         {"isFixed", "1"},
                                         {"Status", "1"}});
    }

    void departments()
    {
        // Every column of the set-up record gets a value: a flag that reads Null would stop the
        // log-in load.
        const QStringList setupColumns =
            m_conn.query(QStringLiteral("SELECT * FROM DEDUVUROZ..tbRadioSetup WHERE 1 = 0"))
                .columnNames();
        const QHash<QString, QVariant> setupValues = {
            {"cashbasis", "2"},
            {"markup", 0},
            {"pmarkup", 0},
            {"operator", "+"},
            {"company", "3"},
            {"companymarkup", 0},
            {"filenosetup", 0},
            {"filenumber", "0"},
            {"filenoprefix", ""},
            {"highestmarkuplimit", 0},
            {"hmarkuplimitoperator", "+"},
            {"beyondreghrsmarkup", 0},
            {"beyondreghrsmarkupoperator", "+"},
            {"beyondreghrsfrom", QDateTime(QDate(1900, 1, 1), QTime(17, 0))},
            {"beyondreghrsto", QDateTime(QDate(1900, 1, 1), QTime(7, 0))},
            {"markupoperator", "+"},
            {"erpatientmarkup", 0},
            {"erpatientoperator", "+"},
            {"holidaymarkup", 0},
            {"holidayoperator", "+"},
            {"hmofilenum", ""},
            {"cashfilenum", ""},
            {"velqorafilenum", ""},
            {"resultedit", 3},
            {"cancelrequestbystatus", "1"},
            {"pacsprovider", "URL"},
            {"separaterfcs", 0},
            {"schedperexam", 0},
            {"chargeslipsetup", 0},
            {"allowerrate", 0},
            {"film", "1"},
            {"verifybypassword", "1"},
            {"reasonedit", "1"},
            {"cancelrequestby", "1"},
            {"bgimage", "1"},
            {"dictation", "1"},
            {"savedby", demo::AdminCode}};
        // The X-ray section prices with every mark-up: percentages of the price, regular hours
        // 07:00 to 17:00, and a highest mark-up limit of half the price.
        const QHash<QString, QVariant> xrayMarkUps = {
            {"markup", 0.25},
            {"markupoperator", "*"},
            {"pmarkup", 0.5},
            {"operator", "*"},
            {"erpatientmarkup", 0.1},
            {"erpatientoperator", "*"},
            {"holidaymarkup", 0.3},
            {"holidayoperator", "*"},
            {"beyondreghrsmarkup", 0.2},
            {"beyondreghrsmarkupoperator", "*"},
            {"beyondreghrsfrom", QDateTime(QDate(1900, 1, 1), QTime(7, 0))},
            {"beyondreghrsto", QDateTime(QDate(1900, 1, 1), QTime(17, 0))},
            {"highestmarkuplimit", 0.5},
            {"hmarkuplimitoperator", "*"}};
        // The CT section charges a STAT request a tenth more.
        const QHash<QString, QVariant> ctMarkUps = {{"markup", 0.1}, {"markupoperator", "*"}};
        for (const Department& d : kDepartments) {
            const bool xray = QLatin1String(d.revenueId) == QLatin1String("XR");
            const bool ct = QLatin1String(d.revenueId) == QLatin1String("CT");
            add("DEDUVUROZ..tbDeduvurozRevenues", {{"RevenueID", d.revenueId},
                                                   {"Form", d.form},
                                                   {"Gtype", d.gtype},
                                                   {"SectionName", d.sectionName},
                                                   {"Description", d.sectionName},
                                                   {"RefNumSuffix", d.suffix},
                                                   {"RequestTableName", d.requestTable},
                                                   {"resultTableName", d.resultTable},
                                                   {"HistoryTableName", d.historyTable},
                                                   {"DeptNum", "IMG"},
                                                   {"Active", "1"},
                                                   {"ChargeSlipNum", 1},
                                                   {"UserManagerDeptID", "IMG"},
                                                   {"Common", "0"},
                                                   {"LocationID", "117"}});
            Row setup;
            for (const QString& column : setupColumns) {
                const QString key = column.toLower();
                // The CT section books its exams one by one ("Schedule Exam").
                const bool ctSchedule = QLatin1String(d.revenueId) == QLatin1String("CT") &&
                                        key == QLatin1String("schedperexam");
                const QVariant value = xray && xrayMarkUps.contains(key) ? xrayMarkUps.value(key)
                                       : ctSchedule                      ? QVariant(1)
                                       : ct && ctMarkUps.contains(key)
                                           ? ctMarkUps.value(key)
                                           : setupValues.value(key, "0");
                setup << std::pair<QString, QVariant>(
                    column, key == QLatin1String("department") ? QVariant(d.revenueId) : value);
            }
            add("DEDUVUROZ..tbRadioSetup", setup);
            add("DEDUVUROZ..tbRadioMarkUpOptions",
                xray ? Row{{"DepartmentID", d.revenueId}, {"Markup", 0.25}, {"Operator", "*"}}
                     : Row{{"DepartmentID", d.revenueId}, {"Markup", 0.0}, {"Operator", "+"}});
            add("DEDUVUROZ..tbRadioOptions",
                {{"RevenueID", d.revenueId}, {"DischargeNotice", "1"}, {"EnableRadioPF", "0"}});
            add("DEDUVUROZ..tbRadDefaultRadiologist", {{"RevenueID", d.revenueId},
                                                       {"Code", "D001"},
                                                       {"LastName", "Reyes"},
                                                       {"FirstName", "Maria"},
                                                       {"MiddleName", "Santos"}});
            add("DEDUVUROZ..tbRadioSection", {{"RadioSectionID", QString::number(d.gtype)},
                                              {"RadioSection", d.sectionName},
                                              {"departmentID", d.revenueId},
                                              {"Status", "A"}});
            // The department's own exams are kept at no stock location: their rows carry the
            // department's mark-ups.
            add("BUILD_FILE..tbCoRevenueCode", {{"RevenueID", d.revenueId},
                                                {"ItemName", d.sectionName},
                                                {"RecordStatus", "A"},
                                                {"DepartmentCode", d.revenueId},
                                                {"risactive", "1"},
                                                {"WithItems", "1"},
                                                {"SearchInventory", 0},
                                                {"CashCommunication", 0}});
        }
        for (const char* table : {"DEDUVUROZ..tbCTOpd", "DEDUVUROZ..tbXROpd", "DEDUVUROZ..tbULOpd",
                                  "DEDUVUROZ..tbmriopd", "DEDUVUROZ..tbOBULOPD"})
            add(table, {{"CSlip", 1}});
        add("DEDUVUROZ..tbMammoSlip", {{"RefNum", 1}});
        add("DEDUVUROZ..tbNucSlip", {{"ChargeSlip", 1}});
        // The counters of a site that numbers in-patient and out-patient slips apart.
        for (const Department& d : kDepartments)
            add("CLINICAL_AREA..tbchargeslipsetup",
                {{"Revenueid", d.revenueId}, {"IPDSlip", 1}, {"OPDSlip", 1}});
    }

    void settings()
    {
        for (int id = 1; id <= 51; ++id)
            add("DEDUVUROZ..tbrissettings", {{"SettingID", id},
                                             {"SettingName", settingName(id)},
                                             {"SettingValue", settingValue(id)}});
        // The rights offered in the user-rights window, named after the commands they open.
        const char* const rights[] = {"Request and assessment entry",
                                      "Out-patient entry",
                                      "In-patient entry",
                                      "Result entry",
                                      "Reserved",
                                      "Verify results",
                                      "Borrow and return films",
                                      "Reserved",
                                      "Census reports",
                                      "Department reports",
                                      "Films",
                                      "Exams and charges",
                                      "Interpretation templates",
                                      "Doctor tagging",
                                      "Request cancellation",
                                      "Film adjustment",
                                      "Film inventory",
                                      "Walk-in master file",
                                      "Charge slip duplicate",
                                      "Slip verification",
                                      "Patient ledger",
                                      "File numbers inquiry",
                                      "In-patient census",
                                      "User logs",
                                      "Pending requests",
                                      "Pharmacy request",
                                      "CSR request",
                                      "Receivable entry",
                                      "Assessment status",
                                      "Request status",
                                      "Financial reports",
                                      "Scheduling",
                                      "Turnaround time build",
                                      "Doctor tagging (second)",
                                      "Cancel result",
                                      "Previous results",
                                      "Print requests",
                                      "Print worklist",
                                      "Print results",
                                      "Prepaid requests",
                                      "Send results by e-mail",
                                      "Discharge notices",
                                      "Manual posting",
                                      "Print request forms",
                                      "Doctor professional fees",
                                      "Inventory",
                                      "Edit referring physician",
                                      "Add consignment (cath lab)",
                                      "Inventory reports",
                                      "Dictionary",
                                      "Doctor title"};
        for (int id = 1; id <= int(std::size(rights)); ++id)
            add("DEDUVUROZ..tbRadioUserSettings", {{"ItemID", QString::number(id)},
                                                   {"Description", rights[id - 1]},
                                                   {"Status", "A"}});
        // A front-desk workstation that charges only; every other workstation may do everything.
        add("DEDUVUROZ..tbRadioAccess", {{"WindowsUserName", "frontdesk"},
                                         {"ResultEntry", "0"},
                                         {"Charging", "1"},
                                         {"PrevResults", "0"}});
    }

    void employees()
    {
        const QString sections = rightsText({1, 2, 3, 4, 5, 6, 7, 8});
        const Employee staff[] = {
            {demo::AdminCode, "Administrator", "System", "", demo::AdminPassword, 1, "AS",
             allRights()},
            {demo::RadiologistCode, "Reyes", "Maria", "Santos", "radio", 0, "",
             rightsText({4, 6, 10, 13, 14, 35, 36, 38, 39, 41, 50})},
            {demo::ResidentCode, "Cruz", "Jose", "Lim", "resident", 0, "", rightsText({4, 36, 38})},
            {demo::TechnologistCode, "Garcia", "Ana", "Dela", "tech", 0, "",
             rightsText({4, 7, 11, 16, 17, 30})},
            {demo::ClerkCode, "Santos", "Pedro", "Ramos", "clerk", 0, "A",
             rightsText({1, 2, 3, 12, 15, 19, 20, 21, 25, 26, 27, 28, 29, 30, 37, 44})},
        };
        for (const Employee& e : staff) {
            const QString initial = QString::fromLatin1(e.firstName).left(1) +
                                    QString::fromLatin1(e.middleName).left(1) +
                                    QString::fromLatin1(e.lastName).left(1);
            add("PASSWORD..tbPasswordMain",
                {{"EmployeeID", e.code},
                 {"LastName", e.lastName},
                 {"FirstName", e.firstName},
                 {"MiddleName", e.middleName},
                 {"Initial", initial},
                 {"OriginalDepartment", "IMG"},
                 {"Password", passwordCipherText(QString::fromLatin1(e.password))},
                 {"UserSettings", e.userSettings},
                 {"RightsLetters", e.rightsLetters}});
            add("DEDUVUROZ..tbRadioUserRights", {{"EmployeeID", e.code},
                                                 {"EmployeeRights", e.rights},
                                                 {"RadioSectionID", sections}});
        }
        // An employee of another department, whom the imaging log-in must refuse.
        add("PASSWORD..tbPasswordMain", {{"EmployeeID", "NUR001"},
                                         {"LastName", "Bautista"},
                                         {"FirstName", "Liza"},
                                         {"MiddleName", ""},
                                         {"Initial", "LB"},
                                         {"OriginalDepartment", "NUR"},
                                         {"Password", passwordCipherText(QStringLiteral("nurse"))},
                                         {"UserSettings", 0},
                                         {"RightsLetters", ""}});
        add("DEDUVUROZ..tbVerifyRights", {{"EmployeeId", demo::RadiologistCode},
                                          {"Access", "|1|2|3|4|5|6|7"},
                                          {"isActive", "1"}});
    }

    // Who reads cardiology, vascular and nuclear-medicine exams, who reads ultrasound, and who
    // runs the nuclear-medicine cameras.
    void staffRoles()
    {
        const struct {
            const char *role, *code;
        } roles[] = {
            {"CARDIO", "D001"},     {"CARDIO", "D005"},
            {"VASCULAR", "D005"},   {"NUCMED", "D001"},
            {"NUCMED", "D005"},     {"SONOLOGIST", "D001"},
            {"SONOLOGIST", "D005"}, {"NUCTECH", demo::TechnologistCode},
        };
        for (const auto& r : roles)
            add("DEDUVUROZ..tbRadioStaffRoles", {{"RoleID", r.role}, {"StaffCode", r.code}});
    }

    // Hospital revenue codes that no imaging department uses yet: what a new department is
    // built on. They charge nothing in the imaging department.
    void revenueCodesWithoutDepartment()
    {
        const struct {
            const char *revenueId, *name, *location;
        } codes[] = {
            {"FL", "FLUOROSCOPY SECTION", "117"},
            {"BD", "BONE DENSITOMETRY", "118"},
        };
        for (const auto& r : codes)
            add("BUILD_FILE..tbCoRevenueCode", {{"RevenueID", r.revenueId},
                                                {"ItemName", r.name},
                                                {"LocationID", r.location},
                                                {"RecordStatus", "A"},
                                                {"risactive", "0"},
                                                {"WithItems", "0"},
                                                {"SearchInventory", 0},
                                                {"CashCommunication", 0}});
    }

    void doctorsAndRooms()
    {
        const struct {
            const char *id, *last, *first, *middle, *title, *position, *user, *radiologist,
                *resident;
        } doctors[] = {
            {"D001", "Reyes", "Maria", "Santos", "M.D., FPCR", "Radiologist", demo::RadiologistCode,
             "Y", "N"},
            {"D002", "Cruz", "Jose", "Lim", "M.D.", "Resident", demo::ResidentCode, "N", "Y"},
            {"D003", "Mendoza", "Ramon", "Tan", "M.D.", "Internist", "", "N", "N"},
            {"D004", "Aquino", "Celia", "Go", "M.D.", "Pediatrician", "", "N", "N"},
            {"D005", "Villanueva", "Carlos", "Uy", "M.D., DPBR", "Radiologist", "", "Y", "N"},
        };
        for (const auto& d : doctors)
            add("BUILD_FILE..tbCoDoctor", {{"DoctorID", d.id},
                                           {"LastName", d.last},
                                           {"FirstName", d.first},
                                           {"Middlename", d.middle},
                                           {"Title", d.title},
                                           {"Position", d.position},
                                           {"UserID", d.user},
                                           {"radiologist", d.radiologist},
                                           {"Resident", d.resident}});
        const struct {
            const char *room, *description, *rateClass, *station;
        } rooms[] = {
            {"101", "Ward 101", "A", "NUR"},          {"102", "Ward 102", "A", "NUR"},
            {"201", "Private 201", "B", "NUR"},       {"301", "Suite 301", "C", "NUR"},
            {"ICU1", "Intensive Care 1", "D", "ICU"}, {"ER", "Emergency Room", "A", "ER"},
        };
        for (const auto& r : rooms)
            add("BUILD_FILE..tbCoRoom", {{"RoomID", r.room},
                                         {"Description", r.description},
                                         {"RoomClassID", r.rateClass},
                                         {"StationID", r.station}});
        // The company accounts of the demo patients, for the code picker's company search.
        add("BUILD_FILE..tbCoCompany",
            {{"CompanyID", "C-0001"}, {"CompanyName", "DEMO TRADING CORPORATION"}});
        add("BUILD_FILE..tbCoCompany",
            {{"CompanyID", "HMO-0007"}, {"CompanyName", "DEMO HEALTH PLAN (HMO)"}});
        // The addresses of the code picker; the demo's walk-ins live in the first.
        const struct {
            const char *code, *town, *province;
        } addresses[] = {{"1000", "Demo City", "Demo Province"},
                         {"1001", "Harbor Town", "Demo Province"},
                         {"2000", "Hill Town", "Upland Province"},
                         {"2001", "River Town", "Upland Province"}};
        for (const auto& a : addresses)
            add("BUILD_FILE..tbCoAddress",
                {{"AddressID", a.code}, {"Town", a.town}, {"Province", a.province}});
    }

    // An other-revenue item's rate of every class letter, as the price list has them.
    static Row classRates(double rate)
    {
        Row rates;
        for (char letter = 'A'; letter <= 'O'; ++letter)
            rates << std::pair<QString, QVariant>(QStringLiteral("Rate") + QLatin1Char(letter),
                                                  rate * classFactor(letter));
        return rates;
    }

    void exams()
    {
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
            for (char letter = 'A'; letter <= 'O'; ++letter) {
                listing << std::pair<QString, QVariant>(
                    QStringLiteral("Rate") + QLatin1Char(letter), e.rate * classFactor(letter));
                // HMO rates and the fees rise by one per cent of the rate per class letter.
                const double step = 0.01 * (letter - 'A');
                listing << std::pair<QString, QVariant>(
                    QStringLiteral("HMORate") + QLatin1Char(letter), e.rate * (1.15 + step));
                if (letter <= 'N') {
                    listing << std::pair<QString, QVariant>(
                        QStringLiteral("ReaderFee") + QLatin1Char(letter), e.rate * (0.1 + step));
                    listing << std::pair<QString, QVariant>(QStringLiteral("HMOReaderFee") +
                                                                QLatin1Char(letter),
                                                            e.rate * (0.12 + step));
                    listing << std::pair<QString, QVariant>(
                        QStringLiteral("ProfFee") + QLatin1Char(letter), e.rate * (0.15 + step));
                }
            }
            add("DEDUVUROZ..tbBillExamListing", listing);

            const QString revenue = QString::fromLatin1(e.revenueId);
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
            const char *id, *name;
        } machines[] = {{"CT-1", "CT SCANNER 64-SLICE"},
                        {"DR-1", "DIGITAL RADIOGRAPHY ROOM 1"},
                        {"US-1", "ULTRASOUND UNIT 1"}};
        for (const auto& m : machines)
            add("DEDUVUROZ..tbRadioBuildMachines", {{"MachineID", m.id}, {"MachineName", m.name}});
        add("DEDUVUROZ..tbBuildTAT", {{"revenueid", "XR"},
                                      {"itemid", "XR001"},
                                      {"InHours", 4},
                                      {"InMinutes", 0},
                                      {"OutHours", 2},
                                      {"OutMinutes", 0},
                                      {"Active", "1"},
                                      {"EmployeeID", demo::AdminCode}});
    }

    // A few coded interpretations per department, and the departments' result form formats
    // and nuclear reference values.
    void interpretationTemplates()
    {
        const struct {
            const char* revenueId;
            const char* code;
            const char* description;
            const char* section;
            const char* exam;
            const char* normal;
            const char* gender;
            const char* body;
        } templates[] = {
            {"XR", "X2", "PNEUMONIA, RIGHT LOWER LOBE", "2", "XR002", "0", "N",
             "There are patchy airspace opacities in the right lower lobe.\\par The heart is not "
             "enlarged.\\par {\\b IMPRESSION:} Pneumonia, right lower lobe."},
            {"XR", "X3", "SKULL, NO FRACTURE", "2", "XR003", "1", "N",
             "The calvarium is intact. No fracture line is seen.\\par {\\b IMPRESSION:} "
             "Normal skull series."},
            {"RI", "M1", "MRI BRAIN, NORMAL", "4", "MR001", "1", "N",
             "Normal signal of the brain parenchyma.\\par {\\b IMPRESSION:} Normal MRI of the "
             "brain."},
            {"NU", "T1", "THYROID SCAN, NORMAL", "7", "NU001", "1", "N",
             "Homogeneous tracer uptake in both lobes.\\par {\\b IMPRESSION:} Normal thyroid "
             "scan."},
        };
        for (const auto& t : templates)
            add("DEDUVUROZ..tbRadInterpretations",
                {{"RevenueID", t.revenueId},
                 {"Code", t.code},
                 {"Description", t.description},
                 {"SectionID", t.section},
                 {"Interpretation",
                  QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") +
                      QString::fromLatin1(t.body) + QStringLiteral("\\par}")},
                 {"Normal", t.normal},
                 {"ExamCode", t.exam},
                 {"RadCode", ""},
                 {"Gender", t.gender},
                 {"Equipment", ""}});
        const struct {
            const char* code;
            const char* description;
            const char* revenueId;
        } formats[] = {
            {"CTB", "CT BRAIN STRUCTURED REPORT", "CT"},
            {"XRC", "CHEST X-RAY CHECKLIST", "XR"},
            {"USA", "ABDOMINAL ULTRASOUND MEASUREMENTS", "US"},
        };
        for (const auto& f : formats)
            add("DEDUVUROZ..tbRadioFormFormats", {{"FormType", f.code},
                                                  {"FormDescription", f.description},
                                                  {"Active", "1"},
                                                  {"DepartmentID", f.revenueId}});
        add("DEDUVUROZ..tbNucBuild", {{"ItemID", "NU001"},
                                      {"MinValue", "0.4"},
                                      {"MaxValue", "4.0"},
                                      {"NormalValue", "0.4 - 4.0"},
                                      {"Units", "mIU/L"},
                                      {"Gender", ""},
                                      {"Guide", "TSH"}});
    }

    void suppliesAndFilms()
    {
        add("BUILD_FILE..tbCoRevenueCode", {{"RevenueID", "CS"},
                                            {"ItemName", "CENTRAL SUPPLY"},
                                            {"LocationID", "117"},
                                            {"RecordStatus", "A"},
                                            {"DepartmentCode", "XR"},
                                            {"risactive", "1"},
                                            {"XRActive", "Y"},
                                            {"CTActive", "Y"},
                                            {"StockCardRevenueID", "CS"},
                                            {"WithItems", "1"},
                                            {"SearchInventory", 1},
                                            {"CashCommunication", 0},
                                            {"InvCode", "CS"}});
        add("BUILD_FILE..tbCoRevenueCode", {{"RevenueID", "PH"},
                                            {"ItemName", "PHARMACY"},
                                            {"LocationID", "22"},
                                            {"RecordStatus", "A"},
                                            {"DepartmentCode", "XR"},
                                            {"risactive", "1"},
                                            {"XRActive", "Y"},
                                            {"StockCardRevenueID", "PH"},
                                            {"WithItems", "1"},
                                            {"SearchInventory", 1},
                                            {"CashCommunication", 0},
                                            {"InvCode", "PH"}});
        add("INVENTORY..tbInvLocation", {{"LocationID", "117"}, {"InventoryType", "SUPPLIES"}});
        add("INVENTORY..tbInvLocation", {{"LocationID", "22"}, {"InventoryType", "DRUGS"}});
        const struct {
            const char *item, *name, *location;
            double onHand, price;
        } items[] = {
            {"FLM0810", "X-RAY FILM 8X10", "117", 500, 45},
            {"FLM1012", "X-RAY FILM 10X12", "117", 400, 55},
            {"FLM1417", "X-RAY FILM 14X17", "117", 300, 75},
            {"SYR010", "SYRINGE 10 ML", "117", 1000, 12},
            {"CON100", "CONTRAST MEDIUM 100 ML", "22", 50, 1850},
            // Numbered items: the stock card finds an item by its number at a location.
            {"10001", "GAUZE PAD 4X4 STERILE", "117", 800, 8},
            {"10002", "IV CANNULA G22", "117", 250, 35},
            {"10003", "ECG ELECTRODE", "117", 0, 6},
            {"20001", "LIDOCAINE 2% 5 ML", "22", 120, 65},
            {"20002", "IODINATED CONTRAST 50 ML", "22", 40, 980},
        };
        for (const auto& it : items) {
            add("INVENTORY..tbInvMaster", {{"ItemID", it.item}, {"ItemName", it.name}});
            add("INVENTORY..tbinvent", {{"ItemID", it.item},
                                        {"LocationID", it.location},
                                        {"OnHand", it.onHand},
                                        {"Unrestricted", "1"},
                                        {"SellingPriceIn", it.price * 1.1},
                                        {"SellingPriceOut", it.price}});
            for (const char* roomClass : {"A", "B", "C", "D"})
                add("INVENTORY..tbInvSocialize", {{"LocationID", it.location},
                                                  {"ItemID", it.item},
                                                  {"RoomClassID", roomClass},
                                                  {"SellingPriceIn", it.price * 1.1},
                                                  {"SellingPriceOut", it.price}});
        }
        const struct {
            int gtype;
            const char *code, *description;
        } films[] = {
            {2, "1", "8 X 10"},
            {2, "2", "10 X 12"},
            {2, "3", "14 X 17"},
            {1, "1", "14 X 17 CT"},
        };
        for (const auto& f : films)
            add("DEDUVUROZ..tbBuildFilms", {{"GType", f.gtype},
                                            {"Code", f.code},
                                            {"Description", f.description},
                                            {"Active", "1"}});
        add("DEDUVUROZ..tbInvDefaultFilm", {{"ItemID", "XR001"},
                                            {"DepartmentID", "XR"},
                                            {"RevenueID", "CS"},
                                            {"FilmCode", "FLM1417"},
                                            {"InventoryCode", "CS"},
                                            {"LocationID", "117"}});
    }

    // A patient whose only visit is closed (discharged and billed), and the counters of the
    // out-patient registration, which stand at the last numbers above.
    void registrations()
    {
        add("PATIENT_DATA..tbmaster",
            {{"HospNum", "H000007"},
             {"LastName", "Santos"},
             {"FirstName", "Rosa"},
             {"MiddleName", "Reyes"},
             {"Age", QString::number(QDate(1983, 6, 12).daysTo(m_today) / 365)},
             {"BirthDate", QDateTime(QDate(1983, 6, 12), QTime(0, 0))},
             {"Sex", "F"},
             {"CivilStatus", "2"},
             {"HouseStreet", "8 Luna Street"},
             {"Barangay", "San Isidro"},
             {"ZipCode", "1000"},
             {"Town", "Demo City"},
             {"Province", "Demo Province"}});
        add("PATIENT_DATA..tbOutPatient", {{"IDNum", "OP000205B"},
                                           {"HospNum", "H000007"},
                                           {"DoctorID1", "D003"},
                                           {"Velqora", 0},
                                           {"AdmDate", at(6, 14, 5)},
                                           {"DcrDate", at(6, 16, 30)},
                                           {"BillingDate", at(6, 16, 0)},
                                           {"OPDStatus", "I"},
                                           {"AccountNum", "H000007"}});
        add("PATIENT_DATA..tbLastOPDRegistration", {{"LastHospNum", 7}, {"LastIDNum", 205}});
    }

    // The main window's background picture of the site.
    void backgroundPicture()
    {
        initDemoResources();
        QFile picture(QStringLiteral(":/hospital/demo/MainMenuPicture.jpg"));
        if (!picture.open(QIODevice::ReadOnly))
            throw platform::Error(platform::errnum::FileNotFound,
                                  QStringLiteral("The demo background picture is missing."),
                                  picture.fileName());
        add("DEDUVUROZ..tbRadBG", {{"userid", demo::AdminCode}, {"BGImage", picture.readAll()}});
    }

    void patients()
    {
        const struct {
            const char *hospNum, *last, *first, *middle, *sex, *civil;
            QDate birth;
        } people[] = {
            {demo::DelaCruzHospNum, "Dela Cruz", "Juan", "Perez", "M", "2", QDate(1958, 3, 14)},
            {demo::RamosHospNum, "Ramos", "Elena", "Torres", "F", "3", QDate(1941, 7, 2)},
            {demo::LimHospNum, "Lim", "Kevin", "Sy", "M", "1", QDate(1990, 11, 23)},
            {demo::NavarroHospNum, "Navarro", "Grace", "Yap", "F", "2", QDate(1976, 5, 9)},
            {demo::CastroHospNum, "Castro", "Miguel", "Ong", "M", "1", QDate(2001, 1, 30)},
            {demo::OBrienHospNum, "O`Brien", "Patricia", "Lee", "F", "4", QDate(1969, 9, 17)},
        };
        // One registered person of the demo town.
        const auto person = [&](const char* hospNum, const char* last, const char* first,
                                const char* middle, const char* sex, const char* civil, QDate birth,
                                const char* street, const char* barangay, const QVariant& tel) {
            add("PATIENT_DATA..tbmaster", {{"HospNum", hospNum},
                                           {"LastName", last},
                                           {"FirstName", first},
                                           {"MiddleName", middle},
                                           {"Age", QString::number(birth.daysTo(m_today) / 365)},
                                           {"BirthDate", QDateTime(birth, QTime(0, 0))},
                                           {"Sex", sex},
                                           {"CivilStatus", civil},
                                           {"TelNum", tel},
                                           {"HouseStreet", street},
                                           {"Barangay", barangay},
                                           {"ZipCode", "1000"},
                                           {"Town", "Demo City"},
                                           {"Province", "Demo Province"}});
        };
        for (const auto& p : people)
            person(p.hospNum, p.last, p.first, p.middle, p.sex, p.civil, p.birth,
                   "12 Mabini Street", "San Roque", "0917-555-0100");

        // Admitted: a ward patient charged to a company account, an ICU patient under an HMO.
        add("PATIENT_DATA..tbPatient", {{"IDNum", "2026000101"},
                                        {"HospNum", "H000001"},
                                        {"AttendingDR1", "D003"},
                                        {"RoomID", "101"},
                                        {"AdmDate", at(3, 8)},
                                        {"AccountNum", "C-0001"},
                                        {"Company", "DEMO TRADING CORPORATION"}});
        add("PATIENT_DATA..tbPatient", {{"IDNum", "2026000102"},
                                        {"HospNum", "H000002"},
                                        {"AttendingDR1", "D004"},
                                        {"RoomID", "ICU1"},
                                        {"AdmDate", at(5, 22)},
                                        {"AccountNum", "HMO-0007"},
                                        {"Company", "DEMO HEALTH PLAN (HMO)"},
                                        {"HMOClass", "P"},
                                        {"SpecialHMO", "DHP"}});
        // Admitted in rooms of other classes: a private room, a suite billed to the HMO, and the
        // emergency room. Their hospital numbers stand apart from the out-patient registration's.
        const struct {
            const char *idNum, *hospNum, *last, *first, *middle, *sex, *civil, *doctor, *room;
            QDate birth;
            bool hmo;
        } admitted[] = {
            {"2026000104", "H000101", "Bautista", "Andres", "Cruz", "M", "2", "D003", "201",
             QDate(1964, 2, 11), false},
            {"2026000105", "H000102", "Gonzales", "Teresa", "Diaz", "F", "1", "D004", "301",
             QDate(1987, 8, 25), true},
            {"2026000106", "H000103", "Flores", "Ricardo", "Mata", "M", "1", "D003", "ER",
             QDate(1995, 12, 3), false},
        };
        for (const auto& p : admitted) {
            person(p.hospNum, p.last, p.first, p.middle, p.sex, p.civil, p.birth,
                   "5 Bonifacio Street", "Poblacion", QVariant());
            add("PATIENT_DATA..tbPatient", {{"IDNum", p.idNum},
                                            {"HospNum", p.hospNum},
                                            {"AttendingDR1", p.doctor},
                                            {"RoomID", p.room},
                                            {"AdmDate", at(1, 15)},
                                            {"AccountNum", p.hmo ? "HMO-0007" : p.hospNum},
                                            {"Company", p.hmo ? "DEMO HEALTH PLAN (HMO)" : ""},
                                            {"HMOClass", p.hmo ? "P" : ""}});
        }
        // The visits billed to a company account, with what was charged to them so far: the
        // ward patient of the trading company, the suite patient of the HMO and an out-patient
        // whose employer pays.
        const struct {
            const char *idNum, *hospNum, *account, *company;
        } receivables[] = {
            {"2026000101", "H000001", "C-0001", "DEMO TRADING CORPORATION"},
            {"2026000105", "H000102", "HMO-0007", "DEMO HEALTH PLAN (HMO)"},
            {"OP000204B", "H000006", "C-0001", "DEMO TRADING CORPORATION"},
        };
        for (const auto& r : receivables)
            add("BILLING..tbReceivable", {{"IdNum", r.idNum},
                                          {"HospNum", r.hospNum},
                                          {"AccountNum", r.account},
                                          {"Company", r.company},
                                          {"TotalCharges", 0.0},
                                          {"LastChargeDate", at(1, 15)}});
        // The special HMO's own rate for a chest X-ray.
        add("DEDUVUROZ..tbRadioSpecialHMORates",
            {{"RevenueID", "XR"}, {"ItemID", "XR001"}, {"HMOCode", "DHP"}, {"Rate", 320.0}});
        for (const char* id :
             {"2026000101", "2026000102", "2026000104", "2026000105", "2026000106"})
            add("PATIENT_DATA..tbPatient2", {{"IDNum", id},
                                             {"OkeyCT", 1},
                                             {"OkeyXRay", 1},
                                             {"OkeyUltra", 1},
                                             {"OkeyMRI", 1},
                                             {"OkeyMM", 1},
                                             {"OkeyOB", 1},
                                             {"OkeyNU", 1},
                                             {"Askcashbasis", 0},
                                             {"OkeyPH", 1},
                                             {"AdmissionTypeID", "1"}});
        add("PATIENT_DATA..tbPatientHistory", {{"idnum", "2026000101"},
                                               {"ChiefComplaint", "Cough"},
                                               {"BriefHistory", "Two weeks of productive cough."},
                                               {"AdmDiagnosis", "Pneumonia"}});
        // Out-patients: a regular visit and an emergency-room visit; visit numbers end in a letter.
        add("PATIENT_DATA..tbOutPatient", {{"IDNum", "OP000201B"},
                                           {"HospNum", "H000003"},
                                           {"DoctorID1", "D003"},
                                           {"Velqora", 0},
                                           {"AdmDate", at(0, 8)},
                                           {"OPDStatus", "A"},
                                           {"AccountNum", "H000003"}});
        add("PATIENT_DATA..tbOutPatient", {{"IDNum", "OP000202B"},
                                           {"HospNum", "H000004"},
                                           {"DoctorID1", "D004"},
                                           {"Velqora", 0},
                                           {"ERNum", "ER0001"},
                                           {"AdmDate", at(0, 7)},
                                           {"OPDStatus", "A"},
                                           {"AccountNum", "H000004"}});
        add("PATIENT_DATA..tbOutPatient", {{"IDNum", "OP000203B"},
                                           {"HospNum", "H000005"},
                                           {"DoctorID1", "D003"},
                                           {"Velqora", 1},
                                           {"AdmDate", at(1, 10)},
                                           {"OPDStatus", "A"},
                                           {"AccountNum", "H000005"}});
        add("PATIENT_DATA..tbOutPatient", {{"IDNum", "OP000204B"},
                                           {"HospNum", "H000006"},
                                           {"DoctorID1", "D004"},
                                           {"Velqora", 0},
                                           {"AdmDate", at(2, 9)},
                                           {"OPDStatus", "A"},
                                           {"AccountNum", "H000006"}});
        // A walk-in (cash) patient: the walk-in counter above stands at this number.
        add("PATIENT_DATA..tbCashPatient",
            {{"Hospnum", "W1"},
             {"LastName", "Torres"},
             {"FirstName", "Luis"},
             {"MiddleName", "Cabrera"},
             {"HouseStreet", "3 Rizal Avenue"},
             {"Barangay", "Poblacion"},
             {"Town", "Demo City"},
             {"Province", "Demo Province"},
             {"ZipCode", "1000"},
             {"BirthDate", QDateTime(QDate(1985, 4, 4), QTime(0, 0))},
             {"CivilStatusId", "2"},
             {"Age", QString::number(QDate(1985, 4, 4).daysTo(m_today) / 365)},
             {"Sex", "M"}});

        walkIns();
        cashRequests();

        // Film file numbers of the X-ray department.
        const struct {
            const char *fileNum, *hospNum, *last, *first, *middle;
            int control;
        } files[] = {
            {"XR-0001", "H000001", "Dela Cruz", "Juan", "Perez", 1},
            {"XR-0002", "H000003", "Lim", "Kevin", "Sy", 2},
            {"XR-0003", "H000006", "O`Brien", "Patricia", "Lee", 3},
        };
        for (const auto& f : files)
            add("DEDUVUROZ..tbRadioFileNumbers", {{"RevenueID", "XR"},
                                                  {"FileNum", f.fileNum},
                                                  {"HospNum", f.hospNum},
                                                  {"LastName", f.last},
                                                  {"FirstName", f.first},
                                                  {"MiddleName", f.middle},
                                                  {"ControlNum", f.control}});
    }

    // More walk-ins, up to the counter's W3.
    // Receipts the cashier has taken for X-ray exams, waiting at the counter to be charged: the
    // walk-in Torres paid two exams under one receipt.
    void cashRequests()
    {
        const struct {
            const char *orNumber, *item;
            double amount;
        } paid[] = {{"OR-100201", "XR001", 350}, {"OR-100201", "XR003", 450}};
        for (const auto& p : paid)
            add("BILLING..tbCashAssessment", {{"AssessID", "A-100201"},
                                              {"refnum", "A-100201"},
                                              {"Name", "TORRES, LUIS CABRERA"},
                                              {"HospNum", "W1"},
                                              {"IDNum", "W1"},
                                              {"ItemID", p.item},
                                              {"RevenueID", "XR"},
                                              {"DepartmentID", "XR"},
                                              {"Quantity", 1},
                                              {"Amount", p.amount},
                                              {"RecordStatus", "1"},
                                              {"TransDate", at(0, 8, 30)},
                                              {"ORNumber", p.orNumber},
                                              {"UserID", "CSH001"}});
    }

    void walkIns()
    {
        const struct {
            const char *hospNum, *last, *first, *middle, *sex, *civil;
            QDate birth;
        } walkIns[] = {
            {"W2", "O`Neil", "Rosa", "Diaz", "F", "1", QDate(1998, 12, 1)},
            {"W3", "Santos", "Mario", "Reyes", "M", "0", QDate(2019, 6, 15)},
        };
        for (const auto& w : walkIns)
            add("PATIENT_DATA..tbCashPatient", {{"Hospnum", w.hospNum},
                                                {"LastName", w.last},
                                                {"FirstName", w.first},
                                                {"MiddleName", w.middle},
                                                {"HouseStreet", "8 Bonifacio Street"},
                                                {"Barangay", "San Isidro"},
                                                {"Town", "Demo City"},
                                                {"Province", "Demo Province"},
                                                {"ZipCode", "1000"},
                                                {"BirthDate", QDateTime(w.birth, QTime(0, 0))},
                                                {"CivilStatusId", w.civil},
                                                {"Age", QString::number(completedYears(w.birth))},
                                                {"Sex", w.sex}});
    }

    int completedYears(const QDate& birth) const
    {
        int years = m_today.year() - birth.year();
        if (m_today.month() < birth.month() ||
            (m_today.month() == birth.month() && m_today.day() < birth.day()))
            --years;
        return years;
    }

    struct RequestLine {
        const char *requestNum, *revenueId, *itemId, *hospNum, *idNum, *room;
        int daysAgo;
        const char* status; // X pending, Y draft, V verified
        const char* swfin;  // C cancelled
        const char* released;
        bool examUnderWay;
        const char* ongoingBy;
    };

    void requests()
    {
        // One request in each worklist status of the X-ray and CT sections (the CT section is
        // the first department of the demo's users; its further requests are out-patients'),
        // made today so that the worklist's opening search shows them (but the X-ray section's
        // cancelled one), and a pending one in every other department.
        const RequestLine lines[] = {
            {demo::PendingRequest, "XR", "XR001", demo::DelaCruzHospNum, demo::DelaCruzVisit, "101",
             0, "X", "", "", false, ""},
            {demo::ExamUnderWayRequest, "XR", "XR002", demo::LimHospNum, demo::LimVisit, "OPD", 0,
             "X", "", "", true, ""},
            {demo::DraftedRequest, "XR", "XR001", demo::NavarroHospNum, demo::NavarroVisit, "ER", 0,
             "Y", "", "", false, ""},
            {demo::VerifiedRequest, "XR", "XR003", demo::CastroHospNum, demo::CastroVisit, "OPD", 0,
             "V", "", "", false, ""},
            {demo::ReleasedRequest, "XR", "XR001", demo::OBrienHospNum, demo::OBrienVisit, "OPD", 0,
             "V", "", "1", false, ""},
            {demo::CancelledRequest, "XR", "XR002", demo::RamosHospNum, demo::RamosVisit, "ICU1", 1,
             "X", "C", "", false, ""},
            {demo::OpenDraftRequest, "XR", "XR001", demo::RamosHospNum, demo::RamosVisit, "ICU1", 0,
             "Y", "", "", false, demo::RadiologistCode},
            {demo::PendingRequest, "CT", "CT001", demo::DelaCruzHospNum, demo::DelaCruzVisit, "101",
             0, "X", "", "", false, ""},
            {demo::ExamUnderWayRequest, "CT", "CT001", demo::LimHospNum, demo::LimVisit, "OPD", 0,
             "X", "", "", true, ""},
            {demo::DraftedRequest, "CT", "CT001", demo::NavarroHospNum, demo::NavarroVisit, "ER", 0,
             "Y", "", "", false, ""},
            {demo::VerifiedRequest, "CT", "CT001", demo::CastroHospNum, demo::CastroVisit, "OPD", 0,
             "V", "", "", false, ""},
            {demo::ReleasedRequest, "CT", "CT001", demo::OBrienHospNum, demo::OBrienVisit, "OPD", 0,
             "V", "", "1", false, ""},
            {demo::CancelledRequest, "CT", "CT001", demo::LimHospNum, demo::LimVisit, "OPD", 0, "X",
             "C", "", false, ""},
            {demo::PendingRequest, "US", "US001", demo::LimHospNum, demo::LimVisit, "OPD", 0, "X",
             "", "", false, ""},
            {demo::PendingRequest, "RI", "MR001", demo::NavarroHospNum, demo::NavarroVisit, "ER", 0,
             "X", "", "", false, ""},
            {demo::PendingRequest, "MM", "MM001", demo::OBrienHospNum, demo::OBrienVisit, "OPD", 0,
             "X", "", "", false, ""},
            {demo::PendingRequest, "WH", "OB001", demo::OBrienHospNum, demo::OBrienVisit, "OPD", 0,
             "X", "", "", false, ""},
            {demo::PendingRequest, "NU", "NU001", demo::RamosHospNum, demo::RamosVisit, "ICU1", 0,
             "X", "", "", false, ""},
            {demo::PendingRequest, "P4", "PT001", demo::CastroHospNum, demo::CastroVisit, "OPD", 0,
             "X", "", "", false, ""},
        };
        QHash<QString, int> slipByDepartment;
        for (const RequestLine& l : lines) {
            const QString revenue = QString::fromLatin1(l.revenueId);
            const int slip = ++slipByDepartment[revenue];
            const Department* dept = nullptr;
            for (const Department& d : kDepartments) {
                if (revenue == QLatin1String(d.revenueId))
                    dept = &d;
            }
            const Exam* exam = nullptr;
            for (const Exam& e : kExams) {
                if (QLatin1String(e.code) == QLatin1String(l.itemId))
                    exam = &e;
            }
            const QDateTime trans = at(l.daysAgo, 8 + slip % 8, 15);
            const QString status = QString::fromLatin1(l.status);
            const bool resulted = status != QLatin1String("X");
            insertRequestLine(
                m_conn, QString::fromLatin1(l.hospNum),
                {{"RequestNum", l.requestNum},
                 {"RevenueID", l.revenueId},
                 {"ItemID", l.itemId},
                 {"Description", exam->name},
                 {"RefNum", QStringLiteral("C%1%2").arg(slip).arg(QLatin1String(dept->suffix))},
                 {"TransDate", trans},
                 {"IdNum", l.idNum},
                 {"RoomID", l.room},
                 {"RequestDoctorCode", "D003"},
                 {"Quantity", 1},
                 {"Amount", exam->rate},
                 {"Status", l.status},
                 // The section's mark: cancelled, resulted or processed.
                 {"swfin", *l.swfin   ? QString::fromLatin1(l.swfin)
                           : resulted ? QStringLiteral("Y")
                                      : QStringLiteral("X")},
                 {"EnteredBy", demo::ClerkCode},
                 {"ExamStart", l.examUnderWay ? QVariant(trans.addSecs(1800)) : QVariant()},
                 {"ResultDate", resulted ? QVariant(trans.addSecs(7200)) : QVariant()},
                 {"VerifyDate",
                  status == QLatin1String("V") ? QVariant(trans.addSecs(9000)) : QVariant()},
                 {"isReleased", l.released},
                 {"isResultOngoing", l.ongoingBy},
                 {"RadCode", resulted ? "D001" : ""},
                 {"isStat", "0"},
                 {"issupply", "0"},
                 {"MSSClassification", "P"},
                 {"studyuid", QStringLiteral("1.2.826.0.1.3680043.2.%1.%2")
                                  .arg(dept->gtype)
                                  .arg(l.requestNum)}});
            if (resulted)
                add("DEDUVUROZ..tbDeduvurozResults",
                    {{"RequestNum", l.requestNum},
                     {"RevenueID", l.revenueId},
                     {"HospNum", l.hospNum},
                     {"Idnum", l.idNum},
                     {"ItemCode", l.itemId},
                     {"Interpretation",
                      revenue == QLatin1String("CT") ? kRtfNormalBrain : kRtfNormalChest},
                     {"PlainText", revenue == QLatin1String("CT") ? "No intracranial haemorrhage."
                                                                  : "The lungs are clear."},
                     {"interpretationcode", "N1"},
                     {"EditCount", 0},
                     {"ResultDate", trans.addSecs(7200)},
                     {"ExamDate", trans},
                     {"verifydate",
                      status == QLatin1String("V") ? QVariant(trans.addSecs(9000)) : QVariant()},
                     {"VerifyByID", status == QLatin1String("V") ? QVariant("D001") : QVariant()},
                     {"RadTech", demo::TechnologistCode},
                     {"TranscribedbyID", demo::ResidentCode},
                     {"RadCode", "D001"},
                     {"RadCode2", "D002"},
                     {"isReleased", l.released}});
            if (l.examUnderWay)
                add("DEDUVUROZ..tbRadioDateofProcedureDone",
                    {{"RequestNum", l.requestNum},
                     {"DeptID", QString::number(dept->gtype)},
                     {"HospNum", l.hospNum},
                     {"StartDate", trans.addSecs(1800)},
                     {"StartedBy", demo::TechnologistCode}});
        }
        // The charge-slip counters stand at the next number of each department.
        for (auto it = slipByDepartment.cbegin(); it != slipByDepartment.cend(); ++it)
            m_conn.execute(
                QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRevenues SET ChargeSlipNum = ? "
                               "WHERE RevenueID = ?"),
                {it.value() + 1, it.key()});
        // So do the section counters, so the first save of a section never draws a demo slip.
        const struct {
            const char* revenueId;
            const char* update;
        } sections[] = {
            {"CT", "UPDATE DEDUVUROZ..tbCTOpd SET CSlip = ?"},
            {"XR", "UPDATE DEDUVUROZ..tbXROpd SET CSlip = ?"},
            {"US", "UPDATE DEDUVUROZ..tbULOpd SET CSlip = ?"},
            {"RI", "UPDATE DEDUVUROZ..tbmriopd SET CSlip = ?"},
            {"MM", "UPDATE DEDUVUROZ..tbMammoSlip SET RefNum = ?"},
            {"WH", "UPDATE DEDUVUROZ..tbOBULOPD SET CSlip = ?"},
            {"NU", "UPDATE DEDUVUROZ..tbNucSlip SET ChargeSlip = ?"},
        };
        for (const auto& s : sections)
            m_conn.execute(QString::fromLatin1(s.update),
                           {slipByDepartment.value(QString::fromLatin1(s.revenueId)) + 1});
    }

    // What the film windows show of the X-ray and CT sections' verified requests: the films used
    // and spoiled with their causes, the release of one, the folder of one lent five days ago and
    // not back, an earlier loan returned; the CT section's film file numbers; and the
    // consignment items of the inventory reports.
    void filmsOfRequests()
    {
        for (const char* revenueId : {"XR", "CT"})
            filmsOfRequests(QString::fromLatin1(revenueId));
        const struct {
            const char *fileNum, *hospNum, *last, *first, *middle;
            int control;
        } files[] = {
            {"CT-0101", "H000005", "Castro", "Miguel", "Ong", 101},
        };
        for (const auto& f : files)
            add("DEDUVUROZ..tbRadioFileNumbers", {{"RevenueID", "CT"},
                                                  {"FileNum", f.fileNum},
                                                  {"HospNum", f.hospNum},
                                                  {"LastName", f.last},
                                                  {"FirstName", f.first},
                                                  {"MiddleName", f.middle},
                                                  {"ControlNum", f.control}});
        consignmentItems();
    }

    void filmsOfRequests(const QString& revenueId)
    {
        const struct {
            const char* requestNum;
            int used[8];
        } used[] = {{"0000004", {2, 0, 1, 0, 0, 0, 0, 0}}, {"0000005", {1, 1, 0, 0, 0, 0, 0, 0}}};
        for (const auto& u : used) {
            QVariantList values;
            QString sets;
            for (int slot = 1; slot <= 8; ++slot) {
                sets += QStringLiteral("%1Film%2 = ?").arg(slot > 1 ? ", " : "").arg(slot);
                values << u.used[slot - 1];
            }
            values << revenueId << u.requestNum;
            m_conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRequests SET ") + sets +
                               QStringLiteral(" WHERE RevenueID = ? AND RequestNum = ?"),
                           values);
        }
        add("DEDUVUROZ..tbRadioRequestFilms", {{"RevenueID", revenueId},
                                               {"RequestNum", "0000004"},
                                               {"FilmWaste1", 1},
                                               {"WastageCause", "Patient moved during exposure"},
                                               {"Location", "RR"},
                                               {"RadTechCode", demo::TechnologistCode},
                                               {"FilmsUserCode", demo::TechnologistCode},
                                               {"DateDone", at(0, 9, 40)},
                                               {"EncodedBy", demo::TechnologistCode}});
        add("DEDUVUROZ..tbRadioRequestFilms", {{"RevenueID", revenueId},
                                               {"RequestNum", "0000005"},
                                               {"Location", "F"},
                                               {"RadTechCode", demo::TechnologistCode},
                                               {"DateDone", at(0, 10, 5)},
                                               {"EncodedBy", demo::TechnologistCode},
                                               {"FilmsReleased", at(0, 15, 30)},
                                               {"FilmsUserCode", demo::TechnologistCode},
                                               {"FilmsReceivedBy", "Maria O`Brien (mother)"},
                                               {"FilmResult", "1"},
                                               {"FilmOnly", "0"},
                                               {"ResultOnly", "0"}});
        const struct {
            const char* requestNum;
            const char* hospNum;
            const char* borrower;
            const char* borrowerCode;
            const char* location;
            int daysAgo;
            bool returned;
        } loans[] = {
            {"0000004", "H000005", "DR. Mendoza, Ramon", "D003", "WARD 3", 5, false},
            {"0000005", "H000006", "Reyes, Ana", "", "OPD", 9, true},
        };
        for (const auto& l : loans) {
            add("DEDUVUROZ..tbRadioBorrowedFilms",
                {{"RevenueID", revenueId},
                 {"RequestNum", l.requestNum},
                 {"HospNum", l.hospNum},
                 {"BorrowedBy", l.borrower},
                 {"BorrowerCode", l.borrowerCode},
                 {"Location", l.location},
                 {"BorrowedDate", at(l.daysAgo, 14, 10)},
                 {"BorrowedUser", demo::TechnologistCode},
                 {"ByFolder", "0"},
                 {"ReturnedBy", l.returned ? QVariant("Reyes, Ana") : QVariant()},
                 {"ReturnedDate", l.returned ? QVariant(at(l.daysAgo - 2, 11, 0)) : QVariant()},
                 {"ReturnedUser", l.returned ? QVariant(demo::TechnologistCode) : QVariant()}});
        }
        m_conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbRadioBorrowedFilms "
                                      "SET FolderLoanID = LoanID WHERE FolderLoanID IS NULL"));
    }

    void consignmentItems()
    {
        add("DEDUVUROZ..tbInvConsignList",
            {{"ItemCode", "CON100"}, {"Description", "CONTRAST MEDIUM 100 ML (CONSIGNED)"}});
        add("DEDUVUROZ..tbInvConsignList",
            {{"ItemCode", "20002"}, {"Description", "IODINATED CONTRAST 50 ML"}});
        add("DEDUVUROZ..tbInvCathLabConsignList",
            {{"ItemCode", "10002"}, {"Supplier", "MEDSUPPLY INC."}, {"Userid", demo::AdminCode}});
        add("DEDUVUROZ..tbInvCathLabConsignList", {{"ItemCode", "CATH-6F"},
                                                   {"Supplier", "CARDIO DEVICES CO."},
                                                   {"Userid", demo::AdminCode}});
    }

    // Patient H000006's results of earlier visits (an X-ray two months ago, an ultrasound half a
    // year ago), both verified and released, and two saved versions of each of today's released
    // X-ray and CT results, which were edited twice.
    void earlierResults()
    {
        // Numbered apart from the departments' own series, which start today.
        const struct {
            const char *requestNum, *revenueId, *itemId, *exam, *idNum, *refNum;
            int daysAgo;
            const char *rtf, *plain;
        } earlier[] = {
            {"0000901", "XR", "XR001", "CHEST PA", "OP000190B", "E1X", 60, kRtfChestFollowUp,
             "Minimal fibrosis in the right apex."},
            {"0000902", "US", "US001", "WHOLE ABDOMEN ULTRASOUND", "OP000150B", "E1U", 200,
             kRtfNormalAbdomen, "Normal ultrasound of the whole abdomen."},
        };
        for (const auto& e : earlier) {
            const QDateTime trans = at(e.daysAgo, 10);
            insertRequestLine(m_conn, QStringLiteral("H000006"),
                              {{"RequestNum", e.requestNum},
                               {"RevenueID", e.revenueId},
                               {"ItemID", e.itemId},
                               {"Description", e.exam},
                               {"RefNum", e.refNum},
                               {"TransDate", trans},
                               {"IdNum", e.idNum},
                               {"RoomID", "OPD"},
                               {"RequestDoctorCode", "D003"},
                               {"Quantity", 1},
                               {"Status", "V"},
                               {"EnteredBy", demo::ClerkCode},
                               {"ResultDate", trans.addSecs(7200)},
                               {"VerifyDate", trans.addSecs(9000)},
                               {"isReleased", "1"},
                               {"RadCode", "D001"},
                               {"isStat", "0"},
                               {"issupply", "0"},
                               {"MSSClassification", "P"}});
            add("DEDUVUROZ..tbDeduvurozResults", {{"RequestNum", e.requestNum},
                                                  {"RevenueID", e.revenueId},
                                                  {"HospNum", "H000006"},
                                                  {"Idnum", e.idNum},
                                                  {"ItemCode", e.itemId},
                                                  {"Interpretation", e.rtf},
                                                  {"PlainText", e.plain},
                                                  {"EditCount", 0},
                                                  {"ResultDate", trans.addSecs(7200)},
                                                  {"ExamDate", trans},
                                                  {"verifydate", trans.addSecs(9000)},
                                                  {"VerifyByID", "D001"},
                                                  {"RadTech", demo::TechnologistCode},
                                                  {"TranscribedbyID", demo::ResidentCode},
                                                  {"RadCode", "D001"},
                                                  {"isReleased", "1"}});
        }

        const QDateTime verified = at(0, 13);
        const struct {
            int version;
            int minutesBefore;
            const char *rtf, *reason, *category;
        } versions[] = {
            {1, 90, kRtfChestFirstReading, "Wrong side named.", "1|0|0|0"},
            {2, 30, kRtfChestSecondReading, "Compared with the previous chest X-ray.", "0|0|1|0"},
        };
        // The CT section's result of the same patient was edited twice as well.
        const struct {
            const char *table, *revenueId;
            bool brain;
        } edited[] = {{"DEDUVUROZ..tbXrResultHistory", "XR", false},
                      {"DEDUVUROZ..tbCTResultHistory", "CT", true}};
        for (const auto& e : edited) {
            for (const auto& v : versions)
                add(e.table, {{"RequestNum", "0000005"},
                              {"Version", v.version},
                              {"VerifyDate", verified.addSecs(-60 * v.minutesBefore)},
                              {"VerifybyID", "D001"},
                              {"Interpretation", e.brain ? (v.version == 1 ? kRtfBrainFirstReading
                                                                           : kRtfBrainSecondReading)
                                                         : v.rtf},
                              {"Remarks", ""},
                              {"RadCode", "D001"},
                              {"RadCode2", "D002"},
                              {"Reason", v.reason},
                              {"ReasonCategory", v.category}});
            m_conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozResults SET EditCount = 2 "
                                          "WHERE RequestNum = '0000005' AND RevenueID = ?"),
                           {e.revenueId});
        }
    }

    void notices()
    {
        // Ward requests waiting for the CT, X-ray and ultrasound sections: admitted and
        // out-patients, STAT and routine, one form already printed, a credit memo, and one
        // without a stated reason. Each is in the ward's log book too.
        const struct {
            const char *requestNum, *revenueId, *idNum, *hospNum, *itemId, *description;
            double amount;
            int hour;
            const char *doctor, *stat, *station, *status, *remarks, *reason;
        } wardRequests[] = {
            {"CT000101", "CT", "2026000101", "H000001", "CT002", "CT SCAN WHOLE ABDOMEN", 6500, 6,
             "D003", "Y", "NUR", "", "With contrast if creatinine allows",
             "Abdominal pain, rule out abscess"},
            {"CT000102", "CT", "OP000203B", "H000005", "CT001", "CT SCAN BRAIN PLAIN", 3500, 7,
             "D003", "N", "OPD", "", "", "Recurrent headaches"},
            {"XR000101", "XR", "2026000101", "H000001", "XR002", "CHEST PA-LATERAL", 500, 7, "D003",
             "N", "NUR", "", "Portable", "Follow-up chest film"},
            {"XR000102", "XR", "2026000101", "H000001", "00", "CREDIT MEMO", -350, 8, "D003", "N",
             "NUR", "", "Credit memo: chest PA of 0000001 not done",
             "Exam cancelled by the attending physician"},
            {"XR000103", "XR", "OP000202B", "H000004", "XR001", "CHEST PA", 350, 8, "D004", "Y",
             "ER", "", "Shortness of breath", "Rule out pneumothorax"},
            {"XR000104", "XR", "OP000201B", "H000003", "XR003", "SKULL APL", 450, 9, "", "N", "OPD",
             "P", "Headache after a fall", ""},
            {"US000101", "US", "OP000204B", "H000006", "US002", "KUB ULTRASOUND", 900, 8, "D004",
             "N", "OPD", "", "", "Flank pain"},
        };
        for (const auto& w : wardRequests) {
            add("STATION..tbNurseCommunicationFile",
                {{"IDNum", w.idNum},
                 {"ItemID", w.itemId},
                 {"RequestNum", w.requestNum},
                 {"HospNum", w.hospNum},
                 {"RevenueID", w.revenueId},
                 {"Quantity", 1},
                 {"Amount", w.amount},
                 {"RequestDate", at(0, w.hour, 45)},
                 {"RequestDoctorID", w.doctor},
                 {"RequestingNurse", "NUR001"},
                 {"RecordStatus", w.status},
                 {"Stat", w.stat},
                 {"StationID", w.station},
                 {"Remarks", w.remarks},
                 {"Reason", w.reason},
                 {"isPortable", QString::fromLatin1(w.remarks) == QLatin1String("Portable")}});
            add("STATION..tbNurseLogBook", {{"HospNum", w.hospNum},
                                            {"IDNum", w.idNum},
                                            {"ItemID", w.itemId},
                                            {"Description", w.description},
                                            {"ReferenceNum", w.requestNum},
                                            {"RecordStatus", w.status},
                                            {"RequestDate", at(0, w.hour, 45)},
                                            {"PackageID", ""},
                                            {"Revenueid", w.revenueId},
                                            {"RequestNum", w.requestNum}});
        }
        // The ICU patient's discharge notice: his X-ray requests are done, so the X-ray section
        // may clear him; the nuclear-medicine section still has his thyroid scan pending.
        add("STATION..tbnursedischargenotice",
            {{"idnum", "2026000102"},
             {"NoticeDate", at(0, 6)},
             {"DischargeNurse", "NUR001"},
             {"OrderedDate", at(0, 5, 30)},
             {"Remarks", "May go home; follow up in two weeks"}});
        add("DEDUVUROZ..tbUltraAppointment", {{"PatientName", "Lim, Kevin Sy"},
                                              {"Procedure", "KUB ULTRASOUND"},
                                              {"Doctor", "Mendoza, Ramon"},
                                              {"AppDate", at(0, 14)},
                                              {"Time", "02:00 PM"},
                                              {"ContactNo", "0917-555-0100"},
                                              {"Recordedby", demo::ClerkCode},
                                              {"RevenueID", "US"},
                                              {"Status", ""}});
    }

    // The staff's job titles, and earlier log-ins with what each user did, for the user logs.
    void positionsAndLogIns()
    {
        const struct {
            const char* code;
            const char* position;
        } positions[] = {{demo::AdminCode, "System Administrator"},
                         {demo::RadiologistCode, "Radiologist"},
                         {demo::ResidentCode, "Resident Physician"},
                         {demo::TechnologistCode, "Radiologic Technologist"},
                         {demo::ClerkCode, "Billing Clerk"}};
        for (const auto& p : positions)
            m_conn.execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET Position = ? "
                                          "WHERE EmployeeID = ?"),
                           {p.position, p.code});
        const struct {
            const char* code;
            int daysAgo;
            int hour;
            int hours; // how long the user stayed logged in
            const char* remarks;
            const char* module;
        } logIns[] = {
            {demo::AdminCode, 6, 8, 1,
             "LogIn:Open User Rights Form; Click Save and Exit User Rights Form; "
             "Exit User Rights Form; ",
             ""},
            {demo::ClerkCode, 5, 7, 8,
             "LogIn:Open Access Settings Form; Exit Access Settings Form; ", ""},
            {demo::RadiologistCode, 4, 9, 6, "LogIn:", ""},
            {demo::TechnologistCode, 3, 6, 9, "LogIn:", ""},
            {demo::AdminCode, 2, 13, 2, "LogIn:Open User Logs; Click print User Logs; Cancel; ",
             ""},
            {demo::ClerkCode, 1, 7, 9, "LogIn:", ""},
            {demo::ResidentCode, 1, 8, 4, "LogIn:", ""},
            {demo::ClerkCode, 1, 10, 1, "Communication log-in", "COMMU_MOD"},
            {demo::RadiologistCode, 0, 7, 2, "LogIn:", ""},
        };
        for (const auto& l : logIns)
            add("DEDUVUROZ..tbDeduvuroz_UserLogin",
                {{"EmployeeID", l.code},
                 {"LogInDate", at(l.daysAgo, l.hour)},
                 {"Remarks", l.remarks},
                 {"LogOutDate", at(l.daysAgo, l.hour + l.hours)},
                 {"Module", l.module}});
    }

    db::Connection& m_conn;
    QDate m_today;
};

} // namespace

void insertRow(db::Connection& conn, const QString& table,
               const QList<std::pair<QString, QVariant>>& values)
{
    QStringList columns;
    QStringList marks;
    QVariantList bound;
    for (const auto& [column, value] : values) {
        columns << QLatin1Char('[') + column + QLatin1Char(']');
        marks << QStringLiteral("?");
        bound << value;
    }
    conn.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        bound);
}

void insertRequestLine(db::Connection& conn, const QString& hospNum,
                       QList<std::pair<QString, QVariant>> values)
{
    const db::Recordset person =
        conn.query(QStringLiteral("SELECT LastName, FirstName, MiddleName, BirthDate, Sex "
                                  "FROM PATIENT_DATA..tbmaster WHERE HospNum = ?"),
                   {hospNum});
    values.append(
        {{QStringLiteral("HospNum"), hospNum},
         {QStringLiteral("LastName"), person.text(0)},
         {QStringLiteral("FirstName"), person.text(1)},
         {QStringLiteral("MiddleName"), person.text(2)},
         {QStringLiteral("Patient Name"), person.text(0) + QStringLiteral(", ") + person.text(1) +
                                              QLatin1Char(' ') + person.text(2)},
         {QStringLiteral("Birthdate"), person.value(3)},
         {QStringLiteral("Sex"), person.text(4)}});
    insertRow(conn, QStringLiteral("DEDUVUROZ..tbDeduvurozRequests"), values);
}

void createDemoData(db::Connection& conn)
{
    db::withImmediateTransaction(conn, [&] { DemoWriter(conn).write(); });
}

} // namespace hospital
