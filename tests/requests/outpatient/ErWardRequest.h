#pragma once

#include <db/Connection.h>

namespace requests::outpatient::tests {

// The emergency room's request N0000002 for Grace Navarro's chest film (visit OP000202B,
// H000004, XR002, stat), in place of the demo's own ward requests of that visit.
inline void placeErWardRequest(db::Connection& conn)
{
    conn.execute("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = 'OP000202B'");
    conn.execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                 "HospNum, RevenueID, Quantity, Amount, RequestDate, RequestDoctorID, "
                 "RequestingNurse, RecordStatus, Stat, StationID, Remarks, Reason, isPortable) "
                 "VALUES ('OP000202B', 'XR002', 'N0000002', 'H000004', 'XR', 1, 500, ?, 'D004', "
                 "'NUR001', '', 'Y', 'ER', 'On oxygen', 'Rule out pneumonia', 0)",
                 {conn.serverNow().addSecs(-3600)});
}

} // namespace requests::outpatient::tests
