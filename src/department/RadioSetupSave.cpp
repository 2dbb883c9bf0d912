#include "RadioSetupSave.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>

#include <limits>

namespace department {
namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QVariantList SetupSaveArguments(const QString& revenueId, const QString& employee,
                                const SetupSwitches& s, const SetupRecordTexts& t)
{
    // In the procedure's order; the comment names the argument's position.
    return {
        QStringLiteral("2"),                        // 1
        revenueId,                                  // 2 Department
        t.CashBasis,                                // 3
        QString(),                                  // 4
        employee,                                   // 5
        t.Markup,                                   // 6
        t.PMarkUp,                                  // 7
        t.Operator,                                 // 8
        flag(s.SetupPacs),                          // 9
        t.company,                                  // 10
        t.CompanyMarkUp,                            // 11
        t.FileNoSetup,                              // 12
        t.FileNumber,                               // 13
        db::toStored(t.FileNoPrefix),               // 14
        flag(s.SetupBonzi),                         // 15
        flag(s.SetupMerlin),                        // 16
        flag(s.SetupDictation),                     // 17
        t.HighestMarkUpLimit,                       // 18
        t.HMarkUpLimitOperator,                     // 19
        t.BeyondRegHrsMarkUp,                       // 20
        t.BeyondRegHrsMarkUpOperator,               // 21
        t.BeyondRegHrsFrom,                         // 22
        t.BeyondRegHrsTo,                           // 23
        t.MarkUpOperator,                           // 24
        t.ERPatientMarkUp,                          // 25
        t.ERPatientOperator,                        // 26
        t.HolidayMarkUp,                            // 27
        t.HolidayOperator,                          // 28
        flag(s.SetupResultUpdateOnlyByRadiologist), // 29
        flag(s.SetupVerifyByFingerPrint),           // 30
        flag(s.SetupResultDLL),                     // 31
        flag(s.SetupResultFormatted),               // 32
        flag(s.SetupExStat),                        // 33
        flag(s.SetupExPortable),                    // 34
        flag(s.SetupExBeyond),                      // 35
        flag(s.SetupExER),                          // 36
        flag(s.SetupExHoliday),                     // 37
        flag(s.SetupSignature),                     // 38
        flag(s.SetupImagingReason),                 // 39
        flag(s.SetupAddNurseRequests),              // 40
        flag(s.SetupCompanyRates),                  // 41
        flag(s.SetupOPDRequestForm),                // 42
        flag(s.SetupCashRequestForm),               // 43
        flag(s.SetupAdmRequestForm),                // 44
        flag(s.SetupUnifiedSections),               // 45
        flag(s.SetupAutoPrintForms),                // 46
        flag(s.SetupMultipleFormat),                // 47
        flag(s.SetupSelectFormat),                  // 48
        flag(s.SetupFilm),                          // 49
        flag(s.SetupFilmStockCard),                 // 50
        flag(s.SetupVelqoraIn),                     // 51
        flag(s.SetupVelqoraOut),                    // 52
        flag(s.SetupVelqoraCash),                   // 53
        flag(s.SetupERIn),                          // 54
        flag(s.SetupEROut),                         // 55
        flag(s.SetupERCash),                        // 56
        flag(s.SetupOutsideDoctors),                // 57
        flag(s.SetupSupplyNoPrice),                 // 58 SupplyNoPrice
        db::toStored(s.SetupHMOFileNum),            // 59
        db::toStored(s.SetupCashFileNum),           // 60
        flag(s.SetupColorScheme),                   // 61
        flag(s.SetupWalkIn),                        // 62
        db::toStored(s.SetupVelqoraFileNum),        // 63
        flag(s.SetupClientForm),                    // 64
        flag(s.SetupLoginID),                       // 65
        QString::number(s.SetupResultEdit),         // 66
        flag(s.SetupBGImage),                       // 67
        flag(s.SetupItemPF),                        // 68
        flag(s.SetupItemReader),                    // 69
        flag(s.SetupSupplyNoPrice),                 // 70 ZeroSupply: the same setting
        flag(s.SetupReasonEdit),                    // 71
        flag(s.SetupVerifyByPassword),              // 72
        flag(s.SetupEditResultSameUser),            // 73
        flag(s.SetupDraftBySameUser),               // 74
        flag(s.SetupCancelRequestBy),               // 75
        s.SetupCancelRequestByStatus,               // 76
        flag(s.SetupEvaluCashBaseWalkIn),           // 77
        flag(s.SetupEvaluCashBaseOPD),              // 78
        flag(s.SetupEvaluCashBaseIPD),              // 79
        t.PACSProvider,                             // 80
        flag(s.SetupAllowOPDRequest),               // 81
        flag(s.SetupAllowPrepaidRequest),           // 82
        1,                                          // 83
        0,                                          // 84
        0,                                          // 85
        flag(s.SetupSeparateRFCS),                  // 86
        flag(s.SetupSchedPerExam),                  // 87
    };
}

void SaveRadioSetup(db::Connection& connection, const QString& revenueId, const QString& employee,
                    const SetupSwitches& s, const SetupRecordTexts& t)
{
    const QVariantList arguments = SetupSaveArguments(revenueId, employee, s, t);
    db::withImmediateTransaction(connection, [&] {
        connection.call(QStringLiteral("DEDUVUROZ"), QStringLiteral("Sp_RadioSetup"), arguments);
        // One setting for the whole site, kept in every department's row.
        connection
            .cached(DB_HERE,
                    QStringLiteral("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = ?"))
            .bind(1, flag(s.SetupUnifiedSections))
            .execute();
        connection
            .cached(DB_HERE,
                    QStringLiteral("UPDATE DEDUVUROZ..tbRadioSetup SET AllowZeroOnHand = ? "
                                   "WHERE Department = ?"))
            .bindAll({flag(s.SetupAllowZeroOnHand), revenueId})
            .execute();
    });
}

std::optional<int> ResultEditCount(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (!ok || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(n);
}

QString ResultEditRefusedText()
{
    return QStringLiteral("No. of Result Edits must be a whole number from 0 to %1.")
        .arg(std::numeric_limits<int>::max());
}

} // namespace department
