#pragma once

#include <QString>

#include <optional>

namespace billing::assessment {

// What decides the rate of one assessed exam or item. A rate is nullopt when its cell is empty
// or not a number: such a rate never replaces the one chosen before it.
struct RateFacts {
    std::optional<double> RateA, RateG, RateF, RateI; // the item's own rates (the picker's record)
    bool Evaluate = false; // the cash-basis option of the row's department applies
    QString CashBasis;     // SetupCashBasis: "1" cash rate, "2" rate A, other numbers by room
    std::optional<double> ClassRate; // the listing's rate of the patient's class letter A to O
    bool StationICU = false;         // FeatureRateByStation and the room class is exactly "G"
    bool FundPatient = false;        // SetupVelqoraCash and a fund patient
    bool ERPatient = false;          // the patient is an emergency-room patient
};

// The rate by the rules in their order, each later rule that holds replacing the earlier: rate A;
// with the evaluation, the cash basis (1 or not a number: rate G; 2: rate A; other: the class
// rate); the ICU station's rate G; the fund rate F; the emergency rate I. 0 when no rule gives
// one.
double chooseRate(const RateFacts& facts);

// Whether the cash basis is evaluated for an item searched in `mode` of the picker: the patient
// type's switch for a section's own exams, and "not an out-patient" for the items of another
// department in the X-ray and ultrasound sections.
struct EvaluationInput {
    bool OwnSectionSearch = true; // false: another department's item in the X-ray or US section
    bool WalkIn = false;
    bool OutPatient = false;
    bool InPatient = false;
    bool SwitchWalkIn = false; // SetupEvaluCashBaseWalkIn
    bool SwitchOPD = false;    // SetupEvaluCashBaseOPD
    bool SwitchIPD = false;    // SetupEvaluCashBaseIPD
};
bool evaluationApplies(const EvaluationInput& input);

// A rate cell read as the rules read it: grave accents back to apostrophes, then a number;
// nullopt for an empty or non-numeric text.
std::optional<double> rateCell(const QString& cell);

} // namespace billing::assessment
