/*
 * Draws a document in twips (1440 per inch) with a QPainter that begin() creates on first use and
 * EndDoc or KillDoc ends. Output goes one of three ways: into a PDF file for the two PDF device
 * names, into a temporary job file that EndDoc hands to cups::submitPdf for a real queue, or into
 * in-memory images once renderToImages set a resolution. Paper, orientation and quality are kept
 * in members and pushed to the QPrinter by applySettings only while no document is open. Print and
 * Line advance a shared current position that NewPage, EndDoc and KillDoc reset to the top left.
 */
#include "Printer.h"

#include "CupsQueue.h"

#include <platform/fonts/FontMapping.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/PrivateFiles.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <QScopeGuard>

#include <cmath>

namespace platform::print {

namespace {

// Error number the property setters throw for a value they do not take.
constexpr long kInvalidPropertyValue = 380;

// Unpacks a colour held as 0xBBGGRR: the low byte is red, so 0x0000FF gives pure red and 0xFF0000
// pure blue.
QColor colorOf(long oldColor)
{
    return QColor(int(oldColor & 0xFF), int((oldColor >> 8) & 0xFF), int((oldColor >> 16) & 0xFF));
}

// Matches regardless of case and answers the spelling Printers() lists; empty when nothing
// matches.
QString findDevice(const QString& name)
{
    for (const PrinterInfo& p : Printers())
        if (p.DeviceName.compare(name, Qt::CaseInsensitive) == 0)
            return p.DeviceName;
    return {};
}

bool isPdfName(const QString& name)
{
    return name == kMicrosoftPrintToPdf || name == kPdfCreator;
}

int roundHalfEven(double v)
{
    // nearbyint rounds in the current rounding mode, to nearest with ties to even by default: 2.5
    // gives 2, 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

// A rectangle of the page layout in twips, measured in the unit the paper is defined in (mm for
// A4, inches for Letter), so that no rounding to whole points creeps in.
QRectF twipsOf(const QPageLayout& layout, bool printable)
{
    const QPageLayout::Unit unit = QPageLayout::Unit(layout.pageSize().definitionUnits());
    const QRectF r = printable ? layout.paintRect(unit) : layout.fullRect(unit);
    // Twips per unit, 20 when the unit is points. A4 is defined in mm, so its 210 mm become 210 ×
    // 1440 / 25.4 ≈ 11905.5 twips.
    double perUnit = 20; // points
    switch (unit) {
    case QPageLayout::Millimeter:
        perUnit = 1440 / 25.4;
        break;
    case QPageLayout::Inch:
        perUnit = 1440;
        break;
    case QPageLayout::Pica:
        perUnit = 240;
        break;
    case QPageLayout::Didot:
        perUnit = 1440 / 25.4 * 0.376;
        break;
    case QPageLayout::Cicero:
        perUnit = 1440 / 25.4 * 4.512;
        break;
    default:
        break;
    }
    return QRectF(r.left() * perUnit, r.top() * perUnit, r.width() * perUnit, r.height() * perUnit);
}

} // namespace

// System queues without a PDF device name come first, then the two PDF devices, so the list is
// never empty and always ends with those two.
QList<PrinterInfo> Printers()
{
    QList<PrinterInfo> out;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        if (!isPdfName(name))
            out.append(PrinterInfo{name, false});
    out.append(PrinterInfo{kMicrosoftPrintToPdf, true});
    out.append(PrinterInfo{kPdfCreator, true});
    return out;
}

QString defaultPrinterName()
{
    const QString name = findDevice(QPrinterInfo::defaultPrinterName());
    // Falls back to the first listed device when the system default is unknown; Printers() always
    // holds the two PDF entries, so first() has an element.
    return name.isEmpty() ? Printers().first().DeviceName : name;
}

Printer::Printer() : Printer(QString()) {}

Printer::Printer(const QString& deviceName)
{
    // An empty or unknown name falls back to the default device instead of failing.
    QString name = deviceName.isEmpty() ? QString() : findDevice(deviceName);
    if (name.isEmpty())
        name = defaultPrinterName();
    m_deviceName = name;
    m_pdf = isPdfName(name);
    if (m_pdf) {
        // PDF devices write a file through Qt's own PDF output; a real queue gets a QPrinter bound
        // to its QPrinterInfo.
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setCreator(QStringLiteral("Deduvuroz"));
    } else {
        m_printer =
            std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    }
    applySettings();
}

Printer::~Printer()
{
    // A document still open when the Printer goes away is aborted, not printed.
    if (m_painter)
        KillDoc();
}

QString Printer::DeviceName() const
{
    return m_deviceName;
}

bool Printer::isPdf() const
{
    return m_pdf;
}

bool Printer::selectDevice(const QString& deviceName)
{
    // The painter is bound to the current QPrinter, so the device may only change between
    // documents.
    if (m_painter)
        throw Error(errnum::PrinterError, QStringLiteral("A document is open on the printer"),
                    QStringLiteral("Printer"));
    const QString name = findDevice(deviceName);
    if (name.isEmpty())
        return false;
    if (name == m_deviceName)
        return true;
    // A temporary Printer builds the QPrinter the way the constructor does; only that QPrinter is
    // taken over, and the temporary's destructor has no document to kill. applySettings then
    // reapplies this object's own paper, orientation and quality.
    Printer other(name);
    m_printer = std::move(other.m_printer);
    m_deviceName = name;
    m_pdf = other.m_pdf;
    applySettings();
    return true;
}

void Printer::applySettings()
{
    // Any paper code other than Letter or Legal gives A4.
    QPageSize::PageSizeId id = QPageSize::A4;
    if (m_paperSize == paper::Letter)
        id = QPageSize::Letter;
    else if (m_paperSize == paper::Legal)
        id = QPageSize::Legal;
    m_printer->setPageSize(QPageSize(id));
    m_printer->setPageOrientation(m_orientation == orientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    if (m_pdf) {
        // No margins for PDF output, so the printable area is the whole sheet.
        m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    } else {
        // Positive quality values are dots per inch as they stand; zero and negative ones index
        // the table by their negation, clamped to 0..4: -3 gives 300 dpi, -9 gives 600.
        int dpi = m_quality;
        if (m_quality <= 0) {
            static const int byQuality[] = {600, 75, 150, 300, 600};
            dpi = byQuality[std::clamp(-m_quality, 0, 4)];
        }
        m_printer->setResolution(dpi);
    }
}

void Printer::setPaperSize(int code)
{
    if (code != paper::A4 && code != paper::Letter && code != paper::Legal)
        throw Error(kInvalidPropertyValue, QStringLiteral("Invalid property value"),
                    QStringLiteral("Printer.PaperSize"));
    m_paperSize = code;
    // While a document is open the code is only stored; it reaches the QPrinter at the next
    // applySettings call, from a later setter or selectDevice.
    if (!m_painter)
        applySettings();
}

void Printer::setOrientation(int code)
{
    if (code != orientation::Portrait && code != orientation::Landscape)
        throw Error(kInvalidPropertyValue, QStringLiteral("Invalid property value"),
                    QStringLiteral("Printer.Orientation"));
    m_orientation = code;
    if (!m_painter)
        applySettings();
}

void Printer::setPrintQuality(int q)
{
    // Values below quality::High and zero are refused; any positive value is taken as dots per
    // inch.
    if (q < quality::High || q == 0)
        throw Error(kInvalidPropertyValue, QStringLiteral("Invalid property value"),
                    QStringLiteral("Printer.PrintQuality"));
    m_quality = q;
    if (!m_painter)
        applySettings();
}

void Printer::setScaleMode(int mode)
{
    // Nothing is stored, since every measure in this class is already in twips.
    if (mode != vbTwips)
        throw Error(kInvalidPropertyValue, QStringLiteral("Only twips are supported"),
                    QStringLiteral("Printer.ScaleMode"));
}

int Printer::Width() const
{
    // The whole sheet; A4 portrait gives 11906 × 16838 twips.
    return roundHalfEven(twipsOf(device().pageLayout(), false).width());
}

int Printer::Height() const
{
    return roundHalfEven(twipsOf(device().pageLayout(), false).height());
}

int Printer::ScaleWidth() const
{
    // Only the area inside the margins; for PDF devices it equals Width because their margins are
    // zero.
    return roundHalfEven(twipsOf(device().pageLayout(), true).width());
}

int Printer::ScaleHeight() const
{
    return roundHalfEven(twipsOf(device().pageLayout(), true).height());
}

int Printer::PhysicalOffsetX() const
{
    // In device pixels at the printer's resolution, not in twips.
    return device().pageLayout().paintRectPixels(device().resolution()).left();
}

int Printer::PhysicalOffsetY() const
{
    return device().pageLayout().paintRectPixels(device().resolution()).top();
}

double Printer::TwipsPerPixelX() const
{
    // At 600 dpi this is 2.4 twips per device pixel; X and Y use the same resolution.
    return 1440.0 / device().resolution();
}

double Printer::TwipsPerPixelY() const
{
    return 1440.0 / device().resolution();
}

void Printer::renderToImages(int dotsPerInch)
{
    // Any value above zero makes begin() draw on images; values below 1 are raised to 1, so image
    // mode stays on once chosen.
    m_imageDpi = std::max(dotsPerInch, 1);
}

void Printer::startImagePage()
{
    const QSizeF inches = twipsOf(device().pageLayout(), false).size() / 1440.0;
    // At 150 dpi, A4's 8.27 in width gives a 1240-pixel image, and 150 / 0.0254 ≈ 5906 dots per
    // metre.
    QImage page(QSize(int(std::lround(inches.width() * m_imageDpi)),
                      int(std::lround(inches.height() * m_imageDpi))),
                QImage::Format_ARGB32_Premultiplied);
    page.setDotsPerMeterX(int(std::lround(m_imageDpi / 0.0254)));
    page.setDotsPerMeterY(int(std::lround(m_imageDpi / 0.0254)));
    page.fill(Qt::white);
    m_drawing.append(page);
    // The painter works on the list's own copy, which EndDoc later hands out.
    m_painter->begin(&m_drawing.last());
    m_painter->setRenderHint(QPainter::Antialiasing);
    const QRectF printable = twipsOf(device().pageLayout(), true);
    // Moves to the printable area's corner, then scales twips to image pixels, so coordinates mean
    // the same as on a real page.
    m_painter->translate(printable.left() * m_imageDpi / 1440.0,
                         printable.top() * m_imageDpi / 1440.0);
    m_painter->scale(m_imageDpi / 1440.0, m_imageDpi / 1440.0);
}

void Printer::begin()
{
    // Called before every drawing operation, so it does nothing once a document is open.
    if (m_painter)
        return;
    auto painter = std::make_unique<QPainter>();
    if (m_imageDpi > 0) {
        m_painter = std::move(painter);
        m_drawing.clear();
        startImagePage();
        m_page = 1;
        return;
    }
    // Records whether the PDF file is new, so a failed start removes only a file this call
    // created.
    bool madeFile = false;
    if (m_pdf) {
        QString path = m_outputFile;
        if (path.isEmpty() && m_pathProvider)
            path = m_pathProvider();
        if (path.isEmpty())
            throw Error(errnum::PrinterError,
                        QStringLiteral("No file was named for the output of %1").arg(m_deviceName),
                        QStringLiteral("Printer"));
        // A patient's papers are the user's alone, in a file he had or a new one.
        madeFile = !QFileInfo::exists(path);
        makePrivateFile(path);
        m_printer->setOutputFileName(path);
    } else {
        startQueueJob();
    }
    // On failure a newly made PDF file and any queue job file are removed before the throw.
    if (!painter->begin(m_printer.get())) {
        if (madeFile)
            QFile::remove(m_printer->outputFileName());
        dropQueueJob();
        throw Error(errnum::PrinterError,
                    QStringLiteral("The printer %1 could not start the document").arg(m_deviceName),
                    QStringLiteral("Printer"));
    }
    // Drawing coordinates are twips: at 600 dpi the scale is 600 / 1440, so 1440 twips span one
    // inch.
    const double scale = m_printer->resolution() / 1440.0;
    painter->scale(scale, scale);
    m_painter = std::move(painter);
    m_page = 1;
}

QPainter& Printer::painter()
{
    // Any drawing call starts the document if none is open.
    begin();
    return *m_painter;
}

QFont Printer::font() const
{
    fonts::installSubstitutions();
    QFont f(m_fontName);
    // in twips, so that the painter's twips scale gives the point size on any device
    f.setPixelSize(std::max(1, int(std::lround(m_fontSize * 20))));
    f.setBold(m_fontBold);
    f.setItalic(m_fontItalic);
    f.setUnderline(m_fontUnderline);
    f.setStrikeOut(m_fontStrikethru);
    return f;
}

double Printer::TextWidth(const QString& text)
{
    return QFontMetricsF(font()).horizontalAdvance(text);
}

double Printer::TextHeight(const QString& text)
{
    const QFontMetricsF fm(font());
    // One line per line break plus one: "a\nb" is two line heights.
    return fm.height() * std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1);
}

void Printer::Print(const QString& text, bool newLine)
{
    QPainter& p = painter();
    const QFont f = font();
    const QFontMetricsF fm(f);
    p.setFont(f);
    p.setPen(colorOf(m_foreColor));
    // m_currentY is the top of the line; the baseline sits one ascent below it.
    p.drawText(QPointF(m_currentX, m_currentY + fm.ascent()), text);
    // A new line returns to x 0 and moves down one line height; otherwise the next text follows on
    // the same line.
    if (newLine) {
        m_currentX = 0;
        m_currentY += fm.height();
    } else {
        m_currentX += fm.horizontalAdvance(text);
    }
}

void Printer::Line(double x1, double y1, double x2, double y2, long color, LineStyle style)
{
    QPainter& p = painter();
    // A negative colour means the current foreground colour.
    const QColor c = colorOf(color < 0 ? m_foreColor : color);
    p.setPen(QPen(c, 15)); // one pixel at 96 per inch
    const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    switch (style) {
    case LineStyle::Line:
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        break;
    case LineStyle::Box:
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        break;
    case LineStyle::BoxFill:
        p.fillRect(box, c);
        break;
    }
    // The current position ends at the second point whatever the style.
    m_currentX = x2;
    m_currentY = y2;
}

void Printer::PaintPicture(const QImage& picture, double x, double y, double width, double height)
{
    QPainter& p = painter();
    // A size of zero or less takes the picture's own size at 15 twips per pixel: 200 pixels give
    // 3000 twips.
    if (width <= 0)
        width = picture.width() * 15.0;
    if (height <= 0)
        height = picture.height() * 15.0;
    p.drawImage(QRectF(x, y, width, height), picture);
}

void Printer::NewPage()
{
    begin();
    if (m_imageDpi > 0) {
        // In image mode the current image is finished and a new blank one appended.
        m_painter->end();
        startImagePage();
    } else if (!m_printer->newPage()) {
        throw Error(errnum::PrinterError, QStringLiteral("The printer could not start a new page"),
                    QStringLiteral("Printer.NewPage"));
    }
    ++m_page;
    m_currentX = 0;
    m_currentY = 0;
}

void Printer::EndDoc()
{
    if (!m_painter)
        return;
    // The painter is ended and released first, so the document counts as closed even when the
    // queue refuses the job below.
    const bool ended = m_painter->end();
    m_painter.reset();
    m_page = 0;
    m_currentX = m_currentY = 0;
    if (m_imageDpi > 0) {
        // The images of this document replace those of the previous one in m_pages.
        m_pages = m_drawing;
        m_drawing.clear();
        return;
    }
    if (!ended) {
        dropQueueJob();
        throw Error(errnum::PrinterError,
                    QStringLiteral("The printer %1 did not accept the document").arg(m_deviceName),
                    QStringLiteral("Printer.EndDoc"));
    }
    // Empty for PDF devices, whose file is complete once the painter ends.
    if (m_jobFile.isEmpty())
        return;
    const QString file = m_jobFile;
    // The temporary job file is removed when EndDoc leaves, whether submitPdf returns a job number
    // or throws.
    const auto drop = qScopeGuard([this] { dropQueueJob(); });
    m_lastJob =
        cups::submitPdf(m_deviceName, file, m_jobTitle, m_printer->pageLayout().pageSize().key());
}

void Printer::startQueueJob()
{
    // A stopped queue would keep the job unprinted while the caller took it as printed.
    const QString problem = cups::queueProblem(m_deviceName);
    if (!problem.isEmpty())
        throw Error(errnum::PrinterError, problem, QStringLiteral("Printer"));
    // Qt's CUPS support would send the document itself and not tell a refusal: it writes the
    // job's PDF here (a name without ".pdf" keeps the queue's page layout) and EndDoc sends it.
    QTemporaryFile job(QDir::temp().filePath(QStringLiteral("ris-print-XXXXXX.job")));
    // Auto-removal is off so the file outlives this QTemporaryFile; dropQueueJob removes it later.
    job.setAutoRemove(false);
    if (!job.open())
        throw Error(
            errnum::PrinterError,
            QStringLiteral("No temporary file for the print job (%1)").arg(job.errorString()),
            QStringLiteral("Printer"));
    m_jobFile = job.fileName();
    // Closed again so that the QPrinter can write under that name.
    job.close();
    m_printer->setOutputFileName(m_jobFile);
}

void Printer::dropQueueJob()
{
    if (m_jobFile.isEmpty())
        return;
    QFile::remove(m_jobFile);
    m_jobFile.clear();
    m_printer->setOutputFileName(QString());
}

void Printer::KillDoc()
{
    if (!m_painter)
        return;
    if (m_imageDpi > 0) {
        m_painter->end();
        m_drawing.clear();
    } else {
        // abort() discards the job before the painter ends, so ending it sends nothing.
        m_printer->abort();
        m_painter->end();
        // For a PDF device the partial output file at the current path is deleted.
        if (m_pdf && !m_printer->outputFileName().isEmpty())
            QFile::remove(m_printer->outputFileName());
        dropQueueJob();
    }
    // The same reset as in EndDoc, so a later begin() starts a fresh document on page 1.
    m_painter.reset();
    m_page = 0;
    m_currentX = m_currentY = 0;
}

} // namespace platform::print
