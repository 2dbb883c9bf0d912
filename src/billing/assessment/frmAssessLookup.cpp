// The patient look-up of the assessment window: the search text and field, the single match or
// the patient list, the header, the file number and the stored e-mail addresses.

#include "PatientEmails.h"
#include "frmAssess.h"

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <patients/clsAssessInfo.h>
#include <patients/frmPatientList.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/CommonLookups.h>
#include <shared/Program.h>

namespace billing::assessment {

namespace rt = platform::runtime;

// PatientKind turns the option buttons into a kind code. A walk-in gives 1, a confined patient 3,
// and any other choice 4. cmdFind_Click passes this code to PatientInformationFound and to the
// patient list's ListOption.
int frmAssess::PatientKind() const
{
    if (optWalkin.Value())
        return 1;
    return optConfined.Value() ? 3 : 4;
}

void frmAssess::cmdFind_Click()
{
    const int kind = PatientKind();
    QString text;
    // Field 3 is used for a text search of the surname. Each branch below switches to field 2 when
    // the text searched is a number.
    int field = 3;
    // The text is taken from one source, in this order: a walk-in's hospital number when one is
    // typed; then the ID number, unless it is "CASH" or only one character long; then the surname
    // box.
    if (optWalkin.Value() && !txtHospNum.Text().isEmpty()) {
        text = txtHospNum.Text();
        field = 2;
    } else if (txtIDNum.Text() != QLatin1String("CASH") && txtIDNum.Text().size() > 1) {
        text = txtIDNum.Text();
        field = 2;
    } else {
        text = txtSname.Text();
        const QString trimmed = text.trimmed();
        // Surname text becomes a field-2 search when it starts with 'T', ends with 'B', or is
        // numeric once trimmed. For example, "12345" searches field 2 and "Cruz" stays on field 3.
        // The 'T' and 'B' tests look at the untrimmed text.
        if (text.startsWith(QLatin1Char('T')) || text.endsWith(QLatin1Char('B')) ||
            (!trimmed.isEmpty() && rt::IsNumeric(trimmed)))
            field = 2;
    }
    if (text.isEmpty()) {
        ui::MsgBox(QStringLiteral("Enter search text."), ui::vbOKOnly);
        return;
    }
    patients::clsAssessInfo& info = patients::assessInfo();
    // A single match fills the header at once. Otherwise the modal patient list opens. The list is
    // always handed the surname box as its search string, even when the text searched came from
    // another box.
    if (info.PatientInformationFound(kind, field, text)) {
        FillHeader(false);
    } else {
        patients::frmPatientList& list = ui::form<patients::frmPatientList>();
        list.ListOption = static_cast<qint16>(kind);
        list.ComboBoxEnable = false;
        list.SearchString = txtSname.Text();
        list.SearchField = static_cast<qint16>(field);
        list.Show(ui::vbModal, this);
        // After the modal list closes, its SearchOption1 gives the kind (1 when empty), and its
        // Idnumber is looked up by field 2. When that look-up fails, the header keeps its values.
        const int kind2 = list.SearchOption1.isEmpty() ? 1 : int(rt::Val(list.SearchOption1));
        if (info.PatientInformationFound(kind2, 2, list.Idnumber))
            FillHeader(true);
    }
    const department::FeatureSwitches& features = department::featureSwitches();
    // The file number and e-mail steps run after either path, whether or not a patient was found.
    // Their errors are logged and shown, and do not stop the window.
    try {
        // A new file number is asked for only when the feature is on, a hospital number is present
        // and the file-number box is blank.
        if (features.FeatureFileNumber && !txtHospNum.Text().trimmed().isEmpty() &&
            txtFileNumber.Text().trimmed().isEmpty())
            NewFileNumber();
        if (features.FeatureEmail)
            ReadEmailAddresses();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
    }
}

void frmAssess::FillHeader(bool fromList)
{
    const patients::clsAssessInfo& info = patients::assessInfo();
    const department::FeatureSwitches& features = department::featureSwitches();
    // The person the patient list chose: the class's values are read before the boxes change.
    const patients::clsAssessInfo found = info;
    txtSname.setText(found.LastName);
    txtFname.setText(found.FirstName);
    txtHospNum.setText(found.HospNumber);
    // For a walk-in chosen from the list, the ID box shows "CASH" in place of the patient's ID
    // number.
    txtIDNum.setText(fromList && optWalkin.Value() ? QStringLiteral("CASH") : found.Idnumber);
    txtMname.setText(found.MiddleName);
    txtAge.setText(found.Age);
    // The file number is looked up by the trimmed hospital number in the current revenue
    // department. It runs exactly once: before the doctor fields for a direct match, after them
    // for a list choice.
    const auto fileNumber = [&] {
        if (features.FeatureFileNumber)
            txtFileNumber.setText(shared::SearchFileNum(
                shared::prog().db(), department::departmentContext().CurrentRevenueID,
                found.HospNumber.trimmed()));
    };
    if (!fromList)
        fileNumber();
    fraExams.setEnabled(true);
    txtDoctorID.setText(found.ReqDocID);
    txtDoctor.setText(found.ReqDocName);
    if (fromList)
        fileNumber();
    // The reader's fee class follows the patient found, not the one before.
    ReaderFeeClass.clear();
    // The totals are computed after the fee class is cleared, so they reflect the newly found
    // patient.
    ComputeTotals();
    if (grdTable.Visible())
        grdTable.SetFocus();
}

void frmAssess::ReadEmailAddresses()
{
    int box = 0;
    // The boxes are filled from index 0 in the order the addresses come back. Boxes beyond the
    // last returned address keep their earlier text.
    for (const QString& address : readPatientEmails(shared::prog().db(), txtHospNum.Text()))
        txtEmailAdd(box++).setText(address);
}

} // namespace billing::assessment
