/*
 * Writes a laid-out Document as an .xlsx workbook through libxlsxwriter. writeExcel first maps
 * every left edge of the template's texts and fields, page footers aside, to a worksheet column.
 * It then walks the bands in first-page order and turns each distinct object top within a band
 * into one row. Each value goes to Workbook, which picks the cell type and number format. The
 * workbook is written to a hidden temporary file beside the target and renamed onto the target
 * only after it closes without error.
 */
#include "ExcelExport.h"

#include "Document.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/PrivateFiles.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace platform::report {

namespace {

// Only texts and fields carry values; objects of any other kind get neither a cell nor a column.
bool exported(const ReportObject& o)
{
    return o.kind == ObjectKind::Text || o.kind == ObjectKind::Field;
}

// Owns one libxlsxwriter workbook with a single sheet and its shared date formats. The destructor
// closes a workbook that close() has not, so on an exception the file is released before the
// caller deletes it.
class Workbook {
public:
    explicit Workbook(const QString& path)
    {
        lxw_workbook_options options = {};
        // In this mode rows must arrive in rising order, which writeExcel keeps because its row
        // counter only ever increases.
        options.constant_memory = LXW_TRUE; // rows are written in order; keeps big reports small
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!m_book)
            throw Error(errnum::FileNotFound,
                        QStringLiteral("Cannot create the workbook %1").arg(path));
        m_sheet = workbook_add_worksheet(m_book, "Report");
        m_date = workbook_add_format(m_book);
        format_set_num_format(m_date, "mm/dd/yyyy");
        m_dateTime = workbook_add_format(m_book);
        format_set_num_format(m_dateTime, "mm/dd/yyyy h:mm:ss AM/PM");
    }
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Closing is what writes the file out. m_book is cleared so the destructor does not close it a
    // second time, and the error code is returned rather than thrown so the caller can name the
    // target path in its message.
    lxw_error close()
    {
        const lxw_error err = workbook_close(m_book);
        m_book = nullptr;
        return err;
    }

    void width(int column, double chars)
    {
        worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), chars, nullptr);
    }

    // Dates become Excel date cells, numbers numeric cells and booleans boolean cells; everything
    // else is written as text. A null value, or one whose text is empty, writes no cell at all.
    void write(int row, int column, const QVariant& value, const QString& numberFormat)
    {
        const auto r = lxw_row_t(row);
        const auto c = lxw_col_t(column);
        if (isDateValue(value)) {
            // A QDate is taken at midnight and gets the date-only format. A QDateTime keeps its
            // time, with milliseconds folded into fractional seconds: 12 s 500 ms becomes 12.5.
            const QDateTime dt = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay()
                                                                    : value.toDateTime();
            lxw_datetime x = {dt.date().year(),   dt.date().month(),
                              dt.date().day(),    dt.time().hour(),
                              dt.time().minute(), dt.time().second() + dt.time().msec() / 1000.0};
            worksheet_write_datetime(m_sheet, r, c, &x,
                                     value.typeId() == QMetaType::QDate ? m_date : m_dateTime);
        } else if (isNumberValue(value)) {
            // A field with no format pattern is written with the sheet's default number format.
            worksheet_write_number(m_sheet, r, c, value.toDouble(),
                                   numberFormat.isEmpty() ? nullptr : number(numberFormat));
        } else if (value.typeId() == QMetaType::Bool) {
            worksheet_write_boolean(m_sheet, r, c, value.toBool(), nullptr);
        } else {
            const QString text = displayText(value);
            if (!text.isEmpty())
                worksheet_write_string(m_sheet, r, c, text.toUtf8().constData(), nullptr);
        }
    }

private:
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_date = nullptr;
    lxw_format* m_dateTime = nullptr;
    QHash<QString, lxw_format*> m_numbers;

    // Formats belong to the whole workbook, so one is made per distinct pattern and then reused: a
    // field repeated on every row adds a single format, not one per cell.
    lxw_format* number(const QString& pattern)
    {
        auto it = m_numbers.find(pattern);
        if (it == m_numbers.end()) {
            lxw_format* f = workbook_add_format(m_book);
            format_set_num_format(f, pattern.toUtf8().constData());
            it = m_numbers.insert(pattern, f);
        }
        return *it;
    }
};

} // namespace

void writeExcel(const Document& doc, const QString& path)
{
    const Template& t = doc.definition();
    // Every distinct left edge becomes a column, sized to the widest object standing on it;
    // std::set keeps the edges sorted, so columns run left to right as on the page.
    std::set<int> edges;
    std::map<int, int> widths;
    for (const Section& s : t.sections) {
        if (s.kind == SectionKind::PageFooter)
            continue;
        for (const ReportObject& o : s.objects) {
            if (exported(o)) {
                edges.insert(o.rect.x());
                widths[o.rect.x()] = qMax(widths[o.rect.x()], o.rect.width());
            }
        }
    }
    // Edges are numbered in ascending order: left edges at 0, 1440 and 2880 twips become columns
    // 0, 1 and 2.
    std::map<int, int> columnOf;
    for (int x : edges)
        columnOf.emplace(x, int(columnOf.size()));

    const QFileInfo target(path);
    // The temporary file sits in the target's own directory, so the final rename stays within one
    // file system. The leading dot hides it, and the UUID keeps two exports to the same name
    // apart.
    const QString temporary = target.absoluteDir().absoluteFilePath(
        QStringLiteral(".%1.%2.tmp")
            .arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    try {
        // The workbook holds what the report shows, patients' names among it: the user's alone,
        // as the PDF is. The library writes into the file made so.
        if (!createPrivateFile(temporary))
            throw Error(errnum::FileNotFound,
                        QStringLiteral("Cannot create the workbook %1").arg(path));
        Workbook book(temporary);
        // A 2880-twip object gives a 24-character column, while anything narrower than 480 twips
        // is held at 4 characters.
        for (const auto& [x, column] : columnOf)
            book.width(column, qMax(4.0, widths[x] / 120.0)); // about 120 twips to a character
        // The next worksheet row to fill; it is shared by all bands and only grows.
        int row = 0;
        // Objects of one section that stand at different heights go to rows of their own.
        auto writeBands = [&](const std::vector<Band>& bands) {
            for (const Band& band : bands) {
                std::vector<const ReportObject*> objects;
                for (const ReportObject& o : band.section->objects) {
                    if (exported(o) && doc.isVisible(o, band))
                        objects.push_back(&o);
                }
                // Sorting by top, then by left, puts each line of the band in reading order.
                // stable_sort keeps template order for objects at the same spot.
                std::stable_sort(objects.begin(), objects.end(),
                                 [](const ReportObject* a, const ReportObject* b) {
                                     return a->rect.y() != b->rect.y() ? a->rect.y() < b->rect.y()
                                                                       : a->rect.x() < b->rect.x();
                                 });
                for (size_t i = 0; i < objects.size(); ++i) {
                    const ReportObject& o = *objects[i];
                    // A change of top starts a new row: two objects at y 0 and one at y 240 fill
                    // two rows, the first with two cells.
                    if (i > 0 && o.rect.y() != objects[i - 1]->rect.y())
                        ++row;
                    book.write(row, columnOf.at(o.rect.x()), doc.objectValue(o, band),
                               o.kind == ObjectKind::Field ? o.format : QString());
                }
                // A band with no visible exported objects takes no row, so hidden sections leave
                // no blank lines.
                if (!objects.empty())
                    ++row;
            }
        };
        // As on the first page: the report header, then the page header, then the rest.
        std::vector<Band> flow = doc.flowBands();
        // flowBands holds no page header, so the first page's header is spliced in after a leading
        // report header, matching the printed first page.
        auto rest = flow.begin();
        if (rest != flow.end() && rest->section->kind == SectionKind::ReportHeader)
            ++rest;
        writeBands(std::vector<Band>(flow.begin(), rest));
        writeBands(doc.firstPageHeader());
        writeBands(std::vector<Band>(rest, flow.end()));
        // Closed explicitly so that a write error surfaces here, before the rename, and removes
        // the temporary file through the catch below.
        const lxw_error err = book.close();
        if (err != LXW_NO_ERROR)
            throw Error(errnum::FileNotFound, QStringLiteral("Cannot write the workbook %1: %2")
                                                  .arg(path, QString::fromUtf8(lxw_strerror(err))));
    } catch (...) {
        // The Workbook is scoped inside the try, so its destructor has already closed the file by
        // the time this removal runs.
        QFile::remove(temporary);
        throw;
    }
    // Only a workbook that closed without error reaches the target name; if the rename fails, the
    // temporary file is removed as well.
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        throw Error(errnum::FileNotFound, QStringLiteral("Cannot write the workbook %1").arg(path));
    }
}

} // namespace platform::report
