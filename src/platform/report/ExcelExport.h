#pragma once

#include <QString>

namespace platform::report {

class Document;

// Writes the laid-out report as one worksheet of an .xlsx workbook at `path`: one row per printed
// section (the first page header, then every section in order, no page footers), one column per
// left edge of the template's texts and fields. Numbers and dates stay numbers and dates. The
// file appears complete or not at all; throws platform::Error.
void writeExcel(const Document& doc, const QString& path);

} // namespace platform::report
