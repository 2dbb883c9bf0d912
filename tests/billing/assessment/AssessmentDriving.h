#pragma once

#include <billing/assessment/frmAssess.h>
#include <support/ui/Drive.h>

#include <QString>
#include <gtest/gtest.h>

// The cash assessment window driven as the counter clerk does, for its window tests and its
// save-fault tests.
namespace billing::assessment::tests {

// `text` typed into the grid's entry box (none: the box as it stands), then Enter.
inline void enter(frmAssess& w, const QString& text)
{
    using namespace platform::ui::tests;
    if (!text.isNull()) {
        focus(w.txtEntry);
        w.txtEntry.setText(QString());
        type(w.txtEntry, text);
    }
    pressKey(w.txtEntry, platform::ui::vbKeyReturn);
}

// Finds Miguel Castro by his visit number (a text that ends in "B" searches the numbers), with
// Dr. Mendoza requesting.
inline void findCastro(frmAssess& w)
{
    using namespace platform::ui::tests;
    type(w.txtSname, "OP000203B");
    pressKey(w.txtSname, platform::ui::vbKeyReturn);
    ASSERT_EQ(w.txtHospNum.Text(), "H000005");
    w.txtDoctorID.setText("D003");
    w.txtDoctor.setText("DR. MENDOZA,RAMON TAN");
}

// A CT exam typed by code on the current line; the cursor goes on to the next line.
inline void examLine(frmAssess& w, const char* code)
{
    const int row = w.grdTable.Row();
    ASSERT_EQ(w.grdTable.Col(), int(frmAssess::colDepartment));
    enter(w, "CT");
    ASSERT_EQ(w.grdTable.Col(), int(frmAssess::colCode));
    enter(w, code);
    for (int i = 0; i < 5 && w.grdTable.Row() == row; ++i)
        enter(w, QString());
    ASSERT_EQ(w.grdTable.Row(), row + 1);
}

} // namespace billing::assessment::tests
