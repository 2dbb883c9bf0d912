#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace ward {

// The two ward item request windows: medicines from the pharmacy, supplies from central supply.
enum class WardItemKind { Pharmacy, Supply };

// What tells the two apart in the data: the department code under which the requests are filed
// ("PH", "CS") and the stock location of the items ("20", "21").
QString wardItemDepartment(WardItemKind kind);
QString wardItemLocation(WardItemKind kind);

// The patient a ward item request is filed for, as the window loaded him. The patient type
// ('I' admitted, 'O' out-patient) and the attending doctor stay with him.
struct WardItemPatient {
    QChar type;
    QString hospNum;
    QString idNum;
    QString name;
    QString room;
    QString attendingDoctor;
};

// Why a patient cannot be given ward items: the message box's text, style and title.
struct PatientRefusal {
    QString message;
    int style = 0;
    QString title;
};

// Whether the patient (type 'I' or 'O', his admission or visit number and the look-up's
// billing date) is refused: a closed bill, an account under cash basis or closed for the
// pharmacy, an out-patient registration that is revoked or missing. nullopt: he may be given
// items. Database failures throw platform::Error.
std::optional<PatientRefusal> refuseWardItemPatient(db::Connection& conn, QChar type,
                                                    const QString& idNum,
                                                    const QString& billingDate, const QDate& today);

// The attending doctor of the admission (type 'I') or out-patient visit; "" without one.
QString attendingDoctorOf(db::Connection& conn, QChar type, const QString& idNum);

// One item row of a request as the grid holds it.
struct WardItemRow {
    QString code;
    QString description;
    QString frequency;
    QString quantity;
    QString amount;
    QString remarks;
    QString flag;
};

// A request ready to be filed.
struct WardItemRequest {
    WardItemKind kind = WardItemKind::Pharmacy;
    WardItemPatient patient;
    QVector<WardItemRow> rows;
    QString employee;          // who files it
    QString requestingRevenue; // the department that asks
};

// Files every row of the request in the ward log book, all with the server's date and time of
// this save, in one transaction; `inside` runs in the same transaction after the rows (the
// activity log of the pharmacy's save). Nothing is written when any of it fails: the error goes
// to the caller. Returns the date and time the rows carry.
QDateTime saveWardItems(db::Connection& conn, const WardItemRequest& request,
                        const std::function<void()>& inside = {});

} // namespace ward
