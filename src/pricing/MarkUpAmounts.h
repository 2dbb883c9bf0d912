#pragma once

#include "MarkUpSettings.h"

#include <QString>

namespace pricing {

// The cells of one exam row that a re-pricing reads and writes, as text (the grid's cells). The
// working columns hold a mark-up only during a re-pricing: on a row without a Location they read
// "0.00" afterwards; a row with a Location keeps them.
struct ExamRowCells {
    QString Department; // "MD" is the revenue of doctors' fees
    QString Code;       // a row whose code is blank is not priced
    QString Price;
    QString Quantity;
    QString Amount;
    QString PortablePrice;
    QString Location; // the stock location of another revenue; empty for the department's exams
    QString Limit;    // working columns
    QString BeyondHours;
    QString Company;
    QString Stat;
    QString ER;
    QString Holiday;
    QString RowStatFlag; // "Y" when the row itself was set to STAT in its Routine cell
    QString Routine;     // in-patient: "Routine" or the STAT mark-up's description
};

// The message for an operator other than "+", "*", "-" and "/" (no title of its own, OK).
inline constexpr char MarkUpOperatorMessage[] =
    "Mark-up operator is not recognized. Check Radio Setup";

// What one re-pricing met: how many times an unknown operator was met (the window shows the
// message that many times and goes on).
struct RepriceOutcome {
    int UnknownOperators = 0;
};

// InitMarkUps for one row: Amount from Quantity x Price, the mark-ups of the conditions, the
// highest mark-up limit in place of the coinciding mark-ups that are not exempt, and the folding
// into the Amount. A row with a blank code is left as it is. Cells that are not numbers read as
// 0. Re-pricing again with the same inputs gives the same row.
RepriceOutcome InitMarkUps(ExamRowCells& row, const MarkUpSettings& settings,
                           const MarkUpConditions& conditions, RequestWindow window);

// The amount of one mark-up of `value` with `op` on a row of unit price `price` and quantity
// `quantity` (the in-patient window passes 1: its mark-ups ignore the quantity); nullopt for an
// unknown operator. "+" q*f, "*" q*(p*f), "-" q*(-f), "/" q*(p/f).
std::optional<double> markUpAmount(const QString& op, double value, double price, double quantity);

// The computed mark-up as the cells hold it: shortest decimal form, at most 15 significant
// digits (200, 37.5, 333.333333333333).
QString plainNumber(double value);
// The STAT description of the in-patient Routine cell: the operator, then the value signed
// ("+ 50", "* .2", "- -5"); "Routine" when the value is 0.
QString statDescription(const QString& op, double value);
// Money as the grid shows it: "0.00", halves away from zero, no thousands separator.
QString formatAmount(double value);
// A cell read by its leading number; 0 when it holds none.
double cellNumber(const QString& cell);

} // namespace pricing
