/*
 * Each Show method hands the current settings to the host's dialog call and, when answered, stores
 * the answer back. On cancel the settings stay as they were.
 */
#include <platform/controls/CommonDialog.h>

#include <platform/runtime/Error.h>

#include <QFileInfo>

namespace platform::ui {

CommonDialog::CommonDialog(Place place) : Control(place, nullptr, {}) {}

void CommonDialog::cancelled() const
{
    // With CancelError off, cancel just returns from the Show call with nothing changed.
    if (m_cancelError)
        throw Error(errnum::CancelError, QStringLiteral("Cancel was selected."),
                    QStringLiteral("CommonDialog"));
}

void CommonDialog::ShowColor()
{
    touch();
    const std::optional<OleColor> chosen = showColorDialog({m_color, m_flags});
    if (!chosen) {
        cancelled();
        return;
    }
    m_color = *chosen;
}

void CommonDialog::ShowOpen()
{
    showFile(false);
}

void CommonDialog::ShowSave()
{
    showFile(true);
}

void CommonDialog::showFile(bool save)
{
    touch();
    FileDialogRequest request;
    request.save = save;
    request.dialogTitle = m_dialogTitle;
    request.filter = m_filter;
    request.filterIndex = m_filterIndex;
    request.defaultExt = m_defaultExt;
    request.initDir = m_initDir;
    request.fileName = m_fileName;
    request.flags = m_flags;
    const std::optional<QString> chosen = showFileDialog(request);
    if (!chosen) {
        cancelled();
        return;
    }
    QString name = *chosen;
    QString ext = m_defaultExt;
    // Asterisks and dots are stripped, so a chosen "notes" becomes "notes.rtf", while "notes.txt"
    // keeps its own suffix.
    ext.remove(QStringLiteral("*")).remove(QLatin1Char('.'));
    if (!name.isEmpty() && !ext.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + ext;
    m_fileName = name;
}

QString CommonDialog::FileTitle() const
{
    touch();
    // Only the last path part: "dir/a.rtf" gives "a.rtf".
    return QFileInfo(m_fileName).fileName();
}

void CommonDialog::ShowFont()
{
    touch();
    const std::optional<FontDialogAnswer> chosen = showFontDialog({m_font, m_color, m_flags});
    if (!chosen) {
        cancelled();
        return;
    }
    m_font = chosen->font;
    m_color = chosen->color;
}

} // namespace platform::ui
