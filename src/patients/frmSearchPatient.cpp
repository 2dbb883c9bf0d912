/*
 * Looks up one in-patient or out-patient through clsAssessInfo by the typed admission number and
 * fills the name and hospital number boxes. When the lookup fails, the patient list opens modally
 * on the same text. A pick there replaces the numbers and the lookup runs again, while cancelling
 * ends the search.
 */
#include "frmSearchPatient.h"

#include "clsAssessInfo.h"
#include "frmPatientListRad.h"

#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/GridRoutines.h>

namespace patients {

RIS_WINDOW_CLASS(frmSearchPatient);

frmSearchPatient::frmSearchPatient()
{
    setCaption(QStringLiteral("Search Patient"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 6345, 3390);
    cmbPatientCode.AddItem(QStringLiteral("Inpatient"));
    cmbPatientCode.AddItem(QStringLiteral("Outpatient"));
    // These two boxes are locked because only a lookup fills them.
    txtHospNum.setLocked(true);
    txtPatientName.setLocked(true);
    cmdClose.setCancel(true);

    cmbPatientCode.KeyPress.bind(this, &frmSearchPatient::cmbPatientCode_KeyPress);
    txtIDNum.KeyPress.bind(this, &frmSearchPatient::txtIDNum_KeyPress);
    cmdFind.Click = [this] { cmdFind_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmSearchPatient::Form_Load()
{
    cmbPatientCode.setListIndex(0);
}

void frmSearchPatient::cmbPatientCode_KeyPress(int& KeyAscii)
{
    const int key = shared::UpperKeyAscii(KeyAscii);
    if (key == 'I')
        cmbPatientCode.setListIndex(0);
    else if (key == 'O')
        cmbPatientCode.setListIndex(1);
    else if (key != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    if (txtIDNum.Visible())
        txtIDNum.SetFocus();
}

void frmSearchPatient::txtIDNum_KeyPress(int& KeyAscii)
{
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        cmdFind_Click();
    }
}

void frmSearchPatient::cmdFind_Click()
{
    for (;;) {
        const bool inPatient = cmbPatientCode.ListIndex() == 0;
        // List kind 6 is used for in-patients and 5 for out-patients, both in the lookup and in
        // the list window.
        const qint16 listKind = inPatient ? 6 : 5;
        clsAssessInfo& patient = assessInfo();
        if (patient.PatientInformationFound(listKind, 2, txtIDNum.Text().trimmed())) {
            txtPatientName.setText(patient.LastName + QStringLiteral(", ") + patient.FirstName +
                                   QLatin1Char(' ') + patient.MiddleName);
            txtHospNum.setText(patient.HospNumber);
            // An ID of "CASH", in any case, is replaced in the box by the hospital number.
            txtIDNum.setText(patient.Idnumber.compare(QLatin1String("CASH"), Qt::CaseInsensitive) ==
                                     0
                                 ? patient.HospNumber
                                 : patient.Idnumber);
            return;
        }
        frmPatientListRad& list = ui::form<frmPatientListRad>();
        list.ListOption = listKind;
        list.SearchString = txtIDNum.Text();
        list.setCaption(inPatient ? QStringLiteral("In Patient") : QStringLiteral("Out Patient"));
        list.Show(ui::vbModal);
        // Only a patient chosen in the list is looked up; closing it leaves the boxes alone.
        if (list.isCancel)
            return;
        txtHospNum.setText(list.HospNumber);
        // The loop goes round again, so the picked numbers are looked up and the name box filled.
        txtIDNum.setText(list.Idnumber);
    }
}

void frmSearchPatient::cmdClose_Click()
{
    Unload();
}

} // namespace patients
