// What the demo's cash assessment counter needs besides the exams and their rates: the site lets
// the counter assess walk-ins (its walk-in value off: the walk-in option is shown), and the CT
// and X-ray sections take walk-ins.
#include "DemoData.h"

#include <db/Connection.h>

namespace hospital {

void writeDemoAssessment(db::Connection& conn)
{
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowWalkInEntry = 0"));
    conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbRadioSetup SET WalkIn = '1' "
                                "WHERE Department IN ('CT', 'XR')"));
}

} // namespace hospital
