/*
 * Reads a department's mark-up set-up into MarkUpSettings and works out which mark-ups a request
 * window ticks when it opens. GetMarkUps reads the set-up record through SettingsRow: numbers that
 * are empty or not numeric become 0, and flags that cannot convert throw an error naming the
 * column. copySetupFlags copies the switches into department::SetupSwitches. readOpeningFacts
 * gathers the server time, the holiday service and the loaded ward request's STAT row.
 * evaluateOpening and evaluateWardStat then turn those facts and the settings into the holiday,
 * beyond-hours and STAT ticks without touching the database.
 */
#include "MarkUpSettings.h"

#include <db/Connection.h>
#include <department/Holiday.h>
#include <department/RadioSetup.h>
#include <department/SetupRecordReads.h>
#include <department/Site.h>
#include <platform/runtime/Constants.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>

namespace pricing {

namespace rt = platform::runtime;

namespace {

const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// One set-up row as the mark-up settings read it.
class SettingsRow {
public:
    // Keeps a reference to the recordset, so a row must not outlive it; the revenue id is used
    // only in the text of flag errors.
    SettingsRow(const db::Recordset& rs, const QString& revenueId)
        : m_rs(rs), m_revenueId(revenueId)
    {
    }

    // A mark-up number: 0 when empty or not numeric.
    double number(const char* column) const
    {
        const QVariant v = m_rs.value(QString::fromLatin1(column));
        if (v.isNull() || !rt::IsNumeric(v))
            return 0;
        return rt::CDbl(v);
    }
    QString text(const char* column) const { return m_rs.text(QString::fromLatin1(column)); }
    // A time of day as "hh:mm:ss"; empty for a Null.
    QString time(const char* column) const
    {
        const QString name = QString::fromLatin1(column);
        if (m_rs.isNull(name))
            return {};
        const QDateTime t = m_rs.dateTime(name);
        // A value that is not a valid date-time is passed on as its raw text, which timeOfDay
        // later parses or rejects.
        return t.isValid() ? t.time().toString(kTimeFormat) : text(column);
    }
    // A flag: '1' or true is on; Null and the empty text are off; any other text is an error
    // that names the column.
    bool flag(const char* column) const
    {
        const QVariant v = m_rs.value(QString::fromLatin1(column));
        // A blank string counts as off before any conversion, so only non-blank text reaches CBool
        // and can throw.
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
            return false;
        try {
            return rt::CBool(v);
        } catch (const platform::Error& e) {
            // Keeps the error number but adds the column and revenue id, with GetMarkUps as the
            // source, so a bad set-up value can be traced to its record.
            throw platform::Error(
                e.Number(),
                QStringLiteral("%1 (column %2 of the set-up record of %3)")
                    .arg(e.Description(), QString::fromLatin1(column), m_revenueId),
                QStringLiteral("GetMarkUps"));
        }
    }

private:
    const db::Recordset& m_rs;
    QString m_revenueId;
};

std::optional<QTime> timeOfDay(const QString& text)
{
    const QTime t = QTime::fromString(text.trimmed(), kTimeFormat);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

} // namespace

MarkUpBoxesEnabled boxesEnabled(const MarkUpSettings& s)
{
    // Enables a box only when its set-up value is non-zero; for example, a Markup of 0 leaves the
    // first box off.
    return {s.Markup != 0, s.ERPatientMarkUp != 0, s.HolidayMarkUp != 0, s.PMarkUp != 0};
}

std::optional<MarkUpSettings> GetMarkUps(db::Connection& connection, const QString& revenueId)
{
    const db::Recordset rs = department::readSetupRecord(connection, revenueId);
    // A missing set-up row gives nullopt rather than default settings.
    if (rs.Eof())
        return std::nullopt;
    const SettingsRow r(rs, revenueId);
    MarkUpSettings s;
    s.HighestMarkUpLimit = r.number("HighestMarkUpLimit");
    s.HMarkUpLimitOperator = r.text("HMarkUpLimitOperator");
    s.BeyondRegHrsMarkUp = r.number("BeyondRegHrsMarkUp");
    s.BeyondRegHrsMarkUpOperator = r.text("BeyondRegHrsMarkUpOperator");
    s.BeyondRegHrsFrom = r.time("BeyondRegHrsFrom");
    s.BeyondRegHrsTo = r.time("BeyondRegHrsTo");
    s.Markup = r.number("Markup");
    s.MarkUpOperator = r.text("MarkUpOperator");
    s.PMarkUp = r.number("PMarkUp");
    s.Operator = r.text("Operator");
    s.ERPatientMarkUp = r.number("ERPatientMarkUp");
    s.ERPatientOperator = r.text("ERPatientOperator");
    s.HolidayMarkUp = r.number("HolidayMarkUp");
    s.HolidayOperator = r.text("HolidayOperator");
    s.CompanyMarkUp = r.number("CompanyMarkUp");
    // A flag that fails to convert throws out of GetMarkUps, and no settings are returned.
    s.SupplyNoPrice = r.flag("SupplyNoPrice");
    s.AllowZeroOnHand = r.flag("AllowZeroOnHand");
    s.ItemReader = r.flag("ItemReader");
    s.ItemPF = r.flag("ItemPF");
    s.AllowERRate = r.flag("AllowERRate");
    s.ExStat = r.flag("ExStat");
    s.ExPortable = r.flag("ExPortable");
    s.ExBeyond = r.flag("ExBeyond");
    s.ExER = r.flag("ExER");
    s.ExHoliday = r.flag("ExHoliday");
    return s;
}

std::optional<MarkUpOption> LoadMarkUpOptions(db::Connection& connection, const QString& revenueId)
{
    const db::Recordset rs =
        connection
            .cached(DB_HERE,
                    QStringLiteral("SELECT Markup, Operator FROM "
                                   "DEDUVUROZ..tbRadioMarkUpOptions WHERE DepartmentID = ?"))
            .bind(1, revenueId)
            .query();
    // No options row gives nullopt; otherwise only the first row is read, and a Null or
    // non-numeric Markup reads 0.
    if (rs.Eof())
        return std::nullopt;
    const QVariant v = rs.value(0);
    return MarkUpOption{v.isNull() || !rt::IsNumeric(v) ? 0 : rt::CDbl(v), rs.text(1)};
}

void copySetupFlags(const MarkUpSettings& s, department::SetupSwitches& setup)
{
    setup.SetupSupplyNoPrice = s.SupplyNoPrice;
    setup.SetupAllowZeroOnHand = s.AllowZeroOnHand;
    setup.SetupItemReader = s.ItemReader;
    setup.SetupItemPF = s.ItemPF;
    setup.SetupExStat = s.ExStat;
    setup.SetupExPortable = s.ExPortable;
    setup.SetupExBeyond = s.ExBeyond;
    setup.SetupExER = s.ExER;
    setup.SetupExHoliday = s.ExHoliday;
}

std::optional<bool> IsBeyondRegularHours(const QTime& now, const QString& from, const QString& to)
{
    // A bound that does not parse as "hh:mm:ss", or an invalid now, gives nullopt, which
    // evaluateOpening reports as missing set-up.
    const std::optional<QTime> f = timeOfDay(from);
    const std::optional<QTime> t = timeOfDay(to);
    if (!f || !t || !now.isValid())
        return std::nullopt;
    // Whole seconds, as the server's "hh:mm:ss" gives them.
    const QTime n(now.hour(), now.minute(), now.second());
    // Both bounds count as beyond hours: with from 08:00:00 and to 17:00:00, 07:59:59, 08:00:00
    // and 17:00:00 give true, while 12:00:00 gives false.
    return n <= *f || n >= *t;
}

QString setupMissingText(const QString& revenueForm)
{
    return QStringLiteral("Please provide setup for ") + revenueForm +
           QStringLiteral(". Please contact IT department for details.");
}

std::optional<WardRequestStat> readWardRequestStat(db::Connection& connection,
                                                   const QString& loadedRequestNum)
{
    const QString number = loadedRequestNum.trimmed();
    // A blank request number means no ward request was loaded, so no query runs.
    if (number.isEmpty())
        return std::nullopt;
    const db::Recordset rs =
        connection
            .cached(DB_HERE, QStringLiteral("SELECT Stat, StationID "
                                            "FROM STATION..tbNurseCommunicationFile "
                                            "WHERE RequestNum = ? ORDER BY ItemID LIMIT 1"))
            .bind(1, number)
            .query();
    if (rs.Eof())
        return std::nullopt;
    // A Null matches nothing: it reads as a text no comparison accepts.
    const auto exact = [&](int column) {
        return rs.isNull(column) ? QStringLiteral("\x01") : rs.text(column);
    };
    return WardRequestStat{exact(0), exact(1)};
}

OpeningMarkUps evaluateOpening(const MarkUpSettings& settings, const OpeningFacts& facts,
                               RequestWindow window)
{
    OpeningMarkUps out;
    // Sunday, and the hospital's holiday (one service for every window).
    if (facts.ServerNow.isValid() && facts.ServerNow.date().dayOfWeek() == Qt::Sunday)
        out.TickHoliday = true;
    if (facts.HolidayMarkUpActive)
        out.TickHoliday = true;

    const std::optional<bool> beyond = IsBeyondRegularHours(
        facts.ServerNow.time(), settings.BeyondRegHrsFrom, settings.BeyondRegHrsTo);
    // When the hours cannot be decided, BeyondRegHrsActive keeps its default and the set-up
    // message is set instead.
    if (beyond)
        out.BeyondRegHrsActive = *beyond;
    else
        out.SetupError = setupMissingText(facts.RevenueForm);

    const WardStatMarkUps stat = evaluateWardStat(facts.Ward, facts.SiteCode, window);
    out.Stat = stat.Stat;
    out.RunStatClick = stat.RunStatClick;
    // The ward request can only add the holiday tick and never clears a Sunday or holiday tick.
    out.TickHoliday = out.TickHoliday || stat.TickHoliday;
    return out;
}

WardStatMarkUps evaluateWardStat(const std::optional<WardRequestStat>& ward,
                                 const QString& siteCode, RequestWindow window)
{
    WardStatMarkUps out;
    if (!ward)
        return out;
    const bool toq = department::atSite(siteCode, department::Site::TOQ);
    const QString& station = ward->StationID;
    if (ward->Stat == QLatin1String("Y")) {
        // At the TOQ site, a STAT request marks STAT only from stations other than ER, ICU, PICU
        // and NUR; at other sites, every STAT request marks it.
        if (toq) {
            const bool wardStation =
                station == QLatin1String("ER") || station == QLatin1String("ICU") ||
                station == QLatin1String("PICU") || station == QLatin1String("NUR");
            out.Stat = !wardStation;
        } else {
            out.Stat = true;
            // Only the out-patient window also runs the STAT click.
            out.RunStatClick = window == RequestWindow::OutPatient;
        }
    } else if (window == RequestWindow::InPatient && toq && station == QLatin1String("ER")) {
        out.TickHoliday = true;
    }
    return out;
}

OpeningFacts readOpeningFacts(db::Connection& connection, const QString& loadedRequestNum,
                              const QString& siteCode, const QString& revenueForm)
{
    OpeningFacts f;
    // The time comes from the server connection, not from the local clock.
    f.ServerNow = connection.serverNow();
    f.HolidayMarkUpActive = department::HolidayMarkUpActive();
    f.Ward = readWardRequestStat(connection, loadedRequestNum);
    f.SiteCode = siteCode;
    f.RevenueForm = revenueForm;
    return f;
}

} // namespace pricing
