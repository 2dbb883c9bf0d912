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

const QString kMain = QStringLiteral("frmMain.");
const QString kBrowser = QStringLiteral("frmReportBrowser.");
const QString kSpell = QStringLiteral("frmSpellCheckWord.");

// The main window's controls each right enables, without a condition of its own.
struct Grant {
    int right;
    std::initializer_list<const char*> controls;
};

const Grant kMainGrants[] = {
    {7, {"btnBorrow", "btnBorrowedFilmsStatus"}},
    {11, {"btnFilms"}},
    {12, {"btnExam"}},
    {13, {"btnInterpretation"}},
    {14, {"btnDefault"}},
    {15, {"btnCancellation", "mnuRequestCancellation"}},
    {16, {"btnAdjust"}},
    {17, {"btnWaste"}},
    {18, {"cmdWalkInUpdate"}},
    {19, {"cmdDuplicate", "mnuRequestForm"}},
    {20, {"cmdSlip"}},
    {21, {"cmdLedger", "mnuPatientLedger"}},
    {22, {"cmdFileNumbers"}},
    {23, {"cmdCensus"}},
    {24, {"cmdUserlogs"}},
    {25, {"cmdPendingReq", "mnuPendingRequest"}},
    {26, {"btnPHRequest", "mnuPharmacyRequest"}},
    {27, {"btnCSRequest", "mnuCSRRequest"}},
    {29, {"btnAssessmentStatus"}},
    {30, {"btnRequestStatus", "btnRequestStat"}},
    {32, {"cmdAppointment"}},
    {33, {"mnuTat"}},
    {34, {"btnDefault"}},
    {35, {"mnuCancelResult"}},
    {37, {"lblRequest"}},
    {40, {"cmdPrepaid"}},
    {42, {"btnDischargePatient"}},
    {45, {"DoctorPF", "cmdPF", "DoctorPFReport"}},
    {46, {"inv", "cmdInventory"}},
    {47, {"cmbModifyRP"}},
    {48, {"cmbCathAdd"}},
};

// The same on a workstation registered for charging.
const Grant kChargingGrants[] = {
    {1, {"cmdMain(1)", "btnAssessment", "mnuAssessment", "mnuPaidAssessment"}},
    {2, {"cmdCharge", "mnuOutPatient"}},
    {3, {"btnInRequest", "mnuInPatient"}},
    {28, {"cmdReceivableEntry"}},
};

const Grant kBrowserGrants[] = {
    {9, {"btnMenu1(1)", "mnuCen", "mnuCenSec", "mnuCensusDaily"}},
    {10,
     {"btnMenu1(0)", "btnMenu1(2)", "cmdRadReport(0)", "cmdRadReport(2)", "cmdRadReport(3)",
      "cmdRadReport(4)", "cmdRadReport(5)", "cmdRadReport(7)", "cmdRadReport(11)"}},
    {31, {"btnMenu1(3)"}},
    {49, {"btnMenu1(4)"}},
};

// The right flags by right ID.
const struct {
    int right;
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
    if (!ok || id < 1 || id > 51 || QString::number(id) != text)
        return 0;
    return id;
}

void apply(int id)
{
    CommandMap& map = department::commands();
    const department::WorkstationAccess& access = department::workstationAccess();
    UserRights& rights = userRights();
    for (const auto& f : kFlags) {
        if (f.right == id)
            rights.*f.flag = true;
    }
    for (const Grant& g : kMainGrants) {
        if (g.right == id)
            enable(map, kMain, g.controls, true);
    }
    for (const Grant& g : kChargingGrants) {
        if (g.right == id && access.AccessCharging)
            enable(map, kMain, g.controls, true);
    }
    for (const Grant& g : kBrowserGrants) {
        if (g.right == id)
            enable(map, kBrowser, g.controls, true);
    }
    switch (id) {
    case 1:
        if (access.AccessCharging)
            department::setCaption(map, kMain + QLatin1String("cmdMain(1)"),
                                   QStringLiteral("Request"));
        break;
    case 4:
        if (access.AccessResultEntry) {
            enable(map, kMain, {"cmdMain(0)", "mnuResultEntry"}, true);
            department::setCaption(map, kMain + QLatin1String("cmdMain(0)"),
                                   QStringLiteral("Results"));
        }
        break;
    case 43: {
        const bool manual = department::featureSwitches().FeatureManualPosting;
        enable(map, kMain, {"btnRequestEntry"}, true);
        department::setVisible(map, kMain + QLatin1String("btnRequestEntry"), manual);
        department::setVisible(map, kMain + QLatin1String("Label1(11)"), manual);
        if (manual)
            department::setCaption(map, kMain + QLatin1String("Label1(11)"),
                                   QStringLiteral("Manual Posting"));
        break;
    }
    case 50:
        enable(map, kSpell, {"cmdAdd", "cmdOptions"}, true);
        break;
    case 51:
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
    userRights() = UserRights{};
    CommandMap& map = department::commands();
    for (const char* tab : {"cmdMain(0)", "cmdMain(1)"}) {
        department::setEnabled(map, kMain + QLatin1String(tab), false);
        department::setCaption(map, kMain + QLatin1String(tab), QString());
    }
    enable(map, kMain, {"btnAssessment",      "btnInRequest",
                        "btnBorrow",          "cmdCharge",
                        "btnFilms",           "btnExam",
                        "btnInterpretation",  "btnDefault",
                        "btnCancellation",    "btnAdjust",
                        "btnWaste",           "btnAssessmentStatus",
                        "btnRequestStatus",   "btnRequestStat",
                        "cmdPrepaid",         "cmdWalkInUpdate",
                        "cmdDuplicate",       "cmdSlip",
                        "cmdLedger",          "cmdFileNumbers",
                        "cmdCensus",          "cmdPendingReq",
                        "btnPHRequest",       "btnCSRequest",
                        "cmdReceivableEntry", "btnBorrowedFilmsStatus",
                        "cmdAppointment",     "cmdUserlogs",
                        "lblRequest",         "btnDischargePatient"},
           false);
    if (department::featureSwitches().FeatureManualPosting)
        enable(map, kMain, {"btnRequestEntry"}, false);
    enable(map, kMain,
           {"mnuPendingRequest", "mnuTat", "mnuCancelResult", "mnuAssessment", "mnuPaidAssessment",
            "mnuOutPatient", "mnuInPatient", "mnuPharmacyRequest", "mnuCSRRequest",
            "mnuResultEntry", "mnuRequestCancellation", "mnuRequestForm", "mnuPatientLedger",
            "DoctorPF", "cmdPF", "inv", "cmdInventory", "cmbModifyRP", "cmbCathAdd"},
           false);
    department::setVisible(map, kMain + QLatin1String("cmbDp"), false);

    enable(map, kBrowser,
           {"btnMenu1(0)", "btnMenu1(1)", "btnMenu1(2)", "btnMenu1(3)", "btnMenu1(4)",
            "cmdRadReport(0)", "cmdRadReport(2)", "cmdRadReport(3)", "cmdRadReport(4)",
            "cmdRadReport(5)", "cmdRadReport(7)", "mnuCen", "mnuCenSec", "mnuTopDoctorsHMO"},
           false);
    for (const char* report : {"cmdRadReport(6)", "cmdRadReport(11)"}) {
        const QString key = kBrowser + QLatin1String(report);
        department::setCaption(map, key, QString());
        department::setEnabled(map, key, false);
        department::setVisible(map, key, false);
    }
    enable(map, kSpell, {"cmdAdd", "cmdOptions"}, false);
}

QString GetUserSections(const QString& employeeCode)
{
    db::Recordset rs = shared::prog()
                           .db()
                           .cached(DB_HERE, QStringLiteral("SELECT RadioSectionID FROM "
                                                           "DEDUVUROZ..tbRadioUserRights "
                                                           "WHERE EmployeeID = ?"))
                           .bind(1, employeeCode.trimmed())
                           .query();
    return rs.Eof() ? QString() : rs.text(0);
}

QStringList SavedRightIDs(const QString& employeeCode)
{
    // The saved text is split here rather than through the shared work table, which two
    // workstations loading one employee would empty and refill under each other.
    db::Recordset rs = shared::prog()
                           .db()
                           .cached(DB_HERE, QStringLiteral("SELECT EmployeeRights FROM "
                                                           "DEDUVUROZ..tbRadioUserRights "
                                                           "WHERE EmployeeID = ?"))
                           .bind(1, employeeCode.trimmed())
                           .query();
    QStringList ids;
    if (rs.Eof())
        return ids;
    for (const QString& part : rs.text(0).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty())
            ids << part.trimmed();
    }
    return ids;
}

void LoadUserRights()
{
    const QString code = shared::prog().UserComponent().employeecode.trimmed();
    const QString sections = GetUserSections(code);
    const QStringList ids = SavedRightIDs(code);
    ResetUserRights();
    userRights().UserSections = sections;
    for (const QString& id : ids)
        apply(rightId(id));
}

} // namespace security
