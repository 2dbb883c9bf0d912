// What the CT section's scheduling finds: bookings of today and next week, an appointment of
// today and the section's standard operating procedures.
#include "DemoData.h"

#include <db/Connection.h>

#include <QDateTime>

namespace hospital {

// Writes the CT section's bookings, one appointment and its procedures. Every date counts from the
// database server's date, not the workstation clock.
void writeDemoScheduling(db::Connection& conn)
{
    // Read once, so every row shares the same today.
    const QDate today = conn.serverDate();
    // Midnight of the day daysAhead after today, since Qt takes a null QTime as midnight. The
    // booking's hour is stored separately, as text in ScheduleTime.
    const auto day = [&](int daysAhead) { return QDateTime(today.addDays(daysAhead), QTime()); };

    // Grace Navarro's abdomen this afternoon and her brain scan next week; Miguel Castro's brain
    // scan next week; the admitted Andres Bautista's abdomen next week.
    const struct {
        const char *idNum, *hospNum, *itemId, *time, *doctorId;
        int daysAhead;
    } bookings[] = {
        {"OP000202B", "H000004", "CT002", "2:00:00 PM", "D004", 0},
        {"OP000202B", "H000004", "CT001", "9:30:00 AM", "D004", 7},
        {"OP000203B", "H000005", "CT001", "10:00:00 AM", "D003", 8},
        {"2026000104", "H000101", "CT002", "1:30:00 PM", "D003", 9},
    };
    // Bookings fall 0, 7, 8 and 9 days ahead, so today holds one and the following week three.
    // status and RefNum are written as empty strings, not nulls.
    for (const auto& b : bookings)
        insertRow(conn, QStringLiteral("DEDUVUROZ..tbRadioSchedule"),
                  {{"status", ""},
                   {"revenueid", "CT"},
                   {"IDNum", b.idNum},
                   {"HospNum", b.hospNum},
                   {"ScheduleDate", day(b.daysAhead)},
                   {"ScheduleTime", b.time},
                   {"RefNum", ""},
                   {"ItemID", b.itemId},
                   {"EmployeeID", demo::ClerkCode},
                   {"DoctorID", b.doctorId}});

    // AppDate holds the 16:00 time, and Time repeats it as 12-hour text; the two must be changed
    // together.
    insertRow(conn, QStringLiteral("DEDUVUROZ..tbUltraAppointment"),
              {{"PatientName", "CASTRO, MIGUEL ONG"},
               {"Procedure", "CT SCAN BRAIN PLAIN"},
               {"Doctor", "DR. MENDOZA"},
               {"AppDate", QDateTime(today, QTime(16, 0))},
               {"Time", "04:00 PM"},
               {"ContactNo", "0917-555-0101"},
               {"Recordedby", demo::ClerkCode},
               {"RevenueID", "CT"},
               {"Status", ""}});

    const struct {
        const char *code, *title, *number, *description;
    } documents[] = {
        {"CT-SOP-01", "CONTRAST MEDIA ADMINISTRATION", "QP-CT-001",
         "Check the patient's creatinine and allergy history before any iodinated contrast. "
         "Have the consent signed, keep the emergency cart ready and watch the patient for "
         "thirty minutes after the injection."},
        {"CT-SOP-02", "PATIENT PREPARATION FOR ABDOMINAL CT", "QP-CT-002",
         "Nothing by mouth for six hours before the exam. Give one litre of oral contrast over "
         "the hour before the scan."},
        {"CT-SOP-03", "RADIATION SAFETY IN THE CT ROOM", "QP-CT-003",
         "Only the patient stays in the room during the scan. A companion who must stay wears a "
         "lead apron and stands behind the gantry."},
    };
    // Each procedure is filed under the CT department with its code, title and QP number.
    for (const auto& d : documents)
        insertRow(conn, QStringLiteral("DEDUVUROZ..tbRadioSOP"),
                  {{"SOPCode", d.code},
                   {"Department", "CT"},
                   {"SOPTitle", d.title},
                   {"QPNumber", d.number},
                   {"SOPDescription", d.description}});
}

} // namespace hospital
