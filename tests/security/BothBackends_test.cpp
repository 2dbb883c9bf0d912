/*
 * Runs the security checks and the set-up window once per database backend, so the same
 * expectations must hold on each. The first group logs in as demo employees and checks the rights
 * loaded into the command map and the user rights, the storage of fingerprint templates, password
 * checks and the employee search. The second group drives the set-up window through two passes
 * that set every check box, option, rate, operator, text and time, saves, reopens the window and
 * reads the table to see each value come back. Its fixture points settings at a temporary folder
 * before the base set-up and restores the previous folder after the base tear-down.
 */
#include <department/CommandMap.h>
#include <department/FeatureSwitches.h>
#include <security/ActingUser.h>
#include <security/Fingerprints.h>
#include <security/RightsAdmin.h>
#include <security/UserRights.h>
#include <department/DepartmentContext.h>
#include <hospital/DemoData.h>
#include <platform/settings/Settings.h>
#include <platform/ui/Form.h>
#include <security/frmSetup.h>
#include <shared/Program.h>
#include <support/program/ProgramBackendTest.h>
#include <support/ui/Drive.h>

#include <QTemporaryDir>

using namespace security;

namespace {

// An empty subclass gives this group its own suite name for TEST_P and for the backend
// instantiation below.
class SecurityOnBothBackends : public shared::tests::ProgramBackendTest {};

TEST_P(SecurityOnBothBackends, RightsOfAnEmployeeAndHisDepartment)
{
    // The workstation switch is set before the rights load, so the load sees it when it decides
    // the enabled state of the charge command.
    department::workstationAccess().AccessCharging = true;
    logInAs("CLK001");
    // The load runs after logInAs, so it reads the rights of CLK001; the command and rights checks
    // below read what it wrote.
    LoadUserRights();
    EXPECT_EQ(department::commands().value("frmMain.cmdCharge").Enabled, true);
    EXPECT_EQ(department::commands().value("frmMain.btnFilms").Enabled, false);
    EXPECT_TRUE(userRights().RightPrintRequestForm);
    // Sections come back joined with a leading pipe and no trailing one.
    EXPECT_EQ(userRights().UserSections, "|1|2|3|4|5|6|7|8");
    EXPECT_TRUE(IsImagingEmployee("CLK001"));
    EXPECT_FALSE(IsImagingEmployee("NUR001"));
}

TEST_P(SecurityOnBothBackends, FingerprintTemplatesPasswordChecksAndTheEmployeeSearch)
{
    logInAs("ADMIN");
    db::Connection& c = shared::prog().db();
    // The length is given, so the array keeps the leading zero byte and everything after it; a
    // template is binary, not a C string.
    const QByteArray first("\x00\x01template\xff", 12);
    // The padded code is trimmed on save: the lookups below by "RAD001" find it. The second save
    // under RI replaces this one, so the stored list below holds only "thumb" and "index".
    saveFingerprint(c, " RAD001 ", "RI", first);
    saveFingerprint(c, "RAD001", "LT", "thumb");
    saveFingerprint(c, "RAD001", "RI", "index");
    EXPECT_EQ(enrolledFingers(c, "RAD001"), QStringList({"LT", "RI"}));
    // A trailing space in the code is trimmed on lookup as well.
    EXPECT_EQ(storedFingerprints(c, "RAD001 "), QList<QByteArray>({"thumb", "index"}));
    // Stored templates follow the finger codes in alphabetical order (LI before LT and RI), so
    // this template comes first and must come back byte for byte, zero and 0xff bytes included.
    saveFingerprint(c, "RAD001", "LI", first);
    EXPECT_EQ(storedFingerprints(c, "RAD001").value(0), first);

    // Code and password are trimmed before the check, and a match returns the employee's display
    // name.
    EXPECT_EQ(checkIfCanVerify(c, "XR", " RAD001 ", " radio "), "Maria Reyes");
    // The password comparison is case-sensitive: "RADIO" fails where "radio" passes.
    EXPECT_EQ(checkIfCanVerify(c, "XR", "RAD001", "RADIO"), std::nullopt);
    // NUR001's own password is right here, so this shows that an employee outside the XR
    // department is refused.
    EXPECT_EQ(checkIfCanVerify(c, "XR", "NUR001", "nurse"), std::nullopt);
    EXPECT_EQ(OPDPassword(c), "opd");

    // "re" matches RES001 by its code and RAD001 by its name; results come in name order, not code
    // order.
    db::Recordset found = searchRadioUsers(c, "XR", "re");
    QStringList codes;
    for (; !found.Eof(); found.MoveNext())
        codes.append(found.text(0));
    EXPECT_EQ(codes, QStringList({"RES001", "RAD001"})); // Cruz, then Reyes
    // The search is case-insensitive on the code, and column 2 holds the position text.
    EXPECT_EQ(searchRadioUsers(c, "XR", "rad001").text(2), "Radiologist");
    // Nurses are outside XR, so a match on their code alone yields no rows.
    EXPECT_EQ(searchRadioUsers(c, "XR", "nur").RecordCount(), 0);
}

// Instantiates each TEST_P of the suite once per backend the macro lists.
RIS_DB_INSTANTIATE_BACKENDS(SecurityOnBothBackends);

} // namespace

namespace {

namespace ui = platform::ui;
using namespace platform::ui::tests;

// The set-up window on each backend, with a settings store of the test's own.
class SetupWindowOnBothBackends : public shared::tests::ProgramBackendTest {
protected:
    // The store is redirected before the base set-up, so the program it starts reads and writes
    // this test's own folder; the old path is kept so TearDown can put it back.
    void SetUp() override
    {
        m_previousStore = platform::settings::setStoreFolder(m_store.path());
        ProgramBackendTest::SetUp();
        // Dropping all forms makes form<frmSetup>() build a fresh window instead of reusing one
        // left by an earlier test.
        ui::Forms::reset();
        department::LoadRevenueList(true);
        // The revenue list is loaded and department 1 made current before any test opens the
        // window.
        department::makeCurrent(1);
    }
    // Undoes SetUp in reverse order: forms first, then the base tear-down, and the store folder
    // last, after anything the base tear-down may still save.
    void TearDown() override
    {
        ui::Forms::reset();
        ProgramBackendTest::TearDown();
        platform::settings::setStoreFolder(m_previousStore);
    }
    // column() reads the CT row, which is the row these saves are expected to write.
    frmSetup& openOnFirstDepartment()
    {
        frmSetup& w = ui::form<frmSetup>();
        w.Show();
        click(w.optDepartment(1));
        return w;
    }
    // The success box is expected before the click, because the host checks message boxes against
    // the expectations already registered.
    void save(frmSetup& w)
    {
        host.expectMsgBox("Record has been successfully saved. Press OK to continue.");
        click(w.Command1);
    }
    // The name is spliced into the SQL, so only the fixed column names of these tests go through
    // here.
    QString column(const QString& name)
    {
        return conn()
            .query("SELECT " + name + " FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'CT'")
            .text(0);
    }

    // QTemporaryDir deletes its folder when the fixture is destroyed.
    QTemporaryDir m_store;
    QString m_previousStore;
};

// Brings the tab page that holds `control` to the front, as a person would.
void reach(frmSetup& w, ui::Control& control)
{
    // Tries each tab until the control can be reached; if none makes it reachable, the last tab is
    // left in front.
    for (int tab = 0; tab < w.SSTab1.Tabs() && !control.isReachable(); ++tab)
        w.SSTab1.setTab(tab);
}

void setBox(frmSetup& w, ui::CheckBox& box, bool on)
{
    reach(w, box);
    // A click toggles the box, so it is clicked only when its state differs from the wanted one; a
    // ticked box asked to be on is left alone.
    if ((box.Value() == ui::vbChecked) != on)
        click(box);
}

// Every check box of the record that stands for a column, in an order the option rules allow
// (the film stock card after the films; of the boxes that exclude each other, the one kept on
// last).
std::vector<ui::CheckBox*> recordBoxes(frmSetup& w)
{
    return {&w.chkBGImage,
            &w.chkLoginID,
            &w.chkColorScheme,
            &w.ChkCashBaseByPxType(0),
            &w.ChkCashBaseByPxType(1),
            &w.ChkCashBaseByPxType(2),
            &w.chkBonzi,
            &w.chkMerlin,
            &w.chkDictation,
            &w.chkUnifiedSection,
            &w.chkExStat,
            &w.chkExPortable,
            &w.chkExBeyond,
            &w.chkExER,
            &w.chkExHoliday,
            &w.chkAddNurseRequests,
            &w.chkCancelRequestBy,
            &w.chkCashRequestForm,
            &w.chkAutoPrintForms,
            &w.chkCompanyRates,
            &w.chkOPDRequestForm,
            &w.chkIPDRequestForm,
            &w.chkFilm,
            &w.chkFilmStockCard,
            &w.chkOutsideDoctors,
            &w.chkWalkIn,
            &w.chkClientForm,
            &w.chkItemPF,
            &w.chkItemReaderFee,
            &w.chkSuppliesZero,
            &w.chkSupplyNoPrice,
            &w.chkOPDRequesting,
            &w.chkPrepaidRequests,
            &w.ChkSeparateCSforRF,
            &w.ChkSchedPerExam,
            &w.chkAllowZeroOnHand,
            &w.chkVelqoraIn,
            &w.chkVelqoraOut,
            &w.chkVelqoraCash,
            &w.chkERIn,
            &w.chkEROut,
            &w.chkERCash,
            &w.chkResultsUpdateByRad,
            &w.chkThumbPrint,
            &w.chkPassword,
            &w.chkResultDLL,
            &w.chkFormatted,
            &w.chkSelectFormat,
            &w.chkNarrative,
            &w.chkSignature,
            &w.chkReason,
            &w.chkReasonEdit,
            &w.chkEditSameUser,
            &w.chkDraftBySameUser,
            &w.chkEnablePACS};
}

// Two sets of values for every field: flags off, options and texts of one kind, then flags on
// and the others. ("Schedule per Exam" can be changed only in an opening that did not load
// "Allow additional requests..." ticked, so the flags go off first.)
struct RecordValues {
    bool flagsOn;
    // Pointers to members let each pass pick a different option button of the same group.
    ui::OptionButton frmSetup::*assessmentRate;
    ui::OptionButton frmSetup::*company;
    ui::OptionButton frmSetup::*fileNumbering;
    ui::OptionButton frmSetup::*cancelStatus;
    ui::OptionButton frmSetup::*provider;
    // Each rate field gets this prefix followed by its index in the list.
    const char* rate;
    const char* op;
    const char* text;
    const char* resultEdits;
    // The "to" time is always an hour after this one.
    QTime from;
};

TEST_P(SetupWindowOnBothBackends, EveryFieldOfTheRecordComesBackAsSaved)
{
    // The second pass flips every value of the first, so a field that is not saved still shows the
    // first pass's value and fails.
    const RecordValues passes[] = {
        {false, &frmSetup::rbtnSocRate, &frmSetup::rbtnCompanyEnabled, &frmSetup::OptAll,
         &frmSetup::optCancelStatusPending, &frmSetup::optSiemens, "3", "/", "CASH", "0",
         QTime(6, 15)},
        {true, &frmSetup::rbtnCashRate, &frmSetup::optHmoRates, &frmSetup::optPerSection,
         &frmSetup::optCancelStatusDraft, &frmSetup::optVantor, "12.5", "*", "O'NEIL", "7",
         QTime(18, 30)},
    };
    for (const RecordValues& v : passes) {
        SCOPED_TRACE(v.flagsOn ? "flags on" : "flags off");
        frmSetup& w = openOnFirstDepartment();
        for (ui::CheckBox* box : recordBoxes(w)) {
            // The ones that exclude the box kept on.
            const bool excluded =
                box == &w.chkFormatted || box == &w.chkSelectFormat || box == &w.chkThumbPrint;
            setBox(w, *box, v.flagsOn && !excluded);
        }
        for (auto option :
             {v.assessmentRate, v.company, v.fileNumbering, v.cancelStatus, v.provider}) {
            // Option buttons may sit on hidden tabs, so each is brought to the front before its
            // click.
            reach(w, w.*option);
            click(w.*option);
        }
        int n = 0;
        for (ui::TextBox* rate :
             {&w.txtMarkupRate, &w.txtMrkupRate, &w.txtBRegHrsRate, &w.txtERPatient, &w.txtHoliday,
              &w.txtMarkUpLimit, &w.txtCompanyMarkup, &w.txtFileNo}) {
            reach(w, *rate);
            // Each field is emptied first so the typed text is the whole value. In the second pass
            // the fields get "12.50", "12.51" and so on up to "12.57".
            rate->setText("");
            type(*rate, QString(v.rate) + QString::number(n++));
        }
        for (ui::TextBox* op :
             {&w.txtStatOperator, &w.txtOperator, &w.txtBRegHrsOperator, &w.txtEROperator,
              &w.txtHolidayOperator, &w.txtMarkUpLimitOperator}) {
            reach(w, *op);
            op->setText("");
            type(*op, v.op);
        }
        n = 0;
        for (ui::TextBox* text :
             {&w.txtPrefix, &w.txtHMOFileNum, &w.txtCashFileNum, &w.txtVelqoraFileNum}) {
            reach(w, *text);
            text->setText("");
            // The second pass types "O'NEIL0" to "O'NEIL3", so apostrophes must survive the save.
            type(*text, QString(v.text) + QString::number(n++));
        }
        reach(w, w.txtResultEdit);
        w.txtResultEdit.setText("");
        type(w.txtResultEdit, v.resultEdits);
        // Only the time of day is compared after reopening; the date is fixed.
        w.dtRegFrom.setValue(QDateTime(QDate(2026, 12, 12), v.from));
        w.dtRegTo.setValue(QDateTime(QDate(2026, 12, 12), v.from.addSecs(3600)));
        save(w);
        // The switches of the running program follow at once.
        EXPECT_EQ(department::radioSetup().SetupBonzi, v.flagsOn);
        EXPECT_EQ(department::radioSetup().SetupAllowZeroOnHand, v.flagsOn);
        EXPECT_EQ(department::radioSetup().SetupResultEdit, QString(v.resultEdits).toInt());
        // Unloading forces the reopen to build a new window that reads from the database, not one
        // still showing the typed values.
        w.Unload();

        frmSetup& again = openOnFirstDepartment();
        for (ui::CheckBox* box : recordBoxes(again)) {
            const bool excluded = box == &again.chkFormatted || box == &again.chkSelectFormat ||
                                  box == &again.chkThumbPrint;
            // The caption streamed on failure names the box that came back wrong.
            EXPECT_EQ(box->Value() == ui::vbChecked, v.flagsOn && !excluded)
                << box->Caption().toStdString();
        }
        for (auto option :
             {v.assessmentRate, v.company, v.fileNumbering, v.cancelStatus, v.provider})
            EXPECT_TRUE((again.*option).Value()) << (again.*option).Caption().toStdString();
        n = 0;
        for (ui::TextBox* rate : {&again.txtMarkupRate, &again.txtMrkupRate, &again.txtBRegHrsRate,
                                  &again.txtERPatient, &again.txtHoliday, &again.txtMarkUpLimit,
                                  &again.txtCompanyMarkup, &again.txtFileNo}) {
            // Rates are compared as numbers, so a reformatted value such as "12.50" shown as
            // "12.5" still matches.
            EXPECT_DOUBLE_EQ(rate->Text().toDouble(),
                             (QString(v.rate) + QString::number(n++)).toDouble());
        }
        for (ui::TextBox* op :
             {&again.txtStatOperator, &again.txtOperator, &again.txtBRegHrsOperator,
              &again.txtEROperator, &again.txtHolidayOperator, &again.txtMarkUpLimitOperator})
            EXPECT_EQ(op->Text(), v.op);
        n = 0;
        for (ui::TextBox* text : {&again.txtPrefix, &again.txtHMOFileNum, &again.txtCashFileNum,
                                  &again.txtVelqoraFileNum})
            EXPECT_EQ(text->Text(), QString(v.text) + QString::number(n++));
        EXPECT_EQ(again.txtResultEdit.Text(), v.resultEdits);
        EXPECT_EQ(again.dtRegFrom.Value().toDateTime().time(), v.from);
        EXPECT_EQ(again.dtRegTo.Value().toDateTime().time(), v.from.addSecs(3600));
        again.Unload();

        // The two supply columns hold one setting; the saver is the logged-in user.
        EXPECT_EQ(column("SupplyNoPrice"), v.flagsOn ? "1" : "0");
        EXPECT_EQ(column("ZeroSupply"), v.flagsOn ? "1" : "0");
        // The admin is the user logged in through the fixture.
        EXPECT_EQ(column("SavedBy"), hospital::demo::AdminCode);
        // Every row of the table, not just CT, holds the pass's UnifiedSections value: the count
        // of matching rows must equal the total.
        EXPECT_EQ(conn()
                      .query("SELECT COUNT(*) FROM DEDUVUROZ..tbRadioSetup "
                             "WHERE UnifiedSections = ?",
                             {v.flagsOn ? "1" : "0"})
                      .integer(0),
                  conn().query("SELECT COUNT(*) FROM DEDUVUROZ..tbRadioSetup").integer(0));
    }
}

// Instantiates the set-up window tests once per backend.
RIS_DB_INSTANTIATE_BACKENDS(SetupWindowOnBothBackends);

} // namespace
