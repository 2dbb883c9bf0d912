/*
 * Parses the text of a character file into a CharacterDefinition and draws its frames. Parser
 * walks the lines once, in order. A bracketed heading sets the current section and, for frames and
 * animations, the current name; every other line goes to that section's handler, which fills m_def
 * in place. Each error goes through fail, which throws with the source and the line being read.
 * finish checks the whole definition after the last line, and render later draws a frame's shapes
 * in their stored order onto a transparent image of the character's size.
 */
#include "CharacterFile.h"

#include <platform/runtime/Error.h>

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace platform::devices {

namespace {

class Parser {
public:
    // Lines are split on '\n' only; a trailing '\r' is removed later by trimmed() in run.
    Parser(const QString& text, const QString& source) : m_source(source)
    {
        m_lines = text.split(QLatin1Char('\n'));
    }

    CharacterDefinition run()
    {
        // m_lineNo is 1-based and a member, so fail can report it from any handler.
        for (m_lineNo = 1; m_lineNo <= m_lines.size(); ++m_lineNo) {
            QString line = m_lines.at(m_lineNo - 1).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
                line.startsWith(QLatin1Char(';')))
                continue;
            // A ';' anywhere cuts off the rest of the line, so no name or value can contain one:
            // 'name = A;B' gives the name A.
            const int comment = line.indexOf(QLatin1Char(';'));
            if (comment >= 0)
                line = line.left(comment).trimmed();
            if (line.startsWith(QLatin1Char('[')))
                section(line);
            else
                entry(line);
        }
        finish();
        return m_def;
    }

private:
    enum class Section { None, Character, Frame, Animation };

    // Every error message reads 'source, line N: what', with the source also passed as the error's
    // origin.
    [[noreturn]] void fail(const QString& what) const
    {
        throw platform::Error(
            errBadCharacterFile,
            QStringLiteral("%1, line %2: %3").arg(m_source).arg(m_lineNo).arg(what), m_source);
    }

    void section(const QString& line)
    {
        if (!line.endsWith(QLatin1Char(']')))
            fail(QStringLiteral("a section heading must end with ']'"));
        // The words inside the brackets are split on spaces. 'frame' and 'animation' need exactly
        // one name, so names cannot contain spaces, and 'character' takes none. The section kind
        // compares without regard to case.
        const QStringList words =
            line.mid(1, line.size() - 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString kind = words.value(0).toLower();
        if (kind == QLatin1String("character") && words.size() == 1) {
            m_section = Section::Character;
        } else if (kind == QLatin1String("frame") && words.size() == 2) {
            m_section = Section::Frame;
            m_current = words.at(1);
            // Frame names keep their case and may not repeat. frameOrder records the order of
            // definition, which finish uses for the default rest frame.
            if (m_def.frames.contains(m_current))
                fail(QStringLiteral("the frame %1 is defined twice").arg(m_current));
            m_def.frames.insert(m_current, {});
            m_def.frameOrder << m_current;
        } else if (kind == QLatin1String("animation") && words.size() == 2) {
            m_section = Section::Animation;
            // Animation keys are lower-cased so that animation() ignores case. The stored name
            // keeps the file's spelling for messages, and frameMs 0 stands for the character's
            // default.
            m_current = words.at(1).toLower();
            if (m_def.animations.contains(m_current))
                fail(QStringLiteral("the animation %1 is defined twice").arg(words.at(1)));
            m_def.animations.insert(m_current, {words.at(1), {}, 0});
        } else {
            fail(QStringLiteral("unknown section %1").arg(line));
        }
    }

    void entry(const QString& line)
    {
        switch (m_section) {
        case Section::None:
            fail(QStringLiteral("a line outside any section"));
        case Section::Character:
            characterEntry(line);
            break;
        case Section::Frame:
            shape(line);
            break;
        case Section::Animation:
            animationEntry(line);
            break;
        }
    }

    std::pair<QString, QString> keyValue(const QString& line) const
    {
        const int eq = line.indexOf(QLatin1Char('='));
        // eq <= 0 rejects both a line with no '=' (-1) and one starting with '=' (an empty key).
        // Keys are lower-cased; values keep their case and may be empty.
        if (eq <= 0)
            fail(QStringLiteral("expected key = value"));
        return {line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed()};
    }

    int number(const QString& text, int min = 0) const
    {
        bool ok = false;
        const int value = text.toInt(&ok);
        // Anything that is not an integer, or is below min, fails; the default min of 0 rejects
        // negative coordinates.
        if (!ok || value < min)
            fail(QStringLiteral("%1 is not a number of at least %2").arg(text).arg(min));
        return value;
    }

    int percent(const QString& text) const
    {
        const int value = number(text);
        if (value > 100)
            fail(QStringLiteral("%1 is more than 100").arg(text));
        return value;
    }

    QColor colour(const QString& text) const
    {
        // 'none' in any case gives an invalid QColor, which render treats as no brush or no pen.
        if (text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
            return {};
        const QColor c = QColor::fromString(text);
        // Only the '#' forms pass, even where QColor::fromString would accept a named colour.
        if (!text.startsWith(QLatin1Char('#')) || !c.isValid())
            fail(QStringLiteral("%1 is not a colour").arg(text));
        return c;
    }

    void characterEntry(const QString& line)
    {
        const auto [key, value] = keyValue(line);
        // A repeated key overwrites the earlier value. Width and height must be at least 1,
        // frame-ms at least 10, speed at least 80 and pitch from 0 to 100.
        if (key == QLatin1String("name"))
            m_def.name = value;
        else if (key == QLatin1String("width"))
            m_def.size.setWidth(number(value, 1));
        else if (key == QLatin1String("height"))
            m_def.size.setHeight(number(value, 1));
        else if (key == QLatin1String("frame-ms"))
            m_def.frameMs = number(value, 10);
        else if (key == QLatin1String("rest"))
            m_def.restFrame = value;
        else if (key == QLatin1String("balloon"))
            m_def.balloonColor = colour(value);
        else if (key == QLatin1String("voice"))
            m_def.voice.name = value;
        else if (key == QLatin1String("pitch"))
            m_def.voice.pitch = percent(value);
        else if (key == QLatin1String("speed"))
            m_def.voice.rate = number(value, 80);
        else
            fail(QStringLiteral("unknown key %1").arg(key));
    }

    void animationEntry(const QString& line)
    {
        const auto [key, value] = keyValue(line);
        // operator[] finds the entry section() inserted under m_current.
        CharacterAnimation& a = m_def.animations[m_current];
        if (key == QLatin1String("frames")) {
            // Each frames line adds to the list, so an animation may spread its frames over
            // several lines, and empty items between commas are skipped. Frame names are checked
            // only in finish, so frames defined further down are allowed.
            for (const QString& f : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                a.frames << f.trimmed();
        } else if (key == QLatin1String("frame-ms")) {
            a.frameMs = number(value, 10);
        } else {
            fail(QStringLiteral("unknown key %1").arg(key));
        }
    }

    // The fill, outline and pen width that follow a shape's coordinates.
    void paint(CharacterShape& s, const QStringList& words, int first) const
    {
        // One to three words must follow the coordinates: 'rect 0 0 10 10 #ff0000' gives a fill
        // only, and a fourth word fails.
        if (words.size() <= first || words.size() > first + 3)
            fail(QStringLiteral("expected FILL [OUTLINE [PEN]]"));
        s.fill = colour(words.at(first));
        if (words.size() > first + 1)
            s.outline = colour(words.at(first + 1));
        if (words.size() > first + 2)
            s.width = number(words.at(first + 2), 1);
    }

    void shape(const QString& line)
    {
        CharacterFrame& frame = m_def.frames[m_current];
        // 'base = name' puts an earlier frame's shapes in front of this frame's, so they are drawn
        // beneath the shapes listed before and after the line; comparing with m_current rejects a
        // frame based on itself.
        if (line.startsWith(QLatin1String("base"), Qt::CaseInsensitive) && line.contains('=')) {
            const QString base = keyValue(line).second;
            if (!m_def.frames.contains(base) || base == m_current)
                fail(QStringLiteral("the base frame %1 is not defined above").arg(base));
            // Frame names cannot repeat, so the base frame's section has already ended and its
            // shape list is final when it is copied.
            frame.shapes = m_def.frames.value(base).shapes + frame.shapes;
            return;
        }
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // words is never empty, because run skips blank lines.
        const QString kind = words.first().toLower();
        CharacterShape s;
        if (kind == QLatin1String("rect") || kind == QLatin1String("ellipse")) {
            s.kind = kind == QLatin1String("rect") ? CharacterShape::Kind::Rect
                                                   : CharacterShape::Kind::Ellipse;
            if (words.size() < 6)
                fail(QStringLiteral("expected %1 x y w h FILL").arg(kind));
            // For rect and ellipse, the second point holds width and height, each at least 1; x
            // and y must be at least 0.
            s.points = {QPoint(number(words.at(1)), number(words.at(2))),
                        QPoint(number(words.at(3), 1), number(words.at(4), 1))};
            paint(s, words, 5);
        } else if (kind == QLatin1String("polygon")) {
            s.kind = CharacterShape::Kind::Polygon;
            int i = 1;
            // Points are the words that hold a comma, and the first word without one starts the
            // paint words. 'polygon 0,0 10,0 5,8 #00ff00' gives three points, with paint reading
            // from index 4.
            for (; i < words.size() && words.at(i).contains(QLatin1Char(',')); ++i) {
                const QStringList xy = words.at(i).split(QLatin1Char(','));
                if (xy.size() != 2)
                    fail(QStringLiteral("%1 is not a point x,y").arg(words.at(i)));
                s.points << QPoint(number(xy.at(0)), number(xy.at(1)));
            }
            if (s.points.size() < 3)
                fail(QStringLiteral("a polygon needs three points"));
            paint(s, words, i);
        } else if (kind == QLatin1String("line")) {
            s.kind = CharacterShape::Kind::Line;
            // A line takes a colour and an optional pen width but no outline; the colour is stored
            // in fill, which render uses as the pen colour.
            if (words.size() < 6 || words.size() > 7)
                fail(QStringLiteral("expected line x1 y1 x2 y2 COLOUR [PEN]"));
            s.points = {QPoint(number(words.at(1)), number(words.at(2))),
                        QPoint(number(words.at(3)), number(words.at(4)))};
            s.fill = colour(words.at(5));
            if (words.size() == 7)
                s.width = number(words.at(6), 1);
        } else if (kind == QLatin1String("png")) {
            s.kind = CharacterShape::Kind::Picture;
            // Loading the decoded bytes as a PNG is the only check on the base64 text.
            if (words.size() != 2 ||
                !s.picture.loadFromData(QByteArray::fromBase64(words.at(1).toLatin1()), "PNG"))
                fail(QStringLiteral("expected png BASE64 of a PNG picture"));
        } else {
            fail(QStringLiteral("unknown shape %1").arg(words.first()));
        }
        // Shapes are kept in file order, which is the order render draws them in.
        frame.shapes << s;
    }

    void finish()
    {
        // Errors found here report the file's last line.
        m_lineNo = m_lines.size();
        if (m_def.name.isEmpty())
            fail(QStringLiteral("the character has no name"));
        if (!m_def.size.isValid())
            fail(QStringLiteral("the character has no width and height"));
        if (m_def.frameOrder.isEmpty())
            fail(QStringLiteral("the character has no frame"));
        // Without a rest key, the rest frame is the first frame in file order.
        if (m_def.restFrame.isEmpty())
            m_def.restFrame = m_def.frameOrder.first();
        if (!m_def.frames.contains(m_def.restFrame))
            fail(QStringLiteral("the rest frame %1 is not defined").arg(m_def.restFrame));
        // Each animation needs at least one frame and may name only defined frames, so the player
        // can index an animation's frames and render each one without further checks.
        for (const CharacterAnimation& a : std::as_const(m_def.animations)) {
            if (a.frames.isEmpty())
                fail(QStringLiteral("the animation %1 has no frames").arg(a.name));
            for (const QString& f : a.frames) {
                if (!m_def.frames.contains(f))
                    fail(QStringLiteral("the animation %1 names the undefined frame %2")
                             .arg(a.name, f));
            }
        }
    }

    QString m_source;
    QStringList m_lines;
    int m_lineNo = 0;
    Section m_section = Section::None;
    QString m_current;
    CharacterDefinition m_def;
};

} // namespace

const CharacterAnimation* CharacterDefinition::animation(const QString& name) const
{
    // The name is lower-cased to match the keys section() stored; the result is null when there is
    // no such animation.
    const auto it = animations.constFind(name.toLower());
    return it == animations.constEnd() ? nullptr : &it.value();
}

QImage CharacterDefinition::render(const QString& frame) const
{
    // Premultiplied ARGB, filled transparent, so pixels left unpainted stay see-through in the
    // translucent window.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // An unknown frame name gives an empty shape list through value(), and so a fully transparent
    // image.
    for (const CharacterShape& s : frames.value(frame).shapes) {
        if (s.kind == CharacterShape::Kind::Line) {
            // A Line is drawn with fill as its pen colour and round caps, with no brush.
            p.setPen(QPen(s.fill, s.width, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(s.points.at(0), s.points.at(1));
            continue;
        }
        if (s.kind == CharacterShape::Kind::Picture) {
            // The picture is scaled over the whole frame whatever its own size, covering the
            // shapes drawn before it wherever it is opaque.
            p.drawImage(QRect(QPoint(0, 0), size), s.picture);
            continue;
        }
        // Invalid colours mean no brush or no pen, so a shape can be outline-only or fill-only.
        p.setBrush(s.fill.isValid() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
        p.setPen(s.outline.isValid() ? QPen(s.outline, s.width) : QPen(Qt::NoPen));
        if (s.kind == CharacterShape::Kind::Polygon) {
            p.drawPolygon(QPolygon(s.points));
        } else {
            // The second point is read as a size: rect 10 20 30 40 covers x 10 to 39 and y 20 to
            // 59.
            const QRect r(s.points.at(0), QSize(s.points.at(1).x(), s.points.at(1).y()));
            if (s.kind == CharacterShape::Kind::Rect)
                p.drawRect(r);
            else
                p.drawEllipse(r);
        }
    }
    return image;
}

CharacterDefinition loadCharacterFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened raises FileNotFound; the content of one that opens is read as
    // UTF-8 and parsed with its path as the source.
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(platform::errnum::FileNotFound,
                              QStringLiteral("Cannot read the character file %1.").arg(path), path);
    return parseCharacter(QString::fromUtf8(file.readAll()), path);
}

CharacterDefinition parseCharacter(const QString& text, const QString& source)
{
    return Parser(text, source).run();
}

} // namespace platform::devices
