// Taking a charged request back: the header and items of a charge slip or of chosen requests,
// the cancellation of an item of a cash, admitted or out-patient request with the reversal of
// its charge, the reason kept with the lines, and the change of a charge's requesting doctor.
//
// A cancelled line keeps its row with the section mark 'C' (swfin), as the status list and the
// worklist read it; its charge is reversed by a line of minus the amount and quantity.
#include <hospital/names/Databases.h>
#include "RequestLines.h"
#include "StandInSupport.h"

#include <db/Statement.h>
#include <db/Values.h>
#include <platform/runtime/Error.h>

#include <QDate>

namespace hospital::standin {
namespace {

// The item columns of both item loads, with the stock location and inventory code under which
// a supply or medicine line was taken out of stock on its slip (empty for other lines).
const char* const kCancelItemColumns =
    "SELECT q.ItemID AS Code, q.Description, q.Amount, q.Quantity, q.RevenueID, q.RequestNum, "
    "COALESCE((SELECT MIN(s.LocationID) FROM INVENTORY..tbInvStockCard s "
    "WHERE s.RefNum = q.RefNum AND s.ItemID = q.ItemID AND s.Quantity > 0), '') AS LocationID, "
    "COALESCE((SELECT MIN(s.InventoryCode) FROM INVENTORY..tbInvStockCard s "
    "WHERE s.RefNum = q.RefNum AND s.ItemID = q.ItemID AND s.Quantity > 0), '') "
    "AS InventoryCode "
    "FROM DEDUVUROZ..tbDeduvurozRequests q ";

// The lines of the requests `numbers` ("|"-joined), as a list to compare against.
QStringList chosenRequestNumbers(const QString& joined)
{
    QStringList numbers;
    for (const QString& n : joined.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        numbers << n.trimmed();
    return numbers;
}

db::Recordset loadCancellationHeader(db::Connection& c, const QVariantList& a)
{
    const QString refNum = text(a, 0).trimmed();
    const QStringList numbers = chosenRequestNumbers(text(a, 1));
    const db::Recordset lines =
        c.cached(DB_HERE, "SELECT RequestNum, HospNum, IdNum, RoomID, RefNum, TransDate, "
                          "LastName, FirstName, MiddleName, Birthdate, Sex "
                          "FROM DEDUVUROZ..tbDeduvurozRequests WHERE RefNum = ? "
                          "AND COALESCE(swfin, '') <> 'C' ORDER BY LineID")
            .bind(1, refNum)
            .query();
    db::Recordset out({"LastName", "FirstName", "MiddleName", "HospNum", "RoomID", "RequestNum",
                       "IdNum", "RefNum", "TransDate", "BirthDate", "Age", "HouseStreet",
                       "Barangay", "Town", "Province", "BillingDate", "OpenLateCharge", "Sex",
                       "CivilStatus"});
    int row = -1;
    for (int r = 0; r < lines.rowCount() && row < 0; ++r) {
        if (numbers.isEmpty() || numbers.contains(lines.textAt(r, 0).trimmed()))
            row = r;
    }
    if (row < 0)
        return out;
    const QString hospNum = lines.textAt(row, 1);
    const QString idNum = lines.textAt(row, 2).trimmed();
    const db::Recordset person =
        c.cached(DB_HERE, "SELECT HouseStreet, Barangay, Town, Province, CivilStatus "
                          "FROM PATIENT_DATA..tbmaster WHERE HospNum = ?")
            .bind(1, hospNum)
            .query();
    // An account not billed yet carries the billing date 01/01/1900.
    const db::Recordset visit =
        c.cached(DB_HERE, "SELECT BillingDate FROM PATIENT_DATA..tbPatient WHERE IDNum = :id "
                          "UNION ALL SELECT BillingDate FROM PATIENT_DATA..tbOutPatient "
                          "WHERE IDNum = :id")
            .bind(u"id", idNum)
            .query();
    const QVariant billed = visit.Eof() ? QVariant() : visit.value(0);
    const QVariant billingDate = db::Recordset::toDateTime(billed).isValid()
                                     ? billed
                                     : QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    const QVariant birth = lines.at(row, 9);
    QVariant age;
    const QDate born = db::Recordset::toDateTime(birth).date();
    if (born.isValid()) {
        const QDate today = c.serverDate();
        int years = today.year() - born.year();
        if (today.month() < born.month() ||
            (today.month() == born.month() && today.day() < born.day()))
            --years;
        age = std::max(years, 0);
    }
    auto personText = [&](int col) { return person.Eof() ? QString() : person.text(col); };
    out.addRow({lines.at(row, 6), lines.at(row, 7), lines.at(row, 8), hospNum, lines.at(row, 3),
                lines.at(row, 0), lines.at(row, 2), lines.at(row, 4), lines.at(row, 5), birth, age,
                personText(0), personText(1), personText(2), personText(3), billingDate, 0,
                lines.at(row, 10), personText(4)});
    return out;
}

// The line of an own exam that a cancellation takes back: not cancelled yet.
struct CancelledLine {
    double quantity = 0;
    QString hospNum;
};

CancelledLine cancelLine(db::Connection& c, const QString& requestNum, const QString& code,
                         const QString& revenueId, const QString& refNum)
{
    const db::Recordset line =
        c.cached(DB_HERE, "SELECT LineID, Quantity, HospNum FROM DEDUVUROZ..tbDeduvurozRequests "
                          "WHERE RequestNum = :req AND ItemID = :code "
                          "AND (:rev = '' OR RevenueID = :rev) AND (:ref = '' OR RefNum = :ref) "
                          "AND COALESCE(swfin, '') <> 'C' ORDER BY LineID")
            .bind(u"req", requestNum.trimmed())
            .bind(u"code", code.trimmed())
            .bind(u"rev", revenueId.trimmed())
            .bind(u"ref", refNum.trimmed())
            .query();
    if (line.Eof())
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("Request %1 has no item %2 left to cancel.")
                                  .arg(requestNum.trimmed(), code.trimmed()),
                              QStringLiteral("spRadio_Cancellation"));
    c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvurozRequests SET swfin = 'C' WHERE LineID = ?")
        .bind(1, line.value(0))
        .execute();
    return {line.isNull(1) ? 1.0 : line.value(1).toDouble(), line.text(2)};
}

// (group type, request, visit, code, amount, slip[, user, department]): the own exam's line is
// cancelled; an admitted or out-patient charge is reversed under the same slip.
db::Procedure cancellation(std::optional<Patient> charged)
{
    return [charged](db::Connection& c, const QVariantList& a) {
        const QString revenueId = a.size() >= 8 ? text(a, 7) : QString();
        const CancelledLine line = cancelLine(c, text(a, 1), text(a, 3), revenueId, text(a, 5));
        if (charged)
            insertCharge(c, *charged, text(a, 2).trimmed(), text(a, 5).trimmed(), line.hospNum,
                         revenueId.trimmed(), text(a, 3).trimmed(), -line.quantity,
                         -std::abs(number(a, 4)), text(a, 6));
        return db::Recordset();
    };
}

} // namespace

void registerCancellationProcedures(db::Connection& conn)
{
    // (charge slip, chosen requests "|"-joined) -> the patient of the slip's first request line
    // not cancelled (of the chosen requests when given): names, numbers, dates, address,
    // billing date (01/01/1900 while not billed), OpenLateCharge, sex and civil status.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_LoadRequest_New"), {2},
              loadCancellationHeader);

    // (charge slip) -> every line of the slip not cancelled, as items: Code, Description,
    // Amount, Quantity, RevenueID, RequestNum, LocationID, InventoryCode.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_LoadRequest_ByRefNum_New"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, QString::fromLatin1(kCancelItemColumns) +
                                           "WHERE q.RefNum = ? AND COALESCE(q.swfin, '') <> 'C' "
                                           "ORDER BY q.LineID")
                      .bind(1, text(a, 0).trimmed())
                      .query();
              });

    // (group type, requests "|"-joined) -> the lines not cancelled of those requests in the
    // departments of the group type, as items.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_LoadRequest_Byitem"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  db::Recordset out({"Code", "Description", "Amount", "Quantity", "RevenueID",
                                     "RequestNum", "LocationID", "InventoryCode"});
                  for (const QString& number : chosenRequestNumbers(text(a, 1))) {
                      const db::Recordset lines =
                          c.cached(DB_HERE,
                                   QString::fromLatin1(kCancelItemColumns) +
                                       "WHERE q.RevenueID IN (SELECT RevenueID FROM "
                                       "DEDUVUROZ..tbDeduvurozRevenues "
                                       "WHERE CAST(Gtype AS TEXT) = ?) AND q.RequestNum = ? "
                                       "AND COALESCE(q.swfin, '') <> 'C' ORDER BY q.LineID")
                              .bind(1, text(a, 0).trimmed())
                              .bind(2, number)
                              .query();
                      for (int r = 0; r < lines.rowCount(); ++r) {
                          QVariantList row;
                          for (int col = 0; col < lines.fieldCount(); ++col)
                              row << lines.at(r, col);
                          out.addRow(std::move(row));
                      }
                  }
                  return out;
              });

    // (group type, request, visit, code, amount, slip): a cash exam paid at the cashier; the
    // receipt's refund is the cashier's, so no charge is reversed here.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_CashCancellation"), {6},
        cancellation(std::nullopt));
    // (group type, request, visit, code, amount, slip, user, department).
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_OutCancellation3"), {8},
        cancellation(Patient::Out));
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_InCancellation3"), {8},
        cancellation(Patient::In));

    // (department, request, user, reason): the reason of the cancellation is kept with the
    // request's lines in the department.
    for (const QString& name : {QStringLiteral("spRadio_SaveRevokeCharges"),
                                QStringLiteral("spRadio_SaveRevokeCharges_New")})
        add(conn, Database::Deduvuroz, name, {4}, [](db::Connection& c, const QVariantList& a) {
            c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvurozRequests SET CancelReason = ? "
                              "WHERE RequestNum = ? AND RevenueID = ?")
                .bind(1, db::toStored(text(a, 3)))
                .bind(2, text(a, 1).trimmed())
                .bind(3, text(a, 0).trimmed())
                .execute();
            return db::Recordset();
        });

    // (department, request, line department, item, charge slip): the one line of the item
    // that the request holds under the slip in the line's department is marked cancelled,
    // without touching a charge; the other lines of the request stay as they are. A request
    // with no such line left to cancel is an error.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_CancelRequestOnly"), {5},
        [](db::Connection& c, const QVariantList& a) {
            cancelLine(c, text(a, 1), text(a, 3), text(a, 2), text(a, 4));
            return db::Recordset();
        });

    // (charge slip or receipt, department, '2') -> PatientName, TransDate, DoctorName of the
    // first line of the slip in the department. (number, department, '1', doctor code, name):
    // every line of the slip in the department gets the doctor; a code 0 keeps the typed name.
    // A number with no line in the department is an error.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadioChangeRequestDoctor"), {3, 5},
        [](db::Connection& c, const QVariantList& a) {
            const QString mode = text(a, 2).trimmed();
            const QString number = text(a, 0).trimmed();
            const QString revenueId = text(a, 1).trimmed();
            if (mode == QLatin1String("2") && a.size() == 3) {
                const db::Recordset line =
                    c.cached(DB_HERE, "SELECT q.[Patient Name], q.TransDate, q.RequestDoctorCode, "
                                      "d.LastName, d.FirstName, d.MiddleName, q.RequestDoctorName "
                                      "FROM DEDUVUROZ..tbDeduvurozRequests q "
                                      "LEFT JOIN BUILD_FILE..tbCoDoctor d "
                                      "ON d.DoctorID = q.RequestDoctorCode "
                                      "WHERE q.RefNum = ? AND q.RevenueID = ? ORDER BY q.LineID")
                        .bind(1, number)
                        .bind(2, revenueId)
                        .query();
                db::Recordset out({"PatientName", "TransDate", "DoctorName"});
                if (line.Eof())
                    return out;
                QString doctor;
                if (!line.isNull(3))
                    doctor = line.text(3) + QStringLiteral(", ") +
                             joinName({line.text(4), line.text(5)});
                else
                    doctor = line.text(6);
                out.addRow({line.value(0), line.value(1), doctor});
                return out;
            }
            if (mode == QLatin1String("1") && a.size() == 5) {
                const QString code = text(a, 3).trimmed();
                const bool typed = code.toDouble() == 0;
                const qint64 changed =
                    c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvurozRequests "
                                      "SET RequestDoctorCode = ?, RequestDoctorName = ? "
                                      "WHERE RefNum = ? AND RevenueID = ?")
                        .bind(1, code)
                        .bind(2, typed ? QVariant(text(a, 4)) : QVariant())
                        .bind(3, number)
                        .bind(4, revenueId)
                        .execute();
                if (changed == 0)
                    throw platform::Error(platform::errnum::InvalidProcedureCall,
                                          QStringLiteral("No request of %1 is recorded under %2.")
                                              .arg(revenueId, number),
                                          QStringLiteral("spRadioChangeRequestDoctor"));
                return db::Recordset();
            }
            unknownMode(QStringLiteral("spRadioChangeRequestDoctor"), mode);
        });
}

} // namespace hospital::standin
