/*
 * Turns picture data embedded in rich text into a QImage. renderPicture dispatches on the picture
 * kind: PNG and JPEG go to Qt's decoders, DIB data gets a BMP file header in decodeDib, and
 * device-dependent bitmaps are first rewritten as a DIB. Windows and enhanced metafiles are
 * scanned only for the bitmaps they draw, which drawBlits paints into an image scaled from the
 * metafile's window. The little-endian readers answer 0 for any read past the buffer, so truncated
 * data ends the scans instead of reading outside it. A picture that does not decode becomes a
 * grey-framed white placeholder.
 */
#include "Picture.h"

#include <QPainter>
#include <QtEndian>

#include <algorithm>

namespace platform::richtext {

namespace {

quint16 u16(const QByteArray& b, qsizetype at)
{
    // Reads past the buffer give 0, which the scans below take as an invalid size or an end.
    if (at < 0 || at + 2 > b.size())
        return 0;
    return qFromLittleEndian<quint16>(b.constData() + at);
}
qint16 s16(const QByteArray& b, qsizetype at)
{
    return static_cast<qint16>(u16(b, at));
}
quint32 u32(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 4 > b.size())
        return 0;
    return qFromLittleEndian<quint32>(b.constData() + at);
}
qint32 s32(const QByteArray& b, qsizetype at)
{
    return static_cast<qint32>(u32(b, at));
}

// A framed box. It is shown stretched to the picture's size, so a small one will do.
QImage placeholder(QSize size)
{
    // At most 64 and at least 2 pixels a side: a request for 300 by 20 gives 64 by 20.
    QImage img(size.boundedTo(QSize(64, 64)).expandedTo(QSize(2, 2)),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    return img;
}

// A device-dependent bitmap (rows padded to 16 bits, no colour table) as a bottom-up DIB.
QByteArray ddbToDib(const PictureSource& s)
{
    const int bpp = s.wbmBitsPixel;
    if (s.picw <= 0 || s.pich <= 0 || (bpp != 1 && bpp != 24 && bpp != 32))
        return {};
    const qsizetype srcStride =
        s.wbmWidthBytes > 0 ? s.wbmWidthBytes : ((qsizetype(s.picw) * bpp + 15) / 16) * 2;
    const qsizetype dstStride = ((qsizetype(s.picw) * bpp + 31) / 32) * 4;
    // Fails when the data cannot hold every source row, or when a DIB row would need more than 4
    // padding bytes beyond a source row.
    if (srcStride * s.pich > s.data.size() || dstStride > srcStride + 4)
        return {};
    // The 40-byte header's remaining fields, compression among them, stay zero.
    QByteArray dib(40, '\0');
    qToLittleEndian<quint32>(40, dib.data());
    qToLittleEndian<qint32>(s.picw, dib.data() + 4);
    qToLittleEndian<qint32>(-s.pich, dib.data() + 8); // top-down, as the device rows are
    qToLittleEndian<quint16>(1, dib.data() + 12);
    qToLittleEndian<quint16>(quint16(bpp), dib.data() + 14);
    // One bit per pixel needs a two-entry colour table of 8 bytes after the header.
    if (bpp == 1)
        dib.append(QByteArray("\0\0\0\0\xff\xff\xff\0", 8));
    for (int y = 0; y < s.pich; ++y) {
        // Each row takes at most one DIB row's bytes from the source, and zeros pad it out to the
        // DIB's row width.
        QByteArray row = s.data.mid(y * srcStride, std::min(srcStride, dstStride));
        row.resize(dstStride, '\0');
        dib.append(row);
    }
    return dib;
}

struct Blit {
    QRectF dest;
    QImage image;
};

// The bitmaps a Windows metafile draws, with their places in its logical units, and the
// window it draws into (empty when the metafile sets none).
std::vector<Blit> metafileBitmaps(const QByteArray& wmf, QRectF& window)
{
    std::vector<Blit> out;
    qsizetype at = 0;
    if (u32(wmf, 0) == 0x9AC6CDD7u) { // placeable header: its bounding box is the window
        window = QRectF(s16(wmf, 6), s16(wmf, 8), s16(wmf, 10) - s16(wmf, 6),
                        s16(wmf, 12) - s16(wmf, 8));
        at = 22;
    }
    // The header size in 16-bit words sits 2 bytes into the standard header; fewer than 9 words
    // means no records are scanned.
    const qsizetype headerWords = u16(wmf, at + 2);
    if (headerWords < 9)
        return out;
    at += headerWords * 2;
    QPointF org;
    // Each record starts with its size in 16-bit words and its function number; a size under 3 or
    // function 0 ends the scan, and the guard caps the number of records.
    for (int guard = 0; at + 6 <= wmf.size() && guard < 1000000; ++guard) {
        const qsizetype words = u32(wmf, at);
        const quint16 fn = u16(wmf, at + 4);
        if (words < 3 || fn == 0)
            break;
        const qsizetype p = at + 6; // parameters
        // end is clamped so that a record claiming more than the data cannot stretch the bitmap
        // slice beyond it.
        const qsizetype end = std::min<qsizetype>(at + words * 2, wmf.size());
        switch (fn) {
        case 0x020B: // SETWINDOWORG y, x
            org = QPointF(s16(wmf, p + 2), s16(wmf, p));
            // Origin and extent can come in either order, so each keeps the other's value; org
            // holds the origin for a later extent.
            window.moveTopLeft(org);
            break;
        case 0x020C: // SETWINDOWEXT y, x
            window.setSize(QSizeF(s16(wmf, p + 2), s16(wmf, p)));
            window.moveTopLeft(org);
            break;
        case 0x0F43: { // STRETCHDIB
            const QRectF d(s16(wmf, p + 20), s16(wmf, p + 18), s16(wmf, p + 16), s16(wmf, p + 14));
            out.push_back({d, decodeDib(wmf.mid(p + 22, end - p - 22))});
            break;
        }
        case 0x0B41: { // DIBSTRETCHBLT
            const QRectF d(s16(wmf, p + 18), s16(wmf, p + 16), s16(wmf, p + 14), s16(wmf, p + 12));
            out.push_back({d, decodeDib(wmf.mid(p + 20, end - p - 20))});
            break;
        }
        case 0x0940: { // DIBBITBLT
            const QRectF d(s16(wmf, p + 14), s16(wmf, p + 12), s16(wmf, p + 10), s16(wmf, p + 8));
            out.push_back({d, decodeDib(wmf.mid(p + 16, end - p - 16))});
            break;
        }
        case 0x0D33: { // SETDIBTODEV
            const QRectF d(s16(wmf, p + 16), s16(wmf, p + 14), s16(wmf, p + 10), s16(wmf, p + 8));
            out.push_back({d, decodeDib(wmf.mid(p + 18, end - p - 18))});
            break;
        }
        default:
            break;
        }
        at += words * 2;
    }
    return out;
}

std::vector<Blit> enhancedMetafileBitmaps(const QByteArray& emf, QRectF& window)
{
    std::vector<Blit> out;
    qsizetype at = 0;
    for (int guard = 0; at + 8 <= emf.size() && guard < 1000000; ++guard) {
        const quint32 type = u32(emf, at);
        const qsizetype size = u32(emf, at + 4);
        // A record shorter than its type and size fields, or running past the data, ends the scan.
        if (size < 8 || at + size > emf.size())
            break;
        if (type == 1) { // HEADER: bounds in device units
            const int l = s32(emf, at + 8), t = s32(emf, at + 12);
            // Bounds are inclusive, so one is added: left 0 and right 99 give a width of 100.
            window = QRectF(l, t, s32(emf, at + 16) - l + 1, s32(emf, at + 20) - t + 1);
        } else if (type == 81) { // STRETCHDIBITS
            const QRectF d(s32(emf, at + 24), s32(emf, at + 28), s32(emf, at + 72),
                           s32(emf, at + 76));
            const qsizetype offBmi = u32(emf, at + 48), cbBmi = u32(emf, at + 52);
            const qsizetype offBits = u32(emf, at + 56), cbBits = u32(emf, at + 60);
            // Header and bits are used only when both lie inside the record; they are joined into
            // one DIB for decodeDib.
            if (offBmi + cbBmi <= size && offBits + cbBits <= size)
                out.push_back(
                    {d, decodeDib(emf.mid(at + offBmi, cbBmi) + emf.mid(at + offBits, cbBits))});
        } else if (type == 14) { // EOF
            break;
        }
        at += size;
    }
    return out;
}

QImage drawBlits(const std::vector<Blit>& blits, QRectF window, QSize size)
{
    QRectF bounds = window;
    // Without a window of some area, the union of the destinations stands in for it.
    if (bounds.width() == 0 || bounds.height() == 0) {
        bounds = QRectF();
        for (const Blit& b : blits)
            bounds |= b.dest.normalized();
    }
    bool any = false;
    for (const Blit& b : blits)
        any = any || !b.image.isNull();
    // With no decodable bitmap, or still no area, the placeholder is drawn.
    if (!any || bounds.width() == 0 || bounds.height() == 0)
        return placeholder(size);
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The window fills the whole image, so the aspect is not kept: a 200 by 100 window in a 400 by
    // 400 image scales by 2 across and 4 down.
    p.scale(img.width() / bounds.width(), img.height() / bounds.height());
    p.translate(-bounds.left(), -bounds.top());
    for (const Blit& b : blits)
        if (!b.image.isNull())
            p.drawImage(b.dest.normalized(), b.image);
    return img;
}

} // namespace

QImage decodeDib(const QByteArray& dib)
{
    const quint32 headerSize = u32(dib, 0);
    // Only a 12-byte core header or a header of at least 40 bytes is accepted.
    if (headerSize != 12 && headerSize < 40)
        return {};
    if (dib.size() < qsizetype(headerSize))
        return {};
    qsizetype colours = 0;
    qsizetype entry = 4;
    int bitCount = 0;
    // Core headers have 3-byte colour entries and keep the bit count at offset 10; larger headers
    // keep it at 14.
    if (headerSize == 12) {
        bitCount = u16(dib, 10);
        entry = 3;
        if (bitCount <= 8)
            colours = qsizetype(1) << bitCount;
    } else {
        bitCount = u16(dib, 14);
        const quint32 used = u32(dib, 32);
        // A non-zero count of used colours overrides the default of two to the bit count, which
        // applies only at 8 bits or fewer; 8 bits gives 256.
        colours = used ? used : (bitCount <= 8 ? qsizetype(1) << bitCount : 0);
        // Compression 3 with a 40-byte header puts three 4-byte masks before the bits, counted
        // here as colour entries.
        if (u32(dib, 16) == 3 && headerSize == 40)
            colours += 3; // bit-field masks
    }
    if (colours > 256 + 3)
        return {};
    // The pixel offset counts the 14-byte file header, the info header and the colour table: a
    // 40-byte header with 256 colours gives 14 + 40 + 1024 = 1078.
    const qsizetype offset = 14 + headerSize + colours * entry;
    // Prefixing a BMP file header lets Qt's BMP reader decode the bare DIB.
    QByteArray file("BM", 2);
    file.resize(14);
    qToLittleEndian<quint32>(quint32(14 + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(0, file.data() + 6);
    qToLittleEndian<quint32>(quint32(offset), file.data() + 10);
    file.append(dib);
    return QImage::fromData(file, "BMP");
}

QImage renderPicture(const PictureSource& s, QSize size)
{
    // drawn at most a thousand pixels a side: the document shows it at its own size anyway
    size = size.expandedTo(QSize(1, 1)).boundedTo(QSize(1000, 1000));
    QImage img;
    QRectF window;
    if (s.kind == QLatin1String("pngblip")) {
        img = QImage::fromData(s.data, "PNG");
    } else if (s.kind == QLatin1String("jpegblip")) {
        img = QImage::fromData(s.data, "JPEG");
    } else if (s.kind == QLatin1String("dibitmap")) {
        img = decodeDib(s.data);
    } else if (s.kind == QLatin1String("wbitmap")) {
        img = decodeDib(ddbToDib(s));
    } else if (s.kind == QLatin1String("wmetafile")) {
        // Metafiles answer an image drawn at the requested size, while the raster kinds keep their
        // own size.
        return drawBlits(metafileBitmaps(s.data, window), window, size);
    } else if (s.kind == QLatin1String("emfblip")) {
        return drawBlits(enhancedMetafileBitmaps(s.data, window), window, size);
    }
    if (img.isNull())
        return placeholder(size);
    return img;
}

} // namespace platform::richtext
