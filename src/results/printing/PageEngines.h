#pragma once

#include "PrintAlignment.h"
#include "ResultDocument.h"

#include <QImage>
#include <QList>
#include <QString>

namespace db {
class Connection;
}
namespace platform::print {
class Printer;
}

// The two page engines of a printed result. Both read the layout record of their mode for the
// request, lay the twelve areas out by it and flow the body over as many pages as it needs.
// Neither writes to the database.
namespace results::printing {

// Preview pages: A4 portrait page pictures at 96 pixels to the inch (15 twips a pixel).
struct PreviewPages {
    int width = 0, height = 0; // the page in twips
    QList<QImage> pages;
    // Layout fields that could not be read; each stood at 0 for this run.
    QStringList unreadable;
};

// Renders the preview pages against the printer's A4 page. Throws platform::Error
// (errNoPageLayout) when there is no layout record or the body cannot be placed.
PreviewPages renderPreviewPages(db::Connection& conn, const ResultDocument& document,
                                const QString& revenueId, const QString& requestNum,
                                platform::print::Printer& printer, const Margins& margins = {});

// Prints the result on the printer as one document and ends it: A4 at site QIRO, Letter
// elsewhere, portrait, high quality; "Page n of m" in Arial 9 bold on every page. Answers the
// page count. Throws platform::Error before anything is drawn when the layout record is missing
// or unreadable, or the body cannot be placed; the printer's refusal of the document too.
int printResultPages(db::Connection& conn, const ResultDocument& document, const QString& revenueId,
                     const QString& requestNum, platform::print::Printer& printer,
                     const QString& siteCode, const Margins& margins = {});

// The direct printing's layout record of the request. Throws platform::Error (errNoPageLayout)
// when there is none or a field holds no number.
AlignmentRecord printAlignment(db::Connection& conn, const QString& revenueId,
                               const QString& requestNum);

// Where the page number line stands: left edge and top, in twips of the printable area.
QPoint pageNumberPosition(const PageGeometry& g, const QString& siteCode, bool lastPage);

} // namespace results::printing
