/*
 * Checks that an exam line's film button opens the films window, that a count entered there lands
 * in the line's seven film columns, and that saving writes those counts to the request row.
 */
#include "OutPatientWindowFixture.h"

#include <films/frmFilms.h>

using namespace requests::outpatient;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

using requests::outpatient::tests::frmOutPatientTest;

TEST_F(frmOutPatientTest, TheFilmButtonCountsTheLinesFilmsWhichTheSaveKeeps)
{
    frmOutPatient& w = open();
    setDoctor(w);
    // In the films window, row 2 is the 10 X 12 size. One Down key and typing 2 give that size two
    // films before Save.
    examLine(w, "XR002", [](films::frmFilms& f) {
        EXPECT_EQ(f.grdTable.TextMatrix(2, 1), "10 X 12");
        pressKey(f.txtEntry, vbKeyDown);
        type(f.txtEntry, "2");
        click(f.cmdSave);
    });
    QStringList cells;
    for (int i = 0; i < 7; ++i)
        cells << w.grdTable.TextMatrix(1, frmOutPatient::colFirstFilm + i);
    // Only the second of the seven columns holds 2, and the save stores it as Film2.
    EXPECT_EQ(cells, (QStringList{"0", "2", "0", "0", "0", "0", "0"}));
    // The cursor has passed on to the next line.
    EXPECT_EQ(w.grdTable.Row(), 2);

    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    const db::Recordset line =
        conn().query("SELECT Film1, Film2, Film3 FROM DEDUVUROZ..tbDeduvurozRequests "
                     "WHERE RefNum = ? AND ItemID = 'XR002'",
                     {slip(slipBefore)});
    ASSERT_FALSE(line.Eof());
    EXPECT_EQ(line.integer(u"Film1"), 0);
    EXPECT_EQ(line.integer(u"Film2"), 2);
    EXPECT_EQ(line.integer(u"Film3"), 0);
}

} // namespace
