#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Turns the data of an RTF picture group into an image to show and print.
namespace platform::richtext {

// What the RTF words of a \pict group say about its data.
struct PictureSource {
    QString kind;    // "pngblip", "jpegblip", "wmetafile", "emfblip", "dibitmap", "wbitmap"
    QByteArray data; // the decoded bytes
    int picw = 0;    // own extent: pixels for bitmaps, 0.01 mm for metafiles
    int pich = 0;
    int wbmBitsPixel = 1; // \wbitmap only
    int wbmWidthBytes = 0;
};

// The picture drawn at sizePixels (96 per inch, at most 1000 a side; a bitmap keeps its own
// size), to be shown stretched to the picture's size. Bitmaps and the bitmaps a metafile carries
// are drawn; anything else (vector drawing, an unknown kind, bad data) gives a framed box of the
// picture's size, never a failure.
QImage renderPicture(const PictureSource& source, QSize sizePixels);

// A Windows device-independent bitmap (information header, colours, bits) as an image; null
// when the bytes are not one.
QImage decodeDib(const QByteArray& dib);

} // namespace platform::richtext
