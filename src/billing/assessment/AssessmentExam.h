#pragma once

#include "AssessmentRate.h"

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace billing::assessment {

// What the assessment window knows of the exam or item found for its current line.
struct AssessedExam {
    QString code;             // the record found (its result code)
    QString lineDepartment;   // the line's Department cell
    QString currentRevenueId; // the current department, whose listing keeps the open quantity
    QString idNum;            // the patient's visit number, trimmed
    QString roomClass;        // the patient's room class (department::GetRoomClass)
    QString readerFeeClass;   // the window's reader-fee class, read at its last total
    bool otherRevenueMaster = false; // the item is one of another department's revenues
    bool rateByStation = false;      // FeatureRateByStation
    bool fundPatient = false;        // SetupVelqoraCash and the patient's fund check
    // The item's own rates and the cash basis; the class rate, the station, fund and emergency
    // facts are filled by priceAssessedExam.
    RateFacts facts;
};

enum class AssessedExamOutcome {
    Priced,
    Duplicate, // another line of the same department holds the item: nothing is priced
};

struct AssessedExamPrice {
    AssessedExamOutcome outcome = AssessedExamOutcome::Priced;
    double rate = 0;
    double portable = 0; // the rate and half of it again
    double readerFee = 0;
    // "1" when the listing lets the quantity be typed (a non-zero OpenQuantity), else "0".
    QString openQuantity = QStringLiteral("0");
    // Whether the quantity cell is locked; nullopt (the lock stays as it was) when the current
    // department's listing has no row for the item.
    std::optional<bool> lockQuantity;
};

// Prices the item for the patient: the listing's rate of the patient's class letter A to O
// (another department's revenue master for its items) when the cash basis is evaluated, the
// ICU station, fund and emergency facts, then the rate by chooseRate; the open quantity of the
// current department's listing; then, unless `selectedElsewhere` answers true, the reader's fee
// of the line department's listing for the reader-fee class (A to I; any other class reads
// class I for an emergency patient, else A; a class without a fee has 0). Database errors throw
// platform::Error before anything is decided.
AssessedExamPrice priceAssessedExam(db::Connection& conn, AssessedExam exam,
                                    const std::function<bool()>& selectedElsewhere);

} // namespace billing::assessment
