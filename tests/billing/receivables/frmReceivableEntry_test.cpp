#include <billing/receivables/frmReceivableEntry.h>
#include <billing/receivables/frmReceivableSearch.h>

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/PatientSlots.h>
#include <department/frmSearch.h>
#include <department/RadioSetup.h>
#include <components/LookupHost.h>
#include <films/frmFilms.h>
#include <shared/HospitalComponents.h>
#include <support/requests/RequestWindowFixture.h>
#include <support/ui/Drive.h>

#include <functional>

using namespace billing::receivables;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The billed-patient search and the receivable charge entry of the counter clerk in the CT
// department of the demo hospital, whose STAT requests cost a tenth more. Every paper prints at
// once to a PDF file of its own.
class frmReceivableEntryTest : public shared::tests::RequestWindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        setUpRequestWindow("CT");
        papers = std::make_unique<shared::tests::PrintedPapers>(
            RIS_SOURCE_DIR,
            QStringList{"ChargeSlip_NewFormat.rpt", "RadioConsultationCharged.rpt"});
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET AutoPrintForms = '1'");
        department::radioSetup().SetupAutoPrintForms = true;
        department::radioSetup().SetupOPDRequestForm = false;
        slipBefore = counter();
    }
    void TearDown() override
    {
        papers.reset();
        RequestWindowFixture::TearDown();
    }
    qlonglong counter() { return conn().query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0); }
    double rate(const char* code, const char* letter)
    {
        return conn()
            .query(QString("SELECT Rate%1 FROM DEDUVUROZ..tbBillExamListing WHERE RevenueID = "
                           "'CT' AND ItemID = ?")
                       .arg(letter),
                   {code})
            .number(0);
    }

    frmReceivableSearch& search(const QString& text)
    {
        frmReceivableSearch& s = form<frmReceivableSearch>();
        s.Show();
        s.txtSearch.setText(QString());
        type(s.txtSearch, text);
        pressKey(s.txtSearch, vbKeyReturn);
        return s;
    }
    // Opens the entry window on list row `row` and runs `script` in it.
    void open(frmReceivableSearch& s, int row, std::function<void(frmReceivableEntry&)> script)
    {
        s.grdTable.setRow(row);
        host.expectModal<frmReceivableEntry>(std::move(script));
        click(s.cmdSelect);
    }
    void enter(frmReceivableEntry& w, const QString& text)
    {
        if (!text.isNull()) {
            w.txtEntry.setText(QString());
            type(w.txtEntry, text);
        }
        pressKey(w.txtEntry, vbKeyReturn);
    }
    // Department, code, price and quantity of one exam line, then the film button passed by.
    void examLine(frmReceivableEntry& w, const char* code, const char* department = "CT")
    {
        enter(w, department);
        enter(w, code);
        ASSERT_EQ(w.grdTable.Col(), int(frmReceivableEntry::colPrice));
        enter(w, QString());
        ASSERT_TRUE(w.cmdFilm.Visible());
        host.expectModal<films::frmFilms>([](films::frmFilms& f) { click(f.cmdClose); });
        click(w.cmdFilm);
    }
    QStringList line(frmReceivableEntry& w, int r)
    {
        QStringList cells;
        for (int col : {frmReceivableEntry::colDepartment, frmReceivableEntry::colCode,
                        frmReceivableEntry::colExam, frmReceivableEntry::colPrice,
                        frmReceivableEntry::colQuantity, frmReceivableEntry::colAmount})
            cells << w.grdTable.TextMatrix(r, col);
        return cells;
    }
    static QString money(double v) { return QString::number(v, 'f', 2); }

    qlonglong slipBefore = 0;
    std::unique_ptr<shared::tests::PrintedPapers> papers;
};

TEST_F(frmReceivableEntryTest, ABilledPatientsExamsAndSupplyArePricedSavedAndPrinted)
{
    frmReceivableSearch& s = search("gon");
    EXPECT_EQ(s.txtSearch.Text(), "GON");
    ASSERT_TRUE(s.cmdSelect.Enabled());
    EXPECT_EQ(s.grdTable.TextMatrix(1, 2), "2026000105");
    const double ct1 = rate("CT001", "H");
    const double ct2 = rate("CT002", "H");
    open(s, 1, [&](frmReceivableEntry& w) {
        EXPECT_EQ(w.txtSname.Text(), "Gonzales");
        EXPECT_EQ(w.txtOPDNo.Text(), "2026000105");
        EXPECT_EQ(w.txtRoomNo.Text(), "301");
        EXPECT_TRUE(w.optSex(1).Value());
        EXPECT_TRUE(w.optCivil(1).Value());
        EXPECT_EQ(w.RoomClass, "C");
        // The admission's attending doctor charges.
        EXPECT_EQ(w.txtDoctorID.Text(), "D004");
        EXPECT_TRUE(w.chkStat.Visible());

        // An HMO account under the company-rate option "Rate H": rate H for every class.
        examLine(w, "CT001");
        examLine(w, "CT002");
        EXPECT_EQ(line(w, 1)[3], money(ct1));
        EXPECT_EQ(line(w, 2)[5], money(ct2));
        EXPECT_EQ(w.txtTotal.Text(), money(ct1 + ct2));
        click(w.chkStat);
        EXPECT_EQ(line(w, 1)[5], money(ct1 * 1.1));
        EXPECT_EQ(line(w, 2)[5], money(ct2 * 1.1));

        // Two gauze pads of the central supply, priced from the stock card.
        enter(w, "CS");
        enter(w, "10001");
        EXPECT_EQ(line(w, 3)[1], "10001");
        EXPECT_EQ(w.grdTable.Col(), int(frmReceivableEntry::colPrice));
        enter(w, QString());
        enter(w, "2");
        // STAT raises every line, the supply's too.
        const double gauze = line(w, 3)[3].toDouble() * 2 * 1.1;
        EXPECT_GT(gauze, 0);
        EXPECT_EQ(line(w, 3)[5], money(gauze));
        EXPECT_EQ(w.txtTotal.Text(), money(ct1 * 1.1 + ct2 * 1.1 + gauze));

        host.expectMsgBox("Requests have been saved.");
        click(w.cmdPrint);
        EXPECT_FALSE(w.isLoaded());
    });
    EXPECT_TRUE(s.isLoaded());
    const QString slip = QString("C%1S").arg(slipBefore);
    EXPECT_EQ(counter(), slipBefore + 1);
    EXPECT_EQ(count("BILLING..tbBillDailyBill", "RefNum = ? AND IDNum = '2026000105'", {slip}), 2);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ?", {slip}), 3);
    ASSERT_EQ(papers->count(), 1);
    const QString paper = papers->text(1);
    EXPECT_TRUE(paper.contains(slip)) << paper.toStdString();
    EXPECT_TRUE(paper.contains("Gonzales", Qt::CaseInsensitive));
    EXPECT_TRUE(paper.contains("CT SCAN BRAIN PLAIN"));
}

TEST_F(frmReceivableEntryTest, ADuplicateExamIsRefusedByTheCodeFound)
{
    frmReceivableSearch& s = search("GON");
    open(s, 1, [&](frmReceivableEntry& w) {
        examLine(w, "CT001");
        enter(w, "CT");
        // A part of the name, which the picker's list resolves to the first line's code: the
        // code found decides, not the text typed.
        host.expectModal<department::frmSearch>([](department::frmSearch& pick) {
            for (int r = 1; r < pick.grdDispWindow.Rows(); ++r)
                for (int c = 0; c < pick.grdDispWindow.Cols(); ++c)
                    if (pick.grdDispWindow.TextMatrix(r, c) == "CT001")
                        pick.grdDispWindow.setRow(r);
            click(pick.cmdSelect);
        });
        host.expectMsgBox("Exam already selected.").title("Raraderizi Vozevuv Uderav");
        enter(w, "CT SCAN B");
        EXPECT_EQ(w.grdTable.TextMatrix(2, frmReceivableEntry::colCode), "");
        EXPECT_EQ(w.grdTable.TextMatrix(2, frmReceivableEntry::colAmount), "");
        host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes);
        click(w.cmdClose);
    });
    EXPECT_EQ(counter(), slipBefore);
}

TEST_F(frmReceivableEntryTest, AMissingChiefComplaintOrSurgicalHistoryIsRefusedBeforeWriting)
{
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET ImagingReason = '1'");
    department::radioSetup().SetupImagingReason = true;
    frmReceivableSearch& s = search("GON");
    open(s, 1, [&](frmReceivableEntry& w) {
        w.txtReason.setText("Fall");
        examLine(w, "CT001");
        w.txtReason.setText(QString());
        host.expectMsgBox("No chief complaint or purpose of request is indicated. Interpretations "
                          "can be entered only after this information is provided in the "
                          "request.")
            .title("MESSAGE");
        click(w.cmdSave);
        w.txtReason.setText("Fall");
        host.expectMsgBox("No surgical history of the patient is indicated.  Interpretations can "
                          "be entered only after this information is provided in the request. If "
                          "no surgical history, type-in NONE.");
        click(w.cmdSave);
        EXPECT_TRUE(w.isLoaded());
        host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes);
        click(w.cmdClose);
    });
    EXPECT_EQ(counter(), slipBefore);
    EXPECT_EQ(count("PATIENT_DATA..tbPatientHistory", "idnum = '2026000105'"), 0);
}

TEST_F(frmReceivableEntryTest, AnOutPatientWithAnUnknownSexAndCivilStatusChild)
{
    conn().execute("UPDATE PATIENT_DATA..tbmaster SET Sex = 'X', CivilStatus = '0' "
                   "WHERE HospNum = 'H000006'");
    frmReceivableSearch& s = search("O'B");
    // The apostrophe is typed as the stored grave accent.
    ASSERT_TRUE(s.cmdSelect.Enabled());
    open(s, 1, [&](frmReceivableEntry& w) {
        EXPECT_EQ(w.txtOPDNo.Text(), "OP000204B");
        EXPECT_FALSE(w.optSex(0).Value());
        EXPECT_FALSE(w.optSex(1).Value());
        EXPECT_TRUE(w.optCivil(0).Value());
        // The out-patient's account is his own: rate class A.
        EXPECT_EQ(w.RoomClass, "A");
        // No doctor: Save asks for one.
        host.expectMsgBox("Patient was already charged with (CT001) CT SCAN BRAIN PLAIN at "
                          "12/12/2026 1:15:00 PM")
            .title("WARNING!");
        examLine(w, "CT001");
        host.expectMsgBox("Pls verify the doctor code.").title("Message");
        click(w.cmdSave);
        host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes);
        click(w.cmdClose);
    });
}

// The window object outlives its closing. An opening for an admission the look-up cannot find
// prices nothing at the rate class of the patient before, and a department without a mark-up
// option keeps none of the option of an earlier opening.
TEST_F(frmReceivableEntryTest, EachOpeningStartsWithoutTheLastPatientsClassAndMarkUps)
{
    conn().execute("UPDATE DEDUVUROZ..tbRadioMarkUpOptions SET Markup = 100, Operator = '+' "
                   "WHERE DepartmentID = 'CT'");
    frmReceivableSearch& s = search("GON");
    open(s, 1, [&](frmReceivableEntry& w) {
        EXPECT_EQ(w.RoomClass, "C");
        host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes);
        click(w.cmdClose);
    });
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioMarkUpOptions WHERE DepartmentID = 'CT'");

    // An admission the look-up finds nobody for, and the clerk closes its list.
    department::patientSlots().showPatientList = [](const components::PatientListRequest&) {
        return std::optional<QString>();
    };
    frmReceivableEntry& lost = form<frmReceivableEntry>();
    lost.txtAdmNo.setText("2026999999");
    lost.txtOPDNo.setText("2026999999");
    host.expectModal<frmReceivableEntry>([&](frmReceivableEntry& w) {
        EXPECT_EQ(w.RoomClass, "");
        host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes);
        click(w.cmdClose);
    });
    lost.Show(vbModal);

    // The out-patient's portable exam on a holiday is priced as in a window that never saw the
    // option: half the price again, not the 100 of the option before.
    open(search("O'B"), 1, [&](frmReceivableEntry& w) {
        w.chkHoliday.setValue(vbChecked);
        w.chkPortable.setValue(vbChecked);
        examLine(w, "CT002");
        const double regular = w.grdTable.TextMatrix(1, frmReceivableEntry::colRegular).toDouble();
        EXPECT_GT(regular, 0);
        EXPECT_EQ(w.grdTable.TextMatrix(1, frmReceivableEntry::colPrice), money(regular * 1.5));
        host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes);
        click(w.cmdClose);
    });
}

// Under unified sections the clerk's CT window takes an X-ray exam, whose entry makes the X-ray
// department current.
class frmReceivableSectionsTest : public frmReceivableEntryTest {
protected:
    void SetUp() override
    {
        frmReceivableEntryTest::SetUp();
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1'");
        department::radioSetup().SetupUnifiedSections = true;
        xrBefore = xrCounter();
    }
    qlonglong xrCounter()
    {
        return conn().query("SELECT CSlip FROM DEDUVUROZ..tbXROpd").integer(0);
    }
    QString refOf(const char* code)
    {
        return conn()
            .query("SELECT RefNum FROM DEDUVUROZ..tbDeduvurozRequests WHERE IDNum = '2026000105' "
                   "AND ItemID = ?",
                   {code})
            .text(0);
    }
    static QString current() { return department::departmentContext().CurrentRevenueID; }

    qlonglong xrBefore = 0;
};

TEST_F(frmReceivableSectionsTest, EachDepartmentsExamsGoUnderASlipOfItsOwnAndEachSlipPrints)
{
    open(search("GON"), 1, [&](frmReceivableEntry& w) {
        examLine(w, "CT001");
        examLine(w, "XR001", "XR");
        ASSERT_EQ(current(), "XR");
        host.expectMsgBox("Requests have been saved.");
        click(w.cmdPrint);
        EXPECT_FALSE(w.isLoaded());
    });
    const QString ct = QString("C%1S").arg(slipBefore);
    const QString xr = QString("C%1X").arg(xrBefore);
    EXPECT_EQ(refOf("CT001"), ct);
    EXPECT_EQ(refOf("XR001"), xr);
    EXPECT_EQ(counter(), slipBefore + 1);
    EXPECT_EQ(xrCounter(), xrBefore + 1);
    // The department stays as the clerk had it at the click.
    EXPECT_EQ(current(), "XR");
    ASSERT_EQ(papers->count(), 2);
    const QString first = papers->text(1) + papers->text(2);
    for (const QString& expected : {ct, xr, QString("CT SCAN BRAIN PLAIN"), QString("CHEST PA")})
        EXPECT_TRUE(first.contains(expected)) << expected.toStdString();
    EXPECT_NE(papers->text(1).contains(ct), papers->text(2).contains(ct));
}

TEST_F(frmReceivableSectionsTest, AFailedSaveLeavesTheDepartmentAsTheClerkHadIt)
{
    open(search("GON"), 1, [&](frmReceivableEntry& w) {
        examLine(w, "XR001", "XR");
        // Two gauze pads of the central supply.
        enter(w, "CS");
        enter(w, "10001");
        enter(w, QString());
        enter(w, "2");
        examLine(w, "CT001");
        ASSERT_EQ(current(), "CT");
        // The stock card goes away: the gauze cannot leave the stock.
        shared::hospitalComponents().StockCardComponent.reset();
        host.expectMsgBox("The stock card is not available: the supplies cannot be taken out "
                          "of stock. Nothing was saved.");
        click(w.cmdSave);
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(current(), "CT");
        host.expectMsgBox("Data is not saved. Abandon current entry?", vbYes);
        click(w.cmdClose);
    });
    EXPECT_EQ(counter(), slipBefore);
    EXPECT_EQ(xrCounter(), xrBefore);
}

TEST_F(frmReceivableEntryTest, AnEmptyListOpensNothing)
{
    frmReceivableSearch& s = search("NOBODY");
    EXPECT_FALSE(s.cmdSelect.Enabled());
    s.SelectBilledPatient(1); // nothing modal is expected
    doubleClick(s.grdTable);
}

} // namespace
