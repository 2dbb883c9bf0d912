/*
 * Builds a report options window whose sort choices come from a subclass. The constructor lays the
 * options out down the frame, and Form_Load ticks the option indexed 0. View turns the ticked
 * option into its letter and hands it to the subclass's viewReport under a wait cursor.
 */
#include "FilmReportOptions.h"

#include "FilmReports.h"

#include <department/RadioSetup.h>
#include <films/FilmWindowSupport.h>
#include <platform/ui/WaitCursor.h>
#include <shared/ColorScheme.h>

namespace films::folders {

FilmReportOptions::FilmReportOptions(const QString& caption, const QString& title,
                                     std::initializer_list<SortOption> options)
{
    setCaption(caption);
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 4455, 4950);
    Label6.setCaption(title);
    shared::paintTitleBand(Shape2, Label6, 11.25);
    int top = 540;
    for (const SortOption& o : options) {
        optSort.add(o.index, &fraSort, QString::fromLatin1(o.caption), {240, top, 3615, 255});
        // Each option sits 270 below the previous one, so three options stand at 540, 810 and
        // 1080.
        top += 270;
    }
    cmdClose.setCancel(true);
    cmdView.Click = [this] { cmdView_Click(); };
    cmdClose.Click = [this] { Unload(); };
}

void FilmReportOptions::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    optSort(0).setValue(true);
}

void FilmReportOptions::cmdView_Click()
{
    const QString letter = sortLetter(optSort);
    ui::WaitCursor busy(*this, ui::vbArrowHourglass);
    viewReport(letter);
}

} // namespace films::folders
