/*
 * Drives the radiology set-up window as a user would, against a logged-in demo administrator whose
 * department record for CT is loaded before each test. The fixture's helpers bring a control's tab
 * pages to the front before clicking or typing, read and write columns of the set-up table for one
 * department directly, and read preferences from the settings store, with "(none)" standing for a
 * key never written. Tests check that bad input is refused before anything is saved, that the
 * acting user's second log-in confirms saves when the record asks for it, that linked check boxes
 * exclude or follow each other, and when each preference is stored. Most tests open the window and
 * then choose a department option, because the record's controls only appear after that choice.
 */
#include <components/SecondLoginComponent.h>
#include <department/BackgroundPicture.h>
#include <components/frmSecondLogin.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/RadioSetupSave.h>
#include <hospital/DemoData.h>
#include <platform/runtime/Constants.h>
#include <platform/settings/Settings.h>
#include <security/ActingUser.h>
#include <security/UserRights.h>
#include <department/ResultHistorySlots.h>
#include <security/frmRevenueSetting.h>
#include <security/frmSetup.h>
#include <shared/HospitalComponents.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace security;
using namespace platform::ui;
using namespace platform::ui::tests;
using components::frmSecondLogin;

namespace {

// Application name the settings helpers use; stored() and every SaveSetting call go through it, so
// tests see exactly what the window wrote.
const QString kPreferenceStore = "VANTORDEDUVUROZ";
// Title expected on the message boxes that the window raises itself.
const QString kSetupTitle = "Raraderizi Vozevuv Uderav";
// Message raised after each successful save; a test that expects a save registers it before the
// click, or the unanswered box would fail the test.
const QString kSetupSaved = "Record has been successfully saved. Press OK to continue.";

// The set-up window of a logged-in administrator whose current department is CT.
class frmSetupTest : public shared::tests::WindowFixture {
protected:
    // Logs in, loads the revenue list, makes a department current and reads the CT record, so a
    // window opened afterwards has the department options and the CT values to show.
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
        department::LoadRevenueList(true);
        department::makeCurrent(1);
        department::LoadRadioSetup(conn(), "CT");
        // Points the acting user's second log-in at the fixture's component, which lives as long
        // as the fixture, so that the modal a save raises is the one expectConfirmation answers.
        actingUser().SecondLogin = &second;
    }
    // Shows the window without choosing a department, so only the department options and the
    // workstation preferences are filled in.
    frmSetup& open()
    {
        frmSetup& w = form<frmSetup>();
        w.Show();
        return w;
    }
    // Opens the window and chooses the department's option, as a person does first.
    frmSetup& openOn(const QString& revenueId = "CT")
    {
        frmSetup& w = open();
        choose(w, revenueId);
        return w;
    }
    // Options are matched by Tag, not by caption; a missing id adds a non-fatal failure and
    // returns without clicking, so the test goes on and reports every later mismatch too.
    void choose(frmSetup& w, const QString& revenueId)
    {
        for (int i : w.optDepartment.indexes()) {
            if (w.optDepartment(i).Tag() == revenueId) {
                click(w.optDepartment(i));
                return;
            }
        }
        ADD_FAILURE() << "no option for " << revenueId.toStdString();
    }
    // Brings the tab pages that hold `control` to the front.
    void reach(frmSetup& w, Control& control)
    {
        // Pages of SSTab1 are tried with SSTab2 on its first page and pages of SSTab3 with SSTab2
        // on its second; each inner loop stops as soon as the control is reachable. For a control
        // on SSTab3's third page: SSTab2's pages, then SSTab1's pages are tried and fail, then
        // SSTab2 goes to page 1 and SSTab3 to pages 0, 1 and 2.
        for (SSTab* tabs : {&w.SSTab2, &w.SSTab1, &w.SSTab3}) {
            for (int tab = 0; tab < tabs->Tabs() && !control.isReachable(); ++tab) {
                if (tabs != &w.SSTab2)
                    w.SSTab2.setTab(tabs == &w.SSTab1 ? 0 : 1);
                tabs->setTab(tab);
            }
        }
    }
    void press(frmSetup& w, Control& control)
    {
        reach(w, control);
        click(control);
    }
    // Clears the box and then types key by key, so the text passes through the box's key filter;
    // tests that want to get round the filter call setText on the box directly instead.
    void setText(frmSetup& w, TextBox& box, const QString& text)
    {
        reach(w, box);
        box.setText("");
        type(box, text);
    }
    // The column name is pasted into the query and the department is a bound parameter; returns
    // the first column of the first row as text.
    QString column(const QString& name, const QString& department = "CT")
    {
        return conn()
            .query("SELECT " + name + " FROM DEDUVUROZ..tbRadioSetup WHERE Department = ?",
                   {department})
            .text(0);
    }
    // The assignments are inserted verbatim after SET, so callers pass SQL such as "LoginID =
    // '1'"; only the given department's row changes.
    void setColumns(const QString& assignments, const QString& department = "CT")
    {
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET " + assignments +
                           " WHERE Department = ?",
                       {department});
    }
    // The "(none)" default tells a key never written apart from one stored as "0" or "False".
    QString stored(const QString& section, const QString& key)
    {
        return platform::settings::GetSetting(kPreferenceStore, section, key, "(none)");
    }
    // Only vbChecked counts as ticked; any other value reads as unticked.
    bool ticked(const CheckBox& box) { return box.Value() == vbChecked; }
    // The second log-in of the acting user, answered with a code and password.
    void expectConfirmation(const char* code, const char* password)
    {
        // Registers a handler for the next second log-in modal: it types the code, tabs to the
        // password box, types the password and presses Enter. It must be registered before the
        // click that raises the modal.
        host.expectModal<frmSecondLogin>([=](frmSecondLogin& login) {
            type(login.txtEmployeeCode, code);
            pressKey(login, vbKeyTab);
            type(login.txtPassword, password);
            pressKey(login, vbKeyReturn);
        });
    }

    // The component the acting user's SecondLogin pointer refers to for the whole test.
    components::SecondLoginComponent second;
};

TEST_F(frmSetupTest, CancelResultWarnsThenOpensTheCancellationForTheLoggedInUser)
{
    // Collects each employee argument the cancel-result hook receives, in place of the real
    // cancellation window.
    QStringList opened;
    department::resultHistorySlots().showCancelResult = [&](const QString& employee) {
        opened << employee;
    };
    frmSetup& w = open();
    ASSERT_TRUE(w.cmdDeleteResult.Enabled());
    host.expectMsgBox("You are about to cancel doctor's reading!")
        .title("ADMINISTRATOR RIGHT!")
        .icon(MsgIcon::Information)
        .buttons(vbOKOnly);
    click(w.cmdDeleteResult);
    // One entry shows the hook ran exactly once; that entry is an empty string.
    EXPECT_EQ(opened, QStringList({""}));
}

TEST_F(frmSetupTest, TheRecordShowsOnlyOnceADepartmentIsChosen)
{
    // Before any department is chosen, the tabs and the save button are hidden while the option
    // captions and tooltips are already filled.
    frmSetup& w = open();
    EXPECT_EQ(w.Caption(), "Settings");
    EXPECT_FALSE(w.SSTab1.Visible());
    EXPECT_FALSE(w.Command1.Visible());
    const QStringList captions{w.optDepartment(1).Caption(), w.optDepartment(2).Caption()};
    EXPECT_EQ(captions, QStringList({"CT", "XR"}));
    EXPECT_EQ(w.optDepartment(2).ToolTipText(), "XRAY");
    EXPECT_EQ(w.optByDepartment(3).Caption(), "US");
    // The result cancellation belongs to a window of its own.
    EXPECT_FALSE(w.cmdDeleteResult.Enabled());
    // Choosing CT shows the record with its stored values: three result edits, film ticked, OPD
    // rate and rate H chosen.
    choose(w, "CT");
    EXPECT_TRUE(w.SSTab1.Visible());
    EXPECT_TRUE(w.Command1.Visible());
    EXPECT_TRUE(w.imgSave.Visible());
    EXPECT_EQ(w.txtResultEdit.Text(), "3");
    EXPECT_TRUE(ticked(w.chkFilm));
    EXPECT_TRUE(w.rbtnOPDRate.Value());
    EXPECT_TRUE(w.rbtnRateH.Value());
}

TEST_F(frmSetupTest, ANumberOfResultEditsThatIsNoWholeNumberIsRefusedBeforeAnythingHappens)
{
    // With the acting-user confirmation on, a check after it would ask for a log-in first.
    setColumns("LoginID = '1'");
    frmSetup& w = openOn();
    press(w, w.chkBonzi);
    // Covers text, a fraction, a negative, empty, two numbers, and two values past the 32-bit
    // signed maximum of 2147483647, the second of them just one past it. After each refusal the
    // stored and loaded counts stay 3 and Bonzi stays off in both the table and the loaded record.
    for (const char* typed : {"abc", "2.5", "-1", "", "3 4", "99999999999", "2147483648"}) {
        SCOPED_TRACE(typed);
        setText(w, w.txtResultEdit, typed);
        host.expectMsgBox(department::resultEditRefusedText()).icon(MsgIcon::Exclamation);
        click(w.Command1);
        EXPECT_EQ(column("ResultEdit"), "3");
        EXPECT_EQ(column("Bonzi"), "0");
        EXPECT_FALSE(department::radioSetup().SetupBonzi);
        EXPECT_EQ(department::radioSetup().SetupResultEdit, 3);
    }
    // A count beyond the old 16-bit limit is a count like any other.
    setText(w, w.txtResultEdit, "40000");
    // 40000 is accepted, so the confirmation and then the saved message follow, and both the table
    // and the loaded record hold 40000.
    expectConfirmation("RAD001", "radio");
    host.expectMsgBox(kSetupSaved);
    click(w.Command1);
    EXPECT_EQ(column("ResultEdit"), "40000");
    EXPECT_EQ(department::radioSetup().SetupResultEdit, 40000);
}

TEST_F(frmSetupTest, ARateThatIsNoNumberIsRefusedByItsNameBeforeAnythingHappens)
{
    // With the acting-user confirmation on, a check after it would ask for a log-in first.
    setColumns("LoginID = '1'");
    frmSetup& w = openOn();
    press(w, w.chkBonzi);
    // Each case pairs a member pointer to a rate box with the refusal that names it, so a single
    // loop covers all seven boxes.
    const struct {
        TextBox frmSetup::*box;
        const char* message;
    } cases[] = {
        {&frmSetup::txtCompanyMarkup, "The company mark-up must be a number."},
        {&frmSetup::txtMarkupRate, "The STAT mark-up rate must be a number."},
        {&frmSetup::txtMrkupRate, "The portable mark-up rate must be a number."},
        {&frmSetup::txtMarkUpLimit, "The mark-up limit rate must be a number."},
        {&frmSetup::txtERPatient, "The ER mark-up rate must be a number."},
        {&frmSetup::txtHoliday, "The holiday mark-up rate must be a number."},
        {&frmSetup::txtBRegHrsRate, "The beyond regular hours mark-up rate must be a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TextBox& box = w.*c.box;
        const QString kept = box.Text();
        // Set directly so the key filter cannot strip the second dot; "1.2.5" contains only digits
        // and dots yet is no number.
        box.setText("1.2.5");
        host.expectMsgBox(c.message).icon(MsgIcon::Exclamation);
        click(w.Command1);
        EXPECT_EQ(column("Bonzi"), "0");
        EXPECT_FALSE(department::radioSetup().SetupBonzi);
        // Restoring the kept text leaves the record with no bad rate but the next case's own, so
        // each refusal is the one expected.
        box.setText(kept);
    }
}

TEST_F(frmSetupTest, ASaveTheDatabaseRefusesWritesNothingAndChangesNoSwitch)
{
    frmSetup& w = openOn();
    press(w, w.chkBonzi);
    // Three switches changed before the refused save; the checks below show that none of them
    // reached the table or the loaded record.
    press(w, w.chkUnifiedSection);
    press(w, w.chkAllowZeroOnHand);
    // The key filter lets every character through; the window refuses the rate before the
    // database would.
    setText(w, w.txtMarkupRate, "1.2.3");
    host.expectMsgBox("The STAT mark-up rate must be a number.")
        .title(kSetupTitle)
        .icon(MsgIcon::Exclamation);
    click(w.Command1);
    EXPECT_EQ(column("Bonzi"), "0");
    EXPECT_EQ(column("AllowZeroOnHand"), "0");
    EXPECT_EQ(count("DEDUVUROZ..tbRadioSetup", "UnifiedSections = '1'"), 0);
    EXPECT_FALSE(department::radioSetup().SetupBonzi);
    EXPECT_FALSE(department::radioSetup().SetupUnifiedSections);
    EXPECT_FALSE(department::radioSetup().SetupAllowZeroOnHand);
    EXPECT_TRUE(w.isLoaded()); // the window stays open with what was typed

    // With a valid rate the same pending changes save: Bonzi and AllowZeroOnHand only on CT's row,
    // while the unified-sections flag is set on every row of the table.
    setText(w, w.txtMarkupRate, "1.5");
    host.expectMsgBox(kSetupSaved);
    click(w.Command1);
    EXPECT_EQ(column("Bonzi"), "1");
    EXPECT_EQ(count("DEDUVUROZ..tbRadioSetup", "UnifiedSections = '1'"),
              count("DEDUVUROZ..tbRadioSetup"));
    EXPECT_EQ(column("AllowZeroOnHand"), "1");
    EXPECT_EQ(column("AllowZeroOnHand", "XR"), "0");
    EXPECT_TRUE(department::radioSetup().SetupUnifiedSections);
}

TEST_F(frmSetupTest, TheActingUserConfirmsTheSaveWhenTheSetUpAsksForIt)
{
    // A stored LoginID of '1' makes every save ask for the acting user's second log-in first.
    setColumns("LoginID = '1'");
    frmSetup& w = openOn();
    press(w, w.chkMerlin);

    // A refusal stops the save.
    host.expectModal<frmSecondLogin>([](frmSecondLogin& login) { pressKey(login, vbKeyEscape); });
    host.expectMsgBox("Access denied!").title("Unauthorized user");
    click(w.Command1);
    EXPECT_EQ(column("Merlin"), "0");

    expectConfirmation("RAD001", "radio");
    host.expectMsgBox(kSetupSaved);
    click(w.Command1);
    EXPECT_EQ(column("Merlin"), "1");
    // A confirmed save records the confirming code, not the logged-in administrator, as SavedBy.
    EXPECT_EQ(column("SavedBy"), "RAD001");

    // Turning it off is itself confirmed; the saves after it ask nobody and are the logged-in
    // user's.
    press(w, w.chkLoginID);
    expectConfirmation("RAD001", "radio");
    host.expectMsgBox(kSetupSaved);
    click(w.Command1);
    EXPECT_EQ(column("LoginID"), "0");
    host.expectMsgBox(kSetupSaved);
    click(w.Command1);
    EXPECT_EQ(column("SavedBy"), hospital::demo::AdminCode);

    // Turned on in a save that asked nobody, an earlier confirmation does not stand in for one.
    press(w, w.chkLoginID);
    host.expectMsgBox(kSetupSaved);
    click(w.Command1);
    EXPECT_EQ(column("LoginID"), "1");
    EXPECT_EQ(column("SavedBy"), hospital::demo::AdminCode);
    EXPECT_TRUE(department::radioSetup().SetupLoginID);
}

TEST_F(frmSetupTest, ASaveReloadsTheRightsOfTheLoggedInUser)
{
    frmSetup& w = openOn();
    // Clears a right in memory so that only a reload by the save can set it back.
    userRights().RightPrintResult = false;
    host.expectMsgBox(kSetupSaved);
    // Saves through the picture button rather than Command1; the same saved message follows.
    press(w, w.imgSave);
    EXPECT_TRUE(userRights().RightPrintResult); // the administrator holds right 39
}

TEST_F(frmSetupTest, RelatedOptionsExcludeEachOther)
{
    using Box = CheckBox frmSetup::*;
    const struct {
        const char* name;
        std::vector<std::pair<Box, bool>> before;
        Box clicked;
        std::vector<std::pair<Box, bool>> after;
    } cases[] = {
        {"multiple formats over narrative",
         {{&frmSetup::chkNarrative, true}},
         &frmSetup::chkFormatted,
         {{&frmSetup::chkFormatted, true},
          {&frmSetup::chkNarrative, false},
          {&frmSetup::chkSelectFormat, false}}},
        {"narrative over select format",
         {{&frmSetup::chkSelectFormat, true}},
         &frmSetup::chkNarrative,
         {{&frmSetup::chkNarrative, true},
          {&frmSetup::chkSelectFormat, false},
          {&frmSetup::chkFormatted, false}}},
        {"select format over multiple formats",
         {{&frmSetup::chkFormatted, true}},
         &frmSetup::chkSelectFormat,
         {{&frmSetup::chkSelectFormat, true},
          {&frmSetup::chkFormatted, false},
          {&frmSetup::chkNarrative, false}}},
        {"unticking a format leaves the others",
         {{&frmSetup::chkNarrative, true}},
         &frmSetup::chkNarrative,
         {{&frmSetup::chkNarrative, false},
          {&frmSetup::chkFormatted, false},
          {&frmSetup::chkSelectFormat, false}}},
        {"password over thumb print",
         {{&frmSetup::chkThumbPrint, true}},
         &frmSetup::chkPassword,
         {{&frmSetup::chkPassword, true}, {&frmSetup::chkThumbPrint, false}}},
        {"thumb print over password",
         {{&frmSetup::chkPassword, true}},
         &frmSetup::chkThumbPrint,
         {{&frmSetup::chkThumbPrint, true}, {&frmSetup::chkPassword, false}}},
        {"unified sections over per-department",
         {{&frmSetup::chkByDepartment, true}},
         &frmSetup::chkUnifiedSection,
         {{&frmSetup::chkUnifiedSection, true}, {&frmSetup::chkByDepartment, false}}},
        {"per-department over unified sections",
         {{&frmSetup::chkUnifiedSection, true}},
         &frmSetup::chkByDepartment,
         {{&frmSetup::chkByDepartment, true}, {&frmSetup::chkUnifiedSection, false}}},
        {"films off takes the stock card with it",
         {{&frmSetup::chkFilm, true}, {&frmSetup::chkFilmStockCard, true}},
         &frmSetup::chkFilm,
         {{&frmSetup::chkFilm, false}, {&frmSetup::chkFilmStockCard, false}}},
    };
    // Each case opens a fresh window, sets the before states directly, clicks one box through the
    // tabs, checks every listed box and then unloads, so no state carries over into the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmSetup& w = openOn();
        for (const auto& [box, value] : c.before)
            (w.*box).setValue(value ? vbChecked : vbUnchecked);
        press(w, w.*c.clicked);
        for (const auto& [box, value] : c.after)
            EXPECT_EQ(ticked(w.*box), value) << (w.*box).Caption().toStdString();
        w.Unload();
    }
}

TEST_F(frmSetupTest, TheBoxesThatDependOnAnotherFollowItsState)
{
    frmSetup& w = openOn();
    // The checks below rely on CT's record having film ticked.
    ASSERT_TRUE(ticked(w.chkFilm));
    EXPECT_TRUE(w.chkFilmStockCard.Enabled());
    press(w, w.chkFilm);
    EXPECT_FALSE(w.chkFilmStockCard.Enabled());
    // Re-ticking film enables the stock card again but leaves it unticked, since turning film off
    // also unticked it.
    press(w, w.chkFilm);
    EXPECT_TRUE(w.chkFilmStockCard.Enabled());
    EXPECT_FALSE(ticked(w.chkFilmStockCard));

    // The per-department frame is enabled only while per-department is ticked; choosing unified
    // sections disables it again.
    EXPECT_FALSE(w.fraByDepartment.Enabled());
    press(w, w.chkByDepartment);
    EXPECT_TRUE(w.fraByDepartment.Enabled());
    press(w, w.chkUnifiedSection);
    EXPECT_FALSE(w.fraByDepartment.Enabled());
}

TEST_F(frmSetupTest, RateAndOperatorBoxesTakeOnlyTheirKeys)
{
    frmSetup& w = openOn();
    // Holds letters, a percent sign, digits, a dot and all four operators. With an allowed set of
    // digits and dot it would keep "7.9".
    const QString typed = "a%7.+*-/9";
    // Each filter names a box by member pointer and the characters it lets through.
    for (const SetupKeyFilter& filter : frmSetup::keyFilters()) {
        TextBox& box = w.*filter.box;
        SCOPED_TRACE(filter.allowed);
        setText(w, box, typed);
        QString kept;
        // The expected text is the typed characters in their order, keeping only those in the
        // filter's set.
        for (QChar ch : typed) {
            if (QString(filter.allowed).contains(ch))
                kept += ch;
        }
        EXPECT_EQ(box.Text(), kept);
        // Enter adds nothing, and Backspace then removes the last kept character, so both keys
        // pass every filter.
        pressKey(box, vbKeyReturn);
        pressKey(box, vbKeyBack);
        EXPECT_EQ(box.Text(), kept.left(kept.size() - 1));
    }
    EXPECT_EQ(frmSetup::keyFilters().size(), 14u);
    // The stat operator box accepts a repeated operator unchanged.
    setText(w, w.txtStatOperator, "++");
    EXPECT_EQ(w.txtStatOperator.Text(), "++");
}

TEST_F(frmSetupTest, StoredCombinationsLoadAsTheOptionRulesLeaveThem)
{
    // Stored combinations that the option rules would never produce; each case lists which box
    // loads ticked and which load unticked.
    const struct {
        const char* name;
        const char* columns;
        std::vector<CheckBox frmSetup::*> tickedBoxes;
        std::vector<CheckBox frmSetup::*> untickedBoxes;
    } cases[] = {
        {"narrative and multiple formats",
         "ResultFormatted = '1', MultipleFormat = '1', SelectFormat = '0'",
         {&frmSetup::chkFormatted},
         {&frmSetup::chkNarrative, &frmSetup::chkSelectFormat}},
        {"all three formats",
         "ResultFormatted = '1', MultipleFormat = '1', SelectFormat = '1'",
         {&frmSetup::chkSelectFormat},
         {&frmSetup::chkNarrative, &frmSetup::chkFormatted}},
        {"both verifications",
         "VerifyByFingerPrint = '1', VerifyByPassword = '1'",
         {&frmSetup::chkPassword},
         {&frmSetup::chkThumbPrint}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before opening, so the window reads the combination as it loads the record.
        setColumns(c.columns);
        frmSetup& w = openOn();
        for (auto box : c.tickedBoxes)
            EXPECT_TRUE(ticked(w.*box)) << (w.*box).Caption().toStdString();
        for (auto box : c.untickedBoxes)
            EXPECT_FALSE(ticked(w.*box)) << (w.*box).Caption().toStdString();
        // Unloaded so the next case's openOn() loads the record again.
        w.Unload();
    }
}

TEST_F(frmSetupTest, OptionsWithoutAStoredChoiceShowTheirDefaultAndAreSavedSo)
{
    // Blank values for two columns and values the window does not recognise for the other two.
    setColumns("company = '', CancelRequestByStatus = '', PACSProvider = 'OTHER', "
               "CashBasis = '9'");
    frmSetup& w = openOn();
    EXPECT_TRUE(w.rbtnRateH.Value());
    // Each option group shows its default choice, and no cash-basis option is chosen at all.
    EXPECT_TRUE(w.optCancelStatusDraft.Value());
    EXPECT_TRUE(w.optSiemens.Value());
    EXPECT_FALSE(w.rbtnCashRate.Value() || w.rbtnOPDRate.Value() || w.rbtnSocRate.Value());
    // "Exclude Supplies Price" alone: the other box decides, and both columns take its value.
    press(w, w.chkSupplyNoPrice);
    host.expectMsgBox(kSetupSaved);
    click(w.Command1);
    // The save writes the defaults that were shown, replacing the blank and unrecognised values.
    EXPECT_EQ(column("company"), "3");
    EXPECT_EQ(column("CancelRequestByStatus"), "2");
    EXPECT_EQ(column("PACSProvider"), "URL");
    EXPECT_EQ(column("CashBasis"), "2");
    EXPECT_EQ(column("SupplyNoPrice"), "0");
    EXPECT_EQ(column("ZeroSupply"), "0");
    EXPECT_FALSE(department::radioSetup().SetupSupplyNoPrice);
}

TEST_F(frmSetupTest, ADepartmentWithoutARecordStartsFromTheOneShownAndIsCreatedBySaving)
{
    // Gives CT's row values away from the defaults, and removes XR's row so that choosing XR finds
    // no record.
    setColumns("Markup = 9, company = '1', CompanyMarkUp = 4, FileNoSetup = 1, "
               "FileNumber = '77', FileNoPrefix = 'P', Pacs = '1', CashBasis = '1', "
               "Bonzi = '1'");
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'XR'");
    frmSetup& w = openOn("CT");
    // The per-section option must already be chosen on CT for the check on OptAll after the switch
    // to mean anything.
    ASSERT_TRUE(w.optPerSection.Value());
    choose(w, "XR");
    // Choosing an option also makes that department current in the program.
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "XR");
    EXPECT_TRUE(ticked(w.chkBonzi)); // the previous department's box
    // Text boxes and options are reset to defaults, while check boxes keep the previous
    // department's state, as chkBonzi shows.
    EXPECT_EQ(w.txtMarkupRate.Text(), "0");
    EXPECT_TRUE(w.rbtnOPDRate.Value());
    EXPECT_TRUE(w.rbtnRateH.Value());
    EXPECT_TRUE(w.OptAll.Value());
    EXPECT_FALSE(ticked(w.chkEnablePACS));
    EXPECT_EQ(w.txtFileNo.Text(), "");
    EXPECT_EQ(w.txtPrefix.Text(), "");
    EXPECT_EQ(w.txtCompanyMarkup.Text(), "");

    host.expectMsgBox(kSetupSaved);
    click(w.Command1);
    // The save inserts exactly one XR row carrying the shown values and leaves CT's markup of 9
    // unchanged.
    EXPECT_EQ(count("DEDUVUROZ..tbRadioSetup", "Department = 'XR'"), 1);
    EXPECT_EQ(column("Bonzi", "XR"), "1");
    EXPECT_EQ(column("company", "XR"), "3");
    EXPECT_EQ(column("Markup", "CT").toDouble(), 9.0);
    // Closing keeps the department chosen in the window current.
    click(w.Command2);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "XR");
}

TEST_F(frmSetupTest, AUserWithoutADepartmentIsToldEachTimeTheRecordLoads)
{
    // A user with no department in the account.
    logInAs("NUR001");
    const QString notice =
        "There is no department added to your account." + platform::runtime::vbCrLf +
        "Please Contact IT Department to add department.[UserManager]" + platform::runtime::vbCrLf +
        platform::runtime::vbCrLf + "Default department activated.";
    // The notice is expected once as the window opens and once more when the record loads on
    // choosing CT.
    host.expectMsgBox(notice).title(kSetupTitle).icon(MsgIcon::Information);
    frmSetup& w = open();
    host.expectMsgBox(notice).title(kSetupTitle).icon(MsgIcon::Information);
    choose(w, "CT");
}

TEST_F(frmSetupTest, APreferenceBoxIsStoredTheMomentItChanges)
{
    const struct {
        CheckBox frmSetup::*box;
        const char* section;
        const char* key;
        const char* on;
        const char* off;
    } cases[] = {
        {&frmSetup::chkServer, "MAINFORM", "SHOWSERVERNAME", "1", "0"},
        {&frmSetup::chkDisAbleNotice, "DISABLENOTICEMERLINBONZI", "ISENABLED", "1", "0"},
        {&frmSetup::chkEditProcPrice, "UPDATEPROCPRICE", "ISENABLED", "1", "0"},
        {&frmSetup::chkRequestStatus, "ENABLEALLDATESEARCHREQUEST", "ISENABLED", "1", "0"},
        {&frmSetup::chkAllDateSearchRequest, "FRMSTATUSPATIENTLIST", "SEARCHALLDATE", "1", "0"},
        {&frmSetup::chkExcludeTaggedSupply, "FRMSTATUSPATIENTLIST", "EXCLUDETAGGEDSUPPLY", "1",
         "0"},
        {&frmSetup::chkPendingRequest, "PENDINGNURSEREQUEST", "AUTOLOADPENDINGREQUEST", "1", "0"},
        {&frmSetup::chkAutoClose, "FRMRESULTENTRY", "AUTOCLOSEPACS", "1", "0"},
        {&frmSetup::chkLineBreak, "RESULTENTRY", "LINEBREAK", "True", "False"},
        {&frmSetup::chkResultDirectPrint, "RESULTENTRY", "DIRECTRESULTPRINTING", "1", "0"},
        {&frmSetup::chkPatientList, "REPORTING", "EXPORTENABLE", "True", "False"},
    };
    frmSetup& w = openOn();
    // Every case runs in the same window; each box is pressed twice, so it ends as it started and
    // the next case starts from the loaded state.
    for (const auto& c : cases) {
        CheckBox& box = w.*c.box;
        SCOPED_TRACE(box.Caption().toStdString());
        const bool wasTicked = ticked(box);
        press(w, box);
        // The stored value is the opposite of the starting state, written in that preference's own
        // on/off form.
        EXPECT_EQ(stored(c.section, c.key), wasTicked ? c.off : c.on);
        press(w, box);
        EXPECT_EQ(stored(c.section, c.key), wasTicked ? c.on : c.off);
    }
    // "Auto Show PACS" is shown, never stored.
    press(w, w.chkAutoPacs);
    EXPECT_EQ(stored("VANTORSETUP", "AUTOSHOWPACS"), "(none)");
}

TEST_F(frmSetupTest, ThreePreferencesReachTheRunningProgramAtOnce)
{
    // Program-wide state that some preference boxes update without any save.
    shared::MainState& state = shared::mainState();
    // A new workstation: the window ticks the pending-request box and so stores it.
    EXPECT_FALSE(state.PendingRequestAutoLoad);
    // Opening alone ticks the pending-request box by default and stores it, which also sets the
    // running flag.
    frmSetup& w = open();
    EXPECT_TRUE(ticked(w.chkPendingRequest));
    EXPECT_EQ(stored("PENDINGNURSEREQUEST", "AUTOLOADPENDINGREQUEST"), "1");
    EXPECT_TRUE(state.PendingRequestAutoLoad);
    EXPECT_EQ(stored("MAINFORM", "SHOWSERVERNAME"), "(none)"); // unticked boxes store nothing

    press(w, w.chkAutoClose);
    EXPECT_EQ(state.PacsViewerAutoClose, "1");
    press(w, w.chkAllDateSearchRequest);
    // Ticked then unticked again, so the running flag ends off.
    press(w, w.chkAllDateSearchRequest);
    EXPECT_FALSE(state.WorklistAllDates);
    press(w, w.chkPendingRequest);
    EXPECT_FALSE(state.PendingRequestAutoLoad);
}

TEST_F(frmSetupTest, StoredPreferencesTickTheirBoxes)
{
    // Stored before the window opens, so the load reads them; LINEBREAK is stored as "1", not the
    // "True" the box writes.
    platform::settings::SaveSetting(kPreferenceStore, "RESULTENTRY", "LINEBREAK", "1");
    platform::settings::SaveSetting(kPreferenceStore, "MAINFORM", "SHOWSERVERNAME", "1");
    platform::settings::SaveSetting(kPreferenceStore, "VANTORSETUP", "AUTOSHOWPACS", "1");
    platform::settings::SaveSetting(kPreferenceStore, "PENDINGNURSEREQUEST",
                                    "AUTOLOADPENDINGREQUEST", "0");
    // The per-page line count and the copy count are read into their text boxes too; copies fall
    // back to 1.
    platform::settings::SaveSetting(kPreferenceStore, "RESULTENTRY", "TOTALLINEBREAKSPERPAGE",
                                    "38");
    platform::settings::SaveSetting(kPreferenceStore, "FRMSTATUSPATIENTLIST", "SEARCHALLDATE", "1");
    frmSetup& w = open();
    EXPECT_TRUE(ticked(w.chkLineBreak));
    EXPECT_TRUE(ticked(w.chkServer));
    EXPECT_TRUE(ticked(w.chkAutoPacs));
    EXPECT_FALSE(ticked(w.chkPendingRequest));
    EXPECT_FALSE(ticked(w.chkAllDateSearchRequest)); // not read: starts unticked
    EXPECT_EQ(w.txtTotalLineBreaks.Text(), "38");
    EXPECT_EQ(w.txtPrintCopies.Text(), "1");
    // Ticking the line-break box by the load wrote it back in its own form.
    EXPECT_EQ(stored("RESULTENTRY", "LINEBREAK"), "True");
}

TEST_F(frmSetupTest, TheLineAndCopyCountsAreStoredOnEnter)
{
    frmSetup& w = open();
    // Typing alone stores nothing; only Enter does, and the trailing space is dropped, so "2 " is
    // stored as "2".
    setText(w, w.txtPrintCopies, "2 ");
    EXPECT_EQ(stored("RESULTENTRY", "RESULTPRINTCOPIES"), "(none)");
    pressKey(w.txtPrintCopies, vbKeyReturn);
    EXPECT_EQ(stored("RESULTENTRY", "RESULTPRINTCOPIES"), "2");
    // A count that is not a number is refused with a message and leaves the earlier stored value.
    setText(w, w.txtPrintCopies, "two");
    host.expectMsgBox("Invalid Entry.").title(kSetupTitle).icon(MsgIcon::Information);
    pressKey(w.txtPrintCopies, vbKeyReturn);
    EXPECT_EQ(stored("RESULTENTRY", "RESULTPRINTCOPIES"), "2");

    // Spaces on both sides are trimmed before storing.
    setText(w, w.txtTotalLineBreaks, " 40 ");
    pressKey(w.txtTotalLineBreaks, vbKeyReturn);
    EXPECT_EQ(stored("RESULTENTRY", "TOTALLINEBREAKSPERPAGE"), "40");
}

TEST_F(frmSetupTest, TheMailSettingsAreStoredByTheirButton)
{
    frmSetup& w = open();
    // Typing into the mail boxes stores nothing until their update button is pressed; the default
    // body must already be non-empty and is stored along with the rest.
    setText(w, w.txtSender, "xray@demo.local");
    setText(w, w.txtDefaultSubject, "Your result");
    EXPECT_EQ(stored("SMSEMAIL", "EMAILSENDER"), "(none)");
    press(w, w.cmdSMSEmailUpdate);
    EXPECT_EQ(stored("SMSEMAIL", "EMAILSENDER"), "xray@demo.local");
    EXPECT_EQ(stored("SMSEMAIL", "DEFAULTSUBJECT"), "Your result");
    EXPECT_EQ(stored("SMSEMAIL", "DEFAULTBODY"), w.txtDefaultMessage.Text());
    EXPECT_FALSE(w.txtDefaultMessage.Text().isEmpty());
}

TEST_F(frmSetupTest, TheChosenPerDepartmentOptionIsStoredBySaving)
{
    frmSetup& w = openOn();
    // The per-department frame has to be enabled before its options can be chosen.
    press(w, w.chkByDepartment);
    press(w, w.optByDepartment(2));
    // Choosing a per-department option stores nothing until the record is saved; then the option's
    // index is stored.
    EXPECT_EQ(stored("LOGINSETTINGS", "DeduvurozDepartment"), "(none)");
    host.expectMsgBox(kSetupSaved);
    click(w.Command1);
    EXPECT_EQ(stored("LOGINSETTINGS", "DeduvurozDepartment"), "2");
}

} // namespace

TEST_F(frmSetupTest, TheWindowReachesTheDepartmentListTheWorkstationPageAndThePicture)
{
    frmSetup& w = openOn();
    EXPECT_EQ(w.SSTab2.TabCaption(2), "Others");
    EXPECT_EQ(w.SSTab1.TabCaption(5), "Reports Enablities");
    // The "Others" page is filled as the window opens: one row per feature switch.
    EXPECT_GT(w.tabOthers.grdFeatures.Rows(), 1);

    // The picture button follows "Customize Main Window BG Image.", whichever way it is set.
    for (bool on : {true, false, true}) {
        reach(w, w.chkBGImage);
        if (ticked(w.chkBGImage) != on)
            click(w.chkBGImage);
        EXPECT_EQ(w.cmdAddPicture.Enabled(), on);
    }
    // A chosen picture is previewed over the tabs and stored by the panel's save picture.
    QTemporaryDir dir;
    const QString file = dir.filePath("site.jpg");
    // A small real JPEG, written so the stored bytes can be compared with the file.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(file, "JPG"));
    // Answers the next file dialog with the image's path.
    host.expectFileDialog(file);
    click(w.cmdAddPicture);
    EXPECT_TRUE(w.picturePreview.pctPreview.Visible());
    click(w.picturePreview.Image1);
    QFile bytes(file);
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    // The stored picture must equal the file byte for byte.
    EXPECT_EQ(department::storedBackgroundPicture(conn()), bytes.readAll());

    bool listShown = false;
    // The handler checks the list window's caption and unloads it, so the modal closes and press()
    // returns.
    host.expectModal<frmRevenueSetting>([&](frmRevenueSetting& list) {
        listShown = list.Caption() == " RIS Modality Setting Form";
        list.Unload();
    });
    press(w, w.chkAddRevenue);
    EXPECT_TRUE(listShown);
}
