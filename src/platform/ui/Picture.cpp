#include "Picture.h"

#include "Twips.h"

#include <platform/runtime/Error.h>

#include <QFileInfo>
#include <QImageReader>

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

void SavePicture(const Picture& picture, const QString& path)
{
    if (picture.isNull() || !picture.image().save(path, "BMP"))
        throw Error(errnum::PathFileAccess, QStringLiteral("Path/File access error"), path);
}

} // namespace platform::ui
