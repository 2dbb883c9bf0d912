/*
 * Rate rules that use no database. chooseRate folds the optional rates in rule order,
 * evaluationApplies decides whether the cash basis counts, and rateCell turns a stored cell into
 * an optional number.
 */
#include "AssessmentRate.h"

#include <platform/runtime/Conversion.h>

namespace billing::assessment {

namespace rt = platform::runtime;

double chooseRate(const RateFacts& f)
{
    double rate = 0;
    // The lambda overwrites only when a value is present, so a missing rate keeps the earlier
    // choice.
    const auto take = [&rate](const std::optional<double>& value) {
        if (value)
            rate = *value;
    };
    take(f.RateA);
    if (f.Evaluate) {
        const QString basis = f.CashBasis.trimmed();
        // A basis of " 3 " trims to 3 and takes the class rate, while "" is not numeric and takes
        // rate G.
        if (!rt::IsNumeric(basis) || rt::Val(basis) == 1)
            take(f.RateG);
        else if (rt::Val(basis) == 2)
            take(f.RateA);
        else
            take(f.ClassRate);
    }
    if (f.StationICU)
        take(f.RateG);
    if (f.FundPatient)
        take(f.RateF);
    if (f.ERPatient)
        take(f.RateI);
    return rate;
}

bool evaluationApplies(const EvaluationInput& in)
{
    if (!in.OwnSectionSearch)
        return !in.OutPatient;
    return (in.WalkIn && in.SwitchWalkIn) || (in.OutPatient && in.SwitchOPD) ||
           (in.InPatient && in.SwitchIPD);
}

std::optional<double> rateCell(const QString& cell)
{
    QString text = cell;
    text.replace(QLatin1Char('`'), QLatin1Char('\''));
    if (text.trimmed().isEmpty() || !rt::IsNumeric(text))
        return std::nullopt;
    return rt::CDbl(text);
}

} // namespace billing::assessment
