/*
 * Checks the supplies panel of the result entry window. suppliesToPost decides which grid rows
 * become stock card items. The window tests type into the supplies grid, answer the second login
 * and the reason-for-edit panel, then read the stock card and on-hand quantities from the
 * inventory tables. The fixture logs in to CT, installs the result entry windows, gives the
 * hospital components a connected stock card and lends its own second login component to the
 * acting user. TearDown removes both before the fixture ends. A last test checks that the films
 * button passes the window's own request to a hook.
 */
#include <components/StockCardComponent.h>
#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/ResultEntrySlots.h>
#include <department/RevenueCodeLookup.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/runtime/Error.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/entry/ResultSupplies.h>
#include <results/entry/frmResultEntry.h>
#include <security/ActingUser.h>
#include <security/UserRights.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace results::entry;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Of the six rows, only the second and third are posted: the first is marked as a default row, the
// fourth has no exam, the fifth has no item code and the sixth belongs to another exam. The posted
// items take patient, visit, room and reference from the posting, and their amount is 0.
TEST(ResultSuppliesToPost, OnlyItemsChosenInTheWindowForTheExamArePosted)
{
    const SupplyPosting posting{hospital::demo::NavarroHospNum, hospital::demo::NavarroVisit, "ER",
                                "REF-9", "CT001"};
    const QList<SupplyRow> rows = {
        {"CS", "10002", "IV CANNULA G22", "3", "117", "CS", "CT001", "S"}, // a default row
        {"CS", "10001", "GAUZE", "2", "117", "", "CT001", ""},        // chosen, no inventory code
        {"PH", "20001", "LIDOCAINE", "1.5", "22", "PH", "CT001", ""}, // chosen
        {"CS", "10003", "ECG ELECTRODE", "1", "117", "CS", "", ""},   // typed from scratch
        {"CS", "", "CENTRAL SUPPLY", "1", "117", "CS", "CT001", ""},  // no item chosen
        {"CS", "10001", "GAUZE", "1", "117", "CS", "CT002", ""},      // another exam's
    };
    const QList<shared::StockCardItem> items = suppliesToPost(rows, posting);
    ASSERT_EQ(items.size(), 2);
    // The inventory code is CS although the row's own inventory column is empty.
    EXPECT_EQ(items[0].inventoryCode, "CS");
    EXPECT_EQ(items[0].chargeCode, "10001");
    EXPECT_EQ(items[0].quantity, 2);
    EXPECT_EQ(items[0].location, "117");
    EXPECT_EQ(items[1].inventoryCode, "PH");
    EXPECT_EQ(items[1].chargeCode, "20001");
    // The quantity text "1.5" is read as a fractional number, not truncated.
    EXPECT_EQ(items[1].quantity, 1.5);
    EXPECT_EQ(items[1].location, "22");
    for (const shared::StockCardItem& item : items) {
        EXPECT_EQ(item.hospNum, hospital::demo::NavarroHospNum);
        EXPECT_EQ(item.idNum, hospital::demo::NavarroVisit);
        EXPECT_EQ(item.refNum, "REF-9");
        EXPECT_EQ(item.room, "ER");
        EXPECT_EQ(item.amount, 0);
    }
}

// The supplies panel of the result window over the demo's CT requests as RAD001 works on them:
// 0000003 drafted (H000004), 0000004 verified. A plain brain CT uses one IV cannula (10002)
// by default; the CT set-up verifies by password and asks a reason for editing a verified
// result.
class ResultSuppliesWindowTest : public shared::tests::WindowFixture {
protected:
    // The stock card must be connected before any window saves. The second login component is a
    // fixture member, so the acting user points at it only for the fixture's lifetime.
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::RadiologistCode, "CT");
        security::LoadUserRights();
        installResultEntryWindows();
        shared::HospitalComponents& c = shared::hospitalComponents();
        c.StockCardComponent = std::make_unique<components::StockCardComponent>();
        ASSERT_TRUE(c.StockCardComponent->InitConnect(conn()));
        secondLogin.setConnection(conn());
        security::actingUser().SecondLogin = &secondLogin;
    }
    void TearDown() override
    {
        // The pointer is cleared first because secondLogin is destroyed together with the fixture.
        security::actingUser().SecondLogin = nullptr;
        shared::hospitalComponents().StockCardComponent.reset();
        WindowFixture::TearDown();
    }

    // Turns the verify-rights feature off and then opens the window. It returns the most recently
    // loaded result window, which is the one just opened even when another is already open.
    frmResultEntry& open(const QString& request)
    {
        department::featureSwitches().FeatureVerifyRights = false;
        department::resultEntrySlots().showResultEntry({request, "CT", "1", "", "", ""});
        return *Forms::loadedOf<frmResultEntry>().last();
    }
    // Fills the interpretation and the technologist fields with the values a save uses in these
    // tests.
    void write(frmResultEntry& w, const QString& text)
    {
        w.txtInterpretation.setText(text);
        w.txtRadTechID.setText(hospital::demo::TechnologistCode);
        w.txtRadTech.setText("Ana Dela Garcia");
    }
    // Queues the answer for the next modal second login: the radiologist's code and password, then
    // OK.
    void expectLogIn()
    {
        host.expectModal<components::frmSecondLogin>([](components::frmSecondLogin& d) {
            type(d.txtEmployeeCode, hospital::demo::RadiologistCode);
            type(d.txtPassword, "radio");
            click(d.cmdOK);
        });
    }
    // Enters the cell and confirms `text` typed over it with Enter.
    void enter(frmResultEntry& w, int row, int col, const QString& text)
    {
        // Opens the supplies panel first if it is hidden, since clicking the grid shows the editor
        // only on a visible panel.
        if (!w.picSupplies.Visible())
            click(w.cmdSupplies);
        w.grdSupplies.setRow(row);
        w.grdSupplies.setCol(col);
        click(w.grdSupplies);
        ASSERT_TRUE(w.txtEntry.Visible());
        // Clears the editor so the typed text replaces what it held.
        w.txtEntry.setText(QString());
        type(w.txtEntry, text);
        pressKey(w.txtEntry, vbKeyReturn);
    }
    int stockLines(const QString& item)
    {
        return count("INVENTORY..tbInvStockCard", "ItemID = ?", {item});
    }
    // Reads the on-hand quantity at location 117, where the tests' supplies are charged.
    double onHand(const QString& item)
    {
        return conn()
            .query("SELECT OnHand FROM INVENTORY..tbinvent WHERE ItemID = ? AND LocationID = "
                   "'117'",
                   {item})
            .value(0)
            .toDouble();
    }

    components::SecondLoginComponent secondLogin;
};

// The drafted brain CT opens with a header row and one default row, whose column 8 holds S. A
// changed quantity keeps the mark, so after verifying no stock line exists for that item.
TEST_F(ResultSuppliesWindowTest, TheExamsDefaultSuppliesShowAndAreNeverPosted)
{
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    EXPECT_EQ(w.grdSupplies.Rows(), 2);
    EXPECT_EQ(w.grdSupplies.TextMatrix(1, 2), "10002");
    EXPECT_EQ(w.grdSupplies.TextMatrix(1, 3), "IV CANNULA G22");
    EXPECT_EQ(w.grdSupplies.TextMatrix(1, 8), "S");
    EXPECT_FALSE(w.picSupplies.Visible());
    click(w.cmdSupplies);
    EXPECT_TRUE(w.picSupplies.Visible());
    // A changed quantity leaves a default row a default row.
    enter(w, 1, 4, "4");
    EXPECT_EQ(w.grdSupplies.TextMatrix(1, 4), "4");
    write(w, "Verified text.");
    expectLogIn();
    click(w.cmdSaveVerify);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(stockLines("10002"), 0);
}

TEST_F(ResultSuppliesWindowTest, AnItemChosenInTheWindowIsPostedOnceWithTheVerification)
{
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    click(w.cmdSupplies);
    const double before = onHand("10001");
    // Choosing an item clears the S mark in column 8, which makes the row one to post.
    enter(w, 1, 2, "10001"); // chosen again by a search: no longer a default row
    EXPECT_EQ(w.grdSupplies.TextMatrix(1, 3), "GAUZE PAD 4X4 STERILE");
    EXPECT_EQ(w.grdSupplies.TextMatrix(1, 8), "");
    // Enter passes on to the quantity, which takes "1" and then what is typed.
    EXPECT_EQ(w.grdSupplies.Col(), 4);
    enter(w, 1, 4, "3");
    // Enter on the last quantity adds a row, on the section's one supply department.
    EXPECT_EQ(w.grdSupplies.Rows(), 3);
    EXPECT_EQ(w.grdSupplies.Row(), 2);
    EXPECT_EQ(w.grdSupplies.Col(), 1);
    EXPECT_EQ(w.grdSupplies.TextMatrix(2, 1), "CS");
    EXPECT_EQ(w.grdSupplies.TextMatrix(2, 3), "CENTRAL SUPPLY");
    write(w, "Verified text.");
    expectLogIn();
    click(w.cmdSaveVerify);
    EXPECT_FALSE(w.isLoaded());
    // Verifying posts one stock line, and the on-hand quantity drops by the 3 entered.
    EXPECT_EQ(stockLines("10001"), 1);
    EXPECT_EQ(onHand("10001"), before - 3);
}

// An unknown item code shows an information message, the cursor stays in the item column and the
// row keeps its default mark.
TEST_F(ResultSuppliesWindowTest, AnUnknownItemIsRefusedAndTheEditorStays)
{
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    click(w.cmdSupplies);
    host.expectMsgBox("Supply not found on file.").icon(MsgIcon::Information);
    enter(w, 1, 2, "99999");
    EXPECT_EQ(w.grdSupplies.Col(), 2);
    EXPECT_EQ(w.grdSupplies.TextMatrix(1, 8), "S");
}

// For both an item and a department, a refused code stays in the editor to be corrected, while the
// cell keeps its earlier code and the name beside it.
TEST_F(ResultSuppliesWindowTest, ARefusedCodeStaysInTheEditorNeverInTheCellBesideTheOldName)
{
    const struct {
        const char* what;
        int col;
        const char* typed;
        const char* message;
    } cases[] = {
        {"an item", 2, "99999", "Supply not found on file."},
        {"a department", 1, "ZZZ", department::RevenueCodeNotFoundText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmResultEntry& w = open(hospital::demo::DraftedRequest);
        const QString code = w.grdSupplies.TextMatrix(1, c.col);
        const QString name = w.grdSupplies.TextMatrix(1, 3);
        host.expectMsgBox(c.message);
        enter(w, 1, c.col, c.typed);
        host.verify();
        // Refused: the editor keeps what was typed to be corrected, the cell its code.
        EXPECT_EQ(w.grdSupplies.Col(), c.col);
        EXPECT_EQ(w.txtEntry.Text(), c.typed);
        EXPECT_EQ(w.grdSupplies.TextMatrix(1, c.col), code);
        // Left for another cell, the row reads as before, code beside its name.
        w.grdSupplies.setCol(4);
        click(w.grdSupplies);
        EXPECT_EQ(w.grdSupplies.TextMatrix(1, c.col), code);
        EXPECT_EQ(w.grdSupplies.TextMatrix(1, 3), name);
        w.Unload();
    }
}

// The audit procedure is made to fail after the item is chosen. The window shows the error
// followed by "Nothing was saved.", stays open and posts no stock line.
TEST_F(ResultSuppliesWindowTest, AFailedSavePostsNothing)
{
    // A failing save: nothing of the result, nothing on the stock card.
    frmResultEntry& w = open(hospital::demo::DraftedRequest);
    enter(w, 1, 2, "10001");
    write(w, "Verified text.");
    conn().registerProcedure("BUILD_FILE", "spBuild_LogUserUpdate", 3,
                             [](db::Connection&, const QVariantList&) -> db::Recordset {
                                 throw platform::Error(platform::errnum::DbStatement,
                                                       "audit table full");
                             });
    expectLogIn();
    host.expectMsgBox("audit table full. Nothing was saved.");
    click(w.cmdSaveVerify);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(stockLines("10001"), 0);
}

TEST_F(ResultSuppliesWindowTest, ACancelledThenRepeatedVerificationPostsOnce)
{
    frmResultEntry& v = open(hospital::demo::VerifiedRequest);
    enter(v, 1, 2, "10001");
    write(v, "Corrected.");
    expectLogIn();
    click(v.cmdSaveVerify);
    ASSERT_TRUE(v.pctReasonEdit.Visible());
    // Image12 closes the reason panel without saving, and nothing is posted.
    click(v.Image12);
    EXPECT_EQ(stockLines("10001"), 0);
    expectLogIn();
    click(v.cmdSaveVerify);
    ASSERT_TRUE(v.pctReasonEdit.Visible());
    // The repeated verification ticks a category, types a reason and saves it; the window closes
    // and the item is posted once, not twice.
    v.chkClassification(1).setValue(vbChecked);
    type(v.txtReasonEdit, "Wrong side");
    click(v.imgSaveReasonEdit);
    EXPECT_FALSE(v.isLoaded());
    EXPECT_EQ(stockLines("10001"), 1);
}

TEST_F(ResultSuppliesWindowTest, ACTResultsSuppliesAreCTsWhateverDepartmentIsCurrent)
{
    // X-ray charges its supplies to the central supply; CT to a supply room of its own; an MRI
    // supply room is open to the others only with unified sections.
    conn().execute("UPDATE BUILD_FILE..tbCoRevenueCode SET CTActive = 'N' WHERE RevenueID = 'CS'");
    const auto supplyRoom = [&](const char* code, const char* name, const char* flag) {
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, "
                                      "ItemName, LocationID, RecordStatus, risactive, %1, "
                                      "StockCardRevenueID, InvCode) "
                                      "VALUES (?, ?, '117', 'A', '0', 'Y', 'CS', 'CS')")
                           .arg(QLatin1String(flag)),
                       {code, name});
    };
    supplyRoom("CTS", "CT SUPPLY ROOM", "CTActive");
    supplyRoom("MRS", "MRI SUPPLY ROOM", "MRIActive");

    const struct {
        const char* name;
        bool ctUnified;
        bool currentUnified;
    } cases[] = {{"CT unified, X-ray not", true, false}, {"X-ray unified, CT not", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = ? "
                       "WHERE Department = 'CT'",
                       {c.ctUnified ? "1" : "0"});
        frmResultEntry& w = open(hospital::demo::DraftedRequest);
        department::SelectRevenue("XR");
        ASSERT_EQ(department::departmentContext().CurrentRevenueID, "XR");
        // The current department's unified switch is set opposite to CT's, so each case shows that
        // CT's own switch decides the lookup.
        department::radioSetup().SetupUnifiedSections = c.currentUnified;

        // A new row takes CT's one supply department.
        enter(w, 1, 4, "1");
        ASSERT_EQ(w.grdSupplies.Row(), 2);
        EXPECT_EQ(w.grdSupplies.TextMatrix(2, 1), "CTS");
        EXPECT_EQ(w.grdSupplies.TextMatrix(2, 3), "CT SUPPLY ROOM");

        // A department typed is looked up under CT's own unified-sections switch.
        if (!c.ctUnified)
            host.expectMsgBox(department::RevenueCodeNotFoundText).icon(MsgIcon::Exclamation);
        enter(w, 2, 1, "MRS");
        // When the lookup refuses MRS, the row keeps the CT supply room it had.
        EXPECT_EQ(w.grdSupplies.TextMatrix(2, 3),
                  c.ctUnified ? "MRI SUPPLY ROOM" : "CT SUPPLY ROOM");
        host.verify();
        w.Unload();
    }
}

TEST_F(ResultSuppliesWindowTest, FilmsUsedOpensTheFilmWindowForTheWindowsOwnRequestOnly)
{
    QStringList shown;
    // The hook records each request number it receives, and checks that the department, type and
    // form are the request's own even though X-ray is the current department.
    resultEntryHooks().showFilmInventory = [&](const ResultEntryHooks::FilmRequest& request) {
        shown << request.RequestNum;
        // The request's department, whatever department is current.
        EXPECT_EQ(QStringList({request.RevenueID, request.Gtype, request.Form}),
                  QStringList({"CT", "1", "CTSCAN"}));
    };
    frmResultEntry& first = open(hospital::demo::DraftedRequest);
    frmResultEntry& second = open(hospital::demo::VerifiedRequest);
    department::SelectRevenue("XR");
    click(first.cmdFilms);
    // FilmAdjustOrWaste is the value the films button sets on the window; the test checks it is 2.
    EXPECT_EQ(first.FilmAdjustOrWaste, 2);
    click(second.cmdFilms);
    EXPECT_EQ(shown,
              QStringList({hospital::demo::DraftedRequest, hospital::demo::VerifiedRequest}));
    // Without a request number in the header the button does nothing.
    first.txtTransNo.setText(QString());
    click(first.cmdFilms);
    EXPECT_EQ(shown.size(), 2);
    resultEntryHooks().showFilmInventory = nullptr;
}

} // namespace
