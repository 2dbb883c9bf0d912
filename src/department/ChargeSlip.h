#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace department {

// What decides where a department's charge-slip numbers come from and how they look.
struct ChargeSlipDepartment {
    QString siteCode;                // the site record's SiteCode
    bool revenueSlipCounter = false; // FeatureRevenueSlipCounter
    QString revenueId;               // CurrentRevenueID
    QString form;                    // CurrentRevenueForm, compared exactly
    QString refNumSuffix;            // CurrentRefNumSuffix
};

// The counter that gave a number: a section counter names its section; the site and
// department counters do not (the site counter's number is kept as the CT section's number).
enum class SlipSection { None, Xray, CT, Ultrasound, MRI, Mammo, OBUltrasound, Nuclear, Site };

// One charge-slip number drawn.
struct ChargeSlip {
    QString number;  // "C152X", "C7S", "XR77" ...
    QString counter; // the counter's value as drawn ("152"): the out-patient request form prints it
    SlipSection section = SlipSection::None;
};

// The refusal of a save whose department has no counter row (or a counter without a value):
// the save stops and the window shows this text.
QString noChargeSlipCounterText(const QString& revenueId);

// Draws the next charge-slip number of `department` and leaves its counter one higher, in one
// statement inside the caller's transaction (which must be open), so that two workstations
// never get one number and a save that fails later gives the number back:
// - site TARVO: CLINICAL_AREA..tbchargeslipsetup of the department, IPDSlip for an in-patient,
//   OPDSlip otherwise; the number is the revenue ID and the counter;
// - with the revenue slip counter on: the department's ChargeSlipNum (an empty one counts as
//   1); "C", the counter and the department's suffix;
// - otherwise the section counter of the seven section forms ("C", the counter and S, X, U,
//   N, M, W or K), for any other form the department's ChargeSlipNum with its suffix.
// A missing counter row or an empty counter (other than the revenue slip counter's) throws
// platform::Error with errnum::NoCounter and noChargeSlipCounterText, writing nothing; a
// database failure throws as well.
ChargeSlip drawChargeSlip(db::Connection& connection, const ChargeSlipDepartment& department,
                          bool inPatient);

// The numbers last drawn, for the printed forms: program-wide, empty at start.
struct ChargeSlipNumbers {
    QString LastChargeSlipCounter; // the counter value of the last draw or hand-made number
    QString XraySlipNum;
    QString CTSlipNum;
    QString UltrasoundSlipNum;
    QString MRISlipNum;
    QString MammoSlipNum;
    QString OBUltrasoundSlipNum;
    QString NuclearSlipNum;
};

ChargeSlipNumbers& chargeSlipNumbers();

// The current department's description for drawChargeSlip, from the site record, the feature
// switches and the current department.
ChargeSlipDepartment currentChargeSlipDepartment();

// Draws the current department's next number (drawChargeSlip, inside the caller's transaction)
// and keeps it in chargeSlipNumbers(): the counter in LastChargeSlipCounter, the number in its
// section's slip number (the site counter's in CTSlipNum). Returns the number.
QString GetChargeSlipNum(db::Connection& connection, bool inPatient);

// Keeps a number drawn with drawChargeSlip in chargeSlipNumbers(), as GetChargeSlipNum does; a
// save that draws its numbers itself calls it once its transaction committed.
void keepChargeSlip(const ChargeSlip& slip);

// Empties the seven section slip numbers.
void ClearSectionSlipNums();

// Whether request lines stand under `reference` (a charge slip or a receipt): a save whose
// commit went unanswered is looked up by the number it posted under.
bool linesPostedUnder(db::Connection& connection, const QString& reference);

} // namespace department
