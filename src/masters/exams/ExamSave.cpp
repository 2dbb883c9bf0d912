/*
 * Checks and saves an exam from the exam master window. checkExamEntry runs every check on the
 * typed ExamEntry and returns the first problem. saveExam repeats that check, then works inside
 * one immediate transaction. It calls the exam procedure and takes the code that comes back. It
 * uses that code for the default supplies, the quantity and supply flags in the section's table
 * and the price list, the default film and the audit row. The helpers turn typed text into the
 * numbers the procedures receive and pick the section table from the department's form.
 */
#include "ExamSave.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>

#include <QRegularExpression>

#include <cmath>

namespace masters::exams {
namespace {

namespace rt = platform::runtime;

// How many of the fourteen rate boxes the exam procedure takes.
int ratesSent(const ExamEntry& e)
{
    return e.ShortForm ? 8 : 14;
}

// An amount as the price list keeps it: digits with at most one decimal point, blanks around.
bool isAmount(const QString& text)
{
    // Accepts "1250", "1250.", "1250.50", ".5" and " 7 ". Refuses "", ".", "1,250", "-5", "1e3"
    // and whole parts of thirteen or more digits.
    static const QRegularExpression amount(QStringLiteral("^\\s*([0-9]{1,12}(\\.[0-9]*)?|"
                                                          "\\.[0-9]+)\\s*$"));
    return amount.match(text).hasMatch();
}

// A whole number read from the start of a text (blanks skipped, halves to the even neighbour),
// when it fits 32 bits.
std::optional<qint32> wholeNumber(const QString& text)
{
    double value = 0;
    try {
        // With the default rounding mode, nearbyint rounds halves to even: 2.5 gives 2 and 3.5
        // gives 4. A text that rt::Val throws on gives nullopt.
        value = std::nearbyint(rt::Val(text));
    } catch (const platform::Error&) {
        return std::nullopt;
    }
    // The range is checked on the double before the cast, because casting an out-of-range double
    // to qint32 is undefined.
    if (value < -2147483648.0 || value > 2147483647.0)
        return std::nullopt;
    return static_cast<qint32>(value);
}

// The maximum quantity typed, when it is a whole number of 0 or more.
std::optional<qint32> maxQuantity(const QString& text)
{
    // After IsNumeric, the trimmed text must also read whole with toLongLong. A decimal such as
    // "12.5", a negative value or anything above 2147483647 gives nullopt.
    if (!rt::IsNumeric(text))
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0 || value > 2147483647)
        return std::nullopt;
    return static_cast<qint32>(value);
}

// The section's exam table the quantity and supply flags are kept in, and the condition that
// finds the exam there (?4 the exam code, ?5 the department).
struct FlagTable {
    QString table;
    QString condition;
};

// XRAY, CTSCAN, ULTRA and NUCLEAR each have their own table, where the exam code alone finds the
// row. Any other form falls to the other-revenue table, which also needs the department bound as
// ?5.
FlagTable flagTable(const QString& form)
{
    if (form == QLatin1String("XRAY"))
        return {QStringLiteral("BUILD_FILE..tbcoXrayExam"), QStringLiteral("XRAYExamID = ?4")};
    if (form == QLatin1String("CTSCAN"))
        return {QStringLiteral("BUILD_FILE..tbcoCTExam"), QStringLiteral("CTExamID = ?4")};
    if (form == QLatin1String("ULTRA"))
        return {QStringLiteral("BUILD_FILE..tbcoUltraExam"), QStringLiteral("ULTRAExamID = ?4")};
    if (form == QLatin1String("NUCLEAR"))
        return {QStringLiteral("BUILD_FILE..tbcoNucExam"), QStringLiteral("NucExamID = ?4")};
    return {QStringLiteral("BUILD_FILE..tbcoOtherRevenue"),
            QStringLiteral("OtherRevenueID = ?4 AND OtherSectionID = ?5")};
}

// Arguments are built in this order: department, code, stored name, section, then the rates and
// the status/class/format/film tail. The long form sends 14 rates and then the tail, 22 values in
// all. The short form puts the tail after rate E and ends with F to H, 16 values in all. A missing
// rate box is sent as empty text.
QVariantList examArguments(const ExamEntry& e)
{
    QVariantList a{e.RevenueID, e.Code.trimmed(), db::toStored(e.Name), e.SectionID.trimmed()};
    const QString status = e.Active ? QStringLiteral("A") : QStringLiteral("I");
    const QVariantList tail{status, e.ClassLetter, e.FormatCode.trimmed(), e.FilmCode.trimmed()};
    auto rate = [&](int i) { return QVariant(e.Rates.value(i).trimmed()); };
    if (e.ShortForm) {
        for (int i = 0; i < 5; ++i)
            a << rate(i);
        a << tail;
        for (int i = 5; i < 8; ++i)
            a << rate(i);
    } else {
        for (int i = 0; i < 14; ++i)
            a << rate(i);
        a << tail;
    }
    return a;
}

} // namespace

bool suppliesRowSaved(const DefaultSupply& supply)
{
    return !supply.Code.isEmpty() && !supply.Location.isEmpty();
}

std::optional<ExamEntryProblem> checkExamEntry(const ExamEntry& e)
{
    using P = ExamEntryProblem;
    if (e.Code.isEmpty())
        return P{P::Code, 0, QString::fromLatin1(SelectExamText)};
    if (e.SectionID.trimmed().isEmpty())
        return P{P::Section, 0, QString::fromLatin1(SelectSectionText)};
    if (e.Name.trimmed().isEmpty())
        return P{P::Name, 0, QString::fromLatin1(ExamNameText)};
    // There are two messages for the maximum quantity: one when it is not numeric at all, and one
    // when it is numeric but not a whole number from 0 to 2147483647.
    if (!rt::IsNumeric(e.MaxQuantity))
        return P{P::MaxQuantity, 0, QString::fromLatin1(MaxQuantityNumericText), true};
    if (!maxQuantity(e.MaxQuantity))
        return P{P::MaxQuantity, 0, QString::fromLatin1(MaxQuantityRangeText), true};
    for (int i = 0; i < ratesSent(e); ++i) {
        if (!isAmount(e.Rates.value(i)))
            return P{P::Rate, i,
                     QStringLiteral("Rate %1 should be an amount such as 1250 or 1250.50.")
                         .arg(QChar(u'A' + i)),
                     true};
    }
    for (int i = 0; i < e.Supplies.size(); ++i) {
        const DefaultSupply& s = e.Supplies[i];
        // Rows without a code or a location are skipped here, as they are in the save, so their
        // quantity is never read. "2.5" passes and is saved as 2; "3000000000" fails.
        if (suppliesRowSaved(s) && !wholeNumber(s.Quantity))
            return P{P::Supply, i,
                     QStringLiteral("The quantity of the default supply %1 is out of range.")
                         .arg(s.Code),
                     true};
    }
    return std::nullopt;
}

QString saveExam(db::Connection& conn, const ExamEntry& e, const QString& employee)
{
    // Repeating the check means an unchecked entry throws before any write. It also guarantees
    // that the dereferences of wholeNumber and maxQuantity below have values.
    if (checkExamEntry(e))
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("The exam entry was not checked before saving."));
    // Any throw inside the lambda rolls back every step, including the exam row itself.
    return db::withImmediateTransaction(conn, [&] {
        const db::Recordset answer =
            conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveExamBuild"),
                      examArguments(e));
        // A new exam ("NEW") is written everywhere below under the ExamID the procedure returns.
        // An empty answer aborts the whole transaction.
        const QString code = answer.Eof() ? QString() : answer.text(u"ExamID").trimmed();
        if (code.isEmpty())
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  QStringLiteral("The exam was given no code."));

        // Mode "2" runs once for the exam before the saved rows are added one call each with mode
        // "1".
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_SaveBuildSupplies"),
                  {QStringLiteral("2"), e.RevenueID, code});
        for (const DefaultSupply& s : e.Supplies) {
            if (!suppliesRowSaved(s))
                continue;
            conn.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_SaveBuildSupplies"),
                      {QStringLiteral("1"), e.RevenueID, code, s.Department, s.Code,
                       db::toStored(s.Name), QString::number(*wholeNumber(s.Quantity)), s.Location,
                       s.InventoryCode});
        }

        const QString openQuantity = e.OpenQuantity ? QStringLiteral("1") : QStringLiteral("0");
        const qint32 maxQty = *maxQuantity(e.MaxQuantity);
        const FlagTable flags = flagTable(e.RevenueForm);
        // Only the other-revenue condition contains ?5. The section tables bind four values.
        const bool other = flags.condition.contains(QLatin1String("?5"));
        db::Statement& update = conn.cached(
            DB_HERE, QStringLiteral("UPDATE %1 SET OpenQuantity = ?1, MaxQty = ?2, isSupply = ?3 "
                                    "WHERE %2")
                         .arg(flags.table, flags.condition));
        update.bindAll(
            {openQuantity, maxQty, e.SupplyTag ? QStringLiteral("1") : QStringLiteral("0"), code});
        if (other)
            update.bind(5, e.RevenueID);
        update.execute();
        // The request windows read the quantity flags from the price list.
        conn.cached(DB_HERE, QStringLiteral("UPDATE DEDUVUROZ..tbBillExamListing "
                                            "SET OpenQuantity = ?, MaxQuantity = ? "
                                            "WHERE RevenueID = ? AND ItemID = ?"))
            .bindAll({openQuantity, maxQty, e.RevenueID, code})
            .execute();

        // Mode "2" of the film procedure, with the trimmed film code, the film's revenue, its
        // inventory code and its location.
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("Deduvuroz_BuildInvDefaultFilm"),
                  {QStringLiteral("2"), e.FilmCode.trimmed(), code, e.RevenueID,
                   e.SuppliesRevenue.trimmed(), e.InventoryCode.trimmed(), e.LocationID.trimmed()});
        // The audit row goes to the build database, with the department's form as the module.
        conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                  {employee, e.RevenueForm, QStringLiteral("SAVE/ADD/EDIT EXAM")});
        return code;
    });
}

} // namespace masters::exams
