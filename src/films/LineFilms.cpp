#include "LineFilms.h"

#include "FilmCounts.h"
#include "frmFilms.h"

#include <platform/controls/FlexGrid.h>

namespace films {

void countLineFilms(platform::ui::FlexGrid& grid, int row, int firstFilmCol,
                    platform::ui::Form* owner)
{
    frmFilms& window = platform::ui::form<frmFilms>();
    for (int k = 1; k <= 7; ++k)
        window.Film(k) = wholeCount(grid.TextMatrix(row, firstFilmCol + k - 1)).value_or(0);
    window.Show(platform::ui::vbModal, owner);
    // The grid's window closed while the films window was open: the line is gone.
    if (const platform::ui::Form* gridWindow = grid.Parent(); gridWindow && !gridWindow->isLoaded())
        return;
    for (int k = 1; k <= 7; ++k)
        grid.setTextMatrix(row, firstFilmCol + k - 1, QString::number(window.Film(k)));
}

} // namespace films
