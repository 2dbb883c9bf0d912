// The demo installation's site set-up: the site record, departments, feature switches and options,
// employees and their roles, doctors, rooms and the main menu picture.

#include "DemoWriter.h"

#include "PasswordCipher.h"

#include <QFile>

#include <iterator>

// Qt's resource initialiser must be named outside any namespace.
static void initDemoResources()
{
    // Registers the resources built from the demo resource file, so that the :/hospital/demo path
    // opened in backgroundPicture() can be found.
    Q_INIT_RESOURCE(demo);
}

namespace hospital::demodata {

namespace {

// A staff member as employees() writes it. password is plain text that passwordCipherText turns
// into the stored form. rights is the pipe-prefixed list from rightsText or allRights.
struct Employee {
    const char* code;
    const char* lastName;
    const char* firstName;
    const char* middleName;
    const char* password;
    int userSettings;
    // Only the administrator (AS) and the clerk (A) carry letters here; the rest are empty.
    const char* rightsLetters;
    QString rights;
};

// Puts a pipe before every ID, so {4, 36, 38} gives |4|36|38 and an empty list gives an empty
// string. There is no trailing pipe.
QString rightsText(std::initializer_list<int> ids)
{
    QString out;
    for (int id : ids)
        out += QLatin1Char('|') + QString::number(id);
    return out;
}

// The same form for IDs 1 to 51, the full range of the right names written in settings() and of
// the setting IDs.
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
    // Built once, on first call. Most entries are Feature names, but 17 and 18 name result e-mail
    // texts and 39 to 41 carry menu captions.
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
    // An ID without an entry gets a numbered name: for example, 1 gives Setting 1. The same holds
    // for 5, 8, 15, 16, 19 and 33.
    const auto it = names.constFind(id);
    return it == names.constEnd() ? QStringLiteral("Setting %1").arg(id)
                                  : QString::fromLatin1(it.value());
}

// Gives each setting's stored text: an empty value for 17, a sender address for 18, 1 for sixteen
// switches, 2 for 38 and 0 for every other ID. The case labels fall through to shared returns, so
// turning a switch on means adding its label above the return of 1.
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

} // namespace

// Writes the single hospital record and the small build tables read elsewhere: walk-in and
// assessment counters, one inventory switch, civil statuses and two holidays.
void DemoWriter::site()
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
    // Both the assessment number and the credit memo advice number start at 1.
    add("BILLING..tbAssessmentNum", {{"AssessmentNum", 1}, {"CMAdvisenum", 1}});
    add("INVENTORY..tbInvSwitch", {{"IDKey", "89"}, {"KeyValue", 0}});
    const char* const civil[] = {"Unknown", "Single",    "Married",
                                 "Widowed", "Separated", "Annulled"};
    // Codes 0 to 5 index the array directly, so the loop bound must stay equal to its six entries.
    // Each code is stored as text.
    for (int code = 0; code < 6; ++code)
        add("BUILD_FILE..tbCoCivilStatus",
            {{"civilStatusId", QString::number(code)}, {"civilStatus", civil[code]}});
    add("BUILD_FILE..tbcoHolidays", {{"HolidayDate", QDateTime(QDate(2000, 12, 25), QTime(0, 0))},
                                     {"HolidayName", "Christmas Day"},
                                     {"isFixed", "1"},
                                     {"Status", "1"}});
    // Free text keeps the grave accent in place of the apostrophe, as stored data does.
    add("BUILD_FILE..tbcoHolidays", {{"HolidayDate", QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
                                     {"HolidayName", "New Year`s Day"},
                                     {"isFixed", "1"},
                                     {"Status", "1"}});
}

// For each department in kDepartments, writes its revenue, set-up, mark-up option, option, default
// radiologist, section and revenue-code rows. It then writes one row per section counter table and
// an in-patient and out-patient counter pair per department. requests() later updates several of
// these rows, so they must exist before it runs.
void DemoWriter::departments()
{
    // Every column of the set-up record gets a value: a flag that reads Null would stop the
    // log-in load.
    const QStringList setupColumns =
        m_conn.query(QStringLiteral("SELECT * FROM DEDUVUROZ..tbRadioSetup WHERE 1 = 0"))
            .columnNames();
    // Keys are lower case because they are matched against column.toLower(). A column missing here
    // gets the text 0 below. By default the out-of-hours range runs from 17:00 to 07:00, and every
    // mark-up is 0 with operator +.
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
        // Only the X-ray and CT sections get values of their own; every other department takes the
        // defaults.
        const bool xray = QLatin1String(d.revenueId) == QLatin1String("XR");
        const bool ct = QLatin1String(d.revenueId) == QLatin1String("CT");
        // ChargeSlipNum starts at 1 here, and requests() later sets it past the last demo slip,
        // for example to 8 for X-ray.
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
        // Built column by column, in the table's own column order.
        Row setup;
        for (const QString& column : setupColumns) {
            const QString key = column.toLower();
            // The CT section books its exams one by one ("Schedule Exam").
            const bool ctSchedule = QLatin1String(d.revenueId) == QLatin1String("CT") &&
                                    key == QLatin1String("schedperexam");
            // Each column takes its value in this order: the X-ray mark-ups, then CT's per-exam
            // scheduling flag, then CT's mark-up, then the defaults, then 0. For example, CT's
            // SchedPerExam becomes 1 and its markup 0.1, while an X-ray column missing from
            // xrayMarkUps, such as resultedit, falls through to 3.
            const QVariant value = xray && xrayMarkUps.contains(key) ? xrayMarkUps.value(key)
                                   : ctSchedule                      ? QVariant(1)
                                   : ct && ctMarkUps.contains(key)   ? ctMarkUps.value(key)
                                                                     : setupValues.value(key, "0");
            // The department column always carries the revenue ID, whatever the lookup above gave.
            setup << std::pair<QString, QVariant>(
                column, key == QLatin1String("department") ? QVariant(d.revenueId) : value);
        }
        add("DEDUVUROZ..tbRadioSetup", setup);
        // Only the X-ray section gets a mark-up option of its own: 0.25 with operator *, the same
        // figure as its set-up markup. Every other department gets 0 with operator +.
        add("DEDUVUROZ..tbRadioMarkUpOptions",
            xray ? Row{{"DepartmentID", d.revenueId}, {"Markup", 0.25}, {"Operator", "*"}}
                 : Row{{"DepartmentID", d.revenueId}, {"Markup", 0.0}, {"Operator", "+"}});
        // Every department gets DischargeNotice 1 and EnableRadioPF 0.
        add("DEDUVUROZ..tbRadioOptions",
            {{"RevenueID", d.revenueId}, {"DischargeNotice", "1"}, {"EnableRadioPF", "0"}});
        add("DEDUVUROZ..tbRadDefaultRadiologist", {{"RevenueID", d.revenueId},
                                                   {"Code", "D001"},
                                                   {"LastName", "Reyes"},
                                                   {"FirstName", "Maria"},
                                                   {"MiddleName", "Santos"}});
        // The section ID is the department's gtype as text. requests() puts the same number into
        // studyuid and into the procedure-start DeptID.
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
    // One counter row per section table, starting at 1; these are the tables and columns that
    // requests() later raises.
    for (const char* table : {"DEDUVUROZ..tbCTOpd", "DEDUVUROZ..tbXROpd", "DEDUVUROZ..tbULOpd",
                              "DEDUVUROZ..tbmriopd", "DEDUVUROZ..tbOBULOPD"})
        add(table, {{"CSlip", 1}});
    // Mammography keeps its counter in RefNum and nuclear medicine in ChargeSlip; requests()
    // updates these same columns.
    add("DEDUVUROZ..tbMammoSlip", {{"RefNum", 1}});
    add("DEDUVUROZ..tbNucSlip", {{"ChargeSlip", 1}});
    // The counters of a site that numbers in-patient and out-patient slips apart.
    for (const Department& d : kDepartments)
        add("CLINICAL_AREA..tbchargeslipsetup",
            {{"Revenueid", d.revenueId}, {"IPDSlip", 1}, {"OPDSlip", 1}});
}

// Writes the setting rows, the rights offered to users and one workstation access row.
void DemoWriter::settings()
{
    // IDs 1 to 51 each get one row, named by settingName() and valued by settingValue().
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
    // ItemID is the 1-based position in the array, so the right IDs 1 to 51 used by rightsText and
    // allRights point at these names. Inserting a name shifts every later ID.
    for (int id = 1; id <= int(std::size(rights)); ++id)
        add("DEDUVUROZ..tbRadioUserSettings",
            {{"ItemID", QString::number(id)}, {"Description", rights[id - 1]}, {"Status", "A"}});
    // A front-desk workstation that charges only; every other workstation may do everything.
    add("DEDUVUROZ..tbRadioAccess", {{"WindowsUserName", "frontdesk"},
                                     {"ResultEntry", "0"},
                                     {"Charging", "1"},
                                     {"PrevResults", "0"}});
}

// Writes each imaging employee's password record and rights row, then one employee of another
// department and the radiologist's verification rights.
void DemoWriter::employees()
{
    // Every imaging employee gets sections 1 to 8, in the pipe-prefixed form |1|2|3|4|5|6|7|8.
    const QString sections = rightsText({1, 2, 3, 4, 5, 6, 7, 8});
    // Only the administrator gets all 51 rights and UserSettings 1. The others get just the listed
    // right IDs; the resident, for example, gets 4, 36 and 38.
    const Employee staff[] = {
        {demo::AdminCode, "Administrator", "System", "", demo::AdminPassword, 1, "AS", allRights()},
        {demo::RadiologistCode, "Reyes", "Maria", "Santos", "radio", 0, "",
         rightsText({4, 6, 10, 13, 14, 35, 36, 38, 39, 41, 50})},
        {demo::ResidentCode, "Cruz", "Jose", "Lim", "resident", 0, "", rightsText({4, 36, 38})},
        {demo::TechnologistCode, "Garcia", "Ana", "Dela", "tech", 0, "",
         rightsText({4, 7, 11, 16, 17, 30})},
        {demo::ClerkCode, "Santos", "Pedro", "Ramos", "clerk", 0, "A",
         rightsText({1, 2, 3, 12, 15, 19, 20, 21, 25, 26, 27, 28, 29, 30, 37, 44})},
    };
    for (const Employee& e : staff) {
        // Takes the first letters of the first, middle and last names, so an empty middle name
        // gives two letters. For example, System with no middle name and Administrator gives SA.
        const QString initial = QString::fromLatin1(e.firstName).left(1) +
                                QString::fromLatin1(e.middleName).left(1) +
                                QString::fromLatin1(e.lastName).left(1);
        // Passwords reach the table only through passwordCipherText, never as the plain text
        // written above.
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
        // Rights and sections go to a separate table keyed by employee code. The employee written
        // below gets no such row, and her original department is NUR rather than IMG.
        add("DEDUVUROZ..tbRadioUserRights",
            {{"EmployeeID", e.code}, {"EmployeeRights", e.rights}, {"RadioSectionID", sections}});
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
    // Only the radiologist gets verification rights, with access 1 to 7 in the same pipe-prefixed
    // form.
    add("DEDUVUROZ..tbVerifyRights",
        {{"EmployeeId", demo::RadiologistCode}, {"Access", "|1|2|3|4|5|6|7"}, {"isActive", "1"}});
}

// Who reads cardiology, vascular and nuclear-medicine exams, who reads ultrasound, and who
// runs the nuclear-medicine cameras.
void DemoWriter::staffRoles()
{
    // Each pair is one row, so a doctor with several roles appears once per role: D001 holds three
    // roles and D005 four. The technologist holds only NUCTECH.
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
void DemoWriter::revenueCodesWithoutDepartment()
{
    // These rows differ from the department revenue codes that departments() writes: risactive and
    // WithItems are 0, and each carries a LocationID.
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

void DemoWriter::doctorsAndRooms()
{
    // Only D001 and D002 are linked to user codes, the radiologist's and the resident's; these are
    // the RadCode and RadCode2 on the demo results. D003 has no user and is the requesting doctor
    // of the demo requests.
    const struct {
        const char *id, *last, *first, *middle, *title, *position, *user, *radiologist, *resident;
    } doctors[] = {
        {"D001", "Reyes", "Maria", "Santos", "M.D., FPCR", "Radiologist", demo::RadiologistCode,
         "Y", "N"},
        {"D002", "Cruz", "Jose", "Lim", "M.D.", "Resident", demo::ResidentCode, "N", "Y"},
        {"D003", "Mendoza", "Ramon", "Tan", "M.D.", "Internist", "", "N", "N"},
        {"D004", "Aquino", "Celia", "Go", "M.D.", "Pediatrician", "", "N", "N"},
        {"D005", "Villanueva", "Carlos", "Uy", "M.D., DPBR", "Radiologist", "", "Y", "N"},
    };
    // radiologist and Resident are stored as Y or N; only D001 and D005 are marked as
    // radiologists.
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
    // Room IDs 101, ICU1 and ER are the ones the demo request lines name. Each room maps to a rate
    // class from A to D and a nursing station.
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

// The main window's background picture of the site.
void DemoWriter::backgroundPicture()
{
    // The resources must be registered before the :/ path below can be opened; without this call,
    // open() fails and the error below is thrown.
    initDemoResources();
    QFile picture(QStringLiteral(":/hospital/demo/MainMenuPicture.jpg"));
    // A missing or unreadable picture stops the set-up with a FileNotFound platform error carrying
    // the resource path, instead of storing an empty background.
    if (!picture.open(QIODevice::ReadOnly))
        throw platform::Error(platform::errnum::FileNotFound,
                              QStringLiteral("The demo background picture is missing."),
                              picture.fileName());
    // readAll() stores the whole file as bytes in BGImage, under the administrator's user ID.
    add("DEDUVUROZ..tbRadBG", {{"userid", demo::AdminCode}, {"BGImage", picture.readAll()}});
}

} // namespace hospital::demodata
