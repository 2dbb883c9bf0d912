// The result window's staff pickers: the radiologists and other readers looked up by code or
// picked from the doctor look-up, and the technologist, quality-control and encoder lists shown
// in the panel under their boxes.
#include "frmResultEntry.h"

#include "ResultEntrySetup.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <department/DoctorLookups.h>
#include <department/Site.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace results::entry {

namespace {

// Whether a key typed into a box changes its text: a character, Backspace, or cut, paste and
// undo (Ctrl+X, Ctrl+V, Ctrl+Z). Escape, Enter and the other control keys leave it as it is.
bool changesText(int keyAscii)
{
    constexpr int ctrlV = 22, ctrlX = 24, ctrlZ = 26;
    return keyAscii >= 32 || keyAscii == ui::vbKeyBack || keyAscii == ctrlV || keyAscii == ctrlX ||
           keyAscii == ctrlZ;
}

// A failed look-up says what failed, with the error's number as it always did.
void showLookUpError(const platform::Error& e)
{
    ui::MsgBox(QString::number(e.Number()) + QStringLiteral(" - ") + e.Description());
}

} // namespace

void frmResultEntry::Init_DoctorsGrid()
{
    grdDoctors.setColWidth(0, 200);
    const bool doctors = lblDoctors.Caption() == QLatin1String("Doctors");
    grdDoctors.setColWidth(1, doctors ? 3000 : 1000);
    grdDoctors.setColWidth(2, doctors ? 1000 : 3000);
}

void frmResultEntry::showStaffList(const QString& title, const QString& procedure,
                                   const QString& typed)
{
    lblDoctors.setCaption(title);
    grdDoctors.setDataSource(
        std::make_shared<shared::RecordsetTable>(findStaff(conn(), procedure, typed)));
    Init_DoctorsGrid();
    ui::TextBox& field = staffListField();
    // Under the field, its right edge in line with the technologist's pick button; the panel
    // lies on the entry area, whose header starts at Picture2's place.
    pctDoctors.setTop(Picture2.Top() + field.Top() + field.Height() + 10);
    pctDoctors.setLeft(Picture2.Left() + cmdRadCode.Left() -
                       (pctDoctors.Width() - cmdRadCode.Width()));
    pctDoctors.setVisible(true);
    pctDoctors.ZOrder();
}

ui::TextBox& frmResultEntry::staffListField()
{
    const QString title = lblDoctors.Caption();
    return title == QLatin1String("Quality Control") ? txtRadio2
           : title == QLatin1String("Encoder")       ? txtRadio3
                                                     : txtRadTech;
}

void frmResultEntry::hideStaffList()
{
    // The keyboard in the list goes back to the box it lists for before the list hides, rather
    // than on to whatever control comes next in the window.
    const ui::Control* at = ActiveControl();
    if (at && at->Container() == &pctDoctors && staffListField().isReachable())
        staffListField().SetFocus();
    pctDoctors.setVisible(false);
}

void frmResultEntry::pickDoctor(Reader reader, const QString& typed)
{
    const QString section = propRevenueID;
    const bool cardio = section == QLatin1String("C1");
    const bool nuclear = section == QLatin1String("NU") || section == QLatin1String("P4");
    department::clsRadiologist doctors;
    department::clsNucmed nuclearStaff;
    department::DoctorLookupClass* found = &doctors;
    ui::TextBox* code = nullptr;
    ui::TextBox* name = nullptr;
    bool taken = false;
    switch (reader) {
    case Reader::Radiologist:
        code = &txtRadioID;
        name = &txtRadiologist;
        txtRadio.setText(QString());
        break;
    case Reader::Second:
        code = &txtRadioID2;
        name = &txtRadio2;
        break;
    case Reader::Third:
        code = &txtRadioID3;
        name = &txtRadio3;
        break;
    case Reader::Fourth:
        code = &txtRadioID4;
        name = &txtRadio4;
        break;
    case Reader::Physician:
        name = &txtRefPhysician;
        break;
    }
    // A pick starts from an empty entry: a cancelled one leaves it empty.
    name->setText(QString());
    if (code)
        code->setText(QString());
    switch (reader) {
    case Reader::Radiologist:
        if (nuclear) {
            found = &nuclearStaff;
            taken = nuclearStaff.Validate(typed);
        } else {
            taken = cardio ? doctors.ValidateCardio(typed) : doctors.Validate(typed);
        }
        break;
    case Reader::Second:
        if (section == QLatin1String("NU")) {
            found = &nuclearStaff;
            taken = nuclearStaff.ValidateNucTech(typed);
        } else {
            taken = section == QLatin1String("P4") ? doctors.Validate(typed)
                                                   : doctors.ValidateResident(typed);
        }
        break;
    case Reader::Third:
    case Reader::Physician:
        taken = cardio ? doctors.ValidateCardio(typed) : doctors.Validate(typed);
        break;
    case Reader::Fourth:
        taken = cardio ? doctors.ValidateVascular(typed) : doctors.Validate(typed);
        break;
    }
    if (taken) {
        const QString doctorName = found->FirstName + QLatin1Char(' ') + found->LastName;
        if (code)
            code->setText(found->DoctorID);
        name->setText(doctorName);
        if (reader == Reader::Radiologist)
            txtRadio.setText(doctorName);
    }
    if (dtpResultDate.Visible())
        dtpResultDate.SetFocus();
}

bool frmResultEntry::pickDoctorTold(Reader reader, const QString& typed)
{
    try {
        pickDoctor(reader, typed);
        return true;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showLookUpError(e);
        return false;
    }
}

void frmResultEntry::cmdRadiologist_Click()
{
    pickDoctor(Reader::Radiologist, {});
}

void frmResultEntry::cmdRadio2_Click()
{
    if (department::atSite(department::Site::TARVO)) {
        showStaffList(QStringLiteral("Quality Control"), QStringLiteral("spRadio_SelectQA"),
                      txtRadio2.Text());
        return;
    }
    pickDoctorTold(Reader::Second, {});
}

void frmResultEntry::cmdRadio3_Click()
{
    pickDoctorTold(Reader::Third, {});
}

void frmResultEntry::cmdRadio4_Click()
{
    pickDoctor(Reader::Fourth, {});
}

void frmResultEntry::cmdPhysician_Click()
{
    pickDoctor(Reader::Physician, {});
}

void frmResultEntry::txtRadioID3_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode != ui::vbKeyReturn)
        return;
    KeyCode = 0;
    // The typed code is looked up first; an empty box offers the list.
    if (!pickDoctorTold(Reader::Third, txtRadioID3.Text().trimmed()))
        return;
    if (!txtRadio3.Text().isEmpty())
        txtRadioID4.SetFocus();
}

void frmResultEntry::txtRadioID4_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode != ui::vbKeyReturn)
        return;
    KeyCode = 0;
    pickDoctor(Reader::Fourth, txtRadioID4.Text().trimmed());
    txtInterpretation.SetFocus();
}

void frmResultEntry::cmdEncoder_Click()
{
    // The encoder is one of the department's employees, picked from their list.
    showStaffList(QStringLiteral("Encoder"), QStringLiteral("spRadio_SelectRadTech"),
                  txtRadio3.Text());
}

std::pair<QString, QString> frmResultEntry::technologistList() const
{
    const QString section = propRevenueID;
    if (section == QLatin1String("NU") || section == QLatin1String("P4"))
        return {QStringLiteral("Nuclear Medicine Physician"),
                QStringLiteral("spRadio_SelectNucMed")};
    if (section == QLatin1String("C1"))
        return {QStringLiteral("Anesthesia"), QStringLiteral("spRadio_SelectAnesthesiologist")};
    return {QStringLiteral("Technologists"), QStringLiteral("spRadio_SelectRadTech")};
}

void frmResultEntry::cmdRadCode_Click()
{
    const auto [title, procedure] = technologistList();
    showStaffList(title, procedure, txtRadTech.Text());
}

void frmResultEntry::txtRadTech_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn) {
        // Typed over, the box no longer names the technologist picked; a key that types
        // nothing (Escape) keeps the pick.
        if (changesText(KeyAscii))
            txtRadTechID.setText(QString());
        return;
    }
    KeyAscii = 0;
    if (!department::atSite(department::Site::ZOR))
        lookUpTechnologist();
}

void frmResultEntry::txtRadTech_Validate(bool& /*Cancel*/)
{
    // Typed text nobody picked is looked up before the focus leaves: a save never goes on
    // with a name and no technologist behind it.
    if (txtRadTechID.Text().isEmpty() && !txtRadTech.Text().trimmed().isEmpty())
        lookUpTechnologist();
}

void frmResultEntry::lookUpTechnologist()
{
    const QString typed = txtRadTech.Text().trimmed();
    const auto [title, procedure] = technologistList();
    if (typed.isEmpty()) {
        txtRadTechID.setText(QString());
        showStaffList(title, procedure, typed);
        return;
    }
    db::Recordset rows;
    try {
        rows = findStaff(conn(), procedure, typed);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
        return;
    }
    const auto take = [this, &rows](int row) {
        txtRadTechID.setText(rows.textAt(row, 0));
        txtRadTech.setText(db::fromStored(rows.textAt(row, 1)));
        pctDoctors.setVisible(false);
    };
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.textAt(row, 0).compare(typed, Qt::CaseInsensitive) == 0 ||
            db::fromStored(rows.textAt(row, 1)).compare(typed, Qt::CaseInsensitive) == 0) {
            take(row);
            return;
        }
    }
    if (rows.rowCount() == 1) {
        take(0);
        return;
    }
    if (rows.rowCount() == 0) {
        ui::MsgBox(QStringLiteral("Item does not exists."), ui::vbExclamation);
        txtRadTech.setText(QString());
        txtRadTechID.setText(QString());
        return;
    }
    // Several of them: the list to pick from.
    txtRadTechID.setText(QString());
    showStaffList(title, procedure, typed);
}

void frmResultEntry::txtRadio2_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    cmdRadio2_Click();
}

void frmResultEntry::takeStaffRow(bool hidePanel)
{
    const int row = grdDoctors.Row();
    if (row > 0) {
        const QString title = lblDoctors.Caption();
        const bool qualityControl = title == QLatin1String("Quality Control") &&
                                    department::atSite(department::Site::TARVO);
        const bool encoder = title == QLatin1String("Encoder");
        ui::TextBox& code = qualityControl ? txtRadioID2 : encoder ? txtRadioID3 : txtRadTechID;
        ui::TextBox& name = qualityControl ? txtRadio2 : encoder ? txtRadio3 : txtRadTech;
        code.setText(grdDoctors.TextMatrix(row, 1));
        name.setText(grdDoctors.TextMatrix(row, 2));
    }
    if (hidePanel)
        hideStaffList();
}

void frmResultEntry::grdDoctors_Click()
{
    // A short list takes a row at one click; a longer one only moves to it.
    if (grdDoctors.Rows() < 8)
        takeStaffRow(true);
}

void frmResultEntry::grdDoctors_DblClick()
{
    takeStaffRow(true);
}

void frmResultEntry::grdDoctors_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyReturn) {
        takeStaffRow(true);
        return;
    }
    hideStaffList();
    // Escape closes the list, not the window.
    if (KeyCode == ui::vbKeyEscape)
        KeyCode = 0;
}

void frmResultEntry::clearEmptyStaff(ui::TextBox& code, ui::TextBox& name)
{
    if (!name.Text().isEmpty())
        return;
    code.setText(QString());
    name.setText(QString());
}

} // namespace results::entry
