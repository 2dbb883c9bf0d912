#pragma once

#include "WindowSlot.h"

#include <db/ReadAhead.h>

#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace department {

// The set-up switches of the current department: Deduvuroz..tbRadioSetup as Sp_RadioSetup '1'
// returns it, plus EnableRadioPF of DEDUVUROZ..tbRadioOptions. Before any load every flag is off,
// every text empty and ResultEdit 0.
struct SetupSwitches {
    bool SetupBonzi = false;
    bool SetupMerlin = false;
    bool SetupDictation = false;
    bool SetupResultUpdateOnlyByRadiologist = false;
    bool SetupVerifyByFingerPrint = false;
    bool SetupVerifyByPassword = false;
    bool SetupResultDLL = false;
    bool SetupResultFormatted = false;
    bool SetupImagingReason = false;
    bool SetupAddNurseRequests = false;
    bool SetupCompanyRates = false;
    bool SetupOPDRequestForm = false;
    bool SetupCashRequestForm = false;
    bool SetupUnifiedSections = false;
    bool SetupAdmRequestForm = false;
    bool SetupAutoPrintForms = false;
    bool SetupMultipleFormat = false;
    bool SetupSelectFormat = false;
    bool SetupFilm = false;
    bool SetupFilmStockCard = false;
    bool SetupVelqoraIn = false;
    bool SetupVelqoraOut = false;
    bool SetupVelqoraCash = false;
    bool SetupERIn = false;
    bool SetupEROut = false;
    bool SetupERCash = false;
    bool SetupOutsideDoctors = false;
    // SupplyNoPrice and ZeroSupply are one setting; the ZeroSupply column decides.
    bool SetupSupplyNoPrice = false;
    bool SetupColorScheme = false;
    bool SetupWalkIn = false;
    bool SetupClientForm = false;
    bool SetupLoginID = false;
    QString SetupHMOFileNum;
    QString SetupCashFileNum;
    QString SetupVelqoraFileNum;
    int SetupResultEdit = 0;
    bool SetupBGImage = false;
    bool SetupItemPF = false;
    bool SetupItemReader = false;
    bool SetupReasonEdit = false;
    bool SetupEditResultSameUser = false;
    bool SetupDraftBySameUser = false;
    bool SetupCancelRequestBy = false;
    QString SetupCancelRequestByStatus;
    bool SetupEvaluCashBaseWalkIn = false;
    bool SetupEvaluCashBaseOPD = false;
    bool SetupEvaluCashBaseIPD = false;
    QString SetupPACSProvider;
    bool SetupAllowOPDRequest = false;
    bool SetupAllowPrepaidRequest = false;
    bool SetupPacs = false;
    bool SetupSeparateRFCS = false;
    QString SetupCompany;
    QString SetupCompanyMarkUp;
    bool SetupAllowICURate = false;
    bool SetupAllowZeroOnHand = false;
    bool SetupAllowERRate = false;
    bool SetupSchedPerExam = false;

    // Not copied by the loaders: the set-up window's save sets SetupSignature, the pricing's
    // mark-up loaders the five exemption flags, GetMarkupSetup SetupCashBasis.
    bool SetupSignature = false;
    bool SetupExStat = false;
    bool SetupExPortable = false;
    bool SetupExBeyond = false;
    bool SetupExER = false;
    bool SetupExHoliday = false;
    QString SetupCashBasis;

    // DEDUVUROZ..tbRadioOptions.EnableRadioPF of the log-in department.
    bool SetupEnableRadioPF = false;
};

// The set-up window, which the main window fills at start-up.
struct SetupWindow : WindowSlotHolder<SetupWindow> {
    // Shows the set-up window modally; the log-in load calls it for a department without a
    // record when the user may change settings.
    WindowSlot<void()> openSetupWindow{"set-up window"};
};

SetupWindow& setupWindow();

// The set-up state of the log-in and what the main window gives the loaders to call.
struct RadioSetup : SetupSwitches {
    // Switches the main window's appointment timer on.
    std::function<void()> startAppointmentTimer;
    bool AppointmentTimerOn = false;
};

RadioSetup& radioSetup();

// Whether a department had its set-up record.
enum class SetupRecord {
    Loaded,  // the department's record is in force
    Missing, // the department has none (or, against the key, several)
};

// The text that tells the user a department has no set-up record (information icon, OK).
QString noSetupRecordText(const QString& revenueId);
// The request windows' text for a row whose department has no set-up record (information icon,
// titled "Raraderizi Vozevuv Uderav").
inline constexpr char RevenueSettingsMissingText[] =
    "Please contact IT Department for revenue settings.\n*Revenue Markups\n*Request Settings\n"
    "*Result security preferences";
// The switches of department `revenueId`'s set-up record, read without making it current (a
// window that holds a request keeps its department's set-up); a department without a record
// gets the defaults. A column that cannot be read throws platform::Error.
SetupSwitches readDepartmentSetup(db::Connection& connection, const QString& revenueId);

// Whether department `revenueId` has its set-up record (Sp_RadioSetup '1'); when it has none,
// the request windows' text above is shown. Database errors go to the caller.
bool revenueSettingsFound(db::Connection& connection, const QString& revenueId);

// The main window's log-in load of the record of department `revenueId` (CurrentRevenueID).
// Missing changes no switch: the main window tells the user, and either the user may set the
// department up (useSetupDefaults, the set-up window, then loadRadioOptions) or the program ends.
// A column that cannot be read throws platform::Error and leaves every switch as it was.
SetupRecord LoadDepartmentSetup(db::Connection& connection, const QString& revenueId);

// Gives the switches the defaults of a department without a record (SetupCompany "3",
// SetupCompanyMarkUp "0"), keeping the values the loaders do not own.
void useSetupDefaults();

// The second half of the log-in load: EnableRadioPF of DEDUVUROZ..tbRadioOptions for
// `revenueId`; a department without an options row keeps the value.
void loadRadioOptions(db::Connection& connection, const QString& revenueId);
// What loadRadioOptions reads, as data.
db::Read radioOptionsRead(const QString& revenueId);

// Loads the record of department `revenueId` (at every change of department), then switches the
// appointment timer on. A department without a record gets the switches' defaults and answers
// Missing; the window that changed the department tells the user (noSetupRecordText). A column
// that cannot be read throws platform::Error and leaves every switch as it was.
SetupRecord LoadRadioSetup(db::Connection& connection, const QString& revenueId);

} // namespace department
