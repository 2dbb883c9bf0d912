#include "Picture.h"

#include "Twips.h"

#include <platform/runtime/Error.h>

#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QStandardPaths>

#include <mutex>

namespace platform::ui {

int Picture::Width() const
{
    return twipsFromPixels(m_image.width());
}

int Picture::Height() const
{
    return twipsFromPixels(m_image.height());
}

Picture LoadPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (!QFileInfo::exists(path))
        throw Error(errnum::FileNotFound, QStringLiteral("File not found"), path);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        throw Error(errnum::InvalidPicture, QStringLiteral("Invalid picture"), path);
    return Picture(std::move(image));
}

namespace {

void useIconThemes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Without a desktop (the offscreen platform) Qt searches no system folder and names no
        // theme.
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& dir :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory)) {
            if (!paths.contains(dir))
                paths.append(dir);
        }
        QIcon::setThemeSearchPaths(paths);
        const QString adwaita = QStringLiteral("Adwaita");
        QIcon::setFallbackThemeName(adwaita);
        if (QIcon::themeName().isEmpty())
            QIcon::setThemeName(adwaita);
    });
}

} // namespace

Picture themePicture(const QString& iconName, int pixels)
{
    // Finding an icon in the themes and reading it takes several milliseconds; a window made
    // again, or another window with the same command, reuses the picture read once.
    static QHash<QPair<QString, int>, Picture> read;
    const QPair<QString, int> key(iconName, pixels);
    if (const auto it = read.constFind(key); it != read.constEnd())
        return *it;
    useIconThemes();
    const QIcon icon = QIcon::fromTheme(iconName);
    if (icon.isNull())
        return {};
    // A theme holds some sizes only; a larger one made smaller looks better than a smaller one
    // left small.
    QImage image = icon.pixmap(QSize(2 * pixels, 2 * pixels)).toImage();
    if (image.size() != QSize(pixels, pixels))
        image = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Picture picture(std::move(image));
    read.insert(key, picture);
    return picture;
}

void SavePicture(const Picture& picture, const QString& path)
{
    if (picture.isNull() || !picture.image().save(path, "BMP"))
        throw Error(errnum::PathFileAccess, QStringLiteral("Path/File access error"), path);
}

} // namespace platform::ui
