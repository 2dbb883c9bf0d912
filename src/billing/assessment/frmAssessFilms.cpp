// The films of the assessment: counts per exam line, or an exam's default film added as a
// stock line of its own.

#include "DefaultFilm.h"
#include "frmAssess.h"

#include <department/DepartmentContext.h>
#include <films/LineFilms.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Format.h>
#include <pricing/MarkUpAmounts.h>
#include <shared/Program.h>

namespace billing::assessment {

namespace rt = platform::runtime;

void frmAssess::cmdFilm_Click()
{
    films::countLineFilms(grdTable, grdTable.Row(), colFirstFilm, this);
    if (isLoaded())
        passOn();
}

void frmAssess::AddDefaultFilms()
{
    const int row = grdTable.Row();
    const std::optional<DefaultFilm> film =
        readDefaultFilm(shared::prog().db(), grdTable.TextMatrix(row - 1, colCode),
                        department::departmentContext().CurrentRevenueID);
    if (!film)
        return;
    // The film goes on a line of its own: an item already on the next line is kept and the
    // film is put on a new line before it.
    if (!grdTable.TextMatrix(row, colCode).isEmpty()) {
        grdTable.AddItem(QString(), row);
        grdTable.setRow(row);
    }
    if (!ValidateRevenueCode(film->revenueId))
        return;
    grdTable.setTextMatrix(row, colCode, film->filmCode);
    LookUpSupply(film->filmCode, grdTable.TextMatrix(row, colLocation));
    grdTable.setTextMatrix(row, colQuantity, QStringLiteral("1"));
    grdTable.setTextMatrix(row, colAmount,
                           pricing::formatAmount(rt::Val(grdTable.TextMatrix(row, colPrice))));
    grdTable.setCol(colDepartment);
    MoveToNextCell();
}

} // namespace billing::assessment
