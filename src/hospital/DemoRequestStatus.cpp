// What the request status window's additional-information panel shows for the admitted patient
// Juan Dela Cruz: the clinical texts of his pending CT request.
#include "DemoData.h"

#include <db/Connection.h>

namespace hospital {

void writeDemoRequestStatus(db::Connection& conn)
{
    conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRequests SET media = ?, "
                                "creatinine = ?, ekg = ?, oximeter = ?, particular = ?, "
                                "relevant = ?, precaution = ? "
                                "WHERE RevenueID = 'CT' AND RequestNum = ? AND HospNum = ?"),
                 {QStringLiteral("None (plain study)"), QStringLiteral("0.9 mg/dL"),
                  QStringLiteral("No"), QStringLiteral("Yes"),
                  QStringLiteral("Rule out intracranial bleed; on anticoagulants"),
                  QStringLiteral("Fell at home two days ago; INR 2.8"),
                  QStringLiteral("Claustrophobic: talk him through the scan"),
                  QLatin1String(demo::PendingRequest), QLatin1String(demo::DelaCruzHospNum)});
}

} // namespace hospital
