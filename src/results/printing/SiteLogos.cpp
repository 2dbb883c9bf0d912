/*
 * Builds the RTF logo areas of a printed result, each one picture drawn in code rather than loaded
 * from a file. The steps are: artwork paints a seal for the site, dibOf turns it into 24-bit
 * bitmap data, and then either metafileOf wraps that data in a Windows metafile or paintObjectOf
 * wraps it in an embedded Paint object. The picture is hex-encoded into a \pict or \objdata group.
 * The site code alone picks the RTF template and the sizes.
 */
#include "SiteLogos.h"

#include <department/Site.h>

#include <QPainter>
#include <QtEndian>

namespace results::printing {

namespace {

// Every field of the metafile and the bitmap is little-endian, whatever the host's byte order.
void putU16(QByteArray& b, quint16 v)
{
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}

void putU32(QByteArray& b, quint32 v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

// The information header and the bottom-up rows of a 24-bit bitmap, about 3780 pixels a metre.
QByteArray dibOf(const QImage& picture)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB888);
    // Each row is rounded up to a multiple of 4 bytes, e.g. 70 pixels: 210 + 3 = 213, & ~3 = 212.
    const int stride = (img.width() * 3 + 3) & ~3;
    QByteArray b;
    putU32(b, 40);
    putU32(b, quint32(img.width()));
    // A positive height marks the rows as bottom-up, so the loop below starts at the last
    // scanline.
    putU32(b, quint32(img.height()));
    putU16(b, 1);
    putU16(b, 24);
    putU32(b, 0);
    putU32(b, quint32(stride * img.height()));
    putU32(b, 3780);
    putU32(b, 3780);
    putU32(b, 0);
    putU32(b, 0);
    for (int y = img.height() - 1; y >= 0; --y) {
        const uchar* line = img.constScanLine(y);
        QByteArray row(stride, '\0');
        // RGB888 keeps each pixel as R, G, B, but bitmap rows want B, G, R, so the first and third
        // bytes swap. The padding bytes stay zero.
        for (int x = 0; x < img.width(); ++x) {
            row[x * 3] = char(line[x * 3 + 2]);
            row[x * 3 + 1] = char(line[x * 3 + 1]);
            row[x * 3 + 2] = char(line[x * 3]);
        }
        b.append(row);
    }
    return b;
}

// The site's artwork at the given size in pixels: a seal with a cross and the site's code.
QImage artwork(const QString& siteCode, int index, QSize size)
{
    QImage img(size, QImage::Format_RGB888);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Index 1 (every first logo area) is drawn in blue; any other index (the second area) is drawn
    // in red.
    const QColor ink = index == 1 ? QColor(0, 70, 140) : QColor(150, 20, 30);
    // A 2-pixel margin is kept on each side, e.g. a 71 × 82 picture gives d = 67, and the font is
    // max(6, 67 / 7) = 9 pixels.
    const int d = std::min(size.width(), size.height()) - 4;
    const QRectF seal((size.width() - d) / 2.0, (size.height() - d) / 2.0, d, d);
    p.setPen(QPen(ink, 3));
    p.drawEllipse(seal);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const double arm = d * 0.14;
    // The cross sits a tenth of the seal above its centre, which leaves room for the site code
    // below it.
    const QPointF c = seal.center() - QPointF(0, d * 0.1);
    p.drawRect(QRectF(c.x() - arm / 2, c.y() - d * 0.25, arm, d * 0.5));
    p.drawRect(QRectF(c.x() - d * 0.25, c.y() - arm / 2, d * 0.5, arm));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(6, d / 7));
    f.setBold(true);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRectF(seal.left(), c.y() + d * 0.22, seal.width(), d * 0.2), Qt::AlignCenter,
               siteCode);
    return img;
}

QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

struct MetafileLogo {
    int picw, pich, goalw, goalh;
};

// The RTF goal sizes are in twips, and 15 twips make one pixel at 96 dpi, so 1065 × 1230 twips is
// drawn as 71 × 82 pixels.
QString metafilePicture(const QString& site, int index, const MetafileLogo& m)
{
    const QImage art = artwork(site, index, QSize(m.goalw / 15, m.goalh / 15));
    return hex(metafileOf(art, m.picw, m.pich));
}

} // namespace

QByteArray metafileOf(const QImage& picture, int width, int height)
{
    // Records are counted in 16-bit words, as the metafile format requires; width and height go
    // into 16-bit fields, so they must fit there.
    const QByteArray dib = dibOf(picture);
    QByteArray records;
    // SETWINDOWORG (0, 0), SETWINDOWEXT (width, height)
    putU32(records, 5);
    putU16(records, 0x020B);
    putU16(records, 0);
    putU16(records, 0);
    putU32(records, 5);
    putU16(records, 0x020C);
    putU16(records, quint16(height));
    putU16(records, quint16(width));
    // STRETCHDIB: SRCCOPY, RGB colours, the whole bitmap onto the whole window
    const quint32 stretchWords = quint32(3 + 2 + 1 + 8 + dib.size() / 2);
    putU32(records, stretchWords);
    putU16(records, 0x0F43);
    putU32(records, 0x00CC0020);
    putU16(records, 0);
    putU16(records, quint16(picture.height()));
    putU16(records, quint16(picture.width()));
    putU16(records, 0);
    putU16(records, 0);
    putU16(records, quint16(height));
    putU16(records, quint16(width));
    putU16(records, 0);
    putU16(records, 0);
    records.append(dib);
    putU32(records, 3); // EOF
    putU16(records, 0);
    QByteArray wmf;
    putU16(wmf, 1);
    putU16(wmf, 9);
    putU16(wmf, 0x0300);
    // The size in words covers the 9-word header and all the records, including the 3-word end
    // record.
    putU32(wmf, quint32(9 + records.size() / 2));
    putU16(wmf, 0);
    putU32(wmf, stretchWords);
    putU16(wmf, 0);
    return wmf + records;
}

QByteArray paintObjectOf(const QImage& picture)
{
    const QByteArray dib = dibOf(picture);
    // The bitmap file header is 14 bytes; the pixels start after it and the 40-byte information
    // header, at offset 54.
    QByteArray bmp("BM");
    putU32(bmp, quint32(14 + dib.size()));
    putU32(bmp, 0);
    putU32(bmp, 14 + 40);
    bmp.append(dib);
    QByteArray o;
    putU32(o, 0x0501);
    putU32(o, 2);
    putU32(o, 7);
    // The class name's length of 7 counts "PBrush" plus its terminating NUL.
    o.append("PBrush", 7);
    putU32(o, 0);
    putU32(o, 0);
    putU32(o, quint32(bmp.size()));
    o.append(bmp);
    putU32(o, 0x0501);
    putU32(o, 0);
    return o;
}

QString Header_Logo(const QString& site)
{
    // Sites are tried in order, and the first match decides the template.
    if (department::atSite(site, department::Site::QIRO))
        return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang13321"
                              "{\\fonttbl{\\f0\\fnil\\fcharset0 Courier;}}"
                              "{\\colortbl ;\\red102\\green102\\blue102;}"
                              "{\\*\\generator Riched20 10.0.10240}\\viewkind4\\uc1 "
                              "\\pard\\sa200\\sl240\\slmult1\\cf1\\f0\\fs24{\\pict{\\*\\picprop}"
                              "\\wmetafile8\\picw1879\\pich2170\\picwgoal1065\\pichgoal1230 ") +
               metafilePicture(site, 1, {1879, 2170, 1065, 1230}) + QStringLiteral("}\\par}");
    if (department::atSite(site, department::Site::GRONT))
        return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang13321{\\fonttbl{\\f0"
                              "\\fnil\\fcharset0 MS Sans Serif;}}\\viewkind4\\uc1\\pard\\f0\\fs17"
                              "{\\pict\\wmetafile8\\picw2143\\pich2116\\picwgoal1215"
                              "\\pichgoal1200 ") +
               metafilePicture(site, 1, {2143, 2116, 1215, 1200}) + QStringLiteral("}\\par }");
    // Sites whose logo is an embedded Paint object. The \result metafile is what readers show when
    // they cannot open the object.
    struct Embedded {
        department::Site site;
        const char* lang;
        int pixelsW, pixelsH, objw, objh, picw, pich;
    };
    static const Embedded kEmbedded[] = {
        {department::Site::NUXA, "\\lang13321", 76, 74, 1140, 1109, 2010, 1957},
        {department::Site::GLOM, "\\lang1033", 61, 91, 915, 1365, 1614, 2408},
    };
    for (const Embedded& e : kEmbedded) {
        if (!department::atSite(site, e.site))
            continue;
        const QImage art = artwork(site, 1, QSize(e.pixelsW, e.pixelsH));
        return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 "
                              "MS Sans Serif;}}\\viewkind4\\uc1\\pard%1\\f0\\fs17{\\object\\objemb"
                              "{\\*\\objclass Paint.Picture}\\objw%2\\objh%3{\\*\\objdata ")
                   .arg(QLatin1String(e.lang))
                   .arg(e.objw)
                   .arg(e.objh) +
               hex(paintObjectOf(art)) +
               QStringLiteral("}{\\result{\\pict\\wmetafile8\\picw%1\\pich%2\\picwgoal%3"
                              "\\pichgoal%4 ")
                   .arg(e.picw)
                   .arg(e.pich)
                   .arg(e.objw)
                   .arg(e.objh) +
               hex(metafileOf(art, e.picw, e.pich)) + QStringLiteral("}}}\\par }");
    }
    // Any other site gets an empty string, which leaves the logo area empty.
    return {};
}

// Only QIRO has a second logo. It uses artwork index 2, so the seal there is drawn in red.
QString Header_Logo2(const QString& site)
{
    if (!department::atSite(site, department::Site::QIRO))
        return {};
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang13321"
                          "{\\fonttbl{\\f0\\fnil\\fcharset0 Courier;}}"
                          "{\\colortbl ;\\red102\\green102\\blue102;}"
                          "{\\*\\generator Riched20 10.0.10240}\\viewkind4\\uc1 "
                          "\\pard\\sa200\\sl240\\slmult1\\cf1\\f0\\fs24{\\pict{\\*\\picprop}"
                          "\\wmetafile8\\picw2540\\pich2011\\picwgoal1440\\pichgoal1140 ") +
           metafilePicture(site, 2, {2540, 2011, 1440, 1140}) + QStringLiteral("}\\par}");
}

} // namespace results::printing
