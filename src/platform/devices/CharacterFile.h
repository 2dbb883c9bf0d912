#pragma once

#include "Speech.h"

#include <platform/runtime/Error.h>

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

namespace platform::devices {

// Error number of a character file that cannot be read as one (the old "Invalid file format").
constexpr long errBadCharacterFile = platform::errnum::InvalidFileFormat;

// One shape of a frame, in the character's own pixels.
struct CharacterShape {
    enum class Kind { Rect, Ellipse, Polygon, Line, Picture };
    Kind kind = Kind::Rect;
    QList<QPoint> points; // Rect/Ellipse: top-left and size (as a point); Line: two ends
    QColor fill;          // Line: the pen colour
    QColor outline;       // invalid: none
    int width = 1;        // Line and outline pen width
    QImage picture;       // Picture: drawn over the whole frame
};

struct CharacterFrame {
    QList<CharacterShape> shapes;
};

struct CharacterAnimation {
    QString name; // as the file spells it
    QStringList frames;
    int frameMs = 0; // 0: the character's default
};

// A notice character as read from its file.
//
// The file is text (UTF-8). Blank lines and lines starting with '#' or ';' are skipped; a ';'
// after a value starts a comment. Sections:
//
//     [character]
//     name = Merlin
//     width = 128              ; size of every frame, in pixels
//     height = 128
//     frame-ms = 150           ; default time one frame stays (optional, 150)
//     rest = stand             ; the frame shown when nothing plays (optional: the first frame)
//     balloon = #ffffe0        ; fill of the speech balloon (optional)
//     voice = en-gb+m3         ; espeak-ng voice it speaks with (optional, "en")
//     pitch = 30               ; 0 to 100 (optional: the voice's own)
//     speed = 150              ; words a minute (optional: the voice's own)
//
//     [frame stand]            ; a picture, drawn from shapes in the order given
//     base = other             ; optional: start from the shapes of a frame defined above
//     rect x y w h FILL [OUTLINE [PEN]]
//     ellipse x y w h FILL [OUTLINE [PEN]]
//     polygon x,y x,y x,y ... FILL [OUTLINE [PEN]]
//     line x1 y1 x2 y2 COLOUR [PEN]
//     png BASE64               ; a PNG picture scaled over the whole frame
//
//     [animation Wave]         ; names compare without regard to case
//     frames = stand, wave1, wave2, wave1, stand
//     frame-ms = 120           ; optional
//
// Colours are #rrggbb or #aarrggbb, or "none" for no fill. Every frame an animation names must
// be defined; a character needs a name, a size and at least one frame.
struct CharacterDefinition {
    QString name;
    QSize size;
    int frameMs = 150;
    QString restFrame;
    QColor balloonColor = QColor(255, 255, 225);
    SpeechVoice voice;
    QStringList frameOrder;
    QHash<QString, CharacterFrame> frames;         // by name as spelled
    QHash<QString, CharacterAnimation> animations; // by lower-case name

    const CharacterAnimation* animation(const QString& name) const;
    // The frame drawn at the character's size, on a transparent background.
    QImage render(const QString& frame) const;
};

// Reads a character file. Throws platform::Error: errnum::FileNotFound when the file is missing
// or unreadable, errBadCharacterFile (with the line) when its content is not a character.
CharacterDefinition loadCharacterFile(const QString& path);
// The same from the file's text; `source` names it in errors.
CharacterDefinition parseCharacter(const QString& text, const QString& source);

} // namespace platform::devices
