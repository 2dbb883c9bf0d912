/*
 * Keeps pictures in the order they are added, each under an optional key. Indexes that it gives
 * out and takes are 1-based, so Add returns the new count (the added picture's index) and indexOf
 * keeps 0 for no match.
 */
#include <platform/controls/ImageList.h>

#include <platform/runtime/Error.h>

namespace platform::ui {

ImageList::ImageList(Place place) : Control(place, nullptr, {}) {}

int ImageList::Count() const
{
    touch();
    return int(m_images.size());
}

int ImageList::Add(const QString& key, const Picture& picture)
{
    touch();
    // indexOf is 1-based, so any result above 0 means the key is already taken; empty keys skip
    // the check and may repeat.
    if (!key.isEmpty() && indexOf(key) > 0)
        throw Error(errnum::KeyNotUnique, QStringLiteral("Key is not unique in collection"),
                    QStringLiteral("ImageList.Add ") + key);
    m_images.append({key, picture});
    return int(m_images.size());
}

void ImageList::Clear()
{
    touch();
    m_images.clear();
}

int ImageList::indexOf(const QString& key) const
{
    for (qsizetype i = 0; i < m_images.size(); ++i)
        if (m_images[i].key == key)
            return int(i) + 1;
    return 0;
}

const Picture& ImageList::ListImages(int index) const
{
    touch();
    // Valid indexes run from 1 to Count; with 3 pictures, both 0 and 4 raise 35601.
    if (index < 1 || index > m_images.size())
        throw Error(ElementNotFound, QStringLiteral("Element not found"),
                    QStringLiteral("ImageList.ListImages(%1)").arg(index));
    return m_images[index - 1].picture;
}

const Picture& ImageList::ListImages(const QString& key) const
{
    touch();
    const int index = indexOf(key);
    if (index == 0)
        throw Error(ElementNotFound, QStringLiteral("Element not found"),
                    QStringLiteral("ImageList.ListImages(\"%1\")").arg(key));
    return m_images[index - 1].picture;
}

} // namespace platform::ui
