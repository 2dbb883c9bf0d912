// The manual bill frame of the professional-fee status window: a fee payment entered,
// corrected or removed by hand.

#include "ManualBill.h"
#include "frmPFStat.h"

#include <components/UserComponent.h>
#include <db/Errors.h>
#include <department/DoctorLookups.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <pricing/MarkUpAmounts.h>
#include <shared/CommonLookups.h>
#include <shared/Program.h>

namespace billing::followup {

namespace {

const char kFeePrefix[] = "PROFESSIONAL FEE - ";

} // namespace

// Enter in the doctor ID box and a click on the doctor label both open the same radiologist
// picker.
void frmPFStat::bindManualBill()
{
    lblDoctor.Click = [this] { pickDoctor(); };
    txtDoctorID.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != ui::vbKeyReturn)
            return;
        // Setting the key to 0 consumes the Enter, so the text box itself does nothing with it.
        KeyAscii = 0;
        pickDoctor();
    };
}

// Prepares the frame for a new payment against the request selected in lvwRequest. With nothing
// selected the fields keep what they held, but the frame is still shown.
void frmPFStat::Load_fraManualBill()
{
    // A new bill corrects nothing and has answered no question yet.
    SequenceNum.clear();
    InsertNew.clear();
    if (ui::ListItem* item = lvwRequest.SelectedItem()) {
        txtName.setText(item->Text());
        txtIDNum.setText(item->SubItems(1));
        // TransDate is not shown on screen. saveManualBill sends it as the bill's fee date, while
        // the shown date starts at the server's current time and is sent as the settled time.
        TransDate = item->SubItems(3);
        dtTransDate.setValue(shared::prog().db().serverNow());
        txtEncoder.setText(shared::prog().UserComponent().employeename);
    }
    // ZOrder brings the frame in front of the window's other frames.
    fraManualBill.setVisible(true);
    fraManualBill.ZOrder();
}

// Copies the payment selected in lvwProfPayment into the frame so it can be corrected or removed.
// With no payment selected it shows a message and returns false, and both callers then stop. It
// does not touch InsertNew or RemoveFlag; the callers set those.
bool frmPFStat::fillFromPayment()
{
    ui::ListItem* item = lvwProfPayment.SelectedItem();
    if (!item) {
        ui::MsgBox(QStringLiteral("Please choose a payment in the list first."), ui::vbOKOnly);
        return false;
    }
    // Column 7 becomes bill.sequence in saveManualBill, tying the save to this payment.
    SequenceNum = item->SubItems(7);
    txtName.setText(item->Text());
    txtIDNum.setText(item->SubItems(1));
    dtTransDate.setValue(shared::prog().db().serverNow());
    txtEncoder.setText(shared::prog().UserComponent().employeename);
    TransDate = item->SubItems(3);
    txtDoctorID.setText(item->SubItems(8));
    QString doctor = item->SubItems(2);
    // Strips the fee prefix so only the doctor part of the description stays in txtDoctorName.
    doctor.replace(QLatin1String(kFeePrefix), QString());
    txtDoctorName.setText(doctor);
    txtAmount.setText(item->SubItems(5));
    txtORNum.setText(item->SubItems(4));
    return true;
}

void frmPFStat::Load_PaymentInfo()
{
    // The OR options are hidden first, so they close even when no payment is selected.
    fraOROptions.setVisible(false);
    if (!fillFromPayment())
        return;
    // Cleared so no insert-new answer from an earlier update goes with this correction.
    InsertNew.clear();
    fraManualBill.setVisible(true);
    fraManualBill.ZOrder();
}

// The amount resets to the formatted zero rather than to empty. SequenceNum, TransDate and
// InsertNew are not reset here; Load_fraManualBill and fillFromPayment set them again.
void frmPFStat::Clear_fraManualBill()
{
    txtAmount.setText(pricing::formatAmount(0));
    for (ui::TextBox* box :
         {&txtName, &txtIDNum, &txtORNum, &txtEncoder, &txtDoctorID, &txtDoctorName})
        box->setText(QString());
}

// Opens the radiologist chooser through Validate with an empty search. When it returns false, or
// throws (the error is then logged and reported), both doctor fields keep their old values.
void frmPFStat::pickDoctor()
{
    department::clsRadiologist doctor;
    try {
        if (!doctor.Validate(QString()))
            return;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("The radiologists could not be listed. ") + e.Description(),
                   ui::vbCritical | ui::vbOKOnly, Caption());
        return;
    }
    txtDoctorID.setText(doctor.DoctorID);
    txtDoctorName.setText(doctor.FirstName + QStringLiteral(" ") + doctor.LastName);
}

// Checks the fields in screen order and stops at the first failure, showing its message and
// focusing that box. For example, a blank doctor ID together with a non-numeric amount reports
// only the doctor.
bool frmPFStat::manualBillIsValid()
{
    const auto refuse = [](const char* message, ui::TextBox& box) {
        ui::MsgBox(QString::fromLatin1(message), ui::vbOKOnly);
        box.SetFocus();
        return false;
    };
    if (txtDoctorID.Text().trimmed().isEmpty())
        return refuse("Please specify data in doctor text field.", txtDoctorID);
    // Checks the trimmed ID against the database, so validation needs the program's connection.
    if (!shared::DoctorExists(shared::prog().db(), txtDoctorID.Text().trimmed()))
        return refuse("The DoctorID specified is not recognised in our database. Please try "
                      "again.",
                      txtDoctorID);
    if (!platform::runtime::IsNumeric(txtAmount.Text()))
        return refuse("Amount Paid is not a numerical value.", txtAmount);
    if (txtORNum.Text().trimmed().isEmpty())
        return refuse("ORNum text field has no data. Please input ORNum.", txtORNum);
    return true;
}

// Puts the fields and the three flags into one ManualBill and writes it. Callers set RemoveFlag
// and InsertNew first. An error from SaveManualBill goes to the caller, so the success message
// shows only after a write that returned.
void frmPFStat::saveManualBill()
{
    ManualBill bill;
    bill.idNum = txtIDNum.Text();
    bill.doctorCode = txtDoctorID.Text();
    bill.orNumber = txtORNum.Text();
    bill.amount = txtAmount.Text();
    bill.feeDate = TransDate;
    bill.settled = dtTransDate.Value().toDateTime();
    // The encoder saved is the user's employee code, while txtEncoder shows the employee name.
    bill.encoder = shared::prog().UserComponent().employeecode;
    bill.sequence = SequenceNum;
    bill.insertNew = InsertNew;
    bill.remove = RemoveFlag;
    SaveManualBill(shared::prog().db(), bill);
    ui::MsgBox(QStringLiteral("Database updated."), ui::vbOKOnly);
}

// Validates, asks about inserting when the ID and OR number pair already exists, then saves with
// RemoveFlag "0". Both lists are refreshed only after a successful save.
void frmPFStat::lblUpdatePF_Click()
{
    if (!manualBillIsValid())
        return;
    try {
        // Only the question asked for this bill travels with it.
        InsertNew.clear();
        if (manualBillExists(shared::prog().db(), txtIDNum.Text(), txtORNum.Text())) {
            const int answer =
                ui::MsgBox(QStringLiteral("IDNum and ORNum exist in the database. Insert new?"),
                           ui::vbYesNo | ui::vbQuestion, QStringLiteral("Message"));
            // "1" for yes, "0" for no. When the pair is not found InsertNew stays empty, so it
            // holds one of three values.
            InsertNew = answer == ui::vbYes ? QStringLiteral("1") : QStringLiteral("0");
        }
        RemoveFlag = QStringLiteral("0");
        saveManualBill();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical | ui::vbOKOnly, Caption());
        return;
    }
    SearchPFCharges();
    SearchPFPayments();
}

// Removes the payment chosen in lvwProfPayment by loading it through fillFromPayment and saving
// with RemoveFlag "1".
void frmPFStat::lblDelete_Click()
{
    if (!fillFromPayment())
        return;
    RemoveFlag = QStringLiteral("1");
    try {
        saveManualBill();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // RemoveFlag goes back to "0" on the failure path as well as the success path, so a later
        // update never carries the remove flag.
        RemoveFlag = QStringLiteral("0");
        ui::MsgBox(QStringLiteral("The payment was not removed. ") + db::saveFailureText(e),
                   ui::vbCritical | ui::vbOKOnly, Caption());

        return;
    }
    RemoveFlag = QStringLiteral("0");
    fraOROptions.setVisible(false);
    SearchPFCharges();
    SearchPFPayments();
}

void frmPFStat::Label2_Click()
{
    // The frame is hidden and cleared only when the user confirms.
    if (ui::MsgBox(QStringLiteral("Do you want to exit?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Message")) != ui::vbYes)
        return;
    fraManualBill.setVisible(false);
    Clear_fraManualBill();
}

} // namespace billing::followup
