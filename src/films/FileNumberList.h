#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

namespace films {

// How the file numbers window lists, by the position of its display type.
enum class FileNumberDisplay { Recent = 0, Sorted = 1, ByNumber = 2, ByPatient = 3 };

struct FileNumberQuery {
    QString sql;
    QVariantList parameters;
};

// The file numbers issued by the departments of group type `gtype` (FileNum, HospNum,
// PatientName): the newest first, by number, those whose number begins with the text, or those
// of patients whose last name begins with it. Ordered to the key, for a paged list.
FileNumberQuery fileNumberList(const QString& gtype, FileNumberDisplay display,
                               const QString& search);

// The last file number the department issued, or "" when it issued none. Throws
// platform::Error.
QString lastFileNumber(db::Connection& conn, const QString& revenueId);

} // namespace films
