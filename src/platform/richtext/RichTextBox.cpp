/*
 * Wraps a QTextEdit subclass as a ui::Control and gives it RTF-box properties: whole text,
 * selection, character and paragraph formats, searching, files, pictures and printing. Positions
 * are counted as the control counts them and converted through TextPositions to and from document
 * positions on each call. Setters that replace text block the editor's signals, then raise Change
 * and call selectionMoved once; selectionMoved raises SelChange only when start or length differ
 * from the last report. Format getters scan the selection and return nullopt when the selected
 * parts differ, while setters go through mergeChar or changeBlocks and do nothing on a locked box.
 * A search mark is an extra selection drawn on a zero timer, and printing is handed to
 * m_formatter, which FormatRangeDone releases.
 */
#include "RichTextBox.h"

#include "Codepage1252.h"
#include "RtfFormat.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "TextPositions.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/PrivateFiles.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <atomic>
#include <limits>
#include <vector>

namespace platform::richtext {

namespace {

constexpr long kPathFileAccessError = platform::errnum::PathFileAccess;
constexpr QRgb kCellGuideColor = 0xFFC8C8C8; // light grey

// The rectangles of the cells of a table drawn without borders, in document coordinates: the
// columns line up over the rows, each cell as wide and high as its columns and rows.
QList<QRectF> unborderedCells(const QTextTable& table, QAbstractTextDocumentLayout& layout)
{
    // A table with a visible border draws its own lines, so it gets no guides at all.
    const QTextTableFormat tf = table.format();
    if (tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None)
        return {};
    const int rows = table.rows();
    const int cols = table.columns();
    // kNone marks an edge no cell has set yet; xs holds cols+1 column edges and ys rows+1 row
    // edges, the last of each being the table's right or bottom edge.
    constexpr double kNone = std::numeric_limits<double>::max();
    std::vector<double> xs(size_t(cols + 1), kNone);
    std::vector<double> ys(size_t(rows + 1), kNone);
    double right = -kNone;
    double bottom = -kNone;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            // cellAt gives the merged cell for every position it covers; only its top-left
            // position is taken, so each cell counts once.
            if (cell.row() != r || cell.column() != c)
                continue;
            QRectF content;
            // The content rectangle is the union of the laid-out blocks and nested frames inside
            // the cell; an empty cell leaves it null.
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                if (it.currentBlock().isValid())
                    content |= layout.blockBoundingRect(it.currentBlock());
                else if (it.currentFrame())
                    content |= layout.frameBoundingRect(it.currentFrame());
            }
            const QTextTableCellFormat cf = cell.format().toTableCellFormat();
            // A cell without its own padding uses the table's cell padding.
            const double padLeft = cf.hasProperty(QTextFormat::TableCellLeftPadding)
                                       ? cf.leftPadding()
                                       : tf.cellPadding();
            const double padTop = cf.hasProperty(QTextFormat::TableCellTopPadding)
                                      ? cf.topPadding()
                                      : tf.cellPadding();
            // An edge is the smallest content left (or top) of any cell starting in that column
            // (or row), less its padding.
            xs[size_t(c)] = std::min(xs[size_t(c)], content.left() - padLeft);
            ys[size_t(r)] = std::min(ys[size_t(r)], content.top() - padTop);
            // Only cells reaching the last column give the right edge: a cell in column 1 spanning
            // 2 of 3 columns counts, as 1 + 2 >= 3; the bottom edge works the same way for rows.
            if (c + cell.columnSpan() >= cols)
                right = std::max(right, content.right() + tf.cellPadding());
            if (r + cell.rowSpan() >= rows)
                bottom = std::max(bottom, content.bottom() + tf.cellPadding());
        }
    }
    // The last slot of each edge list takes the table's right and bottom, so xs[c + span] is
    // defined for a cell ending at the last column.
    xs[size_t(cols)] = right;
    ys[size_t(rows)] = bottom;
    // A column or row that only merged cells cross takes the edge before it.
    for (size_t i = 1; i < xs.size(); ++i)
        if (xs[i] == kNone)
            xs[i] = xs[i - 1];
    for (size_t i = 1; i < ys.size(); ++i)
        if (ys[i] == kNone)
            ys[i] = ys[i - 1];
    // Each rectangle runs from its cell's own edges to the edges past its span: with xs = 10, 10,
    // 50, 90 after filling, a cell at column 1 spanning 2 columns goes from x 10 to 90.
    QList<QRectF> out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            const QTextTableCellFormat cf = cell.format().toTableCellFormat();
            if (cf.topBorder() > 0 || cf.leftBorder() > 0 || cf.bottomBorder() > 0 ||
                cf.rightBorder() > 0)
                continue; // the cell draws its own lines
            out.append(
                QRectF(QPointF(xs[size_t(c)], ys[size_t(r)]),
                       QPointF(xs[size_t(c + cell.columnSpan())], ys[size_t(r + cell.rowSpan())])));
        }
    return out;
}

// Walks the frame tree depth first and appends a table before the tables nested in it, including
// those inside its cells.
void collectTables(QTextFrame* frame, QList<QTextTable*>& tables)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables.append(table);
        collectTables(child, tables);
    }
}

// The character format of the caret as the text typed there takes it: the font, style and
// colours, never what makes the caret's position a picture or a table cell.
QTextCharFormat typedFormat(const QTextCharFormat& atCaret)
{
    // Copies only properties numbered below QTextFormat::ObjectType, which leaves out the object,
    // image and table-cell properties numbered above it; the underline kind and character offset
    // are kept too.
    QTextCharFormat typed;
    const QMap<int, QVariant> properties = atCaret.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const bool character = it.key() < QTextFormat::ObjectType ||
                               it.key() == prop::UnderlineKind || it.key() == prop::CharOffset;
        if (character)
            typed.setProperty(it.key(), it.value());
    }
    // The background of a table-cell format is the cell's shading, which would otherwise colour
    // the typed text.
    if (atCaret.isTableCellFormat())
        typed.clearBackground(); // the cell's shading
    return typed;
}

// Takes the paragraph at the cursor out of its list: it loses the list's bullet, its hanging
// indent and the indent the list gave it, and goes back to the indents it had before it joined
// the list (those of the paragraph before the list for a list read from stored text, none at
// the document's start).
void leaveList(QTextCursor& at)
{
    QTextList* list = at.currentList();
    if (!list)
        return;
    // The first item is read before the removal, since removing the caret's paragraph would change
    // which block is item 0.
    const QTextBlock first = list->item(0);
    list->remove(at.block());
    QTextBlockFormat f = at.blockFormat();
    qreal left = 0;
    qreal firstLine = 0;
    // A paragraph put in a list by setSelBullet stored its earlier left margin and first-line
    // indent as a two-element list; any other paragraph takes the indents of the paragraph before
    // the list, when that one is not in a list, and otherwise 0.
    if (const QVariantList outside = f.property(prop::IndentOutsideList).toList();
        outside.size() == 2) {
        left = outside[0].toReal();
        firstLine = outside[1].toReal();
    } else if (const QTextBlock before = first.previous(); before.isValid() && !before.textList()) {
        left = before.blockFormat().leftMargin();
        firstLine = before.blockFormat().textIndent();
    }
    // ObjectIndex ties a block format to a list object; it is cleared with the list properties
    // kept here, so the format set below carries none of the list.
    for (const int property :
         {int(QTextFormat::ObjectIndex), int(prop::ListKind), int(prop::ListStart),
          int(prop::ListFirstIndent), int(prop::IndentOutsideList)})
        f.clearProperty(property);
    f.setLeftMargin(left);
    f.setTextIndent(firstLine);
    at.setBlockFormat(f);
}

// The editor takes pasted pictures as pictures and pasted text as plain text. It shows the
// cells of a table without borders with light lines, on the screen only: the document, its
// RTF and its printed pages have none. Enter splits the paragraph as the old control did: the
// new paragraph keeps the paragraph's format and the characters' format at the caret, also
// after an empty paragraph (where QTextEdit would go back to its default font and format).
class Edit : public QTextEdit {
public:
    using QTextEdit::QTextEdit;
    // RichTextBox sets this to insertPicture; while it is empty, pasted images go to QTextEdit's
    // own handling.
    std::function<void(const QImage&)> pastePicture;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Only a plain Backspace on an editable box is caught; with any modifier the key goes on
        // as usual.
        if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier &&
            !isReadOnly()) {
            // Backspace at the start of an item takes it out of its list.
            QTextCursor c = textCursor();
            // Only a caret with no selection at the very start of a list item leaves the list;
            // elsewhere Backspace deletes as usual.
            if (c.currentList() && !c.hasSelection() && c.atBlockStart()) {
                leaveList(c);
                setTextCursor(c);
                event->accept();
                return;
            }
        }
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Any modifier other than the keypad flag, such as Shift or Ctrl, leaves Enter to
        // QTextEdit, and so does a read-only box.
        if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
            isReadOnly()) {
            QTextEdit::keyPressEvent(event);
            return;
        }
        QTextCursor c = textCursor();
        // A block length of 1 is the terminator alone, so the item is empty.
        if (c.currentList() && c.block().length() == 1) {
            // Enter on an empty item ends the list, as in word processors.
            leaveList(c);
        } else {
            // The new block gets the current block format and the typed part of the caret's
            // character format.
            c.insertBlock(c.blockFormat(), typedFormat(c.charFormat()));
        }
        setTextCursor(c);
        ensureCursorVisible();
        event->accept();
    }
    void paintEvent(QPaintEvent* event) override
    {
        // The guides are drawn after QTextEdit has painted, so they lie over the text and its
        // backgrounds.
        QTextEdit::paintEvent(event);
        QList<QTextTable*> tables;
        collectTables(document()->rootFrame(), tables);
        if (tables.isEmpty())
            return;
        QPainter p(viewport());
        // Layout rectangles are in document coordinates; shifting by the scroll bar values moves
        // them into viewport coordinates.
        p.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
        // A pen width of 0 is cosmetic, one device pixel wide at any scale.
        p.setPen(QPen(QColor(kCellGuideColor), 0));
        p.setBrush(Qt::NoBrush);
        for (const QTextTable* table : tables)
            for (const QRectF& cell : unborderedCells(*table, *document()->documentLayout()))
                p.drawRect(cell);
    }

    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        // Images are accepted besides what QTextEdit takes, so pasting a picture is not refused.
        return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override
    {
        // An image goes to pastePicture only while it is set; otherwise, and for everything else,
        // QTextEdit's own insert applies.
        if (source->hasImage() && pastePicture)
            pastePicture(qvariant_cast<QImage>(source->imageData()));
        else
            QTextEdit::insertFromMimeData(source);
    }
};

QTextEdit* makeEdit(QWidget* parent)
{
    auto* edit = new Edit(parent);
    edit->setAcceptRichText(false); // pasted rich text comes in as text; RTF goes by TextRTF
    // Tab is typed into the text instead of moving the focus to the next control.
    edit->setTabChangesFocus(false);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    return edit;
}

// Text of the old control (CR LF between paragraphs) as the document takes it.
QString toDocumentText(const QString& text)
{
    // CR LF is replaced before lone CRs so it makes one paragraph break, not two: "a\r\nb\rc\vd"
    // gives three paragraphs, the last holding c and d on two lines.
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\v'), QChar(QChar::LineSeparator));
    return t;
}

// One byte per character; a negative result from toCp1252 means the character has no Windows-1252
// byte and is written as '?'.
QByteArray toCp1252Bytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int b = toCp1252(c);
        out.append(b >= 0 ? char(b) : '?');
    }
    return out;
}

// Each byte maps to one character, so the string is as long as the byte array.
QString fromCp1252Bytes(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        out.append(fromCp1252(static_cast<unsigned char>(b)));
    return out;
}

// A paragraph with the ListFirstIndent property keeps its first-line indent there, already in
// twips; any other gives its textIndent converted from pixels.
int firstLineIndent(const QTextBlockFormat& f)
{
    return f.hasProperty(prop::ListFirstIndent) ? f.intProperty(prop::ListFirstIndent)
                                                : pixelsToTwips(f.textIndent());
}

// Writes to the same place firstLineIndent reads, so a getter after a setter sees the new value.
void setFirstLineIndent(QTextBlockFormat& f, int twips)
{
    if (f.hasProperty(prop::ListFirstIndent))
        f.setProperty(prop::ListFirstIndent, twips);
    else
        f.setTextIndent(twipsToPixels(twips));
}

} // namespace

RichTextBox::RichTextBox(ui::Place place, ui::TwipsRect rect)
    : ui::Control(place, makeEdit(place.widget()), rect), m_formatter(*edit()->document())
{
    ownEvents(SelChange);
    widget()->setFocusPolicy(Qt::StrongFocus);
    setDefaultColors(ui::vbWindowBackground, ui::vbWindowText);
    watch(edit()->viewport());
    setClickOnMouseRelease(true); // a click into the text raises Click, as the old box did
    // Any change to the text raises Change; the setters below block these signals and raise it
    // themselves once.
    QObject::connect(edit(), &QTextEdit::textChanged, edit(), [this] { raiseChange(); });
    // Caret moves and selection changes both go through selectionMoved, which drops reports that
    // change nothing.
    QObject::connect(edit(), &QTextEdit::cursorPositionChanged, edit(),
                     [this] { selectionMoved(); });
    QObject::connect(edit(), &QTextEdit::selectionChanged, edit(), [this] { selectionMoved(); });
    static_cast<Edit*>(edit())->pastePicture = [this](const QImage& picture) {
        insertPicture(picture);
    };
    // The default font is set before any text goes in; text without its own font follows it.
    document()->setDefaultFont(ui::toQFont(ui::Font{}));
    QTextOption option = document()->defaultTextOption();
    option.setTabStopDistance(twipsToPixels(720)); // the old control's half-inch tab stops
    document()->setDefaultTextOption(option);
}

RichTextBox::~RichTextBox() = default;

QTextEdit* RichTextBox::edit() const
{
    return static_cast<QTextEdit*>(widget());
}

QTextDocument* RichTextBox::document() const
{
    return edit()->document();
}

QTextCursor RichTextBox::cursor() const
{
    return edit()->textCursor();
}

void RichTextBox::setCursor(const QTextCursor& c)
{
    // selectionMoved is called directly as well; its comparison with the last report keeps the
    // signal-driven call from raising SelChange twice.
    edit()->setTextCursor(c);
    selectionMoved();
}

void RichTextBox::setMark(int start, int length, ui::OleColor color)
{
    // A negative start or length counts as 0; the mark keeps its positions and is drawn over
    // whatever text stands there when drawMark runs.
    m_markStart = std::max(start, 0);
    m_markLength = std::max(length, 0);
    m_markColor = color;
    drawMarkLater();
}

void RichTextBox::clearMark()
{
    // A start of -1 is the no-mark state drawMark tests for.
    m_markStart = -1;
    m_markLength = 0;
    drawMarkLater();
}

void RichTextBox::drawMarkLater()
{
    // Drawing a mark lays its paragraph out again: a word scan that marks word after word
    // draws only the mark standing when the window next takes its events and repaints.
    if (m_markDrawPending)
        return;
    m_markDrawPending = true;
    // A zero timeout runs once control returns to the event loop; with edit() as context the call
    // is dropped if the widget goes first.
    QTimer::singleShot(0, edit(), [this] { drawMark(); });
}

void RichTextBox::drawMark()
{
    m_markDrawPending = false;
    if (m_markStart < 0) {
        edit()->setExtraSelections({});
        return;
    }
    const TextPositions pos(*document());
    // Both ends are clamped to the text length: start 10, length 5 on 12 characters marks 10 to
    // 12, and a start past the end marks nothing.
    const int first = std::min(m_markStart, pos.length());
    const int last = std::min(m_markStart + m_markLength, pos.length());
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(document());
    mark.cursor.setPosition(pos.toDocument(first));
    mark.cursor.setPosition(pos.toDocument(last), QTextCursor::KeepAnchor);
    // Only the text colour changes; setExtraSelections replaces the earlier list, so one mark
    // shows at a time.
    mark.format.setForeground(ui::toQColor(m_markColor));
    edit()->setExtraSelections({mark});
}

void RichTextBox::selectionMoved()
{
    const TextPositions pos(*document());
    const QTextCursor c = cursor();
    // The selection is reported in control positions, not document positions.
    const int start = pos.toControl(c.selectionStart());
    const int length = pos.toControl(c.selectionEnd()) - start;
    // restoreState sets both remembered values to -1, so the first call after it always raises
    // SelChange.
    if (start == m_lastStart && length == m_lastLength)
        return;
    m_lastStart = start;
    m_lastLength = length;
    SelChange();
}

// --- whole text ----------------------------------------------------------------------------

QString RichTextBox::TextRTF() const
{
    touch();
    return writeRtf(*document());
}

void RichTextBox::setTextRTF(const QString& rtf)
{
    touch();
    {
        // While the signals are blocked, the document is replaced and the caret put at the start
        // without a Change or SelChange for each step; both are raised once below.
        const QSignalBlocker quiet(edit());
        readRtf(*document(), rtf);
        edit()->setTextCursor(QTextCursor(document()));
    }
    raiseChange();
    selectionMoved();
}

QString RichTextBox::SelRTF() const
{
    touch();
    const QTextCursor c = cursor();
    // Only the range between the selection's start and end is written.
    return writeRtf(*document(), c.selectionStart(), c.selectionEnd());
}

void RichTextBox::setSelRTF(const QString& rtf)
{
    touch();
    // A locked box ignores the assignment without an error.
    if (edit()->isReadOnly())
        return;
    QTextCursor c = cursor();
    {
        // Signals stay blocked during the insert so Change and SelChange come once, after the
        // caret has moved.
        const QSignalBlocker quiet(edit());
        insertRtf(c, rtf);
        edit()->setTextCursor(c);
    }
    raiseChange();
    selectionMoved();
}

QString RichTextBox::Text() const
{
    touch();
    // The text as the control counts it, which Find, Span and SelText index into.
    return TextPositions(*document()).text();
}

void RichTextBox::setText(const QString& text)
{
    touch();
    {
        const QSignalBlocker quiet(edit());
        // clear() drops the old content with its formats, so the new text comes in without them.
        document()->clear();
        QTextCursor c(document());
        c.insertText(toDocumentText(text));
        // The caret goes to the start, leaving no selection.
        c.setPosition(0);
        edit()->setTextCursor(c);
    }
    raiseChange();
    selectionMoved();
}

// --- selection -----------------------------------------------------------------------------

int RichTextBox::SelStart() const
{
    touch();
    return TextPositions(*document()).toControl(cursor().selectionStart());
}

void RichTextBox::setSelStart(int start)
{
    touch();
    QTextCursor c = cursor();
    // A negative start counts as 0; setPosition with the default move mode drops any selection, so
    // SelLength becomes 0.
    c.setPosition(TextPositions(*document()).toDocument(std::max(start, 0)));
    setCursor(c);
}

int RichTextBox::SelLength() const
{
    touch();
    const TextPositions pos(*document());
    const QTextCursor c = cursor();
    // Both ends are converted before subtracting, so the length is in control characters.
    return pos.toControl(c.selectionEnd()) - pos.toControl(c.selectionStart());
}

void RichTextBox::setSelLength(int length)
{
    touch();
    const TextPositions pos(*document());
    QTextCursor c = cursor();
    const int start = pos.toControl(c.selectionStart());
    // The end is clamped between start and the text length: start 5, length 20 on 12 characters
    // selects 5 to 12, and a negative length selects nothing.
    const int end = std::clamp(start + std::max(length, 0), start, pos.length());
    c.setPosition(pos.toDocument(start));
    c.setPosition(pos.toDocument(end), QTextCursor::KeepAnchor);
    setCursor(c);
}

QString RichTextBox::SelText() const
{
    touch();
    const TextPositions pos(*document());
    const QTextCursor c = cursor();
    const int start = pos.toControl(c.selectionStart());
    return pos.text().mid(start, pos.toControl(c.selectionEnd()) - start);
}

void RichTextBox::setSelText(const QString& text)
{
    touch();
    if (edit()->isReadOnly())
        return;
    QTextCursor c = cursor();
    c.insertText(toDocumentText(text));
    setCursor(c);
}

// --- character formats ---------------------------------------------------------------------

template <class T, class Get> std::optional<T> RichTextBox::charValue(Get get) const
{
    // With no selection the caret's format answers, which is the format typed text would take.
    const QTextCursor c = cursor();
    if (!c.hasSelection())
        return get(c.charFormat());
    std::optional<T> value;
    const int from = c.selectionStart(), to = c.selectionEnd();
    // Visits every fragment of the blocks the selection touches and skips fragments wholly outside
    // [from, to).
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to;
         b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= from || f.position() >= to)
                continue;
            // The first value is kept; the first fragment with a different value makes the result
            // nullopt, the mixed state.
            const T v = get(f.charFormat());
            if (!value)
                value = v;
            else if (!(*value == v))
                return std::nullopt;
        }
    }
    // A selection covering only paragraph breaks holds no fragment, so the caret's format answers.
    if (!value)
        return get(c.charFormat());
    return value;
}

void RichTextBox::mergeChar(const QTextCharFormat& format)
{
    if (edit()->isReadOnly())
        return;
    QTextCursor c = cursor();
    // With a selection the selected text changes; without one only the format the next typed
    // characters take changes.
    if (c.hasSelection())
        c.mergeCharFormat(format);
    else
        edit()->mergeCurrentCharFormat(format);
}

std::optional<bool> RichTextBox::SelBold() const
{
    touch();
    // Any weight from DemiBold up counts as bold, so a selection mixing DemiBold and Bold reads as
    // bold, not mixed.
    return charValue<bool>(
        [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}

void RichTextBox::setSelBold(bool on)
{
    touch();
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeChar(f);
}

std::optional<bool> RichTextBox::SelItalic() const
{
    touch();
    return charValue<bool>([](const QTextCharFormat& f) { return f.fontItalic(); });
}

void RichTextBox::setSelItalic(bool on)
{
    touch();
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeChar(f);
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    touch();
    return charValue<bool>([](const QTextCharFormat& f) {
        return f.underlineStyle() != QTextCharFormat::NoUnderline;
    });
}

void RichTextBox::setSelUnderline(bool on)
{
    touch();
    QTextCharFormat f;
    f.setUnderlineStyle(on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    // Switching underline off also empties the underline kind, so no kind stays behind without its
    // underline.
    if (!on)
        f.setProperty(prop::UnderlineKind, QString());
    mergeChar(f);
}

std::optional<bool> RichTextBox::SelStrikeThru() const
{
    touch();
    return charValue<bool>([](const QTextCharFormat& f) { return f.fontStrikeOut(); });
}

void RichTextBox::setSelStrikeThru(bool on)
{
    touch();
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeChar(f);
}

std::optional<QString> RichTextBox::SelFontName() const
{
    touch();
    const QString fallback = document()->defaultFont().family();
    // A fragment naming no family reports the document's default, so it compares equal to text
    // that names that family.
    return charValue<QString>([&](const QTextCharFormat& f) {
        const QStringList families = f.fontFamilies().toStringList();
        return families.isEmpty() ? fallback : families.first();
    });
}

void RichTextBox::setSelFontName(const QString& name)
{
    touch();
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name});
    mergeChar(f);
}

std::optional<double> RichTextBox::SelFontSize() const
{
    touch();
    const double fallback = document()->defaultFont().pointSizeF();
    return charValue<double>([&](const QTextCharFormat& f) {
        // Text without its own point size reports the document's default size.
        return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : fallback;
    });
}

void RichTextBox::setSelFontSize(double points)
{
    touch();
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeChar(f);
}

std::optional<ui::OleColor> RichTextBox::SelColor() const
{
    touch();
    return charValue<ui::OleColor>([](const QTextCharFormat& f) {
        // No foreground brush means the default colour, which reads as black.
        return f.foreground().style() == Qt::NoBrush ? ui::vbBlack
                                                     : ui::fromQColor(f.foreground().color());
    });
}

void RichTextBox::setSelColor(ui::OleColor color)
{
    touch();
    QTextCharFormat f;
    f.setForeground(ui::toQColor(color));
    mergeChar(f);
}

std::optional<int> RichTextBox::SelCharOffset() const
{
    touch();
    // kept in half-points, as RTF writes it; a half-point is 10 twips
    return charValue<int>(
        [](const QTextCharFormat& f) { return f.intProperty(prop::CharOffset) * 10; });
}

void RichTextBox::setSelCharOffset(int twips)
{
    touch();
    QTextCharFormat f;
    // Integer division: 65 twips is stored as 6 half-points and reads back as 60.
    f.setProperty(prop::CharOffset, twips / 10);
    const double size = cursor().charFormat().fontPointSize() > 0
                            ? cursor().charFormat().fontPointSize()
                            : document()->defaultFont().pointSizeF();
    // The offset is shown as a percentage of the font size: 60 twips at 12 points is 60 / 20 = 3
    // points, or 25 percent; the size is at least 1 point, so it never divides by zero.
    f.setBaselineOffset(twips / 20.0 / std::max(size, 1.0) * 100.0);
    mergeChar(f);
}

// --- paragraph formats ---------------------------------------------------------------------

template <class T, class Get> std::optional<T> RichTextBox::blockValue(Get get) const
{
    const QTextCursor c = cursor();
    std::optional<T> value;
    // Every block from the selection's start block to its end block is read; a caret inside one
    // paragraph reads just that one.
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        const T v = get(b);
        if (!value)
            value = v;
        else if (!(*value == v))
            return std::nullopt;
        if (b == last)
            break;
    }
    return value;
}

template <class Fn> void RichTextBox::changeBlocks(Fn change)
{
    if (edit()->isReadOnly())
        return;
    QTextCursor c = cursor();
    // The changes to all blocks form one edit block, so one undo reverts them all.
    c.beginEditBlock();
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        // Each block gets its own cursor, which change may use, and the changed format is set back
        // onto the block.
        QTextCursor at(b);
        QTextBlockFormat f = b.blockFormat();
        change(f, at);
        at.setBlockFormat(f);
        if (b == last)
            break;
    }
    c.endEditBlock();
}

std::optional<int> RichTextBox::SelAlignment() const
{
    touch();
    return blockValue<int>([](const QTextBlock& b) {
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // Justified and any other alignment that is neither right nor centred reads as left.
        if (a & Qt::AlignRight)
            return rtfRight;
        if (a & Qt::AlignHCenter)
            return rtfCenter;
        return rtfLeft;
    });
}

void RichTextBox::setSelAlignment(int alignment)
{
    touch();
    const Qt::Alignment a = alignment == rtfRight    ? Qt::AlignRight
                            : alignment == rtfCenter ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
    changeBlocks([&](QTextBlockFormat& f, QTextCursor&) { f.setAlignment(a); });
}

std::optional<int> RichTextBox::SelIndent() const
{
    touch();
    return blockValue<int>([](const QTextBlock& b) {
        const QTextBlockFormat f = b.blockFormat();
        // The indent is where the first line starts: a left margin of 1440 twips and a first-line
        // indent of -360 give 1080.
        return pixelsToTwips(f.leftMargin()) + firstLineIndent(f);
    });
}

void RichTextBox::setSelIndent(int twips)
{
    touch();
    changeBlocks([&](QTextBlockFormat& f, QTextCursor&) {
        // The hanging amount is kept: with a first-line indent of -360, setting the indent to 720
        // puts the left margin at 1080 twips.
        const int hanging = -firstLineIndent(f);
        f.setLeftMargin(twipsToPixels(twips + hanging));
    });
}

std::optional<int> RichTextBox::SelHangingIndent() const
{
    touch();
    return blockValue<int>([](const QTextBlock& b) { return -firstLineIndent(b.blockFormat()); });
}

void RichTextBox::setSelHangingIndent(int twips)
{
    touch();
    changeBlocks([&](QTextBlockFormat& f, QTextCursor&) {
        // the first line stays where it is
        const int first = pixelsToTwips(f.leftMargin()) + firstLineIndent(f);
        // With a margin of 720 and no first-line indent, a hanging indent of 360 gives a margin of
        // 1080 and a first-line indent of -360, so the first line still starts at 720.
        f.setLeftMargin(twipsToPixels(first + twips));
        setFirstLineIndent(f, -twips);
    });
}

std::optional<int> RichTextBox::SelRightIndent() const
{
    touch();
    return blockValue<int>(
        [](const QTextBlock& b) { return pixelsToTwips(b.blockFormat().rightMargin()); });
}

void RichTextBox::setSelRightIndent(int twips)
{
    touch();
    changeBlocks(
        [&](QTextBlockFormat& f, QTextCursor&) { f.setRightMargin(twipsToPixels(twips)); });
}

std::optional<bool> RichTextBox::SelBullet() const
{
    touch();
    return blockValue<bool>([](const QTextBlock& b) {
        const QTextList* l = b.textList();
        // Only disc-bullet lists count; a paragraph in a numbered list reads as false.
        return l && l->format().style() == QTextListFormat::ListDisc;
    });
}

void RichTextBox::setSelBullet(bool on)
{
    touch();
    if (edit()->isReadOnly())
        return;
    QTextCursor c = cursor();
    c.beginEditBlock();
    const QTextBlock first = document()->findBlock(c.selectionStart());
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    if (on) {
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::ListDisc);
        // List indent level 0 adds no indent of its own; the paragraph's margin places the text.
        lf.setIndent(0);
        QTextList* list = nullptr;
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            // A paragraph already in a list is left as it is.
            if (!b.textList()) {
                // the bullet stands in a hanging indent of a quarter inch, as the old control's
                QTextCursor at(b);
                QTextBlockFormat f = b.blockFormat();
                // The indents before joining are stored so leaveList can give them back.
                f.setProperty(prop::IndentOutsideList,
                              QVariantList{f.leftMargin(), f.textIndent()});
                // A margin under 360 twips is raised to 360; a wider one is kept.
                if (pixelsToTwips(f.leftMargin()) < 360)
                    f.setLeftMargin(twipsToPixels(360));
                at.setBlockFormat(f);
                // The paragraphs added here all join the single list created at the first of them,
                // also when a paragraph that was already listed stands between them.
                if (!list)
                    list = at.createList(lf);
                else
                    list->add(b);
            }
            if (b == last)
                break;
        }
    } else {
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            if (b.textList()) {
                QTextCursor at(b);
                leaveList(at);
            }
            if (b == last)
                break;
        }
    }
    c.endEditBlock();
}

std::optional<int> RichTextBox::SelTabCount() const
{
    touch();
    return blockValue<int>(
        [](const QTextBlock& b) { return int(b.blockFormat().tabPositions().size()); });
}

void RichTextBox::setSelTabCount(int count)
{
    touch();
    // The count is clamped to 0 through 32.
    count = std::clamp(count, 0, 32);
    changeBlocks([&](QTextBlockFormat& f, QTextCursor&) {
        QList<QTextOption::Tab> tabs = f.tabPositions();
        // Extra stops are dropped from the end; new left stops follow the last one 720 twips
        // apart, the first at 720 when there is none.
        while (tabs.size() > count)
            tabs.removeLast();
        while (tabs.size() < count)
            tabs.append(QTextOption::Tab(tabs.isEmpty() ? twipsToPixels(720)
                                                        : tabs.last().position + twipsToPixels(720),
                                         QTextOption::LeftTab));
        f.setTabPositions(tabs);
    });
}

std::optional<int> RichTextBox::SelTabs(int index) const
{
    touch();
    return blockValue<int>([&](const QTextBlock& b) {
        const QList<QTextOption::Tab> tabs = b.blockFormat().tabPositions();
        // An index outside the stops of any selected paragraph raises InvalidProcedureCall, even
        // when another selected paragraph has that stop.
        if (index < 0 || index >= tabs.size())
            throw Error(errnum::InvalidProcedureCall, QStringLiteral("Invalid tab index"),
                        QStringLiteral("RichTextBox.SelTabs"));
        return pixelsToTwips(tabs[index].position);
    });
}

void RichTextBox::setSelTabs(int index, int twips)
{
    touch();
    changeBlocks([&](QTextBlockFormat& f, QTextCursor&) {
        QList<QTextOption::Tab> tabs = f.tabPositions();
        // The same index check as the getter applies to each paragraph in turn.
        if (index < 0 || index >= tabs.size())
            throw Error(errnum::InvalidProcedureCall, QStringLiteral("Invalid tab index"),
                        QStringLiteral("RichTextBox.SelTabs"));
        tabs[index].position = twipsToPixels(twips);
        f.setTabPositions(tabs);
    });
}

bool RichTextBox::Locked() const
{
    touch();
    return edit()->isReadOnly();
}

void RichTextBox::setLocked(bool locked)
{
    touch();
    edit()->setReadOnly(locked);
    // a locked box still shows the caret and lets the text be selected
    edit()->setTextInteractionFlags(locked
                                        ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                        : Qt::TextEditorInteraction);
}

// --- searching -----------------------------------------------------------------------------

int RichTextBox::Find(const QString& text, int start, int end, int options)
{
    touch();
    const TextPositions pos(*document());
    const QString all = pos.text();
    // An empty search text never matches.
    if (text.isEmpty())
        return -1;
    // A negative start searches from the selection's start and a negative end to the text's end;
    // both are clamped to the text length.
    int from = start < 0 ? pos.toControl(cursor().selectionStart()) : std::min(start, pos.length());
    const int to = end < 0 ? pos.length() : std::min(end, pos.length());
    const Qt::CaseSensitivity cs = options & rtfMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    // The loop ends once the search text can no longer fit before the end.
    while (from <= to - text.size()) {
        const int found = int(all.indexOf(text, from, cs));
        // A match running past the end stops the search.
        if (found < 0 || found + text.size() > to)
            return -1;
        // Whole word means no letter, digit or underscore right before or after: in "concat cat",
        // "cat" at 3 follows 'n' and is skipped, and the search from 4 finds 7, after a space.
        const bool whole =
            !(options & rtfWholeWord) ||
            ((found == 0 || !isWordChar(all.at(found - 1))) &&
             (found + text.size() >= all.size() || !isWordChar(all.at(found + text.size()))));
        if (whole) {
            // Unless rtfNoHighlight is given, the match becomes the selection, which raises
            // SelChange.
            if (!(options & rtfNoHighlight)) {
                QTextCursor c = cursor();
                c.setPosition(pos.toDocument(found));
                c.setPosition(pos.toDocument(found + int(text.size())), QTextCursor::KeepAnchor);
                setCursor(c);
            }
            return found;
        }
        // The next search starts one past the rejected match, so overlapping matches are still
        // tried.
        from = found + 1;
    }
    return -1;
}

void RichTextBox::Span(const QString& characters, bool forward, bool negate)
{
    touch();
    const TextPositions pos(*document());
    const QString all = pos.text();
    const QTextCursor c = cursor();
    // The anchor stays at the selection's far side while the other end moves over characters in
    // the set, or outside it when negate is true.
    const int anchor = pos.toControl(forward ? c.selectionStart() : c.selectionEnd());
    int p = pos.toControl(forward ? c.selectionEnd() : c.selectionStart());
    // negate turns the test round: the span runs over characters not in the set.
    auto spans = [&](QChar ch) { return characters.contains(ch) != negate; };
    if (forward)
        while (p < all.size() && spans(all.at(p)))
            ++p;
    else
        while (p > 0 && spans(all.at(p - 1)))
            --p;
    QTextCursor n = cursor();
    n.setPosition(pos.toDocument(anchor));
    n.setPosition(pos.toDocument(p), QTextCursor::KeepAnchor);
    setCursor(n);
}

void RichTextBox::UpTo(const QString& characters, bool forward, bool negate)
{
    touch();
    const TextPositions pos(*document());
    const QString all = pos.text();
    // Starts at the caret, the moving end of any selection, and stops before the first stopping
    // character; the selection is dropped.
    int p = pos.toControl(cursor().position());
    auto stops = [&](QChar ch) { return characters.contains(ch) != negate; };
    if (forward)
        while (p < all.size() && !stops(all.at(p)))
            ++p;
    else
        while (p > 0 && !stops(all.at(p - 1)))
            --p;
    QTextCursor n = cursor();
    n.setPosition(pos.toDocument(p));
    setCursor(n);
}

int RichTextBox::GetLineFromChar(int position) const
{
    touch();
    const TextPositions pos(*document());
    // The position is clamped to the text, so negative or oversized positions give the first or
    // last line.
    const int at = pos.toDocument(std::clamp(position, 0, pos.length()));
    QAbstractTextDocumentLayout* lay = document()->documentLayout();
    int line = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        lay->blockBoundingRect(b); // lays the block out when it is not yet
        const QTextLayout* tl = b.layout();
        // A block with no laid-out lines still counts as one line.
        const int lines = std::max(1, tl->lineCount());
        // Lines of earlier blocks are summed; the block holding the position, or the last block,
        // adds its own line number: blocks of 3 and 2 lines and a position on the second block's
        // second line give 3 + 1 = 4.
        if (b.contains(at) || b == document()->lastBlock()) {
            const QTextLine l = tl->lineForTextPosition(at - b.position());
            // A position on no line takes the block's last line.
            return line + (l.isValid() ? l.lineNumber() : lines - 1);
        }
        line += lines;
    }
    return line;
}

// --- files and pictures --------------------------------------------------------------------

void RichTextBox::LoadFile(const QString& path, int type)
{
    touch();
    QFile f(path);
    // A missing file raises FileNotFound; one that exists but cannot be opened raises the
    // path/file access error.
    if (!f.exists())
        throw Error(errnum::FileNotFound, QStringLiteral("File not found: %1").arg(path),
                    QStringLiteral("RichTextBox.LoadFile"));
    if (!f.open(QIODevice::ReadOnly))
        throw Error(kPathFileAccessError, QStringLiteral("Path/File access error: %1").arg(path),
                    QStringLiteral("RichTextBox.LoadFile"));
    const QByteArray bytes = f.readAll();
    // Plain text is read as Windows-1252; any other type is read as RTF, each byte taken as one
    // Latin-1 character.
    if (type == rtfText)
        setText(fromCp1252Bytes(bytes));
    else
        setTextRTF(QString::fromLatin1(bytes));
}

void RichTextBox::SaveFile(const QString& path, int type) const
{
    touch();
    // A result's text is a patient's: the file is the user's alone, as the PDFs are.
    makePrivateFile(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(kPathFileAccessError, QStringLiteral("Path/File access error: %1").arg(path),
                    QStringLiteral("RichTextBox.SaveFile"));
    // Plain text is written as Windows-1252 with '?' for characters it cannot hold; RTF is written
    // as Latin-1.
    const QByteArray bytes = type == rtfText ? toCp1252Bytes(Text()) : TextRTF().toLatin1();
    // A short write or a failed flush raises the same error as a failed open.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw Error(kPathFileAccessError, QStringLiteral("Path/File access error: %1").arg(path),
                    QStringLiteral("RichTextBox.SaveFile"));
}

void RichTextBox::insertPicture(const QImage& picture)
{
    touch();
    if (edit()->isReadOnly())
        return;
    // The counter is shared by all boxes, so each picture's resource name is unique in the process
    // and never replaces another picture.
    static std::atomic<quint64> counter{0};
    const QString name = QStringLiteral("rtfinserted:%1").arg(++counter);
    document()->addResource(QTextDocument::ImageResource, QUrl(name), picture);
    QTextImageFormat f;
    f.setName(name);
    // The picture is shown at its own size in pixels.
    f.setWidth(picture.width());
    f.setHeight(picture.height());
    QTextCursor c = cursor();
    c.insertImage(f);
    setCursor(c);
}

void RichTextBox::Paste()
{
    touch();
    // A locked box ignores Paste.
    if (edit()->isReadOnly())
        return;
    edit()->paste();
}

int RichTextBox::FormatRange(QPainter* painter, const QRect& areaTwips, int first, int last)
{
    touch();
    // The work is handed to m_formatter; FormatRangeDone releases what it holds.
    return m_formatter.formatRange(painter, areaTwips, first, last);
}

void RichTextBox::FormatRangeDone()
{
    touch();
    m_formatter.release();
}

// --- control plumbing ----------------------------------------------------------------------

void RichTextBox::saveState(QVariantMap& state) const
{
    ui::Control::saveState(state);
    // The text is kept as RTF, so its formats survive a restore.
    state[QStringLiteral("TextRTF")] = writeRtf(*document());
    state[QStringLiteral("Locked")] = edit()->isReadOnly();
}

void RichTextBox::restoreState(const QVariantMap& state)
{
    ui::Control::restoreState(state);
    {
        // Signals are blocked, so restoring raises no Change.
        const QSignalBlocker quiet(edit());
        readRtf(*document(), state.value(QStringLiteral("TextRTF")).toString());
        edit()->setTextCursor(QTextCursor(document()));
    }
    edit()->setReadOnly(state.value(QStringLiteral("Locked")).toBool());
    // Forces the next selectionMoved to raise SelChange.
    m_lastStart = m_lastLength = -1;
}

void RichTextBox::applyFont()
{
    ui::Control::applyFont();
    // Text with no font of its own follows the control's font, and the font-name and size getters
    // fall back to it.
    document()->setDefaultFont(widget()->font());
}

void RichTextBox::typeCharacter(QObject* target, const QKeyEvent& original, int keyAscii)
{
    // Codes from 32 up are inserted as one character at the caret, replacing any selection;
    // control codes and locked boxes go to the base class.
    if (keyAscii >= 32 && !edit()->isReadOnly()) {
        QTextCursor c = cursor();
        c.insertText(QString(QChar(keyAscii)));
        setCursor(c);
        return;
    }
    ui::Control::typeCharacter(target, original, keyAscii);
}

} // namespace platform::richtext
