/*
 * Draws charge-slip numbers from site, section or per-department counters, and keeps the last
 * numbers for the printed forms. drawChargeSlip chooses the counter. At TARVO it uses the site
 * table. When the revenue counter switch is on, or the form is not a section form, it uses the
 * department's ChargeSlipNum. Otherwise it uses the section table from kSections. Every path goes
 * through draw, which adds the not-Null condition and turns a missing value into a NoCounter
 * error. GetChargeSlipNum draws for the current department and keeps the result through
 * keepChargeSlip. The kept numbers live in log-in state and are emptied by ClearSectionSlipNums.
 */
#include "ChargeSlip.h"

#include "DepartmentContext.h"
#include "FeatureSwitches.h"
#include "Site.h"
#include "SiteRecord.h"

#include <db/Connection.h>
#include <db/Counter.h>
#include <platform/runtime/Error.h>
#include <shared/Program.h>

#include <optional>

namespace department {
namespace {

// A section's single-row counter table, its column and the letter after the number.
struct SectionCounter {
    // The form name is compared exactly, case included, with the department's CurrentRevenueForm.
    const char* form;
    const char* table;
    const char* column;
    // The letter is appended after the counter: the CT counter at 7 gives "C7S".
    const char* letter;
    SlipSection section;
};

// These tables are drawn with no WHERE clause, since each holds one row. Mammo and Nuclear keep
// their counters under columns other than CSlip.
constexpr SectionCounter kSections[] = {
    {"CTSCAN", "DEDUVUROZ..tbCTOpd", "CSlip", "S", SlipSection::CT},
    {"XRAY", "DEDUVUROZ..tbXROpd", "CSlip", "X", SlipSection::Xray},
    {"ULTRA", "DEDUVUROZ..tbULOpd", "CSlip", "U", SlipSection::Ultrasound},
    {"MRI", "DEDUVUROZ..tbmriopd", "CSlip", "N", SlipSection::MRI},
    {"MAMMO", "DEDUVUROZ..tbMammoSlip", "RefNum", "M", SlipSection::Mammo},
    {"OBULTRA", "DEDUVUROZ..tbOBULOPD", "CSlip", "W", SlipSection::OBUltrasound},
    {"NUCLEAR", "DEDUVUROZ..tbNucSlip", "ChargeSlip", "K", SlipSection::Nuclear},
};

// The scan is linear. Any form not listed gives nullptr, which sends drawChargeSlip to the
// department's own counter.
const SectionCounter* sectionOf(const QString& form)
{
    for (const SectionCounter& s : kSections) {
        if (form == QLatin1String(s.form))
            return &s;
    }
    return nullptr;
}

// The error's source is the table and column joined by a dot, for example
// "DEDUVUROZ..tbXROpd.CSlip".
[[noreturn]] void refuse(const QString& revenueId, const QString& counter)
{
    throw platform::Error(platform::errnum::NoCounter, noChargeSlipCounterText(revenueId), counter);
}

// Draws from `column` of `table`, refusing a missing row and (unless nullValue is given) an
// empty counter.
qlonglong draw(db::Connection& connection, const QString& revenueId, const QString& table,
               const QString& column, QString where, const QVariantList& parameters,
               std::optional<qlonglong> nullValue = std::nullopt)
{
    // Without nullValue, a not-Null test is added so that an empty counter matches no row and is
    // refused. "RevenueID = ?" on ChargeSlipNum becomes "RevenueID = ? AND ChargeSlipNum IS NOT
    // NULL", and an empty where becomes the test alone.
    if (!nullValue) {
        const QString filled = column + QStringLiteral(" IS NOT NULL");
        where = where.isEmpty() ? filled : where + QStringLiteral(" AND ") + filled;
    }
    const std::optional<qlonglong> value =
        db::drawCounter(connection, table, column, where, parameters, nullValue.value_or(0));
    // nullopt means no row matched: either the row is missing or, when filtered, the counter is
    // Null.
    if (!value)
        refuse(revenueId, table + QLatin1Char('.') + column);
    return *value;
}

} // namespace

QString noChargeSlipCounterText(const QString& revenueId)
{
    return QStringLiteral("Cannot save: no charge slip number could be drawn for department %1, "
                          "whose charge slip counter is not set up.\nPlease contact IT "
                          "department.")
        .arg(revenueId);
}

ChargeSlip drawChargeSlip(db::Connection& connection, const ChargeSlipDepartment& department,
                          bool inPatient)
{
    // This is refused before anything is read or written, so no increment happens outside the
    // save's transaction.
    if (connection.transactionDepth() == 0)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("A charge slip number is drawn only inside the "
                                             "save's transaction."),
                              QStringLiteral("DrawChargeSlip"));
    const QVariantList revenue{department.revenueId};
    ChargeSlip slip;
    qlonglong n = 0;
    QString suffix = department.refNumSuffix;

    // TARVO bypasses both the feature switch and the section forms. Its number has no "C" or
    // suffix: revenue "RAD" with IPDSlip 152 gives "RAD152".
    if (atSite(department.siteCode, Site::TARVO)) {
        const QString column = inPatient ? QStringLiteral("IPDSlip") : QStringLiteral("OPDSlip");
        n = draw(connection, department.revenueId,
                 QStringLiteral("CLINICAL_AREA..tbchargeslipsetup"), column,
                 QStringLiteral("Revenueid = ?"), revenue);
        slip.counter = QString::number(n);
        slip.number = department.revenueId + slip.counter;
        // Marked as Site, so keepChargeSlip stores it as the CT number.
        slip.section = SlipSection::Site;
        return slip;
    }

    const QString revenues = QStringLiteral("DEDUVUROZ..tbDeduvurozRevenues");
    const QString byRevenue = QStringLiteral("RevenueID = ?");
    const SectionCounter* section = sectionOf(department.form);
    // The switch takes precedence over the section forms. Passing 1 makes an empty ChargeSlipNum
    // draw as 1 instead of being refused.
    if (department.revenueSlipCounter) {
        n = draw(connection, department.revenueId, revenues, QStringLiteral("ChargeSlipNum"),
                 byRevenue, revenue, 1);
    } else if (section) {
        n = draw(connection, department.revenueId, QString::fromLatin1(section->table),
                 QString::fromLatin1(section->column), {}, {});
        // The section letter replaces the department's own suffix.
        suffix = QString::fromLatin1(section->letter);
        slip.section = section->section;
    } else {
        // This is the same counter as in the switch case, but here an empty value is refused.
        n = draw(connection, department.revenueId, revenues, QStringLiteral("ChargeSlipNum"),
                 byRevenue, revenue);
    }
    slip.counter = QString::number(n);
    // Counter 152 with suffix "X" gives "C152X"; with an empty suffix it gives "C152".
    slip.number = QStringLiteral("C") + slip.counter + suffix;
    return slip;
}

ChargeSlipNumbers& chargeSlipNumbers()
{
    // The numbers are held in log-in state, not for the whole run of the program.
    return shared::prog().loginState<ChargeSlipNumbers>();
}

ChargeSlipDepartment currentChargeSlipDepartment()
{
    const DepartmentContext& d = departmentContext();
    // The values are in the field order of ChargeSlipDepartment: site code, switch, revenue ID,
    // form, suffix.
    return {siteRecord().SiteCode, featureSwitches().FeatureRevenueSlipCounter, d.CurrentRevenueID,
            d.CurrentRevenueForm, d.CurrentRefNumSuffix};
}

QString GetChargeSlipNum(db::Connection& connection, bool inPatient)
{
    const ChargeSlip slip = drawChargeSlip(connection, currentChargeSlipDepartment(), inPatient);
    // The number is kept at once, before the caller's transaction has committed.
    keepChargeSlip(slip);
    return slip.number;
}

void keepChargeSlip(const ChargeSlip& slip)
{
    ChargeSlipNumbers& kept = chargeSlipNumbers();
    // The counter is kept for every section, None included.
    kept.LastChargeSlipCounter = slip.counter;
    switch (slip.section) {
    // Site falls through to CT, so the TARVO number ends up in CTSlipNum.
    case SlipSection::Site:
    case SlipSection::CT:
        kept.CTSlipNum = slip.number;
        break;
    case SlipSection::Xray:
        kept.XraySlipNum = slip.number;
        break;
    case SlipSection::Ultrasound:
        kept.UltrasoundSlipNum = slip.number;
        break;
    case SlipSection::MRI:
        kept.MRISlipNum = slip.number;
        break;
    case SlipSection::Mammo:
        kept.MammoSlipNum = slip.number;
        break;
    case SlipSection::OBUltrasound:
        kept.OBUltrasoundSlipNum = slip.number;
        break;
    case SlipSection::Nuclear:
        kept.NuclearSlipNum = slip.number;
        break;
    // A number from the department counter updates only LastChargeSlipCounter.
    case SlipSection::None:
        break;
    }
}

void ClearSectionSlipNums()
{
    ChargeSlipNumbers& kept = chargeSlipNumbers();
    // LastChargeSlipCounter is left as it is.
    for (QString* s :
         {&kept.XraySlipNum, &kept.CTSlipNum, &kept.UltrasoundSlipNum, &kept.MRISlipNum,
          &kept.MammoSlipNum, &kept.OBUltrasoundSlipNum, &kept.NuclearSlipNum})
        s->clear();
}

bool linesPostedUnder(db::Connection& connection, const QString& reference)
{
    // One row under the reference is enough; LIMIT 1 stops the search at the first.
    return !connection
                .cached(DB_HERE, "SELECT 1 FROM DEDUVUROZ..tbDeduvurozRequests WHERE RefNum = ? "
                                 "LIMIT 1")
                .bind(1, reference)
                .query()
                .Eof();
}

} // namespace department
