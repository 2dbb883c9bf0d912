#include "QtHost.h"

#include "Form.h"
#include "Menu.h"

#include <platform/runtime/DatabaseFiles.h>

#include <QAbstractFileIconProvider>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QFileSystemModel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStyle>
#include <QWidget>

namespace platform::ui {

namespace {

QWidget* activeWindow()
{
    Form* form = Forms::activeForm();
    return form ? form->window() : QApplication::activeWindow();
}

QMessageBox::StandardButton standardButton(int answer)
{
    switch (answer) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    case vbNo:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

QMessageBox::Icon iconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

Menu* findItem(Menu& menu, const QAction* action)
{
    for (Menu* item : menu.items()) {
        if (item->action() == action)
            return item;
        if (Menu* inner = findItem(*item, action))
            return inner;
    }
    return nullptr;
}

// Icons and type names from a file's name alone. Qt's own provider reads the first bytes of a
// file whose name does not settle its type, and a database file opened and closed by anyone in
// the program loses the locks SQLite holds on it.
class NameOnlyIcons : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isDir())
            return icon(Folder);
        const QList<QMimeType> types = m_types.mimeTypesForFileName(info.fileName());
        if (!types.isEmpty()) {
            const QIcon themed = QIcon::fromTheme(types.first().iconName());
            if (!themed.isNull())
                return themed;
        }
        return icon(File);
    }

    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QAbstractFileIconProvider::type(info);
        const QList<QMimeType> types = m_types.mimeTypesForFileName(info.fileName());
        return types.isEmpty() ? QStringLiteral("File") : types.first().comment();
    }

private:
    QMimeDatabase m_types;
};

// Leaves the open databases' files out of the list.
class WithoutDatabaseFiles : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        return !files || !isDatabaseFile(files->filePath(files->index(row, 0, parent)));
    }
};

// Qt's own file dialog (a desktop's native one sniffs file contents as well), listing by name
// only, without the open databases' files, and refusing one typed by name.
class ProgramFileDialog : public QFileDialog {
public:
    ProgramFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                      const QString& filter)
        : QFileDialog(parent, caption, folder, filter)
    {
        // One provider for every dialog, alive as long as the program: the dialog's model may ask
        // it while the dialog is being destroyed.
        static NameOnlyIcons icons;
        setOption(QFileDialog::DontUseNativeDialog);
        setIconProvider(&icons);
        setProxyModel(new WithoutDatabaseFiles(this));
    }

    void accept() override
    {
        for (const QString& file : selectedFiles()) {
            if (isDatabaseFile(file)) {
                QMessageBox::warning(this, windowTitle(),
                                     QStringLiteral("%1 is a file of the program's database and "
                                                    "cannot be chosen. Please choose another "
                                                    "file.")
                                         .arg(QDir::toNativeSeparators(file)));
                return;
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

int QtHost::msgBox(const MsgBoxRequest& request)
{
    QString prompt = request.prompt;
    prompt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(iconOf(request.icon()), request.title, prompt, QMessageBox::NoButton,
                    activeWindow());
    const QList<int> answers = request.answers();
    QList<QPair<QAbstractButton*, int>> buttons;
    for (int answer : answers)
        buttons.append({box.addButton(standardButton(answer)), answer});
    box.setDefaultButton(static_cast<QPushButton*>(buttons.at(request.defaultButton() - 1).first));
    // The close box answers Cancel where there is one; boxes without it cannot be closed.
    if (answers.contains(vbCancel))
        box.setEscapeButton(standardButton(vbCancel));
    else if (answers.size() == 1)
        box.setEscapeButton(buttons.first().first);
    if (request.systemModal())
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A short text under a longer title: the box is made wide enough for the title and the
    // title bar's icon and buttons, which the window system would cut the title for. Window
    // systems draw titles in a larger bold type than the box's: room is left for that.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const int title = QFontMetrics(titleFont).horizontalAdvance(request.title) * 5 / 4 +
                          7 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        grid->addItem(new QSpacerItem(title, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    execWaiting(box);
    for (const auto& [button, answer] : buttons) {
        if (box.clickedButton() == button)
            return answer;
    }
    // Dismissed without a button (nobody there to answer): the escape answer.
    for (int answer : {vbCancel, vbNo})
        if (answers.contains(answer))
            return answer;
    return request.defaultAnswer();
}

std::optional<QString> QtHost::inputBox(const InputBoxRequest& request)
{
    QInputDialog dialog(activeWindow());
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.prompt);
    dialog.setTextValue(request.defaultText);
    if (execWaiting(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

int QtHost::execWaiting(QDialog& dialog)
{
    m_waiting.append(&dialog);
    const int result = dialog.exec();
    m_waiting.removeAll(&dialog);
    return result;
}

void QtHost::dismissWaiting()
{
    for (const QPointer<QWidget>& waiting : QList<QPointer<QWidget>>(m_waiting)) {
        if (auto* dialog = qobject_cast<QDialog*>(waiting.data())) {
            // A box the dialog opened over itself (a file refused) goes first.
            for (QDialog* inner : dialog->findChildren<QDialog*>())
                inner->reject();
            dialog->reject();
        } else if (waiting) {
            waiting->close();
        }
    }
}

void QtHost::runModal(Form& form)
{
    QEventLoop loop;
    m_loops.append({&form, &loop});
    if (form.shownModally())
        loop.exec(QEventLoop::DialogExec);
    m_loops.removeAll(QPair<Form*, QEventLoop*>(&form, &loop));
}

void QtHost::modalEnded(Form& form)
{
    for (const auto& [shown, loop] : m_loops) {
        if (shown == &form)
            loop->quit();
    }
}

Menu* QtHost::popupMenu(Form&, Menu& menu)
{
    if (!menu.subMenu())
        return nullptr;
    m_waiting.append(menu.subMenu());
    const QAction* chosen = menu.subMenu()->exec(QCursor::pos());
    m_waiting.removeAll(menu.subMenu());
    return chosen ? findItem(menu, chosen) : nullptr;
}

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        filters.append(parts.at(i) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> QtHost::fileDialog(const FileDialogRequest& request)
{
    // Without a folder of its own the dialog would open in the working folder, which may be the
    // database's: it opens in the user's documents (or home) folder.
    QString folder = request.initDir;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QDir(folder).exists())
            folder = QDir::homePath();
    }
    ProgramFileDialog dialog(activeWindow(), request.dialogTitle, folder,
                             qtFileFilter(request.filter));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QString ext = request.defaultExt;
    ext.remove(QLatin1Char('*')).remove(QLatin1Char('.'));
    if (!ext.isEmpty())
        dialog.setDefaultSuffix(ext);
    const QStringList filters = dialog.nameFilters();
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (execWaiting(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<OleColor> QtHost::colorDialog(const ColorDialogRequest& request)
{
    QColorDialog dialog(toQColor(request.color), activeWindow());
    if (execWaiting(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return fromQColor(dialog.selectedColor());
}

std::optional<FontDialogAnswer> QtHost::fontDialog(const FontDialogRequest& request)
{
    QFontDialog dialog(toQFont(request.font), activeWindow());
    if (execWaiting(dialog) != QDialog::Accepted)
        return std::nullopt;
    return FontDialogAnswer{fromQFont(dialog.selectedFont()), request.color};
}

void QtHost::doEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtHost::mousePointerChanged(int pointer)
{
    if (m_overrideCursor) {
        QApplication::restoreOverrideCursor();
        m_overrideCursor = false;
    }
    if (pointer == vbHourglass || pointer == vbArrowHourglass) {
        QApplication::setOverrideCursor(pointer == vbHourglass ? Qt::WaitCursor : Qt::BusyCursor);
        m_overrideCursor = true;
    }
}

} // namespace platform::ui
