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
// A picture of the desktop's icon theme by its standard name ("document-print"), `pixels` square;
// the empty picture when no theme has it. Where the desktop names no theme, or its theme lacks
// the icon, the Adwaita theme stands in, so every workstation (and every test) finds the same
// names.
Picture themePicture(const QString& iconName, int pixels = 32);
// Writes the picture as a bitmap file. Throws platform::Error when the file cannot be written.
void SavePicture(const Picture& picture, const QString& path);

} // namespace platform::ui
