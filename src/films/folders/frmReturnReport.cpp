#include "frmReturnReport.h"

#include "FilmReports.h"

#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <films/FilmWindowSupport.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>

namespace films::folders {

RIS_WINDOW_CLASS(frmReturnReport);

frmReturnReport::frmReturnReport()
{
    setCaption(QStringLiteral("Returned Films Report Options"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 4455, 4950);
    paintTitleBand(Shape2, Label6);
    // Each option's index is its sort letter; they stand in the window in this order.
    const struct {
        int index;
        const char* caption;
    } options[] = {{0, "Patient Name"},    {1, "Examination"},   {2, "Result Date"},
                   {7, "Returned by"},     {8, "Date Returned"}, {9, "Encoder (Return)"},
                   {3, "Borrower"},        {4, "Date Borrowed"}, {5, "Location"},
                   {6, "Encoder (Borrow)"}};
    int top = 540;
    for (const auto& o : options) {
        optSort.add(o.index, &fraSort, QString::fromLatin1(o.caption), {240, top, 3615, 255});
        top += 270;
    }
    cmdClose.setCancel(true);
    cmdView.Click = [this] { cmdView_Click(); };
    cmdClose.Click = [this] { Unload(); };
}

void frmReturnReport::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    optSort(0).setValue(true);
}

void frmReturnReport::cmdView_Click()
{
    const QString letter = SortLetter(optSort);
    ui::WaitCursor busy(*this, ui::vbArrowHourglass);
    ShowFilmReport(QStringLiteral("ReturnedFilms.rpt"),
                   {department::departmentContext().CurrentRevenueID, letter},
                   QStringLiteral("Returned Films Report"));
}

} // namespace films::folders
