// An admission through the emergency room: Ricardo Flores (2026000106) was admitted yesterday
// afternoon under the emergency number ER0003 and still lies in the emergency room, where a
// plain brain CT was asked for him this morning.
#include "DemoData.h"

#include <db/Connection.h>

#include <QDateTime>
#include <QTime>

namespace hospital {

void writeDemoAdmittedER(db::Connection& conn)
{
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET ERNum = 'ER0003' "
                                "WHERE IDNum = ?"),
                 {QString::fromLatin1(demo::FloresAdmission)});
    const QDateTime when(conn.serverDate(), QTime(6, 30));
    insertRequestLine(conn, QString::fromLatin1(demo::FloresHospNum),
                      {{"RequestNum", demo::AdmittedERRequest},
                       {"RevenueID", "CT"},
                       {"ItemID", "CT001"},
                       {"Description", "CT SCAN BRAIN PLAIN"},
                       {"RefNum", "C7S"},
                       {"TransDate", when},
                       {"IdNum", demo::FloresAdmission},
                       {"RoomID", "ER"},
                       {"RequestDoctorCode", "D003"},
                       {"Quantity", 1},
                       {"Amount", 3500},
                       {"Status", "X"},
                       {"swfin", "X"},
                       {"EnteredBy", demo::ClerkCode},
                       {"isStat", "1"},
                       {"issupply", "0"},
                       {"MSSClassification", "P"},
                       {"studyuid", QStringLiteral("1.2.826.0.1.3680043.2.1.%1")
                                        .arg(QLatin1String(demo::AdmittedERRequest))}});
    // The section's slip counters go past the slip this request took.
    conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRevenues SET ChargeSlipNum = 8 "
                                "WHERE RevenueID = 'CT' AND ChargeSlipNum < 8"));
    conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbCTOpd SET CSlip = 8 WHERE CSlip < 8"));
}

} // namespace hospital
