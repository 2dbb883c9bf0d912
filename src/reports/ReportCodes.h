#pragma once

#include "ReportRow.h"

#include <QString>

#include <vector>

namespace reports {

// The report codes of the date-range window's OK command, in the order they are compared: the
// first series, then the second. A code has one row, or one row per site or input it depends on.
const std::vector<ReportRow>& reportCodes();
// The rows of each series (FirstSeriesCodes.cpp, SecondSeriesCodes.cpp).
std::vector<ReportRow> firstSeriesCodes();
std::vector<ReportRow> secondSeriesCodes();

// Whether `code` (any case) is a report code of the window: a caller's button that hands over a
// code the table lacks opens nothing.
bool isReportCode(const QString& code);

// The window's own report routines (OwnRoutines.cpp), a routine's name as their code; a
// routine with site variants has a row per site.
const std::vector<ReportRow>& ownRoutines();

} // namespace reports
