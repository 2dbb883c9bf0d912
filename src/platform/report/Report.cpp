/*
 * Finds, holds and renders reports. A template is looked up under the program's Reports folder,
 * with Reports/customised searched before Reports itself, and is parsed into a shared Template.
 * Each setter stores its value and calls invalidate, which drops the cached Document of this
 * report and of every parent, so the next document() call rebuilds it through Document::build.
 * Sub-reports are child Report objects, one per sub-template, that reach the data source through
 * their parent chain. PDF export, Excel export and printing all start from document(); exportPdf
 * splits long documents over threads and joins the resulting PDF parts.
 */
#include "Report.h"

#include "Document.h"
#include "ExcelExport.h"
#include "PdfJoin.h"

#include <platform/print/Printer.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/PrivateFiles.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTextStream>
#include <QThread>

#include <exception>
#include <thread>
#include <vector>

namespace platform::report {

namespace {

// Only one leading "@" is dropped, so "@From" and "From" compare equal.
QString bareName(const QString& name)
{
    return name.startsWith(u'@') ? name.mid(1) : name;
}

// The entry of `folder` whose name equals `name` without regard to case, or `name` itself.
QString findInFolder(const QDir& folder, const QString& name)
{
    // The exact name is tried first. Otherwise files, hidden ones included, are scanned for a
    // match that ignores case, so "chargeslip.RPT" finds "ChargeSlip.rpt". An empty text is
    // returned when nothing matches.
    if (folder.exists(name))
        return folder.absoluteFilePath(name);
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.absoluteFilePath(entry);
    }
    return {};
}

QString findTemplate(const QDir& base, const QString& name)
{
    // "sub/X.RPT" gives the folder base/sub and the file "X.RPT". Only the file part goes through
    // the case-blind search.
    const qsizetype slash = name.lastIndexOf(u'/');
    const QDir folder(base.absoluteFilePath(slash < 0 ? QString() : name.left(slash)));
    const QString file = slash < 0 ? name : name.mid(slash + 1);
    QString found = findInFolder(folder, file);
    // ".rpt" is added only when the name has no suffix: "RadioResultx1" retries as
    // "RadioResultx1.rpt", while "A.b" gets no retry.
    if (found.isEmpty() && QFileInfo(file).suffix().isEmpty())
        found = findInFolder(folder, file + QStringLiteral(".rpt"));
    return found;
}

QDateTime parseDateTime(const QString& text)
{
    const QString s = text.trimmed();
    // The C locale makes the AP format match "AM" and "PM" whatever the user's locale is. Formats
    // are tried in order, and the first one that parses wins.
    const QLocale c = QLocale::c();
    for (const char* f : {"MM/dd/yyyy h:mm:ss AP", "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy h:mm AP",
                          "M/d/yyyy h:mm AP", "MM/dd/yyyy HH:mm:ss", "M/d/yyyy H:mm:ss",
                          "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime dt = c.toDateTime(s, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    // "yyyy/MM/dd" is how the census window writes the server's day.
    for (const char* f : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd", "yyyy/MM/dd"}) {
        const QDate d = c.toDate(s, QLatin1String(f));
        if (d.isValid())
            return d.startOfDay();
    }
    return {};
}

const char* typeName(ParameterType type)
{
    switch (type) {
    case ParameterType::Text:
        return "text";
    case ParameterType::Number:
        return "number";
    case ParameterType::Date:
        return "date";
    case ParameterType::DateTime:
        return "date-time";
    case ParameterType::Boolean:
        return "Boolean";
    }
    return "";
}

} // namespace

// Native separators and backslashes become "/", and leading slashes are stripped so the name stays
// relative: "\sub\X.RPT" becomes "sub/X.RPT".
QString Report::resolve(const QString& programFolder, const QString& name)
{
    QString relative = QDir::fromNativeSeparators(name);
    relative.replace(u'\\', u'/');
    while (relative.startsWith(u'/'))
        relative.remove(0, 1);
    const QDir reports(QDir(programFolder).absoluteFilePath(QStringLiteral("Reports")));
    const QString customised =
        findTemplate(QDir(reports.absoluteFilePath(QStringLiteral("customised"))), relative);
    if (!customised.isEmpty())
        return customised;
    return findTemplate(reports, relative);
}

std::unique_ptr<Report> Report::open(const QString& programFolder, const QString& name)
{
    const QString path = resolve(programFolder, name);
    if (path.isEmpty())
        throw Error(
            errnum::FileNotFound,
            QStringLiteral("Report template %1 not found in %2")
                .arg(name, QDir(programFolder).absoluteFilePath(QStringLiteral("Reports"))));
    return openFile(path);
}

std::unique_ptr<Report> Report::openFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            errnum::FileNotFound,
            QStringLiteral("Cannot read report template %1: %2").arg(path, file.errorString()));
    QTextStream in(&file);
    // The template is read as UTF-8 whatever the locale is.
    in.setEncoding(QStringConverter::Utf8);
    return std::make_unique<Report>(parseTemplate(in.readAll(), path), path);
}

std::unique_ptr<Report> Report::fromText(const QString& text, const QString& source)
{
    // No file name is given here, so fileName() is empty and the PDF title falls back to the
    // template's name.
    return std::make_unique<Report>(parseTemplate(text, source));
}

Report::Report(std::shared_ptr<const Template> tmpl, QString fileName)
    : m_template(std::move(tmpl)), m_fileName(std::move(fileName))
{
    // Sizes m_values to one invalid value per parameter field; setParameter(int) and setParameters
    // index into it.
    clearParameters();
}

Report::~Report() = default;

void Report::invalidate()
{
    // Clears the cached document of this report and of each ancestor, so the next document() on
    // any of them lays the pages out again.
    for (Report* r = this; r; r = r->m_parent)
        r->m_document.reset();
}

void Report::setDataSource(DataSource* source)
{
    m_source = source;
    invalidate();
}

DataSource* Report::dataSource() const
{
    // The first source found up the chain wins: a sub-report without its own uses its parent's.
    for (const Report* r = this; r; r = r->m_parent) {
        if (r->m_source)
            return r->m_source;
    }
    return nullptr;
}

void Report::setDatabase(const QString& database)
{
    m_database = database;
    invalidate();
}

QVariant Report::convert(const ParameterField& field, const QVariant& value,
                         DateConversion dates) const
{
    // An invalid or null value means "no value" for every type and is never refused.
    if (!value.isValid() || value.isNull())
        return {};
    // The error is built only when a value is refused; the cases below throw it.
    auto refuse = [&] {
        return Error(errnum::TypeMismatch,
                     QStringLiteral("Parameter %1 of report %2 takes a %3 value, not \"%4\"")
                         .arg(field.name, m_template->source, QLatin1String(typeName(field.type)),
                              displayText(value)));
    };
    const bool isText = value.typeId() == QMetaType::QString;
    switch (field.type) {
    case ParameterType::Text:
        return isText ? value : QVariant(displayText(value));
    case ParameterType::Number: {
        // A Boolean becomes 1 or 0. Text tries a whole number first, so "42" stays an integer,
        // "4.5" becomes a double, blank text is no value and "abc" is refused.
        if (isNumberValue(value))
            return value;
        if (value.typeId() == QMetaType::Bool)
            return qlonglong(value.toBool() ? 1 : 0);
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
        bool ok = false;
        const qlonglong whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        const double d = text.toDouble(&ok);
        if (!ok)
            throw refuse();
        return d;
    }
    case ParameterType::Date:
    case ParameterType::DateTime: {
        if (isDateValue(value)) {
            // A date-time given to a Date field keeps only its date; other date values pass
            // unchanged.
            if (field.type == ParameterType::Date && value.typeId() == QMetaType::QDateTime)
                return value.toDateTime().date();
            return value;
        }
        // With DateConversion::None any text passes through unparsed, but a non-text, non-date
        // value such as a number is still refused.
        if (isText && dates == DateConversion::None)
            return value; // the caller asked for the text unchanged
        if (!isText)
            throw refuse();
        if (value.toString().trimmed().isEmpty())
            return {};
        const QDateTime dt = parseDateTime(value.toString());
        if (!dt.isValid())
            throw refuse();
        return field.type == ParameterType::Date ? QVariant(dt.date()) : QVariant(dt);
    }
    case ParameterType::Boolean: {
        // Numbers give true when non-zero. Text accepts "true" or "false" in any case, or numeric
        // text ("0" is false, "2" is true); anything else is refused.
        if (value.typeId() == QMetaType::Bool)
            return value;
        if (isNumberValue(value))
            return value.toDouble() != 0;
        const QString text = value.toString().trimmed();
        if (text.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"false", Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            throw refuse();
        return d != 0;
    }
    }
    // Reached only for a type outside the cases above.
    return value;
}

void Report::setParameters(const QVariantList& values, DateConversion dates)
{
    // Three values given to five fields convert the first three; the last two keep their values.
    const int n = qMin(int(values.size()), parameterCount());
    QVariantList converted = m_values;
    for (int i = 0; i < n; ++i)
        converted[i] = convert(m_template->parameters[i], values[i], dates);
    m_values = converted; // all or nothing: a refused value leaves every field as it was
    invalidate();
}

void Report::setParameter(int index, const QVariant& value, DateConversion dates)
{
    if (index < 0 || index >= parameterCount())
        throw Error(
            errnum::SubscriptOutOfRange,
            QStringLiteral("Report %1 has no parameter %2").arg(m_template->source).arg(index));
    // The index is checked before conversion. A refused value throws before this assignment, so
    // the old value stays and nothing is invalidated.
    m_values[index] = convert(m_template->parameters[index], value, dates);
    invalidate();
}

bool Report::setParameter(const QString& name, const QVariant& value, NameMatch match,
                          DateConversion dates)
{
    const QString wanted = bareName(name);
    // The first field that matches wins. With UpperCase, "@from" matches "From".
    for (int i = 0; i < parameterCount(); ++i) {
        const QString field = bareName(m_template->parameters[i].name);
        const bool same =
            match == NameMatch::Exact ? field == wanted : field.toUpper() == wanted.toUpper();
        if (same) {
            setParameter(i, value, dates);
            return true;
        }
    }
    return false;
}

void Report::clearParameters()
{
    m_values = QVariantList(parameterCount());
    invalidate();
}

bool Report::setText(const QString& name, const QString& text)
{
    bool found = false;
    for (const Section& s : m_template->sections) {
        for (const ReportObject& o : s.objects) {
            // Every text object with this name in every section is set, keyed by the template's
            // own spelling of the name. Nothing is invalidated when none is found.
            if (o.kind == ObjectKind::Text && o.name.compare(name, Qt::CaseInsensitive) == 0) {
                m_texts.insert(o.name, text);
                found = true;
            }
        }
    }
    if (found)
        invalidate();
    return found;
}

Report& Report::openSubreport(const QString& name)
{
    const std::shared_ptr<Template> sub = m_template->subreport(name);
    if (!sub)
        throw Error(errnum::SubscriptOutOfRange, QStringLiteral("Invalid subreport name."), name);
    // Keyed by the sub-template, so opening the same name again returns the same child. A new
    // child takes the file name and print time, not the database or parameters, and finds its data
    // source through m_parent.
    auto it = m_subreports.find(sub.get());
    if (it == m_subreports.end()) {
        auto report = std::make_unique<Report>(sub, m_fileName);
        report->m_parent = this;
        report->m_printTime = m_printTime;
        it = m_subreports.emplace(sub.get(), std::move(report)).first;
    }
    return *it->second;
}

void Report::setPrintTime(const QDateTime& when)
{
    m_printTime = when;
    // Only sub-reports opened directly under this one are updated here; one opened later copies
    // the time in openSubreport.
    for (auto& [t, sub] : m_subreports)
        sub->m_printTime = when;
    invalidate();
}

std::shared_ptr<const Document> Report::document()
{
    // Built on first use and kept until invalidate clears it.
    if (!m_document)
        m_document = Document::build(*this);
    return m_document;
}

int Report::pageCount()
{
    return document()->pageCount();
}

namespace {

// Draws pages [first, last) of the document into a PDF written to `out`.
void writePdf(const Document& doc, const Template& t, const QString& title, QIODevice& out,
              int first, int last)
{
    QPdfWriter writer(&out);
    // At 1440 dots per inch one unit is a twip. The zero margins put the origin at the paper's
    // corner.
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(t.page.paper), t.page.orientation, QMarginsF()));
    writer.setTitle(title);
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(errnum::FileNotFound, QStringLiteral("Cannot start the PDF document"));
    for (int i = first; i < last; ++i) {
        // The writer starts with one page, so a new page is added only between pages.
        if (i > first)
            writer.newPage();
        doc.paintPage(painter, i);
    }
    painter.end();
}

} // namespace

void Report::exportPdf(const QString& path)
{
    const auto doc = document();
    const QString title =
        m_template->name.isEmpty() ? QFileInfo(m_fileName).completeBaseName() : m_template->name;
    // The file takes the permissions of the one it replaces: the user's alone, as is a new one.
    const bool madeFile = !QFileInfo::exists(path);
    makePrivateFile(path);
    auto dropMadeFile = qScopeGuard([&] {
        if (madeFile)
            QFile::remove(path);
    });
    // QSaveFile writes elsewhere and replaces the target only at commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(errnum::FileNotFound,
                    QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    const int pages = doc->pageCount();
    // A long report is drawn in parts on several threads, each into a PDF of its own, and the
    // parts are joined: the PDF writer spends most of its time on each page, one at a time.
    const int parts = pages >= 64 ? qBound(1, QThread::idealThreadCount(), 8) : 1;
    if (parts == 1) {
        writePdf(*doc, *m_template, title, file, 0, pages);
    } else {
        // Each part has its own output buffer and error slot, so the threads share no writable
        // state.
        std::vector<QByteArray> outputs(static_cast<size_t>(parts));
        std::vector<std::exception_ptr> errors(static_cast<size_t>(parts));
        std::vector<std::thread> workers;
        for (int p = 0; p < parts; ++p) {
            // All captures except p are by reference; this works because every thread is joined
            // before they go out of scope.
            workers.emplace_back([&, p] {
                try {
                    // Each thread paints from its own clone of the document.
                    const auto copy = doc->clone();
                    QBuffer buffer(&outputs[size_t(p)]);
                    buffer.open(QIODevice::WriteOnly);
                    // For 100 pages in 3 parts the ranges are [0,33), [33,66) and [66,100):
                    // consecutive, with no gap and no overlap.
                    writePdf(*copy, *m_template, title, buffer, pages * p / parts,
                             pages * (p + 1) / parts);
                } catch (...) {
                    errors[size_t(p)] = std::current_exception();
                }
            });
        }
        for (std::thread& w : workers)
            w.join();
        // All threads have finished; the error of the earliest failing part, in part order, is
        // rethrown and the file is never committed.
        for (const std::exception_ptr& e : errors) {
            if (e)
                std::rethrow_exception(e);
        }
        file.write(joinPdfs(QList<QByteArray>(outputs.begin(), outputs.end())));
    }
    if (!file.commit())
        throw Error(errnum::FileNotFound,
                    QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    // The file is complete, so the guard must not remove it.
    dropMadeFile.dismiss();
}

QString excelFileName(const QString& path)
{
    // A ".xls" suffix in any case is replaced: "Out.XLS" becomes "Out.xlsx". Other names are kept
    // as given.
    if (QFileInfo(path).suffix().compare(u"xls", Qt::CaseInsensitive) == 0)
        return path.left(path.size() - 3) + QStringLiteral("xlsx");
    return path;
}

QString Report::exportExcel(const QString& path)
{
    const QString target = excelFileName(path);
    writeExcel(*document(), target);
    return target;
}

void Report::print(platform::print::Printer& printer, int copies, int fromPage, int toPage)
{
    const auto doc = document();
    int first = 0;
    // `last` is inclusive; by default every page prints.
    int last = doc->pageCount() - 1;
    if (fromPage > 0 || toPage > 0) {
        // A from of 0 counts as 1, and a to of 0 or past the end becomes the last page. With 10
        // pages, 8 to 20 prints pages 8 to 10, while 12 to 20 leaves first 11 past last 9 and
        // throws.
        first = std::max(fromPage, 1) - 1;
        last = std::min(toPage > 0 ? toPage : doc->pageCount(), doc->pageCount()) - 1;
        if (first > last)
            throw Error(errnum::InvalidProcedureCall,
                        QStringLiteral("The report %1 has no page %2 to %3 to print")
                            .arg(QFileInfo(m_fileName).fileName())
                            .arg(fromPage)
                            .arg(toPage),
                        QStringLiteral("Report.print"));
    }
    const QPageSize::PageSizeId paper = m_template->page.paper;
    // Only Legal and A4 are passed on; every other paper size prints as Letter.
    printer.setPaperSize(paper == QPageSize::Legal ? platform::print::paper::Legal
                         : paper == QPageSize::A4  ? platform::print::paper::A4
                                                   : platform::print::paper::Letter);
    printer.setOrientation(m_template->page.orientation == QPageLayout::Landscape
                               ? platform::print::orientation::Landscape
                               : platform::print::orientation::Portrait);
    try {
        // Copies follow one another in one job, with a NewPage before every sheet but the very
        // first.
        bool firstSheet = true;
        for (int copy = 0; copy < qMax(1, copies); ++copy) {
            for (int i = first; i <= last; ++i) {
                if (!firstSheet)
                    printer.NewPage();
                firstSheet = false;
                // The printer draws from the corner of its printable area; pages from the paper's.
                QPainter& painter = printer.painter();
                // save and restore keep each page's shift from adding to the next. The offsets are
                // in pixels and are scaled by TwipsPerPixel.
                painter.save();
                painter.translate(-printer.PhysicalOffsetX() * printer.TwipsPerPixelX(),
                                  -printer.PhysicalOffsetY() * printer.TwipsPerPixelY());
                doc->paintPage(painter, i);
                painter.restore();
            }
        }
        printer.EndDoc();
    } catch (...) {
        // Any failure cancels the job and then passes the error on.
        printer.KillDoc();
        throw;
    }
}

void Report::print(int copies)
{
    // A Printer constructed with no arguments, with every page printed.
    platform::print::Printer printer;
    print(printer, copies);
}

} // namespace platform::report
