#pragma once

#include <QByteArray>
#include <QList>

namespace platform::report {

// Joins PDF documents written by QPdfWriter into one document with all their pages in order.
// Each part keeps its own fonts and resources; only object numbers change. Throws
// platform::Error for a part it cannot read.
QByteArray joinPdfs(const QList<QByteArray>& parts);

} // namespace platform::report
