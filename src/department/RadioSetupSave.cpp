/*
 * Builds the 87 arguments of the set-up save, writes them in one immediate transaction, and then
 * drops the kept set-up records so that later reads see the saved row. It also checks the typed
 * number of result edits. setupSaveArguments puts the texts at fixed positions and puts each
 * switch at the position its setupFlags() row names. saveRadioSetup builds the arguments first,
 * then runs the procedure and two UPDATEs inside the transaction. It calls forgetSetupRecords only
 * after the transaction's lambda has returned without throwing.
 */
#include "RadioSetupSave.h"

#include "SetupRecordReads.h"
#include "SetupSwitchTable.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

#include <limits>

namespace department {
namespace {

// The procedure and both UPDATEs take a switch as the text "1" or "0", not as a bool.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QVariantList setupSaveArguments(const QString& revenueId, const QString& employee,
                                const SetupSwitches& s, const SetupRecordTexts& t)
{
    // The fixed lines below and the non-zero rows of setupFlags() between them fill positions 1 to
    // 87 once each.
    QVariantList a(87);
    // Positions are 1-based, as the procedure counts them: at(1, …) writes a[0] and at(87, …)
    // writes a[86].
    const auto at = [&a](int position, const QVariant& value) { a[position - 1] = value; };
    // The texts, in the procedure's order; the on/off switches go where their table row says.
    at(1, QStringLiteral("2"));
    at(2, revenueId);
    at(3, t.CashBasis);
    at(4, QString());
    at(5, employee);
    at(6, t.Markup);
    at(7, t.PMarkUp);
    at(8, t.Operator);
    at(10, t.company);
    at(11, t.CompanyMarkUp);
    at(12, t.FileNoSetup);
    at(13, t.FileNumber);
    at(14, db::toStored(t.FileNoPrefix));
    at(18, t.HighestMarkUpLimit);
    at(19, t.HMarkUpLimitOperator);
    at(20, t.BeyondRegHrsMarkUp);
    at(21, t.BeyondRegHrsMarkUpOperator);
    at(22, t.BeyondRegHrsFrom);
    at(23, t.BeyondRegHrsTo);
    at(24, t.MarkUpOperator);
    at(25, t.ERPatientMarkUp);
    at(26, t.ERPatientOperator);
    at(27, t.HolidayMarkUp);
    at(28, t.HolidayOperator);
    at(59, db::toStored(s.SetupHMOFileNum));
    at(60, db::toStored(s.SetupCashFileNum));
    at(63, db::toStored(s.SetupVelqoraFileNum));
    at(66, QString::number(s.SetupResultEdit));
    at(76, s.SetupCancelRequestByStatus);
    at(80, t.PACSProvider);
    at(83, 1);
    at(84, 0);
    at(85, 0);
    // Rows with argument 0 (AllowZeroOnHand, AllowICURate, AllowERRate) are not procedure
    // arguments. SetupSupplyNoPrice has two rows, so positions 58 and 70 both get its value.
    for (const SetupFlag& f : setupFlags()) {
        if (f.argument > 0)
            at(f.argument, flag(s.*f.member));
    }
    return a;
}

void saveRadioSetup(db::Connection& connection, const QString& revenueId, const QString& employee,
                    const SetupSwitches& s, const SetupRecordTexts& t)
{
    const QVariantList arguments = setupSaveArguments(revenueId, employee, s, t);
    db::withImmediateTransaction(connection, [&] {
        // This is the procedure's save mode; the first argument is "2".
        connection.call(hospital::Database::Deduvuroz, QStringLiteral("Sp_RadioSetup"), arguments);
        // One setting for the whole site, kept in every department's row.
        connection
            .cached(DB_HERE,
                    QStringLiteral("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = ?"))
            .bind(1, flag(s.SetupUnifiedSections))
            .execute();
        // AllowZeroOnHand has argument 0 in the switch table, so it is written here, for this
        // department's row only.
        connection
            .cached(DB_HERE,
                    QStringLiteral("UPDATE DEDUVUROZ..tbRadioSetup SET AllowZeroOnHand = ? "
                                   "WHERE Department = ?"))
            .bindAll({flag(s.SetupAllowZeroOnHand), revenueId})
            .execute();
    });
    // This is reached only when the transaction succeeded. Live SetupReadOnce scopes then read the
    // new row instead of the one they kept.
    forgetSetupRecords();
}

std::optional<int> resultEditCount(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Only ASCII digits pass, so "-3", "+4", "1 2" and "1.0" are refused before any conversion.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    // ok is false when the text exceeds qlonglong, such as a 25-digit string. "2147483648"
    // converts but is above the int limit and is refused. "007" gives 7.
    if (!ok || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(n);
}

QString resultEditRefusedText()
{
    // The bound is the same constant resultEditCount checks, so the message and the check agree.
    return QStringLiteral("No. of Result Edits must be a whole number from 0 to %1.")
        .arg(std::numeric_limits<int>::max());
}

} // namespace department
