/*
 * Reads from the database what is needed to price one assessment line, then leaves the choice of
 * rate to chooseRate. It reads the class rate, the emergency flag, the open-quantity rule and the
 * reader's fee. priceAssessedExam fills the RateFacts of its own copy of the exam before
 * chooseRate reads them. The open quantity is read before the duplicate test, so a duplicate still
 * reports the quantity lock.
 */
#include "AssessmentExam.h"

#include <db/Connection.h>
#include <department/PatientClass.h>
#include <platform/runtime/Conversion.h>

namespace billing::assessment {

namespace rt = platform::runtime;

namespace {

bool isLetterBetween(const QString& letter, char first, char last)
{
    // Exactly one character is required, so "" or "AB" fails; the comparison is by character code,
    // so lowercase letters fail too.
    return letter.size() == 1 && letter >= QChar::fromLatin1(first) &&
           letter <= QChar::fromLatin1(last);
}

std::optional<double> classRate(db::Connection& conn, const AssessedExam& exam,
                                const QString& letter)
{
    // An item of another department's revenue master takes its rate from tbCoOtherRevenue, and any
    // other item from the exam listing. Both lookups are keyed by the line's department and the
    // code.
    const db::Recordset listing =
        exam.otherRevenueMaster
            ? conn.cached(DB_HERE, "SELECT * FROM BUILD_FILE..tbCoOtherRevenue "
                                   "WHERE OtherSectionID = ? AND OtherRevenueID = ?")
                  .bindAll({exam.lineDepartment, exam.code})
                  .query()
            : conn.cached(DB_HERE, "SELECT * FROM DEDUVUROZ..tbBillExamListing "
                                   "WHERE RevenueID = ? AND ItemID = ?")
                  .bindAll({exam.lineDepartment, exam.code})
                  .query();
    if (listing.Eof())
        return std::nullopt;
    // The column is named from the letter, so class "C" reads RateC; an empty or non-numeric cell
    // gives nullopt through rateCell.
    return rateCell(listing.text(QStringLiteral("Rate") + letter));
}

void readOpenQuantity(db::Connection& conn, const AssessedExam& exam, AssessedExamPrice& price)
{
    // With no code there is nothing to look up: the quantity stays "0" and the lock stays nullopt.
    if (exam.code.isEmpty())
        return;
    const db::Recordset open =
        conn.cached(DB_HERE, "SELECT COALESCE(OpenQuantity, '0') AS "
                             "OpenQuantity FROM DEDUVUROZ..tbBillExamListing "
                             "WHERE ItemID = ? AND RevenueID = ?")
            .bindAll({exam.code, exam.currentRevenueId})
            .query();
    if (open.Eof())
        return;
    const QString value = open.text(u"OpenQuantity").trimmed();
    // Only a numeric, non-zero value opens the quantity; "3" gives "1", while "0", "" or "x" leave
    // "0".
    if (rt::IsNumeric(value) && rt::Val(value) != 0)
        price.openQuantity = QStringLiteral("1");
    // The lock is set only when the listing has a row: false when the quantity is open, true
    // otherwise.
    price.lockQuantity = price.openQuantity == QLatin1String("0");
}

double readerFee(db::Connection& conn, const AssessedExam& exam, bool erPatient)
{
    // The listing keeps the exam under its number: "0012" and "12" are one exam.
    const QString item = QString::number(qlonglong(rt::Val(exam.code)));
    const db::Recordset rs =
        conn.cached(DB_HERE, "SELECT ReaderFeeA, ReaderFeeB, ReaderFeeC, ReaderFeeD, ReaderFeeE, "
                             "ReaderFeeF, ReaderFeeG, ReaderFeeH, ReaderFeeI "
                             "FROM DEDUVUROZ..tbBillExamListing WHERE RevenueID = ? AND ItemID = ?")
            .bindAll({exam.lineDepartment, item})
            .query();
    if (rs.Eof())
        return 0;
    // An empty or out-of-range class such as "J" falls back to ReaderFeeI for an emergency patient
    // and to ReaderFeeA otherwise.
    QString letter = exam.readerFeeClass;
    if (!isLetterBetween(letter, 'A', 'I'))
        letter = erPatient ? QStringLiteral("I") : QStringLiteral("A");
    // A class without a fee of its own has none: 0, never the fee of the line before.
    return rt::Val(rs.text(QStringLiteral("ReaderFee") + letter));
}

} // namespace

AssessedExamPrice priceAssessedExam(db::Connection& conn, AssessedExam exam,
                                    const std::function<bool()>& selectedElsewhere)
{
    RateFacts& facts = exam.facts;
    // The class is uppercased for the class-rate range, but the ICU test below compares the class
    // as given, so "g" gets a class rate but not the station rate.
    const QString letter = exam.roomClass.toUpper();
    if (facts.Evaluate && isLetterBetween(letter, 'A', 'O'))
        facts.ClassRate = classRate(conn, exam, letter);
    facts.StationICU = exam.rateByStation && exam.roomClass == QLatin1String("G");
    facts.FundPatient = exam.fundPatient;
    facts.ERPatient = department::IsERPatient(conn, exam.idNum);

    AssessedExamPrice price;
    readOpenQuantity(conn, exam, price);
    // A duplicate returns rate, portable and reader fee all 0, but keeps the open-quantity result
    // read just above.
    if (selectedElsewhere()) {
        price.outcome = AssessedExamOutcome::Duplicate;
        return price;
    }
    price.readerFee = readerFee(conn, exam, facts.ERPatient);
    price.rate = chooseRate(facts);
    // For example, a rate of 200 gives a portable rate of 300.
    price.portable = price.rate + price.rate * 0.5;
    return price;
}

} // namespace billing::assessment
