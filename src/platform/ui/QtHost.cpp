#include "QtHost.h"

#include "Form.h"
#include "Menu.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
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
    box.exec();
    for (const auto& [button, answer] : buttons) {
        if (box.clickedButton() == button)
            return answer;
    }
    return request.defaultAnswer();
}

std::optional<QString> QtHost::inputBox(const InputBoxRequest& request)
{
    bool ok = false;
    const QString text = QInputDialog::getText(activeWindow(), request.title, request.prompt,
                                               QLineEdit::Normal, request.defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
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
    const QAction* chosen = menu.subMenu()->exec(QCursor::pos());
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
    QFileDialog dialog(activeWindow(), request.dialogTitle, request.initDir,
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<OleColor> QtHost::colorDialog(const ColorDialogRequest& request)
{
    const QColor chosen = QColorDialog::getColor(toQColor(request.color), activeWindow());
    if (!chosen.isValid())
        return std::nullopt;
    return fromQColor(chosen);
}

std::optional<FontDialogAnswer> QtHost::fontDialog(const FontDialogRequest& request)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, toQFont(request.font), activeWindow());
    if (!ok)
        return std::nullopt;
    return FontDialogAnswer{fromQFont(chosen), request.color};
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
