/*
 * Fills one receivable line from a typed exam code. The current department's form picks the
 * picker's search mode, and the record found is priced for the patient. A duplicate is refused
 * before any mark-up or warning lookup, and the amounts become grid text with the fixed-rate
 * flags. searchModeOf, OptionMarkUp and zeroAmountText are the helpers the entry and its window
 * share.
 */
#include "ReceivableExam.h"

#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/ExamListing.h>
#include <department/PatientClass.h>
#include <pricing/ExamPricing.h>
#include <pricing/MarkUpAmounts.h>
#include <pricing/ReceivableRates.h>

namespace billing::receivables {

using Picker = components::MasterFilePicker;

namespace {

long searchModeOf(const QString& form)
{
    // Only these three forms get a section of their own; every other form searches the other
    // revenues.
    if (form == QLatin1String("CTSCAN"))
        return Picker::CTExams;
    if (form == QLatin1String("XRAY"))
        return Picker::XRayExams;
    if (form == QLatin1String("ULTRA"))
        return Picker::UltraSoundExams;
    return Picker::OtherRevenues;
}

} // namespace

QString zeroAmountText(const QString& examName)
{
    return QStringLiteral("Cannot process Zero Amount.") + examName +
           QStringLiteral(". Contact IT department for details.");
}

double OptionMarkUp(double price, double value, const QString& op)
{
    // Worked example with price 100 and value 20: "+" gives 20, "*" gives 2000, and an empty or
    // unknown operator gives 50.
    if (op == QLatin1String("+"))
        return value;
    if (op == QLatin1String("*"))
        return price * value;
    return price * 0.5;
}

ExamEntry enterReceivableExam(db::Connection& conn, Picker& picker, QString& searchText,
                              const ExamEntryRequest& request,
                              const std::function<bool(const QString& code)>& selectedElsewhere)
{
    const department::DepartmentContext& dept = department::departmentContext();
    const long mode = searchModeOf(dept.CurrentRevenueForm);
    picker.SearchMode = true;
    // Only the other-revenues search is narrowed to the line's own department; the exam sections
    // search their fixed listings.
    if (mode == Picker::OtherRevenues)
        picker.OtherSectionID = request.lineDepartment;
    ExamEntry e;
    // When nothing is picked, the default entry is returned: outcome NotFound and every cell
    // empty.
    if (!picker.SearchListing(searchText, mode))
        return e;
    const components::RatedRecord& record = pricing::foundRecord(picker, mode);
    e.code = record.ResultCode();
    e.name = record.Name();
    const double price = pricing::receivableExamRate(
        conn, record, dept.CurrentRevenueID, dept.CurrentRevenueForm, request.lineDepartment,
        request.idNo, request.rateClass, request.companyMarkUp);
    // Other revenues get no classification; exams whose record has a blank one fall back to "A".
    if (mode != Picker::OtherRevenues)
        e.classification =
            record.Classification().isEmpty() ? QStringLiteral("A") : record.Classification();
    // A duplicate returns with its code, name and classification but no amounts, so the caller
    // must not write it to the line.
    if (selectedElsewhere(e.code)) {
        e.outcome = ExamEntryOutcome::Duplicate;
        return e;
    }
    const double markUp = OptionMarkUp(price, request.optionMarkUp, request.optionOperator);
    // The Holiday box adds the option mark-up to the portable price only. With price 100, "+" and
    // value 20, ticking Holiday gives 120 here, while the regular price stays 100.
    const double portable = request.holiday ? price + markUp : price;
    e.currentChargesWarning = department::currentChargesWarning(
        conn, request.idNo, dept.CurrentRevenueID, e.code, e.name);
    e.regular = pricing::formatAmount(price);
    e.portablePrice = pricing::formatAmount(portable);
    e.price = request.portable ? e.portablePrice : e.regular;
    e.fixed = department::IsFixedRate(conn, dept.CurrentRevenueID, e.code);
    e.canEdit = e.fixed ? QStringLiteral("Y") : QStringLiteral("N");
    e.fixedRate = e.fixed ? QStringLiteral("True") : QStringLiteral("False");
    // The zero test reads the text just formatted, so the outcome matches the amount the grid will
    // show.
    e.outcome =
        pricing::cellNumber(e.price) == 0 ? ExamEntryOutcome::ZeroAmount : ExamEntryOutcome::Priced;
    return e;
}

} // namespace billing::receivables
