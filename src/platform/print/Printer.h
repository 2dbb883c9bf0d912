#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

// The old run time's Printer object over QPrinter: the printers' list, one printer with its
// settings, and a print job drawn page by page. Lengths are twips; positions are relative to
// the printable area's top-left corner, as on the old printer.
namespace platform::print {

// The PDF printers the program chooses by name; they write a PDF file.
inline const QString kMicrosoftPrintToPdf = QStringLiteral("Microsoft Print to PDF");
inline const QString kPdfCreator = QStringLiteral("PDFCreator");

namespace paper {
constexpr int Letter = 1;
constexpr int Legal = 5;
constexpr int A4 = 9;
} // namespace paper

namespace orientation {
constexpr int Portrait = 1;
constexpr int Landscape = 2;
} // namespace orientation

namespace quality {
constexpr int Draft = -1;
constexpr int Low = -2;
constexpr int Medium = -3;
constexpr int High = -4;
} // namespace quality

constexpr int vbTwips = 1;

struct PrinterInfo {
    QString DeviceName;
    bool isPdf = false;
};

// The printers in the order the system lists them: the installed printers, then the PDF
// printers, which are always there.
QList<PrinterInfo> Printers();
// The printer a Printer made without a name prints on: the system's default queue, else the
// first printer of the list.
QString defaultPrinterName();

// How Line draws: a line, a box, or a filled box (the old "B" and "BF").
enum class LineStyle { Line, Box, BoxFill };

class Printer {
public:
    // The system's default printer, or the first of the list when there is none.
    Printer();
    // The printer of that device name (compared without regard to case); the default printer
    // when there is no such printer.
    explicit Printer(const QString& deviceName);
    // An open document is abandoned, never half-sent.
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    QString DeviceName() const;
    bool isPdf() const;
    // Makes the printer of that device name (compared without regard to case) this object's
    // device, keeping the settings; false, and nothing changed, when there is none. Not while
    // a document is open (error 482).
    bool selectDevice(const QString& deviceName);

    int PaperSize() const { return m_paperSize; }
    void setPaperSize(int code); // paper:: codes; an unknown code is error 380
    int Orientation() const { return m_orientation; }
    void setOrientation(int code); // orientation:: codes
    int PrintQuality() const { return m_quality; }
    void setPrintQuality(int quality); // quality:: codes or dots per inch
    int ScaleMode() const { return vbTwips; }
    void setScaleMode(int mode); // only twips

    // The paper, in twips.
    int Width() const;
    int Height() const;
    // The printable area, in twips (half to even).
    int ScaleWidth() const;
    int ScaleHeight() const;
    // Where the printable area begins on the paper, in device pixels, and the size of a
    // device pixel in twips (the old GetDeviceCaps PHYSICALOFFSETX/Y and TwipsPerPixelX/Y).
    int PhysicalOffsetX() const;
    int PhysicalOffsetY() const;
    double TwipsPerPixelX() const;
    double TwipsPerPixelY() const;

    // Where Print writes next, in twips of the printable area.
    double CurrentX() const { return m_currentX; }
    void setCurrentX(double x) { m_currentX = x; }
    double CurrentY() const { return m_currentY; }
    void setCurrentY(double y) { m_currentY = y; }

    // The font and colour of Print.
    QString FontName() const { return m_fontName; }
    void setFontName(const QString& name) { m_fontName = name; }
    double FontSize() const { return m_fontSize; }
    void setFontSize(double points) { m_fontSize = points; }
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool on) { m_fontBold = on; }
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(bool on) { m_fontItalic = on; }
    bool FontUnderline() const { return m_fontUnderline; }
    void setFontUnderline(bool on) { m_fontUnderline = on; }
    bool FontStrikethru() const { return m_fontStrikethru; }
    void setFontStrikethru(bool on) { m_fontStrikethru = on; }
    long ForeColor() const { return m_foreColor; } // old colour number &HBBGGRR&
    void setForeColor(long color) { m_foreColor = color; }

    // Prints text at CurrentX, CurrentY (the top of the line) in the current font and colour;
    // then CurrentX goes back to 0 and CurrentY down one line, unless newLine is false (the old
    // trailing ";"), when CurrentX moves past the text.
    void Print(const QString& text, bool newLine = true);
    // The width and height of text in the current font, in twips.
    double TextWidth(const QString& text);
    double TextHeight(const QString& text);
    // A line, a box or a filled box in colour (-1: ForeColor).
    void Line(double x1, double y1, double x2, double y2, long color = -1,
              LineStyle style = LineStyle::Line);
    // The picture at (x, y), width and height in twips (<= 0: its own size at 96 per inch).
    void PaintPicture(const QImage& picture, double x, double y, double width = 0,
                      double height = 0);
    void NewPage();
    // Ends the document and sends it to the printer (for a PDF printer, writes the file). A
    // queue that refuses the job is printer error 482; nothing is printed then.
    void EndDoc();
    // Abandons the document: nothing is printed.
    void KillDoc();
    // The page number of the open document, 1 for the first; 0 before any output.
    int Page() const { return m_page; }
    bool documentOpen() const { return m_painter != nullptr; }

    // The painter of the current page in twips of the printable area (the old hDC); starts the
    // document when none is open.
    QPainter& painter();

    // The title of the next job on a queue; "Deduvuroz" unless set.
    void setJobTitle(const QString& title) { m_jobTitle = title; }
    // The number the queue gave the last document it accepted; 0 before any (and on a PDF
    // printer or the image seam, which have no queue).
    int lastJobId() const { return m_lastJob; }

    // Where a PDF printer writes its file. Without a path the provider is asked when the
    // document starts; without either, printing to a PDF printer is error 482.
    void setOutputFileName(const QString& path) { m_outputFile = path; }
    QString outputFileName() const { return m_outputFile; }
    void setPdfPathProvider(std::function<QString()> provider)
    {
        m_pathProvider = std::move(provider);
    }

    // Test seam: pages are drawn into images of the paper at dotsPerInch instead of going to
    // the device; pages() holds the pages of the last ended document.
    void renderToImages(int dotsPerInch = 96);
    const QList<QImage>& pages() const { return m_pages; }

private:
    void applySettings();
    void begin();
    void startQueueJob();
    void dropQueueJob();
    void startImagePage();
    QFont font() const;
    QPrinter& device() const { return *m_printer; }

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_deviceName;
    bool m_pdf = false;
    int m_paperSize = paper::A4;
    int m_orientation = orientation::Portrait;
    int m_quality = quality::High;
    int m_page = 0;
    double m_currentX = 0;
    double m_currentY = 0;
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 10;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontUnderline = false;
    bool m_fontStrikethru = false;
    long m_foreColor = 0;
    QString m_outputFile;
    QString m_jobFile; // the PDF of the job being drawn for a queue
    QString m_jobTitle = QStringLiteral("Deduvuroz");
    int m_lastJob = 0;
    std::function<QString()> m_pathProvider;
    int m_imageDpi = 0; // > 0: the image seam
    QList<QImage> m_pages;
    QList<QImage> m_drawing;
};

} // namespace platform::print
