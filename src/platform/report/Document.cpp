/*
 * Lays out and paints a report template, in twips. Layout::run fetches the rows from the
 * DataSource, binds every expression through RunBinder, sorts the rows, opens the subreport
 * documents, and paginates the sections into bands. Context evaluates expressions for one band. It
 * reads column, parameter, look-up and formula slots and folds aggregates over the band's range of
 * sorted rows. Document paints a page, or for a subreport its continuous flow, band by band,
 * pushing objects below any object that grew. paintPage on a device scales pixels so that one
 * painter unit is one twip.
 */
#include "Document.h"

#include "Report.h"
#include "RichText.h"

#include <platform/fonts/FontMapping.h>
#include <platform/runtime/Error.h>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <utility>

namespace platform::report {

namespace {

QFont makeFont(const FontSpec& spec)
{
    fonts::installSubstitutions();
    QFont font(spec.family);
    // Fonts are sized in twips so that one painter unit is one twip on every device.
    font.setPixelSize(qMax(1, qRound(spec.points * 20)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}

QString objectText(const ReportObject& o, const QVariant& value)
{
    // Text objects show their value as it is; fields, and every other kind, go through formatValue
    // with the object's format.
    return o.kind == ObjectKind::Text ? value.toString() : formatValue(value, o.format);
}

int textFlags(const ReportObject& o)
{
    // Growing objects wrap at word boundaries; fixed ones keep one line. Text is always
    // top-aligned.
    return int(o.align) | Qt::AlignTop | (o.canGrow ? Qt::TextWordWrap : Qt::TextSingleLine);
}

Error withLine(const Error& e, const Template& t, int line)
{
    // Keeps the error's number and source and only prefixes where it happened.
    return Error(e.Number(),
                 QStringLiteral("Report template %1, line %2: %3")
                     .arg(t.source)
                     .arg(line)
                     .arg(e.Description()),
                 e.Source());
}

QString bareName(const QString& name)
{
    return name.startsWith(u'@') ? name.mid(1) : name;
}

// Names of a run: formulas first, then the columns, then Query.Column of the look-ups.
class RunBinder : public Binder {
public:
    RunBinder(const Template& t, const RunData& data) : m_template(t), m_data(data) {}

    Slot resolveName(const QString& name) const override
    {
        // Formulas shadow columns of the same name, and columns shadow look-ups. An unknown name
        // gives an empty Slot.
        for (int i = 0; i < m_template.formulas.size(); ++i) {
            if (m_template.formulas[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return {Slot::Formula, i};
        }
        const int column = m_data.table.columnIndex(name);
        if (column >= 0)
            return {Slot::Column, column};
        // "Query.Column" is split at the first dot. dot > 0 means a leading dot is never taken for
        // a look-up.
        const qsizetype dot = name.indexOf(u'.');
        if (dot > 0) {
            for (int q = 0; q < m_data.lookupNames.size(); ++q) {
                if (m_data.lookupNames[q].compare(name.left(dot), Qt::CaseInsensitive) == 0) {
                    const int c = m_data.lookups[q].columnIndex(name.mid(dot + 1));
                    if (c >= 0)
                        return {Slot::Lookup, q, c};
                }
            }
        }
        return {};
    }

    Slot resolveParameter(const QString& name) const override
    {
        for (int i = 0; i < m_template.parameters.size(); ++i) {
            // Template parameter names may carry a leading @ and are compared bare, so the name
            // the expression uses matches either form.
            if (bareName(m_template.parameters[i].name).compare(name, Qt::CaseInsensitive) == 0)
                return {Slot::Parameter, i};
        }
        return {};
    }

private:
    const Template& m_template;
    const RunData& m_data;
};

} // namespace

// Evaluation of expressions for one band of one page.
class Context : public ExpressionContext {
public:
    Context(const Document& doc, const Band& band, int page, int pageCount)
        : m_doc(doc), m_band(band), m_page(page), m_pageCount(pageCount)
    {
    }

    QVariant slotValue(const Slot& slot) const override
    {
        const RunData& d = m_doc.m_laid->data;
        switch (slot.kind) {
        case Slot::Column:
            // Band rows are positions in the sorted order, mapped through order to table rows. A
            // row outside the range, such as the -1 of a report header with no rows, reads as
            // null.
            if (m_band.row < 0 || m_band.row >= int(d.order.size()))
                return {};
            return d.table.rows[d.order[m_band.row]].value(slot.index);
        case Slot::Parameter:
            return d.parameters.value(slot.index);
        case Slot::Lookup:
            // A look-up contributes only its first row; an empty look-up reads as null.
            if (d.lookups[slot.index].rows.isEmpty())
                return {};
            return d.lookups[slot.index].rows.first().value(slot.column);
        case Slot::Formula: {
            const FormulaSpec& f = m_doc.m_template->formulas[slot.index];
            // m_depth is mutable because slotValue is const. Formula evaluations nested more than
            // 32 deep on one context are taken as a formula that refers to itself.
            if (m_depth > 32)
                throw Error(errnum::InvalidProcedureCall,
                            QStringLiteral("Formula %1 refers to itself").arg(f.name));
            ++m_depth;
            const QVariant v = f.expression.evaluate(*this);
            --m_depth;
            return v;
        }
        case Slot::Unbound:
            break;
        }
        return {};
    }

    QVariant aggregate(Aggregate fn, const ExpressionNode& arg, int scope) const override
    {
        // A negative scope folds the band's own range, 0 folds every row, and n > 0 folds the
        // group of level n that holds the band's row.
        int begin = m_band.scopeBegin;
        int end = m_band.scopeEnd;
        const int rows = int(m_doc.m_laid->data.order.size());
        if (scope == 0) {
            begin = 0;
            end = rows;
        } else if (scope > 0) {
            begin = 0;
            end = 0;
            const auto& groupStarts = m_doc.m_laid->data.groupStarts;
            // A scope beyond the number of groups, or a band without a row, leaves the range
            // empty.
            if (scope <= int(groupStarts.size()) && m_band.row >= 0) {
                const std::vector<int>& starts = groupStarts[size_t(scope - 1)];
                // The end is found by scanning forward while the group start stays the same. With
                // starts [0,0,0,3,3] and row 4, the range is 3..5.
                begin = starts[size_t(m_band.row)];
                end = m_band.row + 1;
                while (end < rows && starts[size_t(end)] == begin)
                    ++end;
            }
        }
        Band at = m_band;
        double sum = 0;
        qlonglong count = 0;
        QVariant best;
        bool integers = true;
        for (int r = begin; r < end; ++r) {
            at.row = r;
            // Each row is evaluated through a fresh Context for that row. Nulls are skipped and
            // are not counted.
            const QVariant v = evaluateNode(arg, Context(m_doc, at, m_page, m_pageCount));
            if (!v.isValid() || v.isNull())
                continue;
            ++count;
            if (fn == Aggregate::Min || fn == Aggregate::Max) {
                // The first non-null value becomes best; after that, compareValues decides.
                if (!best.isValid() || (fn == Aggregate::Min ? compareValues(v, best) < 0
                                                             : compareValues(v, best) > 0))
                    best = v;
            } else if (fn != Aggregate::Count) {
                // The sum stays an integer only while every non-null value is Int or LongLong,
                // even though it adds up as a double. An empty range sums to integer 0.
                integers =
                    integers && (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int);
                sum += toNumber(v);
            }
        }
        switch (fn) {
        case Aggregate::Sum:
            return integers ? QVariant(qlonglong(sum)) : QVariant(sum);
        case Aggregate::Count:
            return count;
        case Aggregate::Average:
            // The average is null when no row had a value, never a division by zero.
            return count ? QVariant(sum / double(count)) : QVariant();
        case Aggregate::Min:
        case Aggregate::Max:
            return best;
        }
        return {};
    }

    // Band pages are 0-based; formulas see 1-based numbers.
    int pageNumber() const override { return m_page + 1; }
    int pageCount() const override { return m_pageCount; }
    QDateTime printTime() const override { return m_doc.m_laid->data.printTime; }

private:
    const Document& m_doc;
    Band m_band;
    int m_page;
    int m_pageCount;
    mutable int m_depth = 0;
};

// Runs the data of a report and places its sections on pages.
class Layout {
public:
    Layout(Report& report, Document& doc) : m_report(report), m_doc(doc), m_t(*report.m_template) {}

    // The order of steps matters. Binding needs the fetched columns and look-ups. Sorting
    // evaluates the bound keys. Pagination uses the group starts that sorting records.
    void run()
    {
        m_doc.m_template = m_report.m_template;
        fetch();
        bindAll();
        sortRows();
        buildSubreports();
        paginate();
    }

private:
    Report& m_report;
    Document& m_doc;
    const Template& m_t;
    // This member is declared after m_doc, so it is initialised from a bound m_doc.
    std::vector<std::vector<int>>& m_groupStarts = m_doc.m_laid->data.groupStarts;

    Error failure(const Error& e, const QString& what) const
    {
        // The report is named by its file, or by the template source when it has no file name.
        return Error(e.Number(),
                     QStringLiteral("Report %1: %2 failed: %3")
                         .arg(m_report.m_fileName.isEmpty() ? m_t.source : m_report.m_fileName,
                              what, e.Description()),
                     e.Source());
    }

    void fetch()
    {
        RunData& d = m_doc.m_laid->data;
        d.parameters = m_report.m_values;
        // Parameters the caller did not set are padded with nulls up to the template's count.
        while (d.parameters.size() < m_t.parameters.size())
            d.parameters.append(QVariant());
        d.texts = m_report.m_texts;
        d.printTime =
            m_report.m_printTime.isValid() ? m_report.m_printTime : QDateTime::currentDateTime();
        // The folder is the report file's directory. Picture paths are resolved against it.
        d.folder = QFileInfo(m_report.m_fileName.isEmpty() ? m_t.source : m_report.m_fileName)
                       .absolutePath();
        d.database = m_report.m_database;

        NamedValues values;
        for (int i = 0; i < m_t.parameters.size(); ++i)
            values.append({bareName(m_t.parameters[i].name), d.parameters[i]});

        const bool needsData = !m_t.queries.isEmpty() || m_t.procedure;
        DataSource* source = m_report.dataSource();
        // A data source is required only when the template has a query or a procedure.
        if (needsData && !source)
            throw Error(errnum::InvalidProcedureCall,
                        QStringLiteral("Report %1 has no data source").arg(m_t.source));
        bool haveMain = false;
        for (const QuerySpec& q : m_t.queries) {
            DataTable table;
            try {
                // Each query is sent with its DATABASE..object names already rewritten to the
                // report's database.
                table = source->query(overrideDatabase(q.sql, d.database), values, d.database);
            } catch (const Error& e) {
                throw failure(e, QStringLiteral("the query of line %1").arg(q.line));
            }
            // The unnamed query is the main table, and a later unnamed query replaces an earlier
            // one. Named queries become look-ups under their name.
            if (q.name.isEmpty()) {
                d.table = std::move(table);
                haveMain = true;
            } else {
                d.lookups.append(std::move(table));
                d.lookupNames.append(q.name);
            }
        }
        if (m_t.procedure) {
            const ProcedureSpec& p = *m_t.procedure;
            QVariantList args;
            // Procedure arguments are bound and evaluated here, before bindAll. They can read
            // parameters and the look-ups fetched so far, and the page count is 0.
            RunBinder binder(m_t, d);
            Band none;
            for (const Expression& e : p.arguments) {
                try {
                    e.bind(binder);
                    args.append(e.evaluate(Context(m_doc, none, 0, 0)));
                } catch (const Error& err) {
                    throw withLine(err, m_t, p.line);
                }
            }
            try {
                // The report's database, when set, overrides the procedure's own. The procedure's
                // rows replace any main query table.
                d.table = source->callProcedure(d.database.isEmpty() ? p.database : d.database,
                                                p.name, args);
            } catch (const Error& e) {
                throw failure(e, QStringLiteral("the procedure %1").arg(p.name));
            }
            haveMain = true;
        }
        if (!haveMain) {
            // A report without rows of its own prints its details once.
            d.table.rows.append(QVariantList());
        }
        // order starts as the identity, so sort positions equal table rows until sortRows reorders
        // them.
        d.order.resize(size_t(d.table.rows.size()));
        for (size_t i = 0; i < d.order.size(); ++i)
            d.order[i] = int(i);
    }

    void bindAll()
    {
        RunBinder binder(m_t, m_doc.m_laid->data);
        auto bind = [&](const Expression& e, int line) {
            try {
                e.bind(binder);
            } catch (const Error& err) {
                throw withLine(err, m_t, line);
            }
        };
        for (const FormulaSpec& f : m_t.formulas)
            bind(f.expression, 0);
        for (const GroupSpec& g : m_t.groups)
            bind(g.key, 0);
        for (const SortSpec& s : m_t.sorts)
            bind(s.key, 0);
        for (const Section& s : m_t.sections) {
            if (s.suppress)
                bind(*s.suppress, s.line);
            for (const ReportObject& o : s.objects) {
                if (o.value)
                    bind(*o.value, o.line);
                if (o.suppress)
                    bind(*o.suppress, o.line);
            }
        }
    }

    // A sort or group key made once per row, so that comparing two rows allocates nothing.
    struct Key {
        // Null < Number < Text, so nulls come first when ascending and texts come after numbers.
        enum Kind { Null, Number, Text } kind = Null;
        double number = 0;
        QString text; // case-folded: texts sort and group without regard to case

        static Key of(const QVariant& v)
        {
            Key k;
            if (!v.isValid() || v.isNull())
                return k;
            // Booleans sort as numbers. Dates sort as milliseconds since the epoch, so they order
            // by time among the numbers.
            if (isNumberValue(v) || v.typeId() == QMetaType::Bool) {
                k.kind = Number;
                k.number = toNumber(v);
            } else if (isDateValue(v)) {
                k.kind = Number;
                k.number = double(v.typeId() == QMetaType::QDate
                                      ? v.toDate().startOfDay().toMSecsSinceEpoch()
                                      : v.toDateTime().toMSecsSinceEpoch());
            } else {
                k.kind = Text;
                k.text = folded(displayText(v));
            }
            return k;
        }

        // The text case-folded; ASCII text (most keys) by hand, as Qt's folding through its
        // Unicode tables took half of a long report's sorting.
        static QString folded(QString text)
        {
            for (const QChar c : std::as_const(text)) {
                // A single non-ASCII character sends the whole text to Qt's folding.
                if (c.unicode() >= 128)
                    return text.toCaseFolded();
            }
            QChar* chars = nullptr;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const char16_t u = text.at(i).unicode();
                if (u >= u'A' && u <= u'Z') {
                    // data() is taken only at the first capital letter, so text without capitals
                    // is returned untouched.
                    if (!chars)
                        chars = text.data();
                    chars[i] = QChar(char16_t(u + 32));
                }
            }
            return text;
        }

        int compare(const Key& o) const
        {
            if (kind != o.kind)
                return kind < o.kind ? -1 : 1;
            if (kind == Number)
                return number < o.number ? -1 : (o.number < number ? 1 : 0);
            if (kind == Text)
                return text.compare(o.text);
            return 0;
        }
    };

    // Group keys come first and sort keys after, so rows are ordered by group before sort.
    void sortRows()
    {
        RunData& d = m_doc.m_laid->data;
        const int n = int(d.order.size());
        std::vector<const Expression*> expressions;
        std::vector<bool> descending;
        for (const GroupSpec& g : m_t.groups) {
            expressions.push_back(&g.key);
            descending.push_back(g.descending);
        }
        for (const SortSpec& s : m_t.sorts) {
            expressions.push_back(&s.key);
            descending.push_back(s.descending);
        }
        if (expressions.empty())
            return;
        // Keys are computed once per row, by table row, before the order changes.
        const size_t width = expressions.size();
        // The keys form a row-major table, n rows by width columns. The order is still the
        // identity, so r is both the band row and the table row.
        std::vector<Key> keys(size_t(n) * width);
        Band band;
        band.scopeEnd = n;
        for (int r = 0; r < n; ++r) {
            band.row = r;
            const Context ctx(m_doc, band, 0, 0);
            for (size_t k = 0; k < width; ++k)
                keys[size_t(r) * width + k] = Key::of(expressions[k]->evaluate(ctx));
        }
        // stable_sort keeps table order among rows with equal keys. descending flips the result of
        // each key separately.
        std::stable_sort(d.order.begin(), d.order.end(), [&](int a, int b) {
            for (size_t k = 0; k < width; ++k) {
                const int c = keys[size_t(a) * width + k].compare(keys[size_t(b) * width + k]);
                if (c != 0)
                    return descending[k] ? c > 0 : c < 0;
            }
            return false;
        });
        // starts[g][pos] is the position where the level-g group holding pos begins. A row stays
        // in its group only while every key of levels 0..g matches the previous row. With level 0
        // keys [A,A,B] and level 1 keys [x,y,y], the starts are [0,0,2] and [0,1,2].
        m_groupStarts.assign(m_t.groups.size(), std::vector<int>(size_t(n), 0));
        for (int g = 0; g < int(m_t.groups.size()); ++g) {
            std::vector<int>& starts = m_groupStarts[size_t(g)];
            for (int pos = 0; pos < n; ++pos) {
                bool same = pos > 0;
                for (int level = 0; same && level <= g; ++level)
                    same = keys[size_t(d.order[size_t(pos)]) * width + size_t(level)].compare(
                               keys[size_t(d.order[size_t(pos - 1)]) * width + size_t(level)]) == 0;
                starts[size_t(pos)] = same ? starts[size_t(pos - 1)] : pos;
            }
        }
    }

    void buildSubreports()
    {
        for (const Section& s : m_t.sections) {
            for (const ReportObject& o : s.objects) {
                if (o.kind != ObjectKind::Subreport)
                    continue;
                // Documents are kept by template, so a subreport placed twice shares one document.
                Report& sub = m_report.openSubreport(o.text);
                if (!m_doc.m_subreports.contains(sub.m_template.get()))
                    m_doc.m_subreports.insert(sub.m_template.get(),
                                              std::const_pointer_cast<Document>(sub.document()));
            }
        }
    }

    bool suppressed(const Section& s, const Band& band, int page) const
    {
        if (!s.suppress)
            return false;
        try {
            // The page count is 0 during layout.
            return toBoolean(s.suppress->evaluate(Context(m_doc, band, page, 0)));
        } catch (const Error& e) {
            throw withLine(e, m_t, s.line);
        }
    }

    int bandHeight(const Section& s, const Band& band, int page) const
    {
        // A band is as tall as its section, or as the bottom of its lowest placed object when that
        // reaches further.
        int height = s.height;
        for (const QRect& r : m_doc.placeObjects(s, band, page))
            height = qMax(height, r.y() + r.height());
        return height;
    }

    static bool grows(const Section& s)
    {
        // Only sections with a growing object or a subreport are measured band by band; the rest
        // keep their fixed height.
        return std::any_of(s.objects.begin(), s.objects.end(), [](const ReportObject& o) {
            return o.canGrow || o.kind == ObjectKind::Subreport;
        });
    }

    // The sections in printing order, each with its row and the rows its aggregates fold.
    std::vector<Band> sequence() const
    {
        const int n = int(m_doc.m_laid->data.order.size());
        const int groups = int(m_t.groups.size());
        std::vector<Band> out;
        out.reserve(size_t(n) * 2 + 4);
        // A section the template lacks comes back null and is simply skipped.
        auto add = [&](const Section* s, int row, int begin, int end) {
            if (s)
                out.push_back({s, row, begin, end, 0, 0});
        };
        // The report header gets row 0, or -1 with no rows, and folds every row.
        add(m_t.section(SectionKind::ReportHeader), n ? 0 : -1, 0, n);
        const Section* details = m_t.section(SectionKind::Details);
        std::vector<const Section*> headers(size_t(groups) + 1);
        std::vector<const Section*> footers(size_t(groups) + 1);
        for (int g = 1; g <= groups; ++g) {
            headers[size_t(g)] = m_t.section(SectionKind::GroupHeader, g);
            footers[size_t(g)] = m_t.section(SectionKind::GroupFooter, g);
        }
        auto groupEnd = [&](int g, int pos) {
            const std::vector<int>& starts = m_groupStarts[size_t(g - 1)];
            int end = pos + 1;
            while (end < n && starts[size_t(end)] == starts[size_t(pos)])
                ++end;
            return end;
        };
        std::vector<int> currentEnd(size_t(groups) + 1, 0);
        // Group headers are added from the outer level to the inner one where a group starts, then
        // the detail, then footers from the inner level to the outer one where a group ends. With
        // starts [0,0,2] this gives H(0..2) D0 D1 F(0..2) H(2..3) D2 F(2..3); each footer's row is
        // the last row of its group.
        for (int pos = 0; pos < n; ++pos) {
            for (int g = 1; g <= groups; ++g) {
                if (m_groupStarts[size_t(g - 1)][size_t(pos)] == pos) {
                    currentEnd[size_t(g)] = groupEnd(g, pos);
                    add(headers[size_t(g)], pos, pos, currentEnd[size_t(g)]);
                }
            }
            const int innerBegin = groups ? m_groupStarts[size_t(groups - 1)][size_t(pos)] : 0;
            // A detail folds its innermost group, or every row when there are no groups.
            const int innerEnd = groups ? currentEnd[size_t(groups)] : n;
            add(details, pos, innerBegin, innerEnd);
            for (int g = groups; g >= 1; --g) {
                if (currentEnd[size_t(g)] == pos + 1)
                    add(footers[size_t(g)], pos, m_groupStarts[size_t(g - 1)][size_t(pos)],
                        pos + 1);
            }
        }
        add(m_t.section(SectionKind::ReportFooter), n ? n - 1 : -1, 0, n);
        return out;
    }

    void paginate()
    {
        QPageLayout layout(QPageSize(m_t.page.paper), m_t.page.orientation, QMarginsF());
        const QSizeF points = layout.fullRect(QPageLayout::Point).size();
        // A 612 x 792 point Letter page becomes 12240 x 15840 twips.
        m_doc.m_pageSize = QSize(qRound(points.width() * 20), qRound(points.height() * 20));

        const int n = int(m_doc.m_laid->data.order.size());
        const Section* pageHeader = m_t.section(SectionKind::PageHeader);
        const Section* pageFooter = m_t.section(SectionKind::PageFooter);
        const int headerHeight = pageHeader ? pageHeader->height : 0;
        const int footerHeight = pageFooter ? pageFooter->height : 0;
        const int top = m_t.page.marginTop;
        // The body ends above the bottom margin and the page footer.
        const int bottom = m_doc.m_pageSize.height() - m_t.page.marginBottom - footerHeight;

        QHash<const Section*, bool>& growing = m_doc.m_laid->growing;
        for (const Section& s : m_t.sections)
            growing.insert(&s, grows(s));

        std::vector<Page>& pages = m_doc.m_laid->pages;
        int y = top;
        int flowY = 0;
        bool headerPending = false;
        int firstRow = -1;
        int lastRow = -1;
        auto finishPage = [&] {
            if (pages.empty())
                return;
            // A page header still pending because nothing was placed is added at the current y.
            if (headerPending && pageHeader) {
                pages.back().bands.push_back({pageHeader, firstRow, 0, n, y, headerHeight});
            }
            // Page headers get the page's first row, known only now. Footers get the last row.
            // lastRow is not reset, so a page without rows repeats the previous one.
            for (Band& b : pages.back().bands) {
                if (b.section == pageHeader)
                    b.row = firstRow;
            }
            if (pageFooter)
                pages.back().bands.push_back({pageFooter, lastRow, 0, n, bottom, footerHeight});
        };
        auto newPage = [&] {
            finishPage();
            pages.emplace_back();
            y = top;
            headerPending = true;
            firstRow = -1;
        };
        auto placeHeader = [&] {
            if (headerPending && pageHeader)
                pages.back().bands.push_back({pageHeader, -1, 0, n, y, headerHeight});
            if (headerPending)
                y += headerHeight;
            headerPending = false;
        };

        newPage();
        bool bodyOnPage = false;
        for (Band band : sequence()) {
            const Section& s = *band.section;
            const int page = int(pages.size()) - 1;
            // Suppression is judged with the band's page index as it stands so far.
            if (suppressed(s, band, page))
                continue;
            // A break is made only after something is on the page, so a forced break never leaves
            // a blank page.
            if (s.newPageBefore && bodyOnPage) {
                newPage();
                bodyOnPage = false;
            }
            band.height = growing.value(&s) ? bandHeight(s, band, int(pages.size()) - 1) : s.height;
            // On the first page the report header comes before the page header.
            const bool reportHeaderFirst = s.kind == SectionKind::ReportHeader && pages.size() == 1;
            // A page header not yet placed counts against the room left. The report header on the
            // first page is placed above it and does not.
            const int reserved = headerPending && !reportHeaderFirst ? headerHeight : 0;
            // A band that overflows starts a new page only if it is not the first on its page. A
            // band taller than the page is therefore placed alone and runs past the bottom.
            if (bodyOnPage && y + reserved + band.height > bottom) {
                newPage();
                bodyOnPage = false;
            }
            if (!reportHeaderFirst)
                placeHeader();
            band.y = y;
            // Empty zero-height bands are left out. Each placed band is also recorded in flow at
            // its continuous y, which subreports paint.
            if (band.height > 0 || !s.objects.isEmpty()) {
                pages.back().bands.push_back(band);
                Band flowBand = band;
                flowBand.y = flowY;
                m_doc.m_laid->flow.push_back(flowBand);
            }
            y += band.height;
            flowY += band.height;
            bodyOnPage = true;
            if (band.row >= 0) {
                if (firstRow < 0)
                    firstRow = band.row;
                lastRow = band.row;
            }
            if (s.newPageAfter) {
                newPage();
                bodyOnPage = false;
            }
        }
        // A page break after the last section leaves an empty page; drop it.
        if (pages.size() > 1 && !bodyOnPage && pages.back().bands.empty()) {
            pages.pop_back();
        } else {
            // Otherwise the last page still needs its pending header, its page-header rows and its
            // footer.
            placeHeader();
            finishPage();
        }
    }
};

struct Document::TextStyle {
    QFont font;
    QFontMetricsF metrics;
    mutable std::array<qreal, 256> advances; // of Latin-1 characters; -1 until measured

    // The width of one line of text. Latin-1 text adds up cached advances (no shaping: a long
    // report draws hundreds of thousands of fields); other text is measured by the font.
    qreal width(const QString& text) const
    {
        qreal sum = 0;
        for (const QChar c : text) {
            const ushort u = c.unicode();
            // Characters beyond Latin-1 send the whole text to the font, so mixed text is measured
            // with shaping.
            if (u > 255)
                return metrics.horizontalAdvance(text);
            if (advances[u] < 0)
                advances[u] = metrics.horizontalAdvance(c);
            sum += advances[u];
        }
        return sum;
    }
};

const Document::TextStyle& Document::style(const ReportObject& o) const
{
    // Styles are cached per object for the document's lifetime. An object without its own font
    // takes the template's font.
    auto it = m_styles.find(&o);
    if (it == m_styles.end()) {
        const QFont font = makeFont(o.font.value_or(m_template->font));
        auto style = std::make_shared<TextStyle>(TextStyle{font, QFontMetricsF(font), {}});
        // Every advance starts at -1, meaning not yet measured.
        style->advances.fill(-1);
        it = m_styles.insert(&o, style);
    }
    return **it;
}

void Document::drawText(QPainter& p, const ReportObject& o, const QRect& at,
                        const QString& text) const
{
    const TextStyle& s = style(o);
    // Font and pen are set only when they differ, which saves a state change for each field.
    if (p.font() != s.font)
        p.setFont(s.font);
    if (p.pen().color() != o.color || p.pen().style() != Qt::SolidLine)
        p.setPen(o.color);
    if (o.canGrow) {
        p.drawText(at, textFlags(o), text);
        return;
    }
    // One line that fits is drawn at its place without a clip: most fields of a long report
    // are, and a clip per field makes every page much bigger and slower to write.
    const qreal width = s.width(text);
    // Text that is too wide, or a font more than one twip taller than the box, goes through the
    // flagged drawText as growing text does.
    if (width > at.width() || s.metrics.height() > at.height() + 1) {
        p.drawText(at, textFlags(o), text);
        return;
    }
    // The baseline goes at the top plus the ascent. In a 2000-twip box, text 800 twips wide starts
    // 1200 in when aligned right and 600 in when centred.
    qreal x = at.x();
    if (o.align & Qt::AlignRight)
        x = at.x() + at.width() - width;
    else if (o.align & Qt::AlignHCenter)
        x = at.x() + (at.width() - width) / 2;
    p.drawText(QPointF(x, at.y() + s.metrics.ascent()), text);
}

std::shared_ptr<Document> Document::build(Report& report)
{
    std::shared_ptr<Document> doc(new Document);
    Layout(report, *doc).run();
    return doc;
}

Document::~Document() = default;

std::shared_ptr<Document> Document::clone() const
{
    // The caches are dropped and each subreport document is replaced by a clone of its own.
    std::shared_ptr<Document> copy(new Document(*this));
    copy->m_styles.clear();
    copy->m_pictures.clear();
    for (auto it = copy->m_subreports.begin(); it != copy->m_subreports.end(); ++it)
        it.value() = it.value()->clone();
    return copy;
}

QVariant Document::objectValue(const ReportObject& object, const Band& band) const
{
    // A named text object takes the text set under its name for the run, else its own text.
    if (object.kind == ObjectKind::Text)
        return object.name.isEmpty() ? object.text
                                     : m_laid->data.texts.value(object.name, object.text);
    if (!object.value)
        return {};
    try {
        // Values are evaluated as on the first page; the page count is the finished layout's.
        return object.value->evaluate(Context(*this, band, 0, pageCount()));
    } catch (const Error& e) {
        throw withLine(e, *m_template, object.line);
    }
}

bool Document::isVisible(const ReportObject& object, const Band& band) const
{
    if (!object.suppress)
        return true;
    try {
        return !toBoolean(object.suppress->evaluate(Context(*this, band, 0, pageCount())));
    } catch (const Error& e) {
        throw withLine(e, *m_template, object.line);
    }
}

int Document::objectHeight(const ReportObject& o, const Band& band, int page) const
{
    if (o.kind == ObjectKind::Subreport) {
        const auto sub = m_subreports.value(m_template->subreport(o.text).get());
        // A growing subreport is as tall as its flow, but never shorter than its box.
        return o.canGrow && sub ? qMax(o.rect.height(), sub->flowHeight()) : o.rect.height();
    }
    if (!o.canGrow)
        return o.rect.height();
    const Context ctx(*this, band, page, 0);
    // A suppressed growing object takes no room at all.
    if (o.suppress && toBoolean(o.suppress->evaluate(ctx)))
        return 0;
    const QVariant value =
        o.kind == ObjectKind::Text ? objectValue(o, band) : o.value->evaluate(ctx);
    if (o.kind == ObjectKind::RichText) {
        const auto doc = richTextDocument(displayText(value), o.rect.width(), style(o).font);
        return qMax(o.rect.height(), qCeil(doc->size().height()));
    }
    // Plain text is wrapped to the box width against a height limit of 1e7 twips, and the box
    // never shrinks.
    const QRectF r = style(o).metrics.boundingRect(QRectF(0, 0, o.rect.width(), 1e7), textFlags(o),
                                                   objectText(o, value));
    return qMax(o.rect.height(), qCeil(r.height()));
}

std::vector<QRect> Document::placeObjects(const Section& s, const Band& band, int page) const
{
    const size_t n = size_t(s.objects.size());
    std::vector<QRect> rects(n);
    std::vector<int> growth(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const ReportObject& o = s.objects[qsizetype(i)];
        // A line is placed as a point at its start, so objects below it are judged against that
        // start.
        rects[i] = o.kind == ObjectKind::Line ? QRect(o.rect.topLeft(), QSize(0, 0)) : o.rect;
        if (o.canGrow || o.kind == ObjectKind::Subreport)
            growth[i] = qMax(0, objectHeight(o, band, page) - o.rect.height());
    }
    std::vector<size_t> byTop(n);
    for (size_t i = 0; i < n; ++i)
        byTop[i] = i;
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](size_t a, size_t b) { return rects[a].y() < rects[b].y(); });
    std::vector<int> shift(n, 0);
    // Objects are visited top-down. Each is pushed by the largest shift-plus-growth of any growing
    // object that ends at or above its top, so pushes chain. If A grows by 300, B below A moves
    // 300, and C below B moves 300 too. Objects whose vertical extents overlap do not push each
    // other.
    for (size_t k = 0; k < n; ++k) {
        const size_t i = byTop[k];
        for (size_t m = 0; m < k; ++m) {
            const size_t j = byTop[m];
            if (growth[j] > 0 && rects[j].y() + rects[j].height() <= rects[i].y())
                shift[i] = qMax(shift[i], shift[j] + growth[j]);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        rects[i].translate(0, shift[i]);
        rects[i].setHeight(rects[i].height() + growth[i]);
    }
    return rects;
}

QImage Document::picture(const ReportObject& o, const Band& band, int page) const
{
    if (!o.value) {
        // A fixed picture is read from the report folder once per path. A failed load is cached as
        // a null image.
        const QString path = QDir(m_laid->data.folder).absoluteFilePath(o.text);
        auto it = m_pictures.find(path);
        if (it == m_pictures.end())
            it = m_pictures.insert(path, QImage(path));
        return *it;
    }
    const QVariant v = o.value->evaluate(Context(*this, band, page, pageCount()));
    // A byte array is decoded as image data; any other value names a file relative to the report
    // folder, read every time. An empty name gives no picture.
    if (v.typeId() == QMetaType::QByteArray)
        return QImage::fromData(v.toByteArray());
    const QString path = displayText(v);
    if (path.isEmpty())
        return {};
    return QImage(QDir(m_laid->data.folder).absoluteFilePath(path));
}

void Document::paintBand(QPainter& p, const Band& band, int page) const
{
    const Context ctx(*this, band, page, pageCount());
    const Section& s = *band.section;
    // Page headers and footers are added in finishPage without a suppression check, so it is
    // checked here.
    if ((s.kind == SectionKind::PageHeader || s.kind == SectionKind::PageFooter) && s.suppress &&
        toBoolean(s.suppress->evaluate(ctx)))
        return;
    const std::vector<QRect> placed =
        m_laid->growing.value(&s) ? placeObjects(s, band, page) : std::vector<QRect>();
    p.save();
    p.translate(0, band.y);
    for (qsizetype index = 0; index < s.objects.size(); ++index) {
        const ReportObject& o = s.objects[index];
        // A line keeps its length; only its start moves down with the objects above it.
        const int shift = placed.empty() ? 0 : placed[size_t(index)].y() - o.rect.y();
        const QRect at = placed.empty() || o.kind == ObjectKind::Line ? o.rect.translated(0, shift)
                                                                      : placed[size_t(index)];
        try {
            if (o.suppress && toBoolean(o.suppress->evaluate(ctx)))
                continue;
            QPen pen(o.color);
            pen.setWidth(o.penWidth);
            switch (o.kind) {
            case ObjectKind::Text:
            case ObjectKind::Field: {
                const QVariant value =
                    o.kind == ObjectKind::Text ? objectValue(o, band) : o.value->evaluate(ctx);
                const QRect r = at;
                if (o.fill.isValid())
                    p.fillRect(r, o.fill);
                drawText(p, o, r, objectText(o, value));
                if (o.border) {
                    p.setPen(pen);
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(r);
                }
                break;
            }
            case ObjectKind::Line:
                p.setPen(pen);
                // Adding 1 reaches the true far corner: QRect(100,0,500,0) draws from (100,0) to
                // (600,0).
                p.drawLine(at.topLeft(), QPoint(at.right() + 1, at.bottom() + 1));
                break;
            case ObjectKind::Box:
                p.setPen(pen);
                p.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
                p.drawRect(at);
                break;
            case ObjectKind::Picture: {
                const QImage image = picture(o, band, page);
                if (image.isNull())
                    break;
                // The image is scaled to fit the box, keeping its aspect ratio, and drawn from the
                // box's top-left corner.
                const QSize fit = image.size().scaled(at.size(), Qt::KeepAspectRatio);
                p.drawImage(QRect(at.topLeft(), fit), image);
                break;
            }
            case ObjectKind::RichText: {
                const auto doc = richTextDocument(displayText(o.value->evaluate(ctx)), at.width(),
                                                  style(o).font);
                p.save();
                p.translate(at.topLeft());
                doc->drawContents(&p, QRectF(0, 0, at.width(), at.height()));
                p.restore();
                break;
            }
            case ObjectKind::Subreport: {
                const auto sub = m_subreports.value(m_template->subreport(o.text).get());
                if (!sub)
                    break;
                p.save();
                p.translate(at.topLeft());
                // The subreport flow is drawn from the object's corner and clipped to its box.
                p.setClipRect(QRect(0, 0, at.width(), at.height()), Qt::IntersectClip);
                sub->paintFlow(p);
                p.restore();
                break;
            }
            }
        } catch (const Error& e) {
            // The save made before the loop is undone, keeping the caller's painter balanced,
            // before the error is rethrown with the object's line.
            p.restore();
            throw withLine(e, *m_template, o.line);
        }
    }
    p.restore();
}

void Document::paintPage(QPainter& painter, int index) const
{
    // An index out of range draws nothing.
    if (index < 0 || index >= pageCount())
        return;
    painter.save();
    // Only the left margin is applied here, because band y positions already include the top
    // margin.
    painter.translate(m_template->page.marginLeft, 0);
    for (const Band& band : m_laid->pages[size_t(index)].bands)
        paintBand(painter, band, index);
    painter.restore();
}

void Document::paintPage(QPaintDevice& device, int index) const
{
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 96 dpi, 1440 twips become 96 pixels, so one painter unit is one twip.
    painter.scale(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
    paintPage(painter, index);
}

std::vector<Band> Document::flowBands() const
{
    return m_laid->flow;
}

std::vector<Band> Document::firstPageHeader() const
{
    std::vector<Band> out;
    if (m_laid->pages.empty())
        return out;
    for (const Band& b : m_laid->pages.front().bands) {
        if (b.section->kind == SectionKind::PageHeader)
            out.push_back(b);
    }
    return out;
}

int Document::flowHeight() const
{
    // The flow is as tall as the bottom of its last band.
    return m_laid->flow.empty() ? 0 : m_laid->flow.back().y + m_laid->flow.back().height;
}

void Document::paintFlow(QPainter& painter) const
{
    // Every flow band is painted as on the first page.
    for (const Band& band : m_laid->flow)
        paintBand(painter, band, 0);
}

} // namespace platform::report
