#pragma once

#include <QStringList>

namespace db {
class Connection;
}

namespace billing::assessment {

// The patient's first three e-mail addresses in their kept order, for the window's three boxes.
// Database errors throw platform::Error.
QStringList readPatientEmails(db::Connection& conn, const QString& hospNum);

} // namespace billing::assessment
