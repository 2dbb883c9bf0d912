#pragma once

#include <QString>

namespace platform::report::tests {

// The text of a PDF file as pdftotext reads it (pages separated by form feeds), in layout order.
QString pdfText(const QString& path);
// What poppler complains of while reading the whole file (syntax errors of a damaged PDF);
// empty for a sound file.
QString pdfProblems(const QString& path);
// The page count pdfinfo reports; -1 when the file is not a readable PDF.
int pdfPageCount(const QString& path);
// The fonts a PDF file uses, as pdffonts lists them.
QString pdfFonts(const QString& path);
// One member of a zip file (an .xlsx workbook), as unzip -p prints it; empty when absent.
QByteArray zipMember(const QString& path, const QString& member);
// The texts of the first worksheet's cells, row by row, cells joined by "|", rows by "\n".
QString xlsxRows(const QString& path);

} // namespace platform::report::tests
