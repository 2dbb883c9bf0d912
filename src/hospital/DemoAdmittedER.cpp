// An emergency-room visit that ended in an admission: Ricardo Flores came to the emergency room
// yesterday morning, a CT of his brain was asked for there (not done yet) and he was admitted in
// the afternoon (2026000106).
#include "DemoData.h"

#include <db/Connection.h>

#include <QDateTime>

namespace hospital {

void writeDemoAdmittedER(db::Connection& conn)
{
    const QDate yesterday = conn.serverDate().addDays(-1);
    insertRow(conn, QStringLiteral("PATIENT_DATA..tbOutPatient"),
              {{"IDNum", "OP000301B"},
               {"HospNum", "H000103"},
               {"DoctorID1", "D003"},
               {"Velqora", 0},
               {"ERNum", "ER0003"},
               {"AdmDate", QDateTime(yesterday, QTime(9, 40))},
               {"DcrDate", QDateTime(yesterday, QTime(14, 30))},
               {"OPDStatus", "A"},
               {"AccountNum", "H000103"}});
    insertRow(conn, QStringLiteral("DEDUVUROZ..tbDeduvurozRequests"),
              {{"RequestNum", demo::AdmittedERRequest},
               {"RevenueID", "CT"},
               {"ItemID", "CT001"},
               {"Description", "CT SCAN BRAIN PLAIN"},
               {"RefNum", "C301CT"},
               {"TransDate", QDateTime(yesterday, QTime(10, 5))},
               {"IdNum", "OP000301B"},
               {"HospNum", "H000103"},
               {"LastName", "Flores"},
               {"FirstName", "Ricardo"},
               {"MiddleName", "Mata"},
               {"Patient Name", "Flores, Ricardo Mata"},
               {"Sex", "M"},
               {"RoomID", "ER"},
               {"RequestDoctorCode", "D003"},
               {"Quantity", 1},
               {"Amount", 3500.0},
               {"Status", "X"},
               {"swfin", "X"},
               {"EnteredBy", demo::ClerkCode},
               {"isStat", "1"},
               {"issupply", "0"},
               {"MSSClassification", "P"}});
}

} // namespace hospital
