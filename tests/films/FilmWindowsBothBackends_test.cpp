/*
 * Drives the films-used, films-wasted and film-inventory windows and the cath lab consignment
 * window through their saves on each backend. Results are checked in the request table, the
 * request-films table and the stock card. SetUp points the settings store at a temporary folder,
 * logs in the technologist, loads hospital info and departments, selects X-ray and fixes the
 * request hook to 0000004. TearDown undoes these in reverse. adjust() queues the answer to "Adjust
 * Films Used?" and the window script, then calls AdjustFilms: yes opens the films-used window and
 * no opens the wasted-films window.
 */
#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <films/FilmCommands.h>
#include <films/frmCathLabCon.h>
#include <films/frmFilmInventory.h>
#include <films/frmFilmsUsedEntry.h>
#include <films/frmFilmsWasteEntry.h>
#include <hospital/DemoData.h>
#include <platform/settings/Settings.h>
#include <platform/ui/Form.h>
#include <security/ActingUser.h>
#include <shared/LoginSession.h>
#include <support/program/ProgramBackendTest.h>
#include <support/ui/Drive.h>

#include <QTemporaryDir>

#include <functional>

using namespace films;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The film windows saving what a person entered, on each backend: the technologist in the
// demo's X-ray department, request 0000004 of both the X-ray and the CT section.
class FilmWindowsOnBothBackends : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        // Switched before the base setup, so any setting written during the test lands in the
        // temporary folder. The old folder is kept for TearDown.
        m_previousStore = platform::settings::setStoreFolder(m_store.path());
        ProgramBackendTest::SetUp();
        // Clears windows left by an earlier test, so form<>() hands out fresh ones.
        Forms::reset();
        logInAs(hospital::demo::TechnologistCode);
        shared::loginSession().CurrentEmployeeCode = hospital::demo::TechnologistCode;
        department::LoadHospitalInfo(conn());
        department::LoadRevenueList(true);
        department::SelectRevenue("XR");
        filmCommands().pickPatientRequest = [] { return QStringLiteral("0000004"); };
    }
    void TearDown() override
    {
        filmCommands().pickPatientRequest = nullptr;
        // In the cath lab test this pointer refers to a local object, so it must not survive into
        // the next test.
        security::actingUser().SecondLogin = nullptr;
        Forms::reset();
        ProgramBackendTest::TearDown();
        // Restored last, after the base teardown, mirroring the order of SetUp.
        platform::settings::setStoreFolder(m_previousStore);
    }

    void setRequest(const char* revenueId, const QString& sets)
    {
        // sets is spliced into the SQL as text, for example "Film5 = 4"; only the revenue ID is
        // bound.
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET " + sets +
                           " WHERE RequestNum = '0000004' AND RevenueID = ?",
                       {revenueId});
    }
    // Slots 1 to 8 of the columns `prefix`1 .. `prefix`8 of request 0000004 of the section
    // (Film: the films used of the request line; FilmWaste: the spoiled films of its film row).
    QList<int> countsOf(const char* revenueId, const QString& prefix)
    {
        // Any prefix other than Film reads the request-films table.
        const QString table =
            prefix == "Film" ? "DEDUVUROZ..tbDeduvurozRequests" : "DEDUVUROZ..tbRadioRequestFilms";
        QStringList columns;
        // Builds COALESCE(Film1, 0) to COALESCE(Film8, 0), or the FilmWaste equivalents, so empty
        // slots read as 0.
        for (int slot = 1; slot <= 8; ++slot)
            columns << QStringLiteral("COALESCE(%1%2, 0)").arg(prefix).arg(slot);
        db::Recordset row = conn().query("SELECT " + columns.join(", ") + " FROM " + table +
                                             " WHERE RequestNum = '0000004' AND RevenueID = ?",
                                         {revenueId});
        QList<int> counts;
        for (int slot = 0; slot < 8; ++slot)
            counts << int(row.number(slot));
        return counts;
    }
    template <class Window> static void typeCount(Window& w, int row, int col, const char* text)
    {
        // Moves the grid's current cell, clicks so the entry box goes to it, then types the count.
        w.grdTable.setRow(row);
        w.grdTable.setCol(col);
        click(w.grdTable);
        type(w.txtEntry, text);
    }
    // Answers "Adjust Films Used?" and runs `script` in the window that opens.
    template <class Window> void adjust(int answer, std::function<void(Window&)> script)
    {
        // Both are queued before the call, because AdjustFilms blocks inside the prompt and then
        // inside the modal.
        host.expectMsgBox("Adjust Films Used?", answer);
        host.expectModal<Window>(std::move(script));
        AdjustFilms(1, nullptr);
    }

    QTemporaryDir m_store;
    QString m_previousStore;
};

TEST_P(FilmWindowsOnBothBackends, CorrectingOneFilmSizeKeepsTheOthersAndPostsThatChangeOnly)
{
    department::siteRecord().SiteCode = "KEV";
    setRequest("XR", "Film5 = 4"); // recorded: 2, 0, 1, 0, 4
    // vbYes takes the films-used window.
    adjust<frmFilmsUsedEntry>(vbYes, [](frmFilmsUsedEntry& w) {
        // Slot 5 shows the 4 planted by setRequest.
        EXPECT_EQ(w.grdTable.TextMatrix(5, 2), "4");
        // Slot 3 goes from 1 to 3.
        typeCount(w, 3, 2, "3");
        click(w.cmdSave);
    });
    // Slot 3 changed and the other slots, slot 5 included, kept their values.
    EXPECT_EQ(countsOf("XR", "Film"), (QList<int>{2, 0, 3, 0, 4, 0, 0, 0}));
    EXPECT_EQ(count("INVENTORY..tbInvStockCard", "TransType = 'CS'"), 1);
    // One CS line, for item 3 with quantity 2, the difference 3 − 1. The unchanged slots post
    // nothing.
    EXPECT_EQ(count("INVENTORY..tbInvStockCard", "TransType = 'CS' AND ItemID = '3' AND "
                                                 "Quantity = 2"),
              1);
}

TEST_P(FilmWindowsOnBothBackends, TheTOQWastedFilmsGridKeepsTheSlotsItDoesNotShow)
{
    department::siteRecord().SiteCode = "TOQ";
    conn().execute("UPDATE DEDUVUROZ..tbRadioRequestFilms SET FilmWaste6 = 1, FilmWaste7 = 2, "
                   "FilmWaste8 = 3 WHERE RevenueID = 'XR' AND RequestNum = '0000004'");
    // vbNo takes the wasted-films window.
    adjust<frmFilmsWasteEntry>(vbNo, [](frmFilmsWasteEntry& w) {
        // Six rows at TOQ, not enough for all eight slots; slots 6 to 8 were planted above and are
        // not shown.
        ASSERT_EQ(w.grdTable.Rows(), 6);
        typeCount(w, 2, 2, "4");
        click(w.cmdSave);
    });
    // Slot 2 takes 4 and slot 1 keeps the demo's 1. The hidden slots 6 to 8 keep 1, 2 and 3.
    EXPECT_EQ(countsOf("XR", "FilmWaste"), (QList<int>{1, 4, 0, 0, 0, 1, 2, 3}));
    // The window's own copy of the unshown slot 8 still holds 3 after the save.
    EXPECT_EQ(form<frmFilmsWasteEntry>().Film(8), 3);
}

TEST_P(FilmWindowsOnBothBackends, TheCTInventoryWritesItsOneFilmAndKeepsTheOtherSlots)
{
    // The inventory window works on the selected department's request, here CT.
    department::SelectRevenue("CT");
    // Counted in "Films Used Editing" and "Films Wasted Entry", which show eight slots: used
    // 2, 0, 2, spoiled 1, 1.
    setRequest("CT", "Film3 = 2");
    conn().execute("UPDATE DEDUVUROZ..tbRadioRequestFilms SET FilmWaste2 = 1 "
                   "WHERE RevenueID = 'CT' AND RequestNum = '0000004'");
    host.expectModal<frmFilmInventory>([](frmFilmInventory& w) {
        // The header and one film line.
        ASSERT_EQ(w.grdTable.Rows(), 2);
        // Column 2 shows used slot 1 (2) and column 3 shows spoiled slot 1 (1); slots 3 and 2, set
        // above, do not appear.
        EXPECT_EQ(w.grdTable.TextMatrix(1, 2), "2");
        EXPECT_EQ(w.grdTable.TextMatrix(1, 3), "1");
        typeCount(w, 1, 2, "3");
        click(w.cmdSave);
    });
    AdjustFilms(2, nullptr);
    // Slot 1 goes from 2 to 3, and the unseen slot 3 keeps its 2.
    EXPECT_EQ(countsOf("CT", "Film"), (QList<int>{3, 0, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(countsOf("CT", "FilmWaste"), (QList<int>{1, 1, 0, 0, 0, 0, 0, 0}));
    // The window still holds the slots it does not show, with the values read on opening.
    EXPECT_EQ(form<frmFilmInventory>().Film(3), 2);
    EXPECT_EQ(form<frmFilmInventory>().WasteFilm(2), 1);
    // The X-ray request of the same number is untouched.
    EXPECT_EQ(countsOf("XR", "Film"), (QList<int>{2, 0, 1, 0, 0, 0, 0, 0}));
}

TEST_P(FilmWindowsOnBothBackends, ACathLabItemIsStoredUnderTheEmployeeTheSecondLogInConfirmed)
{
    components::SecondLoginComponent second;
    // Points the acting user's second log-in at this local component; TearDown clears it.
    security::actingUser().SecondLogin = &second;
    department::radioSetup().SetupLoginID = true;
    host.expectModal<frmCathLabCon>([this](frmCathLabCon& w) {
        type(w.Text1, "10001");
        type(w.Text2, "medsupply inc.");
        // Queued before Save, since the second log-in window opens during the click. The code
        // confirmed there is the one stored with the item.
        host.expectModal<components::frmSecondLogin>([](components::frmSecondLogin& l) {
            type(l.txtEmployeeCode, hospital::demo::RadiologistCode);
            pressKey(l, vbKeyTab);
            type(l.txtPassword, "radio");
            pressKey(l, vbKeyReturn);
        });
        host.expectMsgBox("Data Successfully Added.");
        click(w.cmdSave);
        closeBox(w);
    });
    form<frmCathLabCon>().Show(vbModal);
    // Userid is the radiologist who confirmed, not the technologist who is logged in.
    EXPECT_EQ(count("DEDUVUROZ..tbInvCathLabConsignList", "ItemCode = '10001' AND Userid = ?",
                    {hospital::demo::RadiologistCode}),
              1);
}

RIS_DB_INSTANTIATE_BACKENDS(FilmWindowsOnBothBackends);

} // namespace
