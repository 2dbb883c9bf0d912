#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace db {
class Connection;
}
namespace department {
struct SetupSwitches;
}

namespace pricing {

// The request windows share one pricing; where their rules differ, the kind decides. The
// receivable charge entry prices every mark-up plainly from the unit price and the quantity; the
// cash assessment stacks the kinds its own way and adds the portable mark-up to the price of a "*"
// mark-up while "Portable" is ticked.
enum class RequestWindow { InPatient, OutPatient, Receivable, Assessment };

// A request window's copy of the current department's mark-up settings (its set-up record). Every
// value is a double in both windows: a limit of 2.5 stays 2.5. A number that is empty or not
// numeric in the record is 0; texts are as stored (operators are neither checked nor trimmed).
struct MarkUpSettings {
    double HighestMarkUpLimit = 0;
    QString HMarkUpLimitOperator;
    double BeyondRegHrsMarkUp = 0;
    QString BeyondRegHrsMarkUpOperator;
    QString BeyondRegHrsFrom; // start of the regular hours, "hh:mm:ss"; empty when not set
    QString BeyondRegHrsTo;   // end of the regular hours, "hh:mm:ss"; empty when not set
    double Markup = 0;        // STAT
    QString MarkUpOperator;
    double PMarkUp = 0; // portable
    QString Operator;
    double ERPatientMarkUp = 0;
    QString ERPatientOperator;
    double HolidayMarkUp = 0;
    QString HolidayOperator;
    double CompanyMarkUp = 0;

    // Set-up flags the load copies into the program's set-up switches (copySetupFlags).
    bool SupplyNoPrice = false;
    bool AllowZeroOnHand = false;
    bool ItemReader = false;
    bool ItemPF = false;
    bool AllowERRate = false; // copied by the assessment's loader only
    // Mark-ups exempt from the highest mark-up limit.
    bool ExStat = false;
    bool ExPortable = false;
    bool ExBeyond = false;
    bool ExER = false;
    bool ExHoliday = false;
};

// What switches the mark-ups of a re-pricing on: the window's four boxes (ticked) and the
// beyond-regular-hours condition, which has no box.
struct MarkUpConditions {
    bool Stat = false;      // "STAT"
    bool ERPatient = false; // "ER Patient"
    bool Holiday = false;   // "&Holiday/Sunday"
    bool Portable = false;  // "Portable"
    bool BeyondRegHrsActive = false;
};

// Which of the four boxes the settings allow: a box whose mark-up is 0 is disabled. Set at every
// load, so a department with the mark-up enables the box that another department disabled.
struct MarkUpBoxesEnabled {
    bool Stat = false;
    bool ERPatient = false;
    bool Holiday = false;
    bool Portable = false;
};
MarkUpBoxesEnabled boxesEnabled(const MarkUpSettings& settings);

// GetMarkUps: the mark-up settings of department `revenueId` from its set-up record
// (Sp_RadioSetup '1'); nullopt when the department has none, and the window keeps what it had.
// Database errors go to the caller.
std::optional<MarkUpSettings> GetMarkUps(db::Connection& connection, const QString& revenueId);

// The department's row-type mark-up option (DEDUVUROZ..tbRadioMarkUpOptions): the value and the
// operator the row-type cell uses for a STAT row; nullopt when the department has none.
struct MarkUpOption {
    double Markup = 0;
    QString Operator;
};
std::optional<MarkUpOption> LoadMarkUpOptions(db::Connection& connection, const QString& revenueId);

// Copies the nine set-up flags of the settings into the program's set-up switches.
void copySetupFlags(const MarkUpSettings& settings, department::SetupSwitches& setup);

// Beyond regular hours: true when `now` is at or before `from` or at or after `to` (both bounds
// belong to the beyond-hours period). nullopt when `from` or `to` is no time of day "hh:mm:ss"
// (an empty setting, or no settings loaded).
std::optional<bool> IsBeyondRegularHours(const QTime& now, const QString& from, const QString& to);

// The information text shown when the beyond-hours test cannot run; the window then disables its
// grid, "&Save" and "Save&&Print".
QString setupMissingText(const QString& revenueForm);

// The STAT facts of the ward request a window was opened with (STATION..tbNurseCommunicationFile).
struct WardRequestStat {
    QString Stat;      // "Y" for a STAT request (exact)
    QString StationID; // the requesting station
};
// nullopt when no request number was loaded (an opening for a new request never looks one up)
// or when the request has no row.
std::optional<WardRequestStat> readWardRequestStat(db::Connection& connection,
                                                   const QString& loadedRequestNum);

// What the ward request a window was opened with does to its boxes (ValidateStat): STAT ticked
// (at site TOQ cleared for a request of the stations ER, ICU, PICU and NUR), or, in the
// in-patient window at TOQ, Holiday/Sunday ticked for a request of station ER that is not STAT.
struct WardStatMarkUps {
    std::optional<bool> Stat; // tick (true) or clear (false) STAT; nullopt leaves it
    bool TickHoliday = false;
    bool RunStatClick = false; // out-patient STAT request: re-price even if ticked already
};
WardStatMarkUps evaluateWardStat(const std::optional<WardRequestStat>& ward,
                                 const QString& siteCode, RequestWindow window);

// What the opening of a window does to its boxes (EvaluateMarkUps), from the facts it read.
struct OpeningFacts {
    QDateTime ServerNow;                 // the server's date and time
    bool HolidayMarkUpActive = false;    // the one holiday service: today is a holiday, not off
    std::optional<WardRequestStat> Ward; // the loaded ward request, if any
    QString SiteCode;
    QString RevenueForm; // for the set-up message
};
struct OpeningMarkUps {
    bool TickHoliday = false;          // Sunday, holiday, or (in-patient at TOQ) an ER request
    std::optional<bool> Stat;          // tick (true) or clear (false) STAT; nullopt leaves it
    bool RunStatClick = false;         // out-patient STAT request: re-price even if ticked already
    bool BeyondRegHrsActive = false;   // the beyond-hours condition of the opening time
    std::optional<QString> SetupError; // the beyond-hours test failed: setupMissingText
};
OpeningMarkUps evaluateOpening(const MarkUpSettings& settings, const OpeningFacts& facts,
                               RequestWindow window);
// Reads the facts: the server's time, the holiday service, the ward request of
// `loadedRequestNum` (only when one was loaded). Database errors go to the caller.
OpeningFacts readOpeningFacts(db::Connection& connection, const QString& loadedRequestNum,
                              const QString& siteCode, const QString& revenueForm);

} // namespace pricing
