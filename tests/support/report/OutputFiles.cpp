/*
 * Reads report output back for tests by running poppler's command-line tools and unzip as child
 * processes. The xlsx helper also parses a workbook's XML. Every helper except pdfProblems goes
 * through run and turns the process's standard output into text; xlsxRows combines two zip
 * members, the shared strings and the first sheet.
 */
#include "OutputFiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <map>

namespace platform::report::tests {

namespace {

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A process that cannot start, runs past 30 seconds or crashes yields an empty result. A
    // non-zero exit code still counts as a normal exit, so its output is returned.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return process.readAllStandardOutput();
}

} // namespace

QString pdfText(const QString& path)
{
    return QString::fromUtf8(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

QString pdfFonts(const QString& path)
{
    return QString::fromUtf8(run(QStringLiteral("pdffonts"), {path}));
}

QString pdfProblems(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // Reads standard error rather than output. A failing exit with nothing on standard error still
    // gives a non-empty text, so the caller sees a problem.
    if (!process.waitForFinished(30000))
        return QStringLiteral("pdftotext did not finish");
    const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (process.exitCode() != 0 && errors.isEmpty())
        return QStringLiteral("pdftotext failed");
    return errors;
}

int pdfPageCount(const QString& path)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {path}));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // Output containing "Pages:   3" gives 3; empty output from a failed tool matches nothing and
    // gives -1.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QByteArray zipMember(const QString& path, const QString& member)
{
    return run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
}

QString xlsxRows(const QString& path)
{
    // Cells hold inline strings or numbers; shared strings are read too when present.
    QStringList shared;
    QXmlStreamReader sst(zipMember(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!sst.atEnd()) {
        if (sst.readNext() == QXmlStreamReader::StartElement && sst.name() == u"t")
            shared << sst.readElementText();
    }
    std::map<int, QStringList> rows;
    QXmlStreamReader xml(zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    int row = 0;
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            row = xml.attributes().value(QStringLiteral("r")).toInt();
        } else if (xml.name() == u"c") {
            type = xml.attributes().value(QStringLiteral("t")).toString();
        } else if (xml.name() == u"v" || xml.name() == u"t") {
            const QString text = xml.readElementText();
            // A cell typed "s" holds an index into the shared strings: value "2" gives the third t
            // text, and an index out of range gives an empty string. Rows are keyed by their r
            // attribute, so the std::map emits them in sheet order.
            rows[row] << (type == u"s" ? shared.value(text.toInt()) : text);
        }
    }
    QStringList out;
    for (const auto& [r, cells] : rows)
        out << cells.join(u'|');
    return out.join(u'\n');
}

} // namespace platform::report::tests
