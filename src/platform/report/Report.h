#pragma once

#include "DataSource.h"
#include "Template.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>

namespace platform::print {
class Printer;
}

namespace platform::report {

class Document;

// How a caller's parameter name is compared with the template's names. Both ignore a leading
// "@" on either side.
enum class NameMatch { Exact, UpperCase };

// Whether a text given to a date or date-time parameter is turned into a date. Without it the
// text goes to the field unchanged.
enum class DateConversion { None, Convert };

// One open report: a template with its database, parameter values, texts and opened
// sub-reports. Rendering runs the queries and lays the pages out; any change of a setting lays
// them out again on the next use.
//
// Every failure is a platform::Error: a missing template (FileNotFound), a template that does not
// parse (with its line), a parameter value of the wrong type (TypeMismatch), a query that fails
// (the data source's error, with the report named), a printer that cannot print (PrinterError).
class Report {
public:
    // Finds NAME ("ChargeSlip.rpt", "sub/X.RPT", "RadioResultx1") under programFolder:
    // Reports/customised/NAME wins over Reports/NAME. The file name's case and a missing ".rpt"
    // are forgiven. Returns the full path, or an empty text when neither folder has it.
    static QString resolve(const QString& programFolder, const QString& name);
    // Opens the template that resolve() finds; throws FileNotFound when there is none.
    static std::unique_ptr<Report> open(const QString& programFolder, const QString& name);
    static std::unique_ptr<Report> openFile(const QString& path);
    static std::unique_ptr<Report> fromText(const QString& text, const QString& source);

    explicit Report(std::shared_ptr<const Template> tmpl, QString fileName = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const Template& definition() const { return *m_template; }
    // The file the template was read from.
    const QString& fileName() const { return m_fileName; }

    // Where the rows come from; sub-reports use their parent's. Not owned.
    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    // The table log-on: every DATABASE..object of the template is read from this database
    // (compared without regard to case by the data source). Empty: the template's own names.
    void setDatabase(const QString& database);
    const QString& database() const { return m_database; }

    int parameterCount() const { return int(m_template->parameters.size()); }
    const ParameterField& parameterField(int index) const
    {
        return m_template->parameters.at(index);
    }
    // Value i goes to the i-th parameter field; extra values are ignored and fields beyond the
    // list keep what they had.
    void setParameters(const QVariantList& values, DateConversion dates = DateConversion::None);
    // Returns false, and sets nothing, when no field has that name.
    bool setParameter(const QString& name, const QVariant& value,
                      NameMatch match = NameMatch::Exact,
                      DateConversion dates = DateConversion::None);
    void setParameter(int index, const QVariant& value,
                      DateConversion dates = DateConversion::None);
    QVariant parameterValue(int index) const { return m_values.value(index); }
    void clearParameters();

    // Sets the words of every text object called `name` in this report (not its sub-reports).
    // Returns false when the template has no such text: callers set the hospital's name and
    // address on every report, and a template may leave them out.
    bool setText(const QString& name, const QString& text);

    // The sub-report called `name` (exact, else without regard to case), opened once and kept
    // with this report. Throws "Invalid subreport name." when the template has none.
    Report& openSubreport(const QString& name);

    // Print date and time shown by printdate() and printtime(); the current time when unset.
    void setPrintTime(const QDateTime& when);

    // Runs the data and lays the pages out (kept until a setting changes).
    std::shared_ptr<const Document> document();
    int pageCount();

    // Writes the pages as a PDF file. The file appears complete or not at all.
    void exportPdf(const QString& path);
    // Writes the report's rows as an .xlsx workbook and returns the file name used: a ".xls"
    // name gets the ".xlsx" extension, since the content is the newer format.
    QString exportExcel(const QString& path);
    // Prints `copies` copies, one after the other, on the given printer, or on the current
    // printer, without a dialog. Every page is laid out first, so a failure prints nothing.
    // Pages fromPage to toPage (1 the first) only, when given; a range past the last page is
    // cut to it, and one that holds no page is error 5.
    void print(platform::print::Printer& printer, int copies = 1, int fromPage = 0, int toPage = 0);
    void print(int copies = 1);

private:
    friend class Layout;
    std::shared_ptr<const Template> m_template;
    QString m_fileName;
    QString m_database;
    DataSource* m_source = nullptr;
    Report* m_parent = nullptr;
    QVariantList m_values; // one per parameter field; invalid = no value
    QMap<QString, QString> m_texts;
    std::map<const Template*, std::unique_ptr<Report>> m_subreports;
    QDateTime m_printTime;
    std::shared_ptr<const Document> m_document;

    void invalidate();
    QVariant convert(const ParameterField& field, const QVariant& value,
                     DateConversion dates) const;
};

// The name a report file is written under by exportExcel().
QString excelFileName(const QString& path);

} // namespace platform::report
