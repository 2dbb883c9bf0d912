#include "MarkUpAmounts.h"

#include <platform/runtime/Conversion.h>
#include <platform/runtime/Format.h>

namespace pricing {

namespace rt = platform::runtime;

namespace {

const QString kZero = QStringLiteral("0.00");
const QString kMD = QStringLiteral("MD");

// The five mark-ups a row may carry besides the limit.
enum class Kind { Stat, Beyond, ER, Holiday, Portable };

struct Row {
    ExamRowCells& cells;
    const MarkUpSettings& s;
    const MarkUpConditions& c;
    RequestWindow window;
    RepriceOutcome outcome;

    bool outPatient() const { return window == RequestWindow::OutPatient; }
    bool inPatient() const { return window == RequestWindow::InPatient; }
    bool receivable() const { return window == RequestWindow::Receivable; }
    bool assessment() const { return window == RequestWindow::Assessment; }
    double price() const { return cellNumber(cells.Price); }
    double quantity() const { return cellNumber(cells.Quantity); }

    bool holds(Kind k) const
    {
        switch (k) {
        case Kind::Stat:
            return c.Stat || cells.RowStatFlag == QLatin1String("Y");
        case Kind::Beyond:
            return c.BeyondRegHrsActive;
        case Kind::ER:
            return c.ERPatient;
        case Kind::Holiday:
            return c.Holiday;
        case Kind::Portable:
            return c.Portable;
        }
        return false;
    }
    bool exempt(Kind k) const
    {
        switch (k) {
        case Kind::Stat:
            return s.ExStat;
        case Kind::Beyond:
            return s.ExBeyond;
        case Kind::ER:
            return s.ExER;
        case Kind::Holiday:
            return s.ExHoliday;
        case Kind::Portable:
            return s.ExPortable;
        }
        return false;
    }
    bool counted(Kind k) const { return holds(k) && !exempt(k); }

    void clear()
    {
        cells.PortablePrice = kZero;
        cells.Limit = kZero;
        cells.BeyondHours = kZero;
        cells.Company = kZero;
        cells.Stat = kZero;
        cells.ER = kZero;
        cells.Holiday = kZero;
        if (inPatient() && !c.Stat)
            cells.Routine = QStringLiteral("Routine");
    }

    // Writes one mark-up's amount into its cell; an unknown operator writes nothing.
    void put(QString& cell, const QString& op, double value, double q)
    {
        // The assessment's "*" mark-ups take the portable mark-up as an addition to the price
        // while "Portable" is ticked, whatever the portable operator is.
        const double p =
            assessment() && c.Portable && op == QLatin1String("*") ? price() + s.PMarkUp : price();
        const std::optional<double> amount = markUpAmount(op, value, p, q);
        if (amount)
            cell = plainNumber(*amount);
        else
            ++outcome.UnknownOperators;
    }

    // The mark-ups of the out-patient and receivable windows take the quantity; the in-patient
    // ones do not.
    double markUpQuantity() const { return inPatient() ? 1.0 : quantity(); }

    void computeLimit()
    {
        put(cells.Limit, s.HMarkUpLimitOperator, s.HighestMarkUpLimit, markUpQuantity());
    }

    void compute(Kind k)
    {
        switch (k) {
        case Kind::Stat:
            if (s.Markup != 0)
                put(cells.Stat, s.MarkUpOperator, s.Markup, markUpQuantity());
            if (inPatient())
                cells.Routine = statDescription(s.MarkUpOperator, s.Markup);
            return;
        case Kind::Beyond:
            if (s.BeyondRegHrsMarkUp != 0)
                put(cells.BeyondHours, s.BeyondRegHrsMarkUpOperator, s.BeyondRegHrsMarkUp,
                    markUpQuantity());
            return;
        case Kind::ER:
            if (s.ERPatientMarkUp != 0)
                put(cells.ER, s.ERPatientOperator, s.ERPatientMarkUp, markUpQuantity());
            return;
        case Kind::Holiday:
            if (s.HolidayMarkUp == 0)
                return;
            // The out-patient "*" holiday mark-up is the price times the value, once for the
            // row; the other operators count the quantity as the other mark-ups do.
            if (outPatient() && s.HolidayOperator == QLatin1String("*"))
                cells.Holiday = plainNumber(price() * s.HolidayMarkUp);
            else
                put(cells.Holiday, s.HolidayOperator, s.HolidayMarkUp, markUpQuantity());
            return;
        case Kind::Portable:
            // A doctors' fee row has no portable price.
            if ((outPatient() || assessment()) && cells.Department == kMD)
                return;
            if (s.PMarkUp == 0)
                return;
            if (receivable()) {
                put(cells.PortablePrice, s.Operator, s.PMarkUp, quantity());
                return;
            }
            if (s.Operator == QLatin1String("*")) {
                const double p = price();
                cells.PortablePrice = plainNumber(p + p * s.PMarkUp);
            } else {
                put(cells.PortablePrice, s.Operator, s.PMarkUp, 1.0);
            }
            return;
        }
    }

    void inPatientMarkUps()
    {
        static constexpr Kind order[] = {Kind::Stat, Kind::Beyond, Kind::ER, Kind::Holiday,
                                         Kind::Portable};
        int holding = 0;
        for (Kind k : order)
            holding += holds(k) ? 1 : 0;
        if (s.HighestMarkUpLimit != 0 && holding >= 2)
            computeLimit();
        for (Kind k : order)
            if (holds(k))
                compute(k);
    }

    void outPatientMarkUps()
    {
        static constexpr Kind all[] = {Kind::Stat, Kind::Beyond, Kind::ER, Kind::Holiday,
                                       Kind::Portable};
        int countedTotal = 0;
        for (Kind k : all)
            countedTotal += counted(k) ? 1 : 0;
        const bool limitDue = s.HighestMarkUpLimit != 0 && countedTotal >= 2;
        static constexpr Kind steps[] = {Kind::Beyond, Kind::ER, Kind::Holiday, Kind::Portable,
                                         Kind::Stat};
        for (Kind k : steps) {
            const int others = countedTotal - (counted(k) ? 1 : 0);
            const bool open = exempt(k) || (holds(k) && others >= 1);
            if (open && limitDue && counted(k))
                computeLimit();
            if (k == Kind::Portable) {
                if (c.Portable)
                    compute(k);
            } else if (open && holds(k)) {
                compute(k);
            }
        }
        static constexpr Kind repeat[] = {Kind::Stat, Kind::Beyond, Kind::ER, Kind::Holiday};
        for (Kind k : repeat)
            if (counted(k))
                compute(k);
    }

    // The assessment: the kinds in their stacking order (a kind exempt from the limit at once,
    // another only beside a second active kind that is not exempt, after the limit), then every
    // active kind that is not exempt once more. Each computation that meets an unknown operator
    // counts, so the window shows the message as often as it met one.
    void assessmentMarkUps()
    {
        static constexpr Kind all[] = {Kind::Portable, Kind::Beyond, Kind::ER, Kind::Holiday,
                                       Kind::Stat};
        int countedTotal = 0;
        for (Kind k : all)
            countedTotal += counted(k) ? 1 : 0;
        for (Kind k : all) {
            if (!holds(k))
                continue;
            if (exempt(k)) {
                compute(k);
            } else if (countedTotal >= 2) {
                if (s.HighestMarkUpLimit != 0)
                    computeLimit();
                compute(k);
            }
        }
        static constexpr Kind single[] = {Kind::Stat, Kind::Beyond, Kind::ER, Kind::Holiday,
                                          Kind::Portable};
        for (Kind k : single)
            if (counted(k))
                compute(k);
    }

    // The mark-ups exempt from the limit that apply to the line: charged beside the limit.
    double exemptBesideLimit() const
    {
        double sum = 0;
        if (s.ExStat && c.Stat)
            sum += cellNumber(cells.Stat);
        if (s.ExPortable && c.Portable)
            sum += cellNumber(cells.PortablePrice);
        if (s.ExBeyond && c.BeyondRegHrsActive)
            sum += cellNumber(cells.BeyondHours);
        if (s.ExER && c.ERPatient)
            sum += cellNumber(cells.ER);
        if (s.ExHoliday && c.Holiday)
            sum += cellNumber(cells.Holiday);
        return sum;
    }

    // The assessment's fold: the limit in place of the kinds that are not exempt; else the
    // portable price in place of the amount; a doctors' fee line takes no mark-up without a limit.
    void foldAssessment()
    {
        const double amount = cellNumber(cells.Amount);
        const double limit = cellNumber(cells.Limit);
        const double portable = cellNumber(cells.PortablePrice);
        const double beyond = cellNumber(cells.BeyondHours);
        const double company = cellNumber(cells.Company);
        const double stat = cellNumber(cells.Stat);
        const double er = cellNumber(cells.ER);
        const double holiday = cellNumber(cells.Holiday);
        const bool md = cells.Department == kMD;
        double total = 0;
        if (limit != 0) {
            total = amount + limit + exemptBesideLimit();
        } else if (!md && c.Portable) {
            total = portable + beyond + company + stat + er + holiday;
        } else if (md) {
            total = amount;
        } else {
            total = amount + portable + beyond + company + stat + er + holiday;
        }
        cells.Amount = formatAmount(total);
        clear();
    }

    // The receivable window: every mark-up that applies is worked out from the unit price, and
    // the limit charge when two or more that are not exempt coincide.
    void receivableMarkUps()
    {
        static constexpr Kind order[] = {Kind::Stat, Kind::Beyond, Kind::ER, Kind::Holiday,
                                         Kind::Portable};
        int countedTotal = 0;
        for (Kind k : order)
            countedTotal += counted(k) ? 1 : 0;
        if (s.HighestMarkUpLimit != 0 && countedTotal >= 2)
            computeLimit();
        for (Kind k : order)
            if (holds(k))
                compute(k);
    }

    // The receivable window's fold: the limit charge in place of the mark-ups that are not
    // exempt, else every mark-up.
    void foldReceivable()
    {
        const double amount = cellNumber(cells.Amount);
        const double limit = cellNumber(cells.Limit);
        const double portable = cellNumber(cells.PortablePrice);
        const double beyond = cellNumber(cells.BeyondHours);
        const double stat = cellNumber(cells.Stat);
        const double er = cellNumber(cells.ER);
        const double holiday = cellNumber(cells.Holiday);
        double total = amount;
        if (limit != 0) {
            total += limit + exemptBesideLimit();
        } else {
            total += beyond + portable + cellNumber(cells.Company) + stat + er + holiday;
        }
        cells.Amount = formatAmount(total);
        clear();
    }

    // ComputeAmountMarkup: the limit in place of the mark-ups that are not exempt, else the
    // portable price in place of the amount, else the STAT-ticked sum, else the amount.
    void fold()
    {
        const double amount = cellNumber(cells.Amount);
        const double limit = cellNumber(cells.Limit);
        const double portable = cellNumber(cells.PortablePrice);
        const double company = cellNumber(cells.Company);
        const double stat = cellNumber(cells.Stat);
        const double er = cellNumber(cells.ER);
        const double holiday = cellNumber(cells.Holiday);
        const bool md = cells.Department == kMD;
        double total = 0;
        if (limit != 0) {
            total = amount + limit + exemptBesideLimit();
        } else if (!md && c.Portable) {
            total = portable + company + stat + er + holiday;
        } else if (!md && c.Stat) {
            total = amount + portable + company + stat + er + holiday;
        } else {
            // The out-patient holiday mark-up reaches the amount on its own.
            total = outPatient() ? amount + holiday : amount;
        }
        cells.Amount = formatAmount(total);
        clear();
    }
};

} // namespace

double cellNumber(const QString& cell)
{
    try {
        return rt::Val(cell);
    } catch (const platform::Error&) {
        // Beyond the range of a double: not a money amount.
        return 0;
    }
}

QString formatAmount(double value)
{
    return rt::Format(value, QStringLiteral("0.00"));
}

QString plainNumber(double value)
{
    return rt::CStr(value);
}

QString statDescription(const QString& op, double value)
{
    if (value == 0)
        return QStringLiteral("Routine");
    return op + rt::Str(value);
}

std::optional<double> markUpAmount(const QString& op, double value, double price, double quantity)
{
    if (op == QLatin1String("+"))
        return quantity * value;
    if (op == QLatin1String("*"))
        return quantity * (price * value);
    if (op == QLatin1String("-"))
        return quantity * (-value);
    if (op == QLatin1String("/"))
        return quantity * (price / value);
    return std::nullopt;
}

RepriceOutcome InitMarkUps(ExamRowCells& cells, const MarkUpSettings& settings,
                           const MarkUpConditions& conditions, RequestWindow window)
{
    Row row{cells, settings, conditions, window, {}};
    if (cells.Code.trimmed().isEmpty())
        return {};
    cells.Amount = formatAmount(row.quantity() * row.price());
    row.clear();
    if (window == RequestWindow::Receivable) {
        row.receivableMarkUps();
        row.foldReceivable();
        return row.outcome;
    }
    if (window == RequestWindow::Assessment) {
        row.assessmentMarkUps();
        if (cells.Location.isEmpty())
            row.foldAssessment();
        return row.outcome;
    }
    if (window == RequestWindow::InPatient)
        row.inPatientMarkUps();
    else
        row.outPatientMarkUps();
    if (cells.Location.isEmpty())
        row.fold();
    return row.outcome;
}

} // namespace pricing
