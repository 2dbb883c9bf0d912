/*
 * Opens the coded-interpretation search modally from the result window. It hands the search the
 * test caption, the department, the exam, the patient's sex and radiologist, and a pointer to the
 * interpretation box that the search writes into. When the pick is valid, its code is kept in
 * StoredResultCode.
 */
#include "frmResultEntry.h"

#include <results/templates/frmSearchInterpret.h>

// The result window's search of the coded interpretations.

namespace results::entry {

void frmResultEntry::cmdCoded_Click()
{
    // A locked interpretation is not searched, because the search writes into this box through
    // ResultText.
    if (txtInterpretation.Locked())
        return;
    results::templates::frmSearchInterpret& search =
        ui::form<results::templates::frmSearchInterpret>();
    search.SearchCaption = txtTest.Text();
    search.RevenueID = propRevenueID;
    search.ResultText = &txtInterpretation;
    search.lblExamID.setCaption(RequestExamID);
    // Option 0 gives "M" and option 1 gives "F"; with neither set, the gender is empty.
    search.lblGender.setCaption(optSex(0).Value()   ? QStringLiteral("M")
                                : optSex(1).Value() ? QStringLiteral("F")
                                                    : QString());
    search.txtRadioID.setText(txtRadioID.Text());
    search.txtRadio.setText(txtRadio.Text());
    search.lblIndicator.setCaption(QStringLiteral("frmRetrieve"));
    search.Show(ui::vbModal);
    if (search.Valid)
        StoredResultCode = search.ResultCode;
    txtInterpretation.SetFocus();
}

} // namespace results::entry
