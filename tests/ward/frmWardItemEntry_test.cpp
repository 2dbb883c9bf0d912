#include "WardWindowFixture.h"

#include <department/frmSearch.h>
#include <patients/frmPatientListOPD.h>
#include <platform/ui/Beep.h>
#include <support/ui/ScriptedHost.h>
#include <ward/frmCSEntry.h>
#include <ward/frmPHEntry.h>

using namespace ward;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The pharmacy and supply requests of the demo's admitted Andres Bautista (2026000104, room
// class B, attended by D003): medicines at the pharmacy's stock (PARACETAMOL 20003 at 2.50 and
// 500 on hand, LIDOCAINE 20001 at 65.00, DIPHENHYDRAMINE 20004 with none on hand), supplies at
// central supply's (GAUZE 10001 at 8.00). Prices in the grid are the in-patient prices (+10%).
class frmWardItemEntryTest : public ::ward::tests::WardWindowFixture {
protected:
    using Col = frmWardItemEntry::Column;

    template <class W> W& open()
    {
        W& w = form<W>();
        w.Show();
        return w;
    }
    // The person will choose the admission from the list that the typed name opens.
    void expectPick(const char* admission)
    {
        host.expectModal<patients::frmPatientListOPD>([admission](patients::frmPatientListOPD& l) {
            for (int r = 1; r < l.grdTable.Rows(); ++r)
                if (l.grdTable.TextMatrix(r, 1) == admission)
                    l.grdTable.setRow(r);
            click(l.cmdSelect);
        });
    }
    static void findPatient(frmWardItemEntry& w, const QString& name)
    {
        w.txtPname.setText(QString());
        type(w.txtPname, name);
        pressKey(w.txtPname, vbKeyReturn);
    }
    // The admitted patient chosen from the list that the typed name opens.
    void loadAdmitted(frmWardItemEntry& w, const QString& name, const char* admission)
    {
        expectPick(admission);
        findPatient(w, name);
    }
    // Empties the editor, types `text` and presses Enter.
    static void enter(frmWardItemEntry& w, const QString& text)
    {
        w.txtEntry.setText(QString());
        type(w.txtEntry, text);
        pressKey(w.txtEntry, vbKeyReturn);
    }
    static QString cell(frmWardItemEntry& w, int row, int col)
    {
        return w.mshflexEntry.TextMatrix(row, col);
    }
    int logBookRows(const char* department)
    {
        return conn()
            .query("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE Revenueid = ?",
                   {QString::fromLatin1(department)})
            .integer(0);
    }
};

TEST_F(frmWardItemEntryTest, APharmacyRequestTakesAnItemByCodeAndOneByNameAndFilesBoth)
{
    frmPHEntry& w = open<frmPHEntry>();
    EXPECT_EQ(w.Caption(), "Pharmacy Request Entry");
    EXPECT_TRUE(w.optType(2).Value());
    EXPECT_FALSE(w.mshflexEntry.Enabled());
    EXPECT_FALSE(w.cmdMedOption(0).Enabled());

    loadAdmitted(w, "bau", "2026000104");
    EXPECT_EQ(w.txtHospNum.Text(), "H000101");
    EXPECT_EQ(w.txtIDNum.Text(), "2026000104");
    EXPECT_EQ(w.txtPname.Text().toUpper(), "BAUTISTA, ANDRES CRUZ");
    EXPECT_TRUE(w.mshflexEntry.Enabled());
    EXPECT_TRUE(w.txtEntry.Visible());
    EXPECT_EQ(w.mshflexEntry.Col(), int(Col::colCode));

    // By code: the item, then its dosage fills the quantity and prices it.
    enter(w, "20003");
    EXPECT_EQ(cell(w, 1, Col::colDescription), "PARACETAMOL 500 MG TABLET");
    EXPECT_EQ(cell(w, 1, Col::colAmount), "2.75");
    EXPECT_EQ(cell(w, 1, Col::colFlag), "0");
    EXPECT_EQ(w.mshflexEntry.Col(), int(Col::colFrequency));
    EXPECT_EQ(w.lblMessage.Caption(),
              "Type Dosage Code or first letters of Dosage Name then Press <Enter>....");
    enter(w, "tid");
    EXPECT_EQ(cell(w, 1, Col::colFrequency), "TID");
    EXPECT_EQ(cell(w, 1, Col::colQuantity), "3");
    EXPECT_EQ(cell(w, 1, Col::colAmount), "8.25");
    EXPECT_EQ(w.mshflexEntry.Rows(), 3); // the complete row grew the next one
    EXPECT_EQ(cell(w, 2, Col::colNumber), "2");
    EXPECT_EQ(w.mshflexEntry.Col(), int(Col::colQuantity));
    // Typing replaces the quantity shown; the amount follows from the unit price.
    EXPECT_EQ(w.txtEntry.Text(), "3");
    type(w.txtEntry, "4");
    pressKey(w.txtEntry, vbKeyReturn);
    EXPECT_EQ(cell(w, 1, Col::colQuantity), "4");
    EXPECT_EQ(cell(w, 1, Col::colAmount), "11");
    EXPECT_EQ(w.mshflexEntry.Col(), int(Col::colRemarks));
    enter(w, "after meals, patient's request");
    EXPECT_EQ(w.mshflexEntry.Row(), 2);
    EXPECT_EQ(w.mshflexEntry.Col(), int(Col::colCode));

    // By name: the list of medicines at the pharmacy.
    host.expectModal<department::frmSearch>([](department::frmSearch& pick) {
        EXPECT_EQ(pick.lblSTitle.Caption(), "List Of Medicines");
        for (int r = 1; r < pick.grdDispWindow.Rows(); ++r)
            for (int c = 0; c < pick.grdDispWindow.Cols(); ++c)
                if (pick.grdDispWindow.TextMatrix(r, c) == "LIDOCAINE 2% 5 ML")
                    pick.grdDispWindow.setRow(r);
        click(pick.cmdSelect);
    });
    enter(w, "lido");
    EXPECT_EQ(cell(w, 2, Col::colCode), "20001");
    EXPECT_EQ(cell(w, 2, Col::colAmount), "71.50");
    enter(w, "OD");
    enter(w, "2");
    EXPECT_EQ(cell(w, 2, Col::colAmount), "143");

    click(w.cmdMedOption(0));
    EXPECT_FALSE(w.isLoaded());
    const db::Recordset rows = conn().query(
        "SELECT ItemID, Quantity, Amount, Frequency, PatientType, DoctorID, UserID, Remarks "
        "FROM STATION..tbNurseLogBook WHERE Revenueid = 'PH' ORDER BY ItemID DESC");
    ASSERT_EQ(rows.RecordCount(), 2);
    EXPECT_EQ(rows.text(u"ItemID"), "20003");
    EXPECT_DOUBLE_EQ(rows.number(u"Quantity"), 4);
    EXPECT_DOUBLE_EQ(rows.number(u"Amount"), 11);
    EXPECT_EQ(rows.text(u"Frequency"), "TID");
    EXPECT_EQ(rows.text(u"PatientType"), "I");
    EXPECT_EQ(rows.text(u"DoctorID"), "D003");
    EXPECT_EQ(rows.text(u"UserID"), "CLK001");
    EXPECT_EQ(rows.text(u"Remarks"), "AFTER MEALS, PATIENT`S REQUEST");
    EXPECT_TRUE(activityLog().contains("Open Pharmacy Request Entry Form; Click Save; "
                                       "Exit Pharmacy Request Entry Form; "))
        << activityLog().toStdString();
}

TEST_F(frmWardItemEntryTest, TheCellsRefuseWhatTheyCannotTakeAndSayWhy)
{
    int beeps = 0;
    const auto sound = setBeepSound([&beeps] { ++beeps; });
    frmPHEntry& w = open<frmPHEntry>();
    loadAdmitted(w, "bau", "2026000104");

    host.expectMsgBox("Code Not Exists!");
    enter(w, "12AB");
    EXPECT_EQ(w.txtEntry.Text(), "12AB");
    EXPECT_EQ(cell(w, 1, Col::colCode), "");

    // A medicine with nothing on hand is refused when picked by name.
    host.expectModal<department::frmSearch>([](department::frmSearch& pick) {
        for (int r = 1; r < pick.grdDispWindow.Rows(); ++r)
            for (int c = 0; c < pick.grdDispWindow.Cols(); ++c)
                if (pick.grdDispWindow.TextMatrix(r, c) == "DIPHENHYDRAMINE 50 MG/ML AMPULE")
                    pick.grdDispWindow.setRow(r);
        click(pick.cmdSelect);
    });
    host.expectMsgBox("No stock available for this code!");
    enter(w, "diph");
    EXPECT_EQ(w.txtEntry.Text(), "");

    host.expectMsgBox("Dosage Code Does not Exist !");
    enter(w, "20003");
    enter(w, "XYZ");
    EXPECT_EQ(w.txtEntry.Text(), "XYZ");
    enter(w, "OD");
    ASSERT_EQ(w.mshflexEntry.Col(), int(Col::colQuantity));

    // A quantity is a whole number: the slash and the point are refused with a beep.
    type(w.txtEntry, "1/2");
    EXPECT_EQ(w.txtEntry.Text(), "12");
    type(w.txtEntry, ".");
    EXPECT_EQ(w.txtEntry.Text(), "12");
    EXPECT_EQ(beeps, 2);
    w.txtEntry.setText(QString());
    type(w.txtEntry, "600");
    host.expectMsgBox("Available stockOnhand for this item is : (500) \r\n Please enter quantity "
                      "not greater than the stock onhand")
        .icon(MsgIcon::Information);
    pressKey(w.txtEntry, vbKeyReturn);
    EXPECT_EQ(w.txtEntry.Text(), "");
    host.expectMsgBox("Quantity should be greater than zero!");
    enter(w, "0");
    EXPECT_EQ(cell(w, 1, Col::colQuantity), "1"); // the dosage's quantity stands

    // The same medicine on a second row is refused.
    enter(w, "5");
    enter(w, "");
    host.expectMsgBox("Can't Request the Same Medicine!");
    enter(w, "20003");
    EXPECT_EQ(w.txtEntry.Text(), "");
    setBeepSound(sound);
}

TEST_F(frmWardItemEntryTest, ThePatientStaysWithHisTypeAndARefusedLoadKeepsNothingOfHim)
{
    frmPHEntry& w = open<frmPHEntry>();
    loadAdmitted(w, "bau", "2026000104");
    enter(w, "20003");

    // Another patient type drops the patient: nothing can be filed for him as an out-patient.
    click(w.optType(1));
    EXPECT_EQ(w.txtHospNum.Text(), "");
    EXPECT_EQ(w.txtIDNum.Text(), "");
    EXPECT_FALSE(w.Patient());
    EXPECT_FALSE(w.mshflexEntry.Enabled());
    EXPECT_FALSE(w.cmdMedOption(0).Enabled());
    click(w.optType(2));

    // A patient whose account is closed for the pharmacy is refused and nothing of him stays.
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = 0 WHERE IDNum = '2026000105'");
    expectPick("2026000105");
    host.expectMsgBox("Patient's account has already been closed.")
        .title("Message")
        .icon(MsgIcon::Information);
    findPatient(w, "gon");
    EXPECT_EQ(w.txtHospNum.Text(), "");
    EXPECT_EQ(w.txtIDNum.Text(), "");
    EXPECT_FALSE(w.mshflexEntry.Enabled());
    EXPECT_FALSE(w.cmdMedOption(0).Enabled());
    EXPECT_EQ(cell(w, 1, Col::colCode), "20003");

    // The next patient keeps the rows typed before only when the person says so.
    expectPick("2026000104");
    host.expectMsgBox("Items were entered for the previous patient. Keep them for Bautista, "
                      "Andres Cruz?",
                      vbNo)
        .title("MESSAGE");
    findPatient(w, "bau");
    EXPECT_EQ(cell(w, 1, Col::colCode), "");
    EXPECT_EQ(w.mshflexEntry.Rows(), 2);
    EXPECT_TRUE(w.mshflexEntry.Enabled());
}

TEST_F(frmWardItemEntryTest, ASaveWithoutACompleteRowIsRefusedAndWritesNothing)
{
    frmPHEntry& w = open<frmPHEntry>();
    loadAdmitted(w, "bau", "2026000104");
    enter(w, "20003"); // no dosage yet: the row is not complete
    host.expectMsgBox("There is nothing to save: no item has its code, quantity and amount yet.");
    click(w.cmdMedOption(0));
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(logBookRows("PH"), 0);
}

TEST_F(frmWardItemEntryTest, TheDeleteButtonAndF3RemoveRowsAsTheyShould)
{
    frmPHEntry& w = open<frmPHEntry>();
    loadAdmitted(w, "bau", "2026000104");
    host.expectMsgBox("Row cannot be deleted because there are no entries yet.")
        .title("MESSAGE")
        .icon(MsgIcon::Information);
    click(w.cmdMedOption(2));

    for (const char* code : {"20003", "20001"}) {
        enter(w, code);
        enter(w, "OD");
        enter(w, "1");
        enter(w, "");
    }
    ASSERT_EQ(w.mshflexEntry.Rows(), 4);
    w.mshflexEntry.setRow(1);
    host.expectMsgBox("Are you sure to delete the request?", vbNo);
    click(w.cmdMedOption(2));
    EXPECT_EQ(w.mshflexEntry.Rows(), 4);
    w.mshflexEntry.setRow(1);
    host.expectMsgBox("Are you sure to delete the request?", vbYes);
    click(w.cmdMedOption(2));
    EXPECT_EQ(w.mshflexEntry.Rows(), 3);
    EXPECT_EQ(cell(w, 1, Col::colCode), "20001");
    EXPECT_EQ(cell(w, 2, Col::colNumber), "2");

    // F3 on the first row empties it and keeps it.
    w.mshflexEntry.setRow(1);
    pressKey(w.txtEntry, vbKeyF3);
    EXPECT_EQ(w.mshflexEntry.Rows(), 3);
    EXPECT_EQ(cell(w, 1, Col::colCode), "");
    EXPECT_EQ(cell(w, 1, Col::colNumber), "1");
    EXPECT_EQ(w.mshflexEntry.Row(), 2);
}

TEST_F(frmWardItemEntryTest, ASupplyRequestSkipsTheDosageAndPricesTheOutPatientApart)
{
    frmCSEntry& w = open<frmCSEntry>();
    EXPECT_EQ(w.Caption(), "CSS Request Entry");
    EXPECT_EQ(w.mshflexEntry.ColWidth(frmWardItemEntry::colFrequency), 0);
    loadAdmitted(w, "bau", "2026000104");
    enter(w, "10001");
    EXPECT_EQ(w.mshflexEntry.Col(), int(Col::colQuantity));
    enter(w, "3");
    EXPECT_EQ(cell(w, 1, Col::colAmount), "26.4"); // the in-patient price 8.80
    // Accepted again, the quantity is priced from the same unit price.
    w.mshflexEntry.setCol(Col::colQuantity);
    EXPECT_EQ(w.txtEntry.Text(), "3");
    enter(w, "2");
    EXPECT_EQ(cell(w, 1, Col::colAmount), "17.6");
    ASSERT_EQ(w.mshflexEntry.Col(), int(Col::colRemarks));
    enter(w, "");
    click(w.cmdMedOption(0));
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(logBookRows("CS"), 1);
    EXPECT_TRUE(activityLog().contains("Click Save CSS Resquest of Bautista, Andres Cruz;"))
        << activityLog().toStdString();

    // An out-patient's supplies are priced at the out-patient price, 8.00.
    frmCSEntry& out = open<frmCSEntry>();
    click(out.optType(1));
    findPatient(out, "OP000203B");
    ASSERT_EQ(out.txtIDNum.Text(), "OP000203B");
    enter(out, "10001");
    enter(out, "3");
    EXPECT_EQ(cell(out, 1, Col::colAmount), "24");
    out.mshflexEntry.setCol(Col::colQuantity);
    enter(out, "2");
    EXPECT_EQ(cell(out, 1, Col::colAmount), "16");
}

} // namespace
