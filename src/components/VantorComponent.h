#pragma once

#include "Component.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace components {

class UserComponent;

// The hospital system's utility component (report opener, result e-mail). This holds what the
// start-up gives it; the report and e-mail members come with the windows that use them.
class VantorComponent : public Component {
public:
    static QString classId();
    static QString libraryName();

    // The program folder, and the user component whose connection and identity it uses.
    QString EXEPath;
    UserComponent* VANTORUser = nullptr;

    // Opens a report and shows it: (full path, window caption, database, parameters in order).
    // This layer cannot reach the program's report launcher; the start-up hands it over.
    using ReportOpener =
        std::function<void(const QString& path, const QString& caption, const QString& database,
                           const QVariantList& parameters)>;
    ReportOpener reportOpener;

    // Set before OpenMainReport; with it on, an empty database (or a Boolean in its place, as
    // some callers pass) reads every table from the template's own database.
    bool UseDefaultDatabase = false;
    // Opens the report at `path` and shows it under `title`; `database` is a database name, or
    // empty or a Boolean for the template's own. Throws platform::Error when no opener was
    // handed over.
    void OpenMainReport(const QString& path, const QString& title, const QVariant& database,
                        const QVariantList& parameters);
};

} // namespace components
