/*
 * Holds the walk-in rules and storage: age and birth-date checks, the counter that issues walk-in
 * numbers, and the stored procedure calls that register, list, load and correct walk-ins.
 * registerWalkIn draws its number through drawWalkInNumber inside the same immediate transaction
 * as the patient row and the audit row. drawWalkInNumber reads and advances the counter row under
 * lock and skips numbers a walk-in already holds. updateWalkIn pairs its procedure call with an
 * audit row the same way. Typed texts go through db::toStored on the way in and db::fromStored on
 * the way out.
 */
#include "WalkIns.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/SoftAssert.h>

#include <limits>

namespace patients {

// Subtracts the years, then takes one off when today's month and day are still before the
// birthday: twelve years apart with today one day short of the birthday gives 11. An invalid date
// on either side also gives 0.
int completedYears(const QDate& birth, const QDate& today)
{
    if (!birth.isValid() || !today.isValid() || birth > today)
        return 0;
    int years = today.year() - birth.year();
    if (today.month() < birth.month() ||
        (today.month() == birth.month() && today.day() < birth.day()))
        --years;
    return years;
}

bool isBirthDate(const QDate& birth, const QDate& today)
{
    // The 1900 floor turns away the year-1899 dates a time typed alone reads as; invalid and
    // future dates fail too.
    return birth.isValid() && birth.year() >= 1900 && birth <= today;
}

WalkInCheck checkWalkIn(const QString& lastName, const QDate& birth, const QString& age,
                        const QDate& today)
{
    // Checks run in the order last name, birth date, age, and the first failure is returned. Age
    // is checked only for length after trimming, so an empty age passes.
    if (lastName.trimmed().isEmpty())
        return {WalkInCheck::LastName, QStringLiteral("Please enter the patient's last name.")};
    if (!isBirthDate(birth, today))
        return {WalkInCheck::BirthDate, QStringLiteral("Pls enter a valid date to proceed..")};
    if (age.trimmed().size() > 3)
        return {WalkInCheck::Age,
                QStringLiteral("Please enter the age in at most three characters (as 36 or 6M).")};
    return {};
}

namespace {

// Every counter failure carries the same error number and source, so callers can tell them apart
// only by the description.
platform::Error counterError(const QString& description)
{
    return platform::Error(platform::errnum::NoCounter, description,
                           QStringLiteral("DrawWalkInNumber"));
}

struct WalkInNumber {
    QString text;    // prefix and number
    qlonglong value; // the number alone
};

// The number after the last one issued: the prefix (the first character, blanks removed) and
// the value of the leading digits that follow it, plus one.
WalkInNumber nextAfter(const QString& last)
{
    // Takes the first character as the prefix even when it is a digit, then reads digits up to the
    // first non-digit. "X000123" gives prefix "X" and digits "000123", which become 123, so the
    // result is "X124" and 124; the zero padding is not kept. "X12A5" gives "X13", and "X" alone
    // gives "X1". The check above 127 stops at non-ASCII digits that QChar::isDigit also accepts.
    const QString prefix = last.left(1).trimmed();
    QString digits;
    for (const QChar c : last.mid(1)) {
        if (!c.isDigit() || c.unicode() > 127)
            break;
        digits += c;
    }
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    bool ok = true;
    const qlonglong value = digits.isEmpty() ? 0 : digits.toLongLong(&ok);
    // A digit run too long for toLongLong, or a value already at the maximum, throws rather than
    // wrapping when one is added.
    if (!ok || value >= std::numeric_limits<qlonglong>::max())
        throw counterError(
            QStringLiteral("The walk-in counter holds a number too large to count on: %1.")
                .arg(last));
    return {prefix + QString::number(value + 1), value + 1};
}

} // namespace

QString drawWalkInNumber(db::Connection& connection)
{
    // Must run inside the caller's transaction, because the counter lock and update are meant to
    // end with that save.
    RIS_ASSERT(connection.transactionDepth() > 0, {});
    // Each attempt writes the candidate back to the counter, so when it is taken the next attempt
    // reads that value and tries the one after it.
    for (int attempt = 0; attempt < MaxWalkInSkips; ++attempt) {
        // The row lock keeps the counter of other workstations' saves until this one ends.
        db::Recordset counter =
            connection
                .cached(DB_HERE, QStringLiteral("SELECT lastopd FROM PATIENT_DATA..tbLastWalkInNum "
                                                "FOR UPDATE"))
                .query();
        // A missing counter row throws rather than starting a count.
        if (counter.Eof())
            throw counterError(QStringLiteral("The walk-in counter has not been set up."));
        const QString last = counter.text(0).trimmed();
        // A counter row with a blank number throws instead of being read as 0.
        if (last.isEmpty())
            throw counterError(QStringLiteral("The walk-in counter holds no number."));
        const WalkInNumber candidate = nextAfter(last);
        // The UPDATE has no WHERE clause, so it writes every row of the counter table, while the
        // read above uses only its first row.
        connection
            .cached(DB_HERE, QStringLiteral("UPDATE PATIENT_DATA..tbLastWalkInNum "
                                            "SET lastopd = ?, transnum = ?"))
            .bind(1, candidate.text)
            .bind(2, candidate.value)
            .execute();
        // A candidate is free only when no cash patient row holds it as its hospital number.
        const qlonglong taken =
            connection
                .cached(DB_HERE, QStringLiteral("SELECT COUNT(*) AS RecCount "
                                                "FROM PATIENT_DATA..tbCashPatient "
                                                "WHERE Hospnum = ?"))
                .bind(1, candidate.text)
                .query()
                .integer(0);
        if (taken == 0)
            return candidate.text;
    }
    throw counterError(QStringLiteral("No free walk-in number was found after %1 numbers already "
                                      "taken; the walk-in counter needs to be set forward.")
                           .arg(MaxWalkInSkips));
}

QString registerWalkIn(db::Connection& connection, const WalkInEntry& entry,
                       const QString& actingEmployee, const QString& departmentCode)
{
    // The lambda's return value becomes the function's return. The number is drawn inside the same
    // transaction, so a failed insert or audit row also leaves the counter unchanged.
    return db::withImmediateTransaction(connection, [&] {
        const QString number = drawWalkInNumber(connection);
        // The argument order here puts the address fields before the birth date, unlike
        // spGlobal_UpdateWalkIn; each list follows its own procedure.
        connection.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_AddCashPatient"),
                        {number, db::toStored(entry.lastName), db::toStored(entry.firstName),
                         db::toStored(entry.middleName), db::toStored(entry.houseStreet),
                         db::toStored(entry.barangay), entry.addressCode, entry.birthDate,
                         entry.civilStatus, entry.age, entry.sex});
        connection.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                        {actingEmployee, departmentCode,
                         QStringLiteral("SAVE WALK-IN MASTERFILE; WALKINNUM:") + number});
        return number;
    });
}

db::Recordset listWalkIns(db::Connection& connection, const QString& searchType,
                          const QString& text)
{
    // The search text is put into stored form so that an apostrophe matches the rows.
    return connection.call(hospital::Database::PatientData, QStringLiteral("spGlobal_ListWalkIn"),
                           {searchType, db::toStored(text)});
}

std::optional<WalkInRecord> LoadWalkIn(db::Connection& connection, const QString& number)
{
    db::Recordset rs = connection.call(hospital::Database::PatientData,
                                       QStringLiteral("spGlobal_LoadWalkIn"), {number});
    // No row means the number is not a walk-in.
    if (rs.Eof())
        return std::nullopt;
    WalkInRecord r;
    r.hospNum = rs.text(u"HospNum");
    r.entry.lastName = db::fromStored(rs.text(u"LastName"));
    r.entry.firstName = db::fromStored(rs.text(u"FirstName"));
    r.entry.middleName = db::fromStored(rs.text(u"MiddleName"));
    const QDateTime birth = rs.dateTime(u"BirthDate");
    // The date is formatted as "MM/dd/yyyy", and a null or invalid date gives "", the form
    // WalkInEntry describes for the correction window.
    r.entry.birthDate =
        birth.isValid() ? birth.date().toString(QStringLiteral("MM/dd/yyyy")) : QString();
    r.entry.age = rs.text(u"Age");
    r.entry.sex = rs.text(u"Sex");
    r.entry.civilStatus = rs.text(u"CivilStatusId");
    r.entry.houseStreet = db::fromStored(rs.text(u"Address1"));
    r.entry.barangay = db::fromStored(rs.text(u"Address2"));
    // Address3 holds the town and province text and ZipCode holds the address code, the two values
    // PickedAddress supplies.
    r.townProvince = db::fromStored(rs.text(u"Address3"));
    r.entry.addressCode = rs.text(u"ZipCode");
    return r;
}

void updateWalkIn(db::Connection& connection, const QString& number, const WalkInEntry& entry,
                  const QString& actingEmployee, const QString& departmentCode)
{
    db::withImmediateTransaction(connection, [&] {
        // The birth date, age, sex and civil status come before the address fields here, the
        // reverse of the register call.
        connection.call(hospital::Database::PatientData, QStringLiteral("spGlobal_UpdateWalkIn"),
                        {number, db::toStored(entry.lastName), db::toStored(entry.firstName),
                         db::toStored(entry.middleName), entry.birthDate, entry.age, entry.sex,
                         entry.civilStatus, db::toStored(entry.houseStreet),
                         db::toStored(entry.barangay), entry.addressCode});
        connection.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                        {actingEmployee, departmentCode,
                         QStringLiteral("SAVE EDITED WALK-IN DATA; WALKINNUM:") + number});
    });
}

} // namespace patients
