// A workstation's program on an embedded database file, for the tests of what goes on beside
// the file while the program has it open:
//   test_shared_child <database file>
// opens the file, prints "open", then reads commands on its input, one a line:
//   print           asks for the print output file as a print to a PDF printer does, in the
//                   program's own dialog, browses to the database's folder there, lists it in
//                   detail and cancels; prints "printed"
//   save <text>     writes <text> as a row of DEDUVUROZ..tbKept in a save's transaction; prints
//                   "saved", or "refused: " and the message
//   quit            closes the database and ends
#include <db/Connection.h>
#include <db/Transaction.h>
#include <shared/ReportLauncher.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

// Waits for the file dialog, shows it the folder as a person browsing there would, lets it list
// and draw every file (icons and types), then cancels it.
void browseAndCancel(const QString& folder)
{
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
        QTimer::singleShot(50, [folder] { browseAndCancel(folder); });
        return;
    }
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setDirectory(folder);
    auto* files = dialog->findChild<QFileSystemModel*>();
    QElapsedTimer waited;
    waited.start();
    // The listing is gathered in a thread of Qt's own; the dialog draws what has come in.
    while (waited.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 100);
        if (files && files->rowCount(files->index(folder)) >= 4)
            break;
    }
    for (int i = 0; i < 5; ++i) {
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
            view->viewport()->grab();
        dialog->grab();
        QApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    dialog->reject();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    db::Connection conn;
    conn.addDatabase(QStringLiteral("DEDUVUROZ"));
    try {
        conn.Open(db::ConnectionInfo::file(path));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    say(QStringLiteral("open"));
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line).trimmed();
        if (command == QLatin1String("print")) {
            const QString folder = QFileInfo(path).absolutePath();
            QTimer::singleShot(0, [folder] { browseAndCancel(folder); });
            shared::askPrintOutputFile(QStringLiteral("Logbook.pdf"));
            say(QStringLiteral("printed"));
        } else if (command.startsWith(QLatin1String("save "))) {
            try {
                db::withImmediateTransaction(conn, [&] {
                    conn.execute(QStringLiteral("INSERT INTO DEDUVUROZ..tbKept (Text) VALUES (?)"),
                                 {command.mid(5)});
                });
                say(QStringLiteral("saved"));
            } catch (const platform::Error& e) {
                say(QStringLiteral("refused: ") + e.Description());
            }
        } else if (command == QLatin1String("quit")) {
            break;
        }
    }
    return 0;
}
