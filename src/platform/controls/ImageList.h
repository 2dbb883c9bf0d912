#pragma once

#include <platform/ui/Control.h>
#include <platform/ui/Picture.h>

#include <QList>
#include <QString>

namespace platform::ui {

// A list of pictures that grids, list views and toolbars take by index (from 1) or by key.
// It has no window of its own.
class ImageList : public Control {
public:
    // Raised for an index or key that names no picture.
    static constexpr long ElementNotFound = 35601;

    ImageList(Place place);

    int Count() const;
    // Adds a picture at the end under a key (may be empty); returns its index.
    int Add(const QString& key, const Picture& picture);
    void Clear();
    // Throw platform::Error 35601 when there is no such picture.
    const Picture& ListImages(int index) const;
    const Picture& ListImages(const QString& key) const;
    // The index of a key (keys compare exactly), 0 when none.
    int indexOf(const QString& key) const;

private:
    struct Entry {
        QString key;
        Picture picture;
    };
    QList<Entry> m_images;
};

} // namespace platform::ui
