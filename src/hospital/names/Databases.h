#pragma once

#include <QString>

namespace hospital {

// The hospital databases by name, as a statement (DATABASE..object), a procedure call and a report
// name them: the one place a database's name is written, so that one search lists every use of a
// database. The catalogue matches a name without regard to case.
struct Database {
    static inline const QString PatientData = QStringLiteral("PATIENT_DATA");
    static inline const QString BuildFile = QStringLiteral("BUILD_FILE");
    static inline const QString Billing = QStringLiteral("BILLING");
    static inline const QString Station = QStringLiteral("STATION");
    static inline const QString Inventory = QStringLiteral("INVENTORY");
    static inline const QString Laboratory = QStringLiteral("LABORATORY");
    static inline const QString Password = QStringLiteral("PASSWORD");
    static inline const QString ClinicalArea = QStringLiteral("CLINICAL_AREA");
    static inline const QString Register = QStringLiteral("REGISTER");
    static inline const QString Prepaid = QStringLiteral("PREPAID");
    static inline const QString Nuclear = QStringLiteral("NUCLEAR");
    static inline const QString Cardio = QStringLiteral("CARDIO");
    // The department's own database, the default of a procedure called without one.
    static inline const QString Deduvuroz = QStringLiteral("DEDUVUROZ");
    // Another name of Deduvuroz that older statements use.
    static inline const QString Radiology = QStringLiteral("radiology");
};

} // namespace hospital
