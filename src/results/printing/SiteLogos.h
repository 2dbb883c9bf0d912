#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The customer sites' logo pictures of a printed result, each as the complete RTF document of
// its logo area. Which picture goes in depends only on the site code, compared exactly.
namespace results::printing {

// The first logo area: a picture at sites QIRO, GRONT, NUXA and GLOM; "" elsewhere.
QString Header_Logo(const QString& siteCode);
// The second logo area: a picture at site QIRO; "" elsewhere.
QString Header_Logo2(const QString& siteCode);

// A Windows metafile (memory metafile, version 0x0300, no placeable prefix) that stretches the
// picture over extent (0, 0, width, height) in its own units.
QByteArray metafileOf(const QImage& picture, int width, int height);
// An OLE 1.0 embedded Paint picture (class PBrush) holding the picture as a 24-bit bitmap file.
QByteArray paintObjectOf(const QImage& picture);

} // namespace results::printing
