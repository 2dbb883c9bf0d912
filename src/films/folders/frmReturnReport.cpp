/*
 * Sets up the report-options window for returned films with its window title, report title and
 * numbered column choices, and opens ReturnedFilms.rpt for the current department and the letter
 * it is given.
 */
#include "frmReturnReport.h"

#include "FilmReports.h"

#include <department/DepartmentContext.h>
#include <platform/ui/WindowClasses.h>

namespace films::folders {

RIS_WINDOW_CLASS(frmReturnReport);

// The pairs are listed with the return entries (7 to 9) ahead of the borrow entries (3 to 6),
// whatever their numbers.
frmReturnReport::frmReturnReport()
    : FilmReportOptions(QStringLiteral("Returned Films Report Options"),
                        QStringLiteral("Returned Films Report"),
                        {{0, "Patient Name"},
                         {1, "Examination"},
                         {2, "Result Date"},
                         {7, "Returned by"},
                         {8, "Date Returned"},
                         {9, "Encoder (Return)"},
                         {3, "Borrower"},
                         {4, "Date Borrowed"},
                         {5, "Location"},
                         {6, "Encoder (Borrow)"}})
{
}

void frmReturnReport::viewReport(const QString& letter)
{
    // The report gets two values: the current revenue ID, read when the report is opened, and the
    // letter passed in.
    showFilmReport(QStringLiteral("ReturnedFilms.rpt"),
                   {department::departmentContext().CurrentRevenueID, letter},
                   QStringLiteral("Returned Films Report"));
}

} // namespace films::folders
