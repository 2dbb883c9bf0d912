/*
 * Sets up the borrowed films report options window. The base class gets a title, a report name and
 * seven numbered column choices. Viewing a report runs BorrowedFilms.rpt for the current
 * department.
 */
#include "frmBorrowReport.h"

#include "FilmReports.h"

#include <department/DepartmentContext.h>
#include <platform/ui/WindowClasses.h>

namespace films::folders {

RIS_WINDOW_CLASS(frmBorrowReport);

frmBorrowReport::frmBorrowReport()
    : FilmReportOptions(QStringLiteral("Borrowed Films Report Options"),
                        QStringLiteral("Borrowed Films"),
                        {{0, "Patient Name"},
                         {1, "Examination"},
                         {2, "Result Date"},
                         {3, "Borrower"},
                         {4, "Date Borrowed"},
                         {5, "Location"},
                         {6, "Encoder"}})
{
}

void frmBorrowReport::viewReport(const QString& letter)
{
    // The chosen letter fills two report parameters, after the department's revenue ID.
    showFilmReport(QStringLiteral("BorrowedFilms.rpt"),
                   {department::departmentContext().CurrentRevenueID, letter, letter},
                   QStringLiteral("Borrowed Films Report"));
}

} // namespace films::folders
