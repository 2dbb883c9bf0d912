#pragma once

#include <QImage>
#include <QString>

namespace platform::ui {

// A picture held by a window, picture box or image control (the old StdPicture). Empty when no
// picture is set.
class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image) : m_image(std::move(image)) {}

    bool isNull() const { return m_image.isNull(); }
    const QImage& image() const { return m_image; }
    // Size in twips, as the old Width and Height of a picture (in pixels times 15).
    int Width() const;
    int Height() const;

    bool operator==(const Picture& other) const { return m_image == other.m_image; }

private:
    QImage m_image;
};

// Reads a picture file (BMP, JPEG, GIF, ICO, PNG); an empty path gives the empty picture.
// Throws platform::Error (file not found, or a file that holds no picture it can read).
Picture LoadPicture(const QString& path = {});
// Writes the picture as a bitmap file. Throws platform::Error when the file cannot be written.
void SavePicture(const Picture& picture, const QString& path);

} // namespace platform::ui
