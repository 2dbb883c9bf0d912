#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace components {
class RatedRecord;
}
namespace db {
class Connection;
}

namespace pricing {

// --- The receivable charge entry's exam rate, as pure rules ----------------------------------

// What the rate of a found exam depends on, for the patient of the receivable charge entry.
struct ReceivableRateFacts {
    QString RateClass;          // the window's RoomClass, as it holds it
    bool ICUPatient = false;    // the admission's room is in an intensive-care station
    bool AllowICURate = false;  // SetupAllowICURate
    QString AccountClass;       // CheckIfHMO of the ID number: "P" an HMO or company account
    bool IdEndsInDigit = false; // the ID number is an admission's
    QString Company;            // SetupCompany: "1" mark-up, "3" rate H, "4" socialized, "5" HMO
    double CompanyMarkUp = 0;   // the department's company mark-up, a percentage
    bool SiteRateF = false;     // site TOQ and an admission of admission type "9"
    bool CTSection = false;     // the exam is of the CT section (its rate F takes the mark-up)
};

// The rates the rules may read, each asked only when a rule reaches it.
struct ReceivableRateLookups {
    std::function<double(QChar)> RecordRate;                  // the found record's RateA..H
    std::function<double()> ICURate;                          // for the account class
    std::function<std::optional<double>(QChar)> ListingRate;  // HMORateA..J; nullopt: no row
    std::function<std::optional<double>()> MasterRateF;       // nullopt: no master row
    std::function<double(const QString& letter)> ExamHmoRate; // GetExamHMORate
};

// The unit price: the ICU rate, else by the account class and the company-rate option (the
// letter's rate with the company mark-up, rate H, the HMO listing's rate of the letter, or the
// letter's rate), then the site's rate F for admission type 9, then the socialized HMO rate,
// each later rule replacing the price before it. A letter outside the rule's range, a missing
// listing row and a missing master row (the site rule) give 0.
double chooseReceivableRate(const ReceivableRateFacts& facts, const ReceivableRateLookups& rates);

// The same, with the facts and rates read for exam `record` (of department `revenueId`, form
// `revenueForm`), found on a line of department `lineDepartment` for the visit `idNum`. Database
// errors, and a rate stored as text that is no number, throw platform::Error.
double receivableExamRate(db::Connection& connection, const components::RatedRecord& record,
                          const QString& revenueId, const QString& revenueForm,
                          const QString& lineDepartment, const QString& idNum,
                          const QString& rateClass, double companyMarkUp);

} // namespace pricing
