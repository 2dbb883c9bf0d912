/*
 * Loads the program's settings table into FeatureSettings. It then copies each setting into its
 * switch through tables of member pointers and shows or hides commands accordingly.
 * LoadFeatureSettings reads the table itself before anything else. Workstation rights come
 * separately from Sp_RadioAccess, keyed by workstationAccess().WindowsUserName, which must be set
 * before LoadWorkstationAccess runs.
 */
#include "FeatureSwitches.h"

#include "CommandMap.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <shared/Program.h>

#include <optional>

namespace department {
namespace {

namespace rt = platform::runtime;

// A value as a Boolean; nullopt when it cannot be converted (the empty text included).
std::optional<bool> asFlag(const QString& value)
{
    // CBool throws platform::Error for an unconvertible value; turning that into nullopt lets the
    // caller keep the switch's previous value.
    try {
        return rt::CBool(value);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

// Works the same way as asFlag, but for whole numbers through CInt.
std::optional<int> asWhole(const QString& value)
{
    try {
        return rt::CInt(value);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

// The switch of each Boolean setting.
struct FlagSetting {
    int id;
    // A pointer to a member lets a single loop assign every flag.
    bool FeatureSwitches::*flag;
};

// Settings 38 to 41 are read separately in LoadFeatureSettings. Setting 42 both sets
// FeatureInventory here and controls the inventory commands there.
const FlagSetting kFlags[] = {
    {2, &FeatureSwitches::FeatureEmail},
    {3, &FeatureSwitches::FeatureFileNumber},
    {4, &FeatureSwitches::FeatureEmailInpatient},
    {6, &FeatureSwitches::FeatureManualPosting},
    {7, &FeatureSwitches::FeaturePEME},
    {9, &FeatureSwitches::FeatureDraftHistory},
    {10, &FeatureSwitches::FeatureQueueNumber},
    {11, &FeatureSwitches::FeatureRowRevenueCheck},
    {12, &FeatureSwitches::FeatureRequireChiefComplaint},
    {13, &FeatureSwitches::FeatureRequestFormParameter},
    {14, &FeatureSwitches::FeatureRevenueSlipCounter},
    {20, &FeatureSwitches::FeatureRequireExamDate},
    {21, &FeatureSwitches::FeatureEmailChargeRequired},
    {22, &FeatureSwitches::FeatureOngoingResult},
    {23, &FeatureSwitches::FeaturePatientPhoto},
    {24, &FeatureSwitches::FeatureRateByStation},
    {25, &FeatureSwitches::FeatureProcedureDate},
    {26, &FeatureSwitches::FeatureFilmsPanel},
    {27, &FeatureSwitches::FeaturePersonalAccountToCash},
    {28, &FeatureSwitches::FeatureSellingPriceIn},
    {29, &FeatureSwitches::FeatureRadiologistSignature},
    {30, &FeatureSwitches::FeatureTechSignature},
    {31, &FeatureSwitches::FeatureAllNurseRequests},
    {32, &FeatureSwitches::FeaturePackageNotice},
    {34, &FeatureSwitches::FeatureCurrentRegistration},
    {35, &FeatureSwitches::FeatureHMOSendPayment},
    {36, &FeatureSwitches::FeatureResultEntryDLL},
    {37, &FeatureSwitches::FeatureVerifyRights},
    {42, &FeatureSwitches::FeatureInventory},
    {43, &FeatureSwitches::FeatureSpellCheck},
    {44, &FeatureSwitches::FeatureInsertTable},
    {45, &FeatureSwitches::FeatureInsertImage},
    {46, &FeatureSwitches::FeatureOngoingExam},
    {47, &FeatureSwitches::FeatureCaseNumber},
    {48, &FeatureSwitches::FeatureUserAsRadiologist},
};

struct TextSetting {
    int id;
    QString FeatureSwitches::*text;
};

// Texts are copied as they stand; for settings 49 to 51, a blank value arrives as "0" from
// GetFeatureSetting.
const TextSetting kTexts[] = {
    {17, &FeatureSwitches::ResultEmailFooter},
    {18, &FeatureSwitches::ResultEmailFrom},
    {49, &FeatureSwitches::FeatureCashBasisCheck},
    {50, &FeatureSwitches::FeatureNurseRequestPrice},
    {51, &FeatureSwitches::FeatureIgnoreRequestPrice},
};

} // namespace

WorkstationAccess& workstationAccess()
{
    return shared::prog().loginState<WorkstationAccess>();
}

db::Read workstationAccessRead()
{
    // The workstation's user name is the second parameter, so it must be known before this read.
    return db::Read::call(hospital::Database::Deduvuroz, QStringLiteral("Sp_RadioAccess"),
                          {QStringLiteral("2"), workstationAccess().WindowsUserName});
}

void LoadWorkstationAccess()
{
    WorkstationAccess& access = workstationAccess();
    db::Recordset rs = shared::prog().db().read(workstationAccessRead());
    // A workstation with no access row is granted all three rights.
    if (rs.Eof()) {
        access.AccessResultEntry = access.AccessCharging = access.AccessPrevResults = true;
        return;
    }
    // Only a stored "1" grants each right; any other value denies it.
    access.AccessResultEntry = rs.text(u"ResultEntry") == QLatin1String("1");
    access.AccessCharging = rs.text(u"Charging") == QLatin1String("1");
    access.AccessPrevResults = rs.text(u"PrevResults") == QLatin1String("1");
}

FeatureSwitches& featureSwitches()
{
    return shared::prog().loginState<FeatureSwitches>();
}

db::Read featureTableRead()
{
    return db::Read::statement(QStringLiteral("SELECT SettingID, SettingName, SettingValue FROM "
                                              "DEDUVUROZ..tbrissettings ORDER BY SettingID ASC"));
}

void ReadFeatureTable()
{
    db::Recordset rs = shared::prog().db().read(featureTableRead());
    QList<FeatureSetting> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        // A null name or value throws, naming the column and the setting ID.
        for (const char* column : {"SettingName", "SettingValue"}) {
            if (rs.isNull(QString::fromLatin1(column)))
                throw platform::Error(platform::errnum::InvalidUseOfNull,
                                      QStringLiteral("Invalid use of Null (%1 of setting %2)")
                                          .arg(QString::fromLatin1(column), rs.text(0)),
                                      QStringLiteral("ReadFeatureTable"));
        }
        // Columns are read by position, in the order SettingID, SettingName, SettingValue.
        rows.append({int(rs.integer(0)), rs.text(1), rs.text(2)});
    }
    // The settings are replaced only after every row has passed, so a throw leaves the previous
    // list in place.
    featureSwitches().FeatureSettings = rows;
}

QString GetFeatureSetting(int id)
{
    QString value;
    // The first row with the ID wins.
    for (const FeatureSetting& s : featureSwitches().FeatureSettings) {
        if (s.SettingID == id) {
            value = s.SettingValue;
            break;
        }
    }
    // For example, a blank or missing setting 45 reads "0", but a blank setting 20 reads empty,
    // which asFlag rejects, so that flag keeps its earlier value.
    if (value.isEmpty() && id > 38)
        return QStringLiteral("0");
    return value;
}

void LoadFeatureSettings()
{
    ReadFeatureTable();
    FeatureSwitches& f = featureSwitches();
    for (const FlagSetting& s : kFlags) {
        // A flag changes only when its value converts.
        if (const auto on = asFlag(GetFeatureSetting(s.id)))
            f.*s.flag = *on;
    }
    for (const TextSetting& s : kTexts)
        f.*s.text = GetFeatureSetting(s.id);
    if (const auto mode = asWhole(GetFeatureSetting(38)))
        f.FeatureResultPrintMode = *mode;
    // The queue number restarts at "0" on every load.
    f.QueueNumberValue = QStringLiteral("0");

    CommandMap& map = commands();
    // When setting 39 is off or unconvertible, the PF commands are hidden; when it is on, their
    // visibility is left unchanged.
    if (!asFlag(GetFeatureSetting(39)).value_or(false)) {
        for (const char* key : {"frmMain.DoctorPF", "frmMain.DoctorPFReport", "frmMain.cmdPF"})
            setVisible(map, QString::fromLatin1(key), false);
    }
    const auto referring = asFlag(GetFeatureSetting(40));
    const auto consignment = asFlag(GetFeatureSetting(41));
    const auto inventory = asFlag(GetFeatureSetting(42));
    // The Tools menu stays visible when any of the three settings is on or unconvertible. For
    // example, "0", "0" and "0" hide it, while "abc" for setting 40 shows it.
    setVisible(map, QStringLiteral("frmMain.mnuTools"),
               referring.value_or(true) || consignment.value_or(true) || inventory.value_or(true));
    // Each command is set only when its own setting converts.
    if (referring)
        setVisible(map, QStringLiteral("frmMain.cmbModifyRP"), *referring);
    if (consignment)
        setVisible(map, QStringLiteral("frmMain.cmbCathAdd"), *consignment);
    if (inventory) {
        setVisible(map, QStringLiteral("frmMain.inv"), *inventory);
        setVisible(map, QStringLiteral("frmReportBrowser.btnMenu1(4)"), *inventory);
        setVisible(map, QStringLiteral("frmReportBrowser.lblLabel(13)"), *inventory);
    }
}

} // namespace department
