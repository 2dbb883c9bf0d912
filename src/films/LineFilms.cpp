#include "LineFilms.h"

#include "FilmCounts.h"
#include "frmFilms.h"

#include <platform/controls/FlexGrid.h>

namespace films {

void CountLineFilms(platform::ui::FlexGrid& grid, int row, int firstFilmCol,
                    platform::ui::Form* owner)
{
    frmFilms& window = platform::ui::form<frmFilms>();
    for (int k = 1; k <= 7; ++k)
        window.Film(k) = WholeCount(grid.TextMatrix(row, firstFilmCol + k - 1)).value_or(0);
    window.Show(platform::ui::vbModal, owner);
    for (int k = 1; k <= 7; ++k)
        grid.setTextMatrix(row, firstFilmCol + k - 1, QString::number(window.Film(k)));
}

} // namespace films
