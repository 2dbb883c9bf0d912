/*
 * Registers new out-patients. registerOutpatient runs one immediate transaction: it seeds the
 * counter row when the counter table is empty, draws a hospital number and a visit ID with
 * drawFreeNumber, works out the age in completed years against the server clock, and inserts the
 * patient row and then the visit row that refers to it. OutpatientRegistration::initsetup only
 * checks for a connection and opens the registration dialog modally, handing it the connection and
 * the search text.
 */
#include "OutpatientEnrolmentComponent.h"

#include "frmOutpatientRegistration.h"

#include <db/Counter.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Constants.h>

namespace components {

namespace {

// The next number of one counter column that no row of `table` holds in `column` yet.
QString drawFreeNumber(db::Connection& conn, const QString& counterColumn, const QString& table,
                       const QString& column, const QString& format)
{
    // Each pass draws the counter again, so a number that some row already holds is skipped and
    // the next one is tried.
    for (;;) {
        const std::optional<qlonglong> last = db::drawCounter(
            conn, QStringLiteral("PATIENT_DATA..tbLastOPDRegistration"), counterColumn);
        // An empty result means the counter row or column could not be drawn; the registration
        // stops here.
        if (!last)
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  QStringLiteral("The out-patient registration has no counters."),
                                  OutpatientEnrolmentComponent::libraryName());
        // The drawn value plus one, zero-padded to at least six digits. For example, 41 with "H%1"
        // gives "H000042", and with "OP%1B" gives "OP000042B". A value of seven digits is not cut,
        // so 1234566 gives "H1234567".
        const QString number = format.arg(*last + 1, 6, 10, QLatin1Char('0'));
        const db::Recordset used = conn.query(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {number});
        // A count of zero means no row of the table holds this number yet.
        if (used.integer(0) == 0)
            return number;
    }
}

} // namespace

QString OutpatientEnrolmentComponent::classId()
{
    return QStringLiteral("RisRegistration.OutpatientEnrolment");
}

QString OutpatientEnrolmentComponent::libraryName()
{
    return QStringLiteral("ris-registration-component");
}

Registration registerOutpatient(db::Connection& conn, const NewOutpatient& patient)
{
    // The counter seeding, both draws and both inserts share this one transaction; the lambda's
    // Registration is what registerOutpatient returns.
    return db::withImmediateTransaction(conn, [&] {
        // A first registration on a database without its counter row starts it.
        if (conn.query(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbLastOPDRegistration"))
                .integer(0) == 0)
            conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbLastOPDRegistration "
                                        "(LastHospNum, LastIDNum) VALUES (0, 0)"));
        Registration r;
        r.HospNum = drawFreeNumber(conn, QStringLiteral("LastHospNum"),
                                   QStringLiteral("PATIENT_DATA..tbmaster"),
                                   QStringLiteral("HospNum"), QStringLiteral("H%1"));
        r.IDNum = drawFreeNumber(conn, QStringLiteral("LastIDNum"),
                                 QStringLiteral("PATIENT_DATA..tbOutPatient"),
                                 QStringLiteral("IDNum"), QStringLiteral("OP%1B"));
        // One server time serves both the age and AdmDate, so they agree with each other and not
        // with the workstation clock.
        const QDateTime now = conn.serverNow();
        // With no birth date, both of these stay null QVariants, and NULL is stored for BirthDate
        // and Age.
        QVariant birth;
        QVariant age;
        if (patient.BirthDate.isValid()) {
            birth = QDateTime(patient.BirthDate, QTime(0, 0));
            const QDate today = now.date();
            const QDate born = patient.BirthDate;
            // Someone born on the 15th of a month is still one year younger on the 14th of that
            // month, so the branch below takes off a year.
            int years = today.year() - born.year(); // completed years
            if (today.month() < born.month() ||
                (today.month() == born.month() && today.day() < born.day()))
                --years;
            // A birth date later than today would give a negative count, so it is clamped to 0.
            // The age is stored as text.
            age = QString::number(std::max(years, 0));
        }
        conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbmaster (HospNum, LastName, "
                                    "FirstName, MiddleName, Age, BirthDate, Sex, CivilStatus) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {r.HospNum, db::toStored(patient.LastName.trimmed()),
                      db::toStored(patient.FirstName.trimmed()),
                      db::toStored(patient.MiddleName.trimmed()), age, birth, patient.Sex,
                      patient.CivilStatus});
        // The visit's AccountNum is the patient's hospital number, and OPDStatus starts as 'A'.
        conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, "
                                    "Velqora, AdmDate, OPDStatus, AccountNum) "
                                    "VALUES (?, ?, 0, ?, 'A', ?)"),
                     {r.IDNum, r.HospNum, now, r.HospNum});
        return r;
    });
}

void OutpatientRegistration::initsetup()
{
    // initsetup throws here, before any window is created.
    if (!InitDLLConnection)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("The registration was given no connection."),
                              libraryName());
    // The dialog is given the component's connection and search text and shown modally, so
    // initsetup returns only when it closes.
    frmOutpatientRegistration& w = platform::ui::form<frmOutpatientRegistration>();
    w.Connection = InitDLLConnection;
    w.SearchCriteria = SearchCriteria;
    w.Show(platform::ui::vbModal);
}

} // namespace components
