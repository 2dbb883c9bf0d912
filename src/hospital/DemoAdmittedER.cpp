// An admission through the emergency room: Ricardo Flores (2026000106) was admitted yesterday
// afternoon under the emergency number ER0003 and still lies in the emergency room.
#include "DemoData.h"

#include <db/Connection.h>

namespace hospital {

void writeDemoAdmittedER(db::Connection& conn)
{
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET ERNum = 'ER0003' "
                                "WHERE IDNum = '2026000106'"));
}

} // namespace hospital
