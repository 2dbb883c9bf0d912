#pragma once

namespace platform::ui {
class FlexGrid;
class Form;
} // namespace platform::ui

namespace films {

// The films of one exam line of a request window, whose grid keeps the line's seven film counts
// in seven adjacent cells from `firstFilmCol`: the whole counts of those cells (empty or a word
// reads 0) go to the films window as Film1 to Film7, the window is shown modally over `owner`,
// and the counts it hands back are written into the cells as decimal text (unless the grid's
// window closed meanwhile).
void countLineFilms(platform::ui::FlexGrid& grid, int row, int firstFilmCol,
                    platform::ui::Form* owner);

} // namespace films
