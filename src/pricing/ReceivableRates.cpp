/*
 * Works out the receivable charge entry's unit price for a found exam in two layers.
 * chooseReceivableRate applies the rate rules to plain facts and to look-ups it calls lazily.
 * receivableExamRate gathers those facts from the set-up, the site and the database, then wires
 * each look-up as a lambda over the connection and the found record. A lambda runs only when a
 * rule reaches it, so the listing, master and HMO queries run only for the rule paths that need
 * them. The lambdas capture locals by reference, so they are valid only during
 * receivableExamRate's own call.
 */
#include "ReceivableRates.h"

#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <db/Values.h>
#include <department/ExamFees.h>
#include <department/ExamListing.h>
#include <department/PatientClass.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <platform/runtime/Conversion.h>

#include <cmath>

namespace pricing {

namespace rt = platform::runtime;

namespace {

// True only for a single character from 'A' to `last`, so "" and "AB" both give false; for example
// "H" is in range for 'H' but "I" is not.
bool inRange(const QString& letter, QChar last)
{
    return letter.size() == 1 && letter.at(0) >= u'A' && letter.at(0) <= last;
}

} // namespace

double chooseReceivableRate(const ReceivableRateFacts& f, const ReceivableRateLookups& rates)
{
    // The letter is upper-cased, so a class held as "c" reads rate C; the socialized rule further
    // down passes f.RateClass as held, not this letter.
    const QString letter = f.RateClass.toUpper();
    const bool classP = f.AccountClass == QLatin1String("P");
    double price = 0;
    if (f.ICUPatient && f.AllowICURate) {
        // Only the ICU rate is rounded to cents: 123.456 becomes 12345.6, rounds to 12346, and
        // gives 123.46.
        price = std::round(rates.ICURate() * 100) / 100;
    } else if (classP && f.Company == QLatin1String("1")) {
        if (inRange(letter, u'H')) {
            const double rate = rates.RecordRate(letter.at(0));
            // The company mark-up is a percentage of the letter's rate: rate 200 with mark-up 10
            // gives 200 + 0.1 × 200 = 220.
            price = rate + f.CompanyMarkUp / 100 * rate;
        }
    } else if (classP && f.Company == QLatin1String("3")) {
        price = rates.RecordRate(u'H');
    } else if (classP && f.Company == QLatin1String("5")) {
        if (inRange(letter, u'J'))
            price = rates.ListingRate(letter.at(0)).value_or(0);
    } else if (inRange(letter, u'H')) {
        price = rates.RecordRate(letter.at(0));
    }
    // The site rule replaces whatever the branches above chose, the ICU rate included.
    if (f.SiteRateF) {
        // An exam the section's master does not hold has no site rate: 0, refused as such.
        const double rateF = rates.MasterRateF().value_or(0);
        // For a CT exam, rate F 500 with mark-up 20 gives 500 + 0.2 × 500 = 600.
        price = f.CTSection ? rateF + f.CompanyMarkUp / 100 * rateF : rateF;
    }
    // Company "4" replaces every earlier result, the site rule included; it uses the class as held
    // for an ID ending in a digit, else "A".
    if (classP && f.Company == QLatin1String("4"))
        price = rates.ExamHmoRate(f.IdEndsInDigit ? f.RateClass : QStringLiteral("A"));
    return price;
}

double receivableExamRate(db::Connection& conn, const components::RatedRecord& record,
                          const QString& revenueId, const QString& revenueForm,
                          const QString& lineDepartment, const QString& idNum,
                          const QString& rateClass, double companyMarkUp)
{
    const department::RadioSetup& setup = department::radioSetup();
    const QString siteCode = department::siteRecord().SiteCode;
    const QString code = record.ResultCode();
    const QString visit = idNum.trimmed();
    const bool ownSection = revenueForm == QLatin1String("CTSCAN") ||
                            revenueForm == QLatin1String("XRAY") ||
                            revenueForm == QLatin1String("ULTRA");

    ReceivableRateFacts f;
    f.RateClass = rateClass;
    f.AllowICURate = setup.SetupAllowICURate;
    // The ICU query runs only when the set-up allows the ICU rate, because && short-circuits.
    f.ICUPatient = f.AllowICURate && department::IsICUPatient(conn, idNum);
    f.AccountClass = department::CheckIfHMO(conn, visit);
    f.IdEndsInDigit = !visit.isEmpty() && visit.back().isDigit();
    f.Company = setup.SetupCompany;
    f.CompanyMarkUp = companyMarkUp;
    f.CTSection = revenueForm == QLatin1String("CTSCAN");
    // Outside TOQ, SiteRateF stays false; at TOQ it is true when the untrimmed idNum has a patient
    // row of admission type '9'.
    if (department::atSite(department::Site::TOQ))
        f.SiteRateF = !conn.cached(DB_HERE, "SELECT AdmissionTypeID FROM PATIENT_DATA..tbPatient2 "
                                            "WHERE IDNum = ? AND AdmissionTypeID = '9'")
                           .bind(1, idNum)
                           .query()
                           .Eof();

    ReceivableRateLookups rates;
    rates.RecordRate = [&](QChar letter) { return record.Rate(letter); };
    // Reads f.AccountClass through the reference, which is already set above by the time a rule
    // calls it.
    rates.ICURate = [&] { return department::GetICURate(conn, revenueId, code, f.AccountClass); };
    rates.ListingRate = [&](QChar letter) -> std::optional<double> {
        db::Recordset listing = conn.cached(DB_HERE, "SELECT * FROM DEDUVUROZ..tbBillExamListing "
                                                     "WHERE RevenueID = ? AND ItemID = ?")
                                    .bind(1, lineDepartment)
                                    .bind(2, code)
                                    .query();
        if (listing.Eof())
            return std::nullopt;
        // The column name is built from the letter: 'C' reads "HMORateC".
        const QString column = QStringLiteral("HMORate") + letter;
        return rt::CDbl(db::fromStored(listing.text(column)));
    };
    rates.MasterRateF = [&]() -> std::optional<double> {
        // The CT, X-ray and ultrasound forms read their own department's master; the others read
        // the line's department.
        db::Recordset master =
            department::examMasterRecord(conn, ownSection ? revenueId : lineDepartment, code);
        if (master.Eof())
            return std::nullopt;
        return rt::CDbl(master.value(u"RateF"));
    };
    rates.ExamHmoRate = [&](const QString& letter) {
        return department::GetExamHMORate(conn, revenueId, siteCode, code, letter).toDouble();
    };
    return chooseReceivableRate(f, rates);
}

} // namespace pricing
