#pragma once

#include "CancellationRun.h"

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Image.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QDate>
#include <QString>

namespace requests::cancellation {

namespace ui = platform::ui;

// The hand-over values of the entry: the slip and the chosen requests of the request found.
// They live from the entry's showing of the window until the window really closes.
struct CancellationHandOver {
    QString CancelRefNum;
    QString CancelRequestNumbers;
};
CancellationHandOver& cancellationHandOver();

// "Request Cancellation": the patient of a request found by the search, its items (every item
// of the charge slip, or the chosen requests' items with the set-up's per-item mode) and the
// default supplies of each exam; a reason and "&Proceed Cancel" take the items back, each in a
// transaction of its own. The department is the one current when the window opens; the window
// works in it to the end, whatever becomes current meanwhile.
class frmCancellation : public ui::Form {
public:
    frmCancellation();

    // Set by the entry before the window is shown.
    QString RequestNum;
    QString RequestNums;
    QString chargeslip;

    ui::Shape Shape2{this, {0, 0, 11655, 555}};
    ui::Label Label6{this, "Request Cancellation", {120, 120, 11295, 375}};
    ui::Frame fraName{this, "Patient's Name", {120, 660, 6015, 1095}};
    ui::Label lblSname{&fraName, "Last Name ", {120, 240, 1815, 255}};
    ui::TextBox txtSname{&fraName, {120, 480, 1875, 315}};
    ui::Label lblFname{&fraName, "First Name  ", {2040, 240, 1815, 255}};
    ui::TextBox txtFname{&fraName, {2040, 480, 1875, 315}};
    ui::Label lblMname{&fraName, "Middle Name ", {3960, 240, 1815, 255}};
    ui::TextBox txtMname{&fraName, {3960, 480, 1935, 315}};
    ui::Frame fraSex{this, "Sex", {6240, 660, 1335, 1095}};
    ui::ControlArray<ui::OptionButton> optSex{this};
    ui::Frame fraCivil{this, "Civil Status", {7680, 660, 3855, 1095}};
    ui::ControlArray<ui::OptionButton> optCivil{this};
    ui::Label lblBirth{this, "Birth Date", {120, 1860, 1215, 255}};
    ui::TextBox txtBirth{this, {1320, 1830, 1335, 315}};
    ui::Label lblAge{this, "Age", {2760, 1860, 495, 255}};
    ui::TextBox txtAge{this, {3240, 1830, 735, 315}};
    ui::Frame fraAddress{this, "Address", {120, 2220, 11415, 735}};
    ui::Label lblHouse{&fraAddress, "House No./Street", {120, 300, 1335, 255}};
    ui::TextBox txtHouse{&fraAddress, {1440, 270, 2655, 315}};
    ui::Label lblBarangay{&fraAddress, "Barangay", {4200, 300, 855, 255}};
    ui::TextBox txtBarangay{&fraAddress, {5040, 270, 2415, 315}};
    ui::Label lblTown{&fraAddress, "Province/Town", {7560, 300, 1215, 255}};
    ui::TextBox txtTown{&fraAddress, {8760, 270, 2535, 315}};
    ui::Frame fraHospital{this, "Hospital Information", {120, 3000, 11415, 855}};
    ui::Label lblTransDate{&fraHospital, "Trans. Date", {120, 240, 1455, 255}};
    ui::TextBox txtTransDate{&fraHospital, {120, 480, 1455, 315}};
    ui::Label lblCSlip{&fraHospital, "Charge Slip No.", {1680, 240, 1695, 255}};
    ui::TextBox txtCSlip{&fraHospital, {1680, 480, 1695, 315}};
    ui::Label lblAdmNo{&fraHospital, "Admission No.", {3480, 240, 1935, 255}};
    ui::TextBox txtAdmNo{&fraHospital, {3480, 480, 1935, 315}};
    ui::Label lblHospNo{&fraHospital, "Hospital No.", {5520, 240, 1695, 255}};
    ui::TextBox txtHospNo{&fraHospital, {5520, 480, 1695, 315}};
    ui::Label lblRoomNo{&fraHospital, "Room No.", {7320, 240, 1455, 255}};
    ui::TextBox txtRoomNo{&fraHospital, {7320, 480, 1455, 315}};
    ui::Label lblTransNo{&fraHospital, "Trans. No.", {8880, 240, 1695, 255}};
    ui::TextBox txtTransNo{&fraHospital, {8880, 480, 1695, 315}};
    ui::Frame fraExams{this, "Examinations", {120, 3900, 11415, 2175}};
    ui::FlexGrid grdExams{&fraExams, {120, 240, 11175, 1575}};
    ui::Image Image2{&fraExams, {120, 1860, 255, 255}};
    ui::Label Label3{&fraExams, "Click on the item you want to cancel.", {420, 1860, 4215, 255}};
    ui::Frame fraSuppliesBox{this, "", {120, 6120, 11415, 1455}};
    ui::Frame fraSupplies{&fraSuppliesBox, "Supplies", {30, 330, 11355, 1095}};
    ui::FlexGrid grdSupplies{&fraSupplies, {120, 240, 11115, 735}};
    ui::Label lblReason{this, "Remarks", {120, 7740, 855, 255}};
    ui::TextBox txtReason{this, {1080, 7710, 6255, 315}};
    ui::CommandButton cmdSave{this, "&Proceed Cancel", {7680, 7680, 1815, 435}};
    ui::CommandButton cmdClose{this, "&Close", {9600, 7680, 1815, 435}};
    ui::Shape Shape1{this, {0, 8220, 11655, 135}};

    // The billing date of the header (01/01/1900 for a slip paid at the cashier), whether the
    // header found the patient billed, and how many items and supplies were loaded.
    QDate PatientBillingDate;
    bool PatientBilled = false;
    int ExamRowCount = 0;
    int SupplyRowCount = 0;

    // The run of "&Proceed Cancel": every item of the slip, or the highlighted one.
    void CancelSectionRequest();
    // Cancels one item row; answers the failure's text, empty when the row was cancelled.
    QString SaveCancellation(int row);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    void InitSuppliesGrid();
    void LoadDefaultSupplies();
    void LoadExamSupplies(const QString& examCode, const QString& revenueId, int examRow);
    bool LoadHeader();
    bool LoadItems();
    void CheckCancelRight();
    void txtSname_GotFocus();
    void txtReason_KeyPress(int& KeyAscii);
    void cmdSave_Click();
    void cmdClose_Click();
    CancelItem itemOfRow(int row) const;
    QList<DefaultSupply> supplies() const;
    void removeItemRow(int row);

    // The request's department, captured when the window opens.
    QString m_revenueId;
    QString m_gtype;
    QString m_revenueForm;
    bool m_perSlip = false;
    bool m_loaded = false; // header and items both found
    bool m_closing = false;
    // Per charge slip: items of this window were cancelled and the slip is not marked yet.
    bool m_slipUnmarked = false;
    QString m_actingEmployee;
};

} // namespace requests::cancellation
