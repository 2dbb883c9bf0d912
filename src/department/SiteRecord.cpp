/*
 * Loads the site record into the log-in state and derives the current department's options from
 * it. LoadHospitalInfo first resets three defaults. It then reads the first row that
 * hospitalInfoRead selects and fills siteRecord() field by field: required() throws on a Null
 * name, address or code, and bitText() turns a Boolean into "True" or "False". LoadSectionOptions
 * uses the department context's current revenue form to set the section title and, for some sites,
 * the revenue ID, and it turns off the pending-request commands.
 */
#include "SiteRecord.h"

#include "CommandMap.h"
#include "DepartmentContext.h"
#include "Site.h"

#include <db/Connection.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <shared/Program.h>

namespace department {
namespace {

// A Null where the record needs a value is an error, as reading it was on the old server.
QString required(const db::Recordset& rs, const char* column)
{
    // The column name is made a QString so the error can name it; a Null throws before rs.text is
    // reached, so a missing value never comes back as text.
    const QString name = QString::fromLatin1(column);
    if (rs.isNull(name))
        throw platform::Error(platform::errnum::InvalidUseOfNull,
                              QStringLiteral("Invalid use of Null (%1)").arg(name));
    return rs.text(name);
}

// A Boolean column read as text, as a bit column reads: "True" or "False".
QString bitText(const db::Recordset& rs, const char* column, const QString& ifNull)
{
    const QVariant v = rs.value(QString::fromLatin1(column));
    if (v.isNull())
        return ifNull;
    // An integer column reads "True" for any nonzero value (2 gives "True", 0 gives "False"); a
    // value of any other type goes to toText unchanged.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    return db::Recordset::toText(v);
}

} // namespace

SiteRecord& siteRecord()
{
    // The record lives in the program's log-in state, so every caller of siteRecord() sees what
    // the last LoadHospitalInfo wrote.
    return shared::prog().loginState<SiteRecord>();
}

db::Read hospitalInfoRead()
{
    // LIMIT 1: only the first row is read, however many the table holds.
    return db::Read::statement(QStringLiteral("SELECT ClientName, Company, Address1, "
                                              "IsAllowWalkInEntry, "
                                              "enableRISPrintCSlipCashOnRequest, "
                                              "RISIdleTimeLock, PDAF, TIN "
                                              "FROM PATIENT_DATA..tbHospitalInfo LIMIT 1"));
}

void LoadHospitalInfo(db::Connection& connection)
{
    SiteRecord& site = siteRecord();
    // These three are reset before the read, so an empty table or a throw leaves the defaults
    // rather than values from an earlier load.
    site.SitePrintSlipCashOnRequest = false;
    site.IdleLockMinutes = QStringLiteral("0");
    site.SitePDAF = QStringLiteral("False");
    db::Recordset rs = connection.read(hospitalInfoRead());
    // No row: every other field keeps what it held before.
    if (rs.Eof())
        return;
    // Company, Address1 and ClientName are required in this order; a Null Address1 throws after
    // SiteCompany is already written.
    site.SiteCompany = required(rs, "Company");
    site.SiteAddress = required(rs, "Address1");
    site.SiteCode = required(rs, "ClientName");
    site.SiteAllowWalkInEntry = bitText(rs, "IsAllowWalkInEntry", QString());
    // SiteTitle and MtsServer are cleared here and never taken from the row.
    site.SiteTitle.clear();
    site.SiteTIN = rs.text(u"TIN");
    site.MtsServer.clear();
    const QVariant print = rs.value(u"enableRISPrintCSlipCashOnRequest");
    // A Null print flag reads false; any other value goes through CBool.
    site.SitePrintSlipCashOnRequest = print.isNull() ? false : platform::runtime::CBool(print);
    // A Null lock time gives "0", the never-lock value.
    site.IdleLockMinutes =
        rs.isNull(u"RISIdleTimeLock") ? QStringLiteral("0") : rs.text(u"RISIdleTimeLock");
    site.SitePDAF = rs.isNull(u"PDAF") ? QStringLiteral("0") : rs.text(u"PDAF");
}

QString sectionTitle(const QString& form)
{
    static const QHash<QString, QString> titles = {
        {QStringLiteral("CTSCAN"), QStringLiteral("C.T. SCAN SECTION")},
        {QStringLiteral("XRAY"), QStringLiteral("X-RAY SECTION")},
        {QStringLiteral("ULTRA"), QStringLiteral("ULTRASOUND SECTION")},
        {QStringLiteral("MRI"), QStringLiteral("MRI SECTION")},
        {QStringLiteral("MAMMO"), QStringLiteral("MAMMOGRAPHY SECTION")},
        {QStringLiteral("OBULTRA"), QStringLiteral("OB ULTRASOUND SECTION")},
        {QStringLiteral("NUCLEAR"), QStringLiteral("NUCLEAR SECTION")},
    };
    // Only an exact form code matches; any other code, such as lower-case "xray", gives an empty
    // title.
    return titles.value(form);
}

void LoadSectionOptions()
{
    DepartmentContext& ctx = departmentContext();
    const QString title = sectionTitle(ctx.CurrentRevenueForm);
    // An unknown form leaves the current section name as it was.
    if (!title.isEmpty())
        ctx.CurrentSectionName = title;

    static const struct {
        Site site;
        const char* form;
        const char* revenueId;
    } overrides[] = {
        {Site::LOMBIX, "MRI", "MS"},
        {Site::LOMBIX, "MAMMO", "MG"},
        {Site::LOMBIX, "OBULTRA", "O1"},
        {Site::ZOR, "OBULTRA", "PG"},
    };
    // Each entry whose site matches and whose form equals the current form sets the revenue ID; at
    // LOMBIX with form MRI it becomes "MS".
    for (const auto& o : overrides) {
        if (atSite(o.site) && ctx.CurrentRevenueForm == QLatin1String(o.form))
            ctx.CurrentRevenueID = QString::fromLatin1(o.revenueId);
    }

    // Both pending-request commands are turned off on every call.
    setVisible(commands(), QStringLiteral("frmMain.cmdPendingReq"), false);
    setEnabled(commands(), QStringLiteral("frmMain.mnuPendingRequest"), false);
}

} // namespace department
