#include "RadioSetup.h"

#include "SetupRecordReads.h"
#include "SetupSwitchTable.h"

#include <db/Connection.h>
#include <platform/runtime/Constants.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>

namespace department {
namespace {

namespace rt = platform::runtime;

// Reads the columns of one set-up row. Each conversion error names the column, and the caller
// copies nothing unless every column was read.
class SetupRow {
public:
    SetupRow(const db::Recordset& rs, const QString& revenueId) : m_rs(rs), m_revenueId(revenueId)
    {
    }

    // Flags are '1'/'0' texts (a few columns hold 0/1 numbers): Null and the empty text are off,
    // a number is on unless 0, "True"/"False" read as written; any other text is an error.
    bool flag(const char* column) const
    {
        const QVariant v = m_rs.value(QString::fromLatin1(column));
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
            return false;
        try {
            return rt::CBool(v);
        } catch (const platform::Error& e) {
            throw failure(column, e);
        }
    }
    QString text(const char* column) const { return m_rs.text(QString::fromLatin1(column)); }
    int whole(const char* column) const
    {
        const QString t = text(column).trimmed();
        if (t.isEmpty())
            return 0;
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok)
            throw failure(column, platform::Error(platform::errnum::TypeMismatch,
                                                  QStringLiteral("Type mismatch")));
        return n;
    }

private:
    platform::Error failure(const char* column, const platform::Error& e) const
    {
        return platform::Error(e.Number(),
                               QStringLiteral("%1 (column %2 of the set-up record of %3)")
                                   .arg(e.Description(), QString::fromLatin1(column), m_revenueId),
                               QStringLiteral("LoadRadioSetup"));
    }

    const db::Recordset& m_rs;
    QString m_revenueId;
};

// The switches the loaders copy, read from the row into `s`: the on/off switches of the table,
// then the texts and the count.
void readRecord(const SetupRow& r, SetupSwitches& s)
{
    for (const SetupFlag& f : setupFlags()) {
        if (f.loaded)
            s.*f.member = r.flag(f.column);
    }
    s.SetupHMOFileNum = r.text("HMOFileNum");
    s.SetupCashFileNum = r.text("CashFileNum");
    s.SetupVelqoraFileNum = r.text("VelqoraFileNum");
    s.SetupResultEdit = r.whole("ResultEdit");
    s.SetupCancelRequestByStatus = r.text("CancelRequestByStatus");
    s.SetupPACSProvider = r.text("PACSProvider");
    s.SetupCompany = r.text("company");
    s.SetupCompanyMarkUp = r.text("CompanyMarkUp");
}

// The switches of a department without a record: the defaults, with the values the loaders do
// not own kept.
SetupSwitches defaultsKeeping(const SetupSwitches& current)
{
    SetupSwitches s;
    s.SetupCompany = QStringLiteral("3");
    s.SetupCompanyMarkUp = QStringLiteral("0");
    s.SetupSignature = current.SetupSignature;
    s.SetupExStat = current.SetupExStat;
    s.SetupExPortable = current.SetupExPortable;
    s.SetupExBeyond = current.SetupExBeyond;
    s.SetupExER = current.SetupExER;
    s.SetupExHoliday = current.SetupExHoliday;
    s.SetupCashBasis = current.SetupCashBasis;
    s.SetupEnableRadioPF = current.SetupEnableRadioPF;
    return s;
}

// Copies the record into the program's switches when the department has exactly one; false when
// it has none (or, against the key, several).
bool copyRecord(db::Connection& connection, const QString& revenueId)
{
    const db::Recordset rs = readSetupRecord(connection, revenueId);
    if (rs.RecordCount() != 1)
        return false;
    SetupSwitches next = radioSetup();
    readRecord(SetupRow(rs, revenueId), next);
    static_cast<SetupSwitches&>(radioSetup()) = next;
    return true;
}

} // namespace

RadioSetup& radioSetup()
{
    return shared::prog().loginState<RadioSetup>();
}

SetupWindow& setupWindow()
{
    return shared::prog().state<SetupWindow>();
}

QString noSetupRecordText(const QString& revenueId)
{
    return QStringLiteral("Please contact IT department.") + rt::vbCrLf +
           QStringLiteral("Settings for Revenue Code {") + revenueId +
           QStringLiteral("} has not yet been set.");
}

SetupRecord LoadDepartmentSetup(db::Connection& connection, const QString& revenueId)
{
    return copyRecord(connection, revenueId) ? SetupRecord::Loaded : SetupRecord::Missing;
}

void useSetupDefaults()
{
    RadioSetup& setup = radioSetup();
    static_cast<SetupSwitches&>(setup) = defaultsKeeping(setup);
}

db::Read radioOptionsRead(const QString& revenueId)
{
    return db::Read::statement(QStringLiteral("SELECT COALESCE(DischargeNotice, '0') AS "
                                              "DischargeNotice, COALESCE(EnableRadioPF, '0') AS "
                                              "EnableRadioPF FROM DEDUVUROZ..tbRadioOptions "
                                              "WHERE RevenueID = ?"),
                               {revenueId});
}

void loadRadioOptions(db::Connection& connection, const QString& revenueId)
{
    db::Recordset options = connection.read(radioOptionsRead(revenueId));
    if (!options.Eof()) {
        const QString pf = options.text(u"EnableRadioPF").trimmed();
        radioSetup().SetupEnableRadioPF = !pf.isEmpty() && rt::CBool(pf);
    }
}

SetupRecord LoadRadioSetup(db::Connection& connection, const QString& revenueId)
{
    SetupRecord result = SetupRecord::Loaded;
    if (!copyRecord(connection, revenueId)) {
        // The previous department's switches (second log-in, colour scheme, unified sections)
        // must not go on steering a department that has none of its own.
        useSetupDefaults();
        result = SetupRecord::Missing;
    }
    RadioSetup& setup = radioSetup();
    setup.AppointmentTimerOn = true;
    if (setup.startAppointmentTimer)
        setup.startAppointmentTimer();
    return result;
}

SetupSwitches readDepartmentSetup(db::Connection& connection, const QString& revenueId)
{
    const db::Recordset rs = readSetupRecord(connection, revenueId);
    SetupSwitches s = defaultsKeeping(radioSetup());
    if (rs.RecordCount() == 1)
        readRecord(SetupRow(rs, revenueId), s);
    return s;
}

bool revenueSettingsFound(db::Connection& connection, const QString& revenueId)
{
    if (!readSetupRecord(connection, revenueId).Eof())
        return true;
    platform::ui::MsgBox(QString::fromLatin1(RevenueSettingsMissingText),
                         platform::ui::vbInformation, QStringLiteral("Raraderizi Vozevuv Uderav"));
    return false;
}

} // namespace department
