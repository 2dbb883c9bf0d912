#pragma once

#include "RadioSetup.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <optional>

namespace db {
class Connection;
}

namespace department {

// The values of a set-up record that the program's switches do not hold: the assessment rate,
// the mark-up rates and operators (texts as typed), the company rule, the file-number settings,
// the after-hours period and the PACS provider.
struct SetupRecordTexts {
    QString CashBasis; // "1", "2" or "3"
    QString Markup;
    QString PMarkUp;
    QString Operator;
    QString company; // "1" to "5"
    QString CompanyMarkUp;
    QString FileNoSetup; // "1", "0" or empty
    QString FileNumber;
    QString FileNoPrefix;
    QString HighestMarkUpLimit;
    QString HMarkUpLimitOperator;
    QString BeyondRegHrsMarkUp;
    QString BeyondRegHrsMarkUpOperator;
    QDateTime BeyondRegHrsFrom;
    QDateTime BeyondRegHrsTo;
    QString MarkUpOperator;
    QString ERPatientMarkUp;
    QString ERPatientOperator;
    QString HolidayMarkUp;
    QString HolidayOperator;
    QString PACSProvider; // "VANTOR", "URL" or empty
};

// The 87 arguments of DEDUVUROZ..Sp_RadioSetup '2' for the record of `revenueId`, saved by
// `employee`: flags from `s` ('1'/'0'), the rest from `t`; the fourth is always the empty text
// and the 83rd to 85th the numbers 1, 0 and 0. Free texts carry ` in place of '.
QVariantList setupSaveArguments(const QString& revenueId, const QString& employee,
                                const SetupSwitches& s, const SetupRecordTexts& t);

// Writes the set-up record of `revenueId` in one transaction: the procedure's save, then
// UnifiedSections into every department's row and AllowZeroOnHand into this department's, from
// s.SetupUnifiedSections and s.SetupAllowZeroOnHand. A failure throws platform::Error and
// leaves every row as it was.
void saveRadioSetup(db::Connection& connection, const QString& revenueId, const QString& employee,
                    const SetupSwitches& s, const SetupRecordTexts& t);

// The number of result edits typed into the set-up window: a whole number from 0 to
// 2147483647, blanks around it allowed; nullopt for anything else.
std::optional<int> resultEditCount(const QString& typed);

// What the set-up window tells the user when resultEditCount refuses the typed text.
QString resultEditRefusedText();

} // namespace department
