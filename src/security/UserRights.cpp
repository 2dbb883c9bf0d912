/*
 * Turns an employee's saved rights into the logged-in user's flags and enabled commands in the
 * department command map. LoadUserRights reads the rights row into the log-in state and calls
 * applyUserRights, which resets first and then applies each right ID in stored order. Each ID
 * passes through rightId and apply, which look it up in kFlags for the UserRights flags, in
 * kGrants for the commands, and in a switch for captions and visibility. ResetUserRights also uses
 * kGrants as its list of commands to switch off, so a command added there is both granted and
 * revoked.
 */
#include "UserRights.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <department/CommandMap.h>
#include <department/FeatureSwitches.h>
#include <department/Site.h>
#include <shared/Program.h>

#include <QStringList>

namespace security {
namespace {

using department::CommandMap;

// These are window prefixes of command-map keys: a key is the prefix plus the control name, e.g.
// "frmMain." + "btnFilms".
const QString kMain = QStringLiteral("frmMain.");
const QString kBrowser = QStringLiteral("frmReportBrowser.");
const QString kSpell = QStringLiteral("frmSpellCheckWord.");

bool always()
{
    return true;
}

bool onChargingWorkstation()
{
    return department::workstationAccess().AccessCharging;
}

bool onResultEntryWorkstation()
{
    return department::workstationAccess().AccessResultEntry;
}

// The commands each right enables, on the workstations `when` admits. This table is also the
// whole list of what the reset switches off: a command no right enables any longer after a
// log-in ended.
struct Grant {
    int right;
    // This refers to one of the prefixes above, which exist for the whole program.
    const QString& window;
    std::initializer_list<const char*> controls;
    // A grant with no condition defaults to always, so it holds on every workstation.
    bool (*when)() = always;
};

const Grant kGrants[] = {
    {1,
     kMain,
     {"cmdMain(1)", "btnAssessment", "mnuAssessment", "mnuPaidAssessment"},
     onChargingWorkstation},
    {2, kMain, {"cmdCharge", "mnuOutPatient"}, onChargingWorkstation},
    {3, kMain, {"btnInRequest", "mnuInPatient"}, onChargingWorkstation},
    {4, kMain, {"cmdMain(0)", "mnuResultEntry"}, onResultEntryWorkstation},
    {7, kMain, {"btnBorrow", "btnBorrowedFilmsStatus"}},
    {9, kBrowser, {"btnMenu1(1)", "mnuCen", "mnuCenSec", "mnuCensusDaily"}},
    {10,
     kBrowser,
     {"btnMenu1(0)", "btnMenu1(2)", "cmdRadReport(0)", "cmdRadReport(2)", "cmdRadReport(3)",
      "cmdRadReport(4)", "cmdRadReport(5)", "cmdRadReport(7)", "cmdRadReport(11)"}},
    {11, kMain, {"btnFilms"}},
    {12, kMain, {"btnExam"}},
    {13, kMain, {"btnInterpretation"}},
    {14, kMain, {"btnDefault"}},
    {15, kMain, {"btnCancellation", "mnuRequestCancellation"}},
    {16, kMain, {"btnAdjust"}},
    {17, kMain, {"btnWaste"}},
    {18, kMain, {"cmdWalkInUpdate"}},
    {19, kMain, {"cmdDuplicate", "mnuRequestForm"}},
    {20, kMain, {"cmdSlip"}},
    {21, kMain, {"cmdLedger", "mnuPatientLedger"}},
    {22, kMain, {"cmdFileNumbers"}},
    {23, kMain, {"cmdCensus"}},
    {24, kMain, {"cmdUserlogs"}},
    {25, kMain, {"cmdPendingReq", "mnuPendingRequest"}},
    {26, kMain, {"btnPHRequest", "mnuPharmacyRequest"}},
    {27, kMain, {"btnCSRequest", "mnuCSRRequest"}},
    {28, kMain, {"cmdReceivableEntry"}, onChargingWorkstation},
    {29, kMain, {"btnAssessmentStatus"}},
    {30, kMain, {"btnRequestStatus", "btnRequestStat"}},
    {31, kBrowser, {"btnMenu1(3)"}},
    {32, kMain, {"cmdAppointment"}},
    {33, kMain, {"mnuTat"}},
    {34, kMain, {"btnDefault"}},
    {35, kMain, {"mnuCancelResult"}},
    {37, kMain, {"lblRequest"}},
    {40, kMain, {"cmdPrepaid"}},
    {42, kMain, {"btnDischargePatient"}},
    {43, kMain, {"btnRequestEntry"}},
    {45, kMain, {"DoctorPF", "cmdPF", "DoctorPFReport"}},
    {46, kMain, {"inv", "cmdInventory"}},
    {47, kMain, {"cmbModifyRP"}},
    {48, kMain, {"cmbCathAdd"}},
    {49, kBrowser, {"btnMenu1(4)"}},
    {50, kSpell, {"cmdAdd", "cmdOptions"}},
};

// The right flags by right ID.
const struct {
    int right;
    // This is the UserRights member set when the right is applied; a right may appear both here
    // and in kGrants, as 46 and 50 do.
    bool UserRights::*flag;
} kFlags[] = {
    {1, &UserRights::RightProfFeeReports},    {6, &UserRights::RightVerifyResult},
    {36, &UserRights::RightPreviousResults},  {38, &UserRights::RightPrintWorklist},
    {39, &UserRights::RightPrintResult},      {41, &UserRights::RightSendEmail},
    {44, &UserRights::RightPrintRequestForm}, {46, &UserRights::RightInventory},
    {50, &UserRights::RightDictionary},
};

void enable(CommandMap& map, const QString& window, std::initializer_list<const char*> controls,
            bool on)
{
    for (const char* control : controls)
        department::setEnabled(map, window + QLatin1String(control), on);
}

// The right ID a stored text stands for: "1" to "51" exactly, 0 for anything else ("01", "5 1").
int rightId(const QString& text)
{
    bool ok = false;
    const int id = text.toInt(&ok);
    // The round trip through QString::number rejects any other spelling: "01" parses to 1 but
    // prints as "1", so it gives 0.
    if (!ok || id < 1 || id > 51 || QString::number(id) != text)
        return 0;
    return id;
}

void apply(int id)
{
    CommandMap& map = department::commands();
    const department::WorkstationAccess& access = department::workstationAccess();
    UserRights& rights = userRights();
    // An ID of 0 matches no flag, no grant and no case, so an unreadable ID applies nothing.
    for (const auto& f : kFlags) {
        if (f.right == id)
            rights.*f.flag = true;
    }
    // Every grant with this ID is applied, so a right listed in several grants enables all of
    // their commands.
    for (const Grant& g : kGrants) {
        if (g.right == id && g.when())
            enable(map, g.window, g.controls, true);
    }
    // These effects go beyond enabling: tab captions appear only on the matching workstation, and
    // the manual-posting label and button follow the feature switch in both directions.
    switch (id) {
    case 1:
        if (access.AccessCharging)
            department::setCaption(map, kMain + QLatin1String("cmdMain(1)"),
                                   QStringLiteral("Request"));
        break;
    case 4:
        if (access.AccessResultEntry)
            department::setCaption(map, kMain + QLatin1String("cmdMain(0)"),
                                   QStringLiteral("Results"));
        break;
    case 43: {
        const bool manual = department::featureSwitches().FeatureManualPosting;
        department::setVisible(map, kMain + QLatin1String("btnRequestEntry"), manual);
        department::setVisible(map, kMain + QLatin1String("Label1(11)"), manual);
        if (manual)
            department::setCaption(map, kMain + QLatin1String("Label1(11)"),
                                   QStringLiteral("Manual Posting"));
        break;
    }
    case 51:
        // Right 51 has no grant; it only shows the combo box, and only at that site.
        if (department::atSite(department::Site::QIRO))
            department::setVisible(map, kMain + QLatin1String("cmbDp"), true);
        break;
    default:
        break;
    }
}

} // namespace

UserRights& userRights()
{
    return shared::prog().loginState<UserRights>();
}

void ResetUserRights()
{
    // Replacing the whole struct clears UserSections as well as every flag.
    userRights() = UserRights{};
    CommandMap& map = department::commands();
    for (const Grant& g : kGrants)
        enable(map, g.window, g.controls, false);
    for (const char* tab : {"cmdMain(0)", "cmdMain(1)"})
        department::setCaption(map, kMain + QLatin1String(tab), QString());
    department::setVisible(map, kMain + QLatin1String("cmbDp"), false);
    // Commands no right gives back.
    enable(map, kBrowser, {"mnuTopDoctorsHMO"}, false);
    // These two report buttons are also hidden and their captions emptied; apply only enables
    // commands, so nothing in it makes them visible again.
    for (const char* report : {"cmdRadReport(6)", "cmdRadReport(11)"}) {
        const QString key = kBrowser + QLatin1String(report);
        department::setCaption(map, key, QString());
        department::setEnabled(map, key, false);
        department::setVisible(map, key, false);
    }
}

namespace {

QStringList rightIds(const QString& saved)
{
    QStringList ids;
    // Empty pieces and blank pieces are dropped: "|1| 2||" gives "1" and "2".
    for (const QString& part : saved.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty())
            ids << part.trimmed();
    }
    return ids;
}

} // namespace

db::Read savedRightsRead(const QString& employeeCode)
{
    // The code is passed as a bound parameter after trimming.
    return db::Read::statement(QStringLiteral("SELECT RadioSectionID, EmployeeRights "
                                              "FROM DEDUVUROZ..tbRadioUserRights "
                                              "WHERE EmployeeID = ?"),
                               {employeeCode.trimmed()});
}

SavedRights readSavedRights(const QString& employeeCode)
{
    // The saved text is split here rather than through the shared work table, which two
    // workstations loading one employee would empty and refill under each other.
    db::Recordset rs = shared::prog().db().read(savedRightsRead(employeeCode));
    // Only the first row is read; when there is no row, the result has empty sections and no IDs.
    if (rs.Eof())
        return {};
    return {rs.text(0), rightIds(rs.text(1))};
}

QStringList savedRightIDs(const QString& employeeCode)
{
    return readSavedRights(employeeCode).ids;
}

void LoadUserRights()
{
    // The read is kept in the log-in state so that applyUserRights can reapply it without another
    // query.
    shared::prog().loginState<SavedRights>() =
        readSavedRights(shared::prog().UserComponent().employeecode);
    applyUserRights();
}

void applyUserRights()
{
    const SavedRights& read = shared::prog().loginState<SavedRights>();
    // The reset must come first: it replaces the whole UserRights, so sections set before it would
    // be lost.
    ResetUserRights();
    userRights().UserSections = read.sections;
    for (const QString& id : read.ids)
        apply(rightId(id));
}

} // namespace security
