/*
 * Renders a QTextDocument as plain text, one line per item, so that rich-text tests can compare a
 * document with a stored reference file. dumpFrame walks frames recursively and writes a "T" line
 * for each table, followed by its cells. dumpBlock writes a "P" line per paragraph and one
 * indented line per fragment. blockFormat and charFormat turn formats into short space- or
 * comma-separated tokens, with lengths converted from pixels to twips. readData and
 * expectMatchesReference work on files in the RIS_RICHTEXT_DATA folder; with RIS_UPDATE_REFERENCES
 * set, the reference is rewritten instead of compared.
 */
#include "DocumentDump.h"

#include <platform/richtext/RtfFormat.h>

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <cmath>

namespace platform::richtext::tests {

namespace {

using namespace platform::richtext;

// Lengths pass through pixelsToTwips, so reference files hold twips rather than screen pixels.
QString twips(double px)
{
    return QString::number(pixelsToTwips(px));
}

// Only the first font family appears ("-" when there is none), the point size always appears, and
// any weight from DemiBold up prints as "b".
QString charFormat(const QTextCharFormat& f)
{
    QStringList parts;
    const QStringList fam = f.fontFamilies().toStringList();
    parts << (fam.isEmpty() ? QStringLiteral("-") : fam.first());
    parts << QString::number(f.fontPointSize());
    if (f.fontWeight() >= QFont::DemiBold)
        parts << QStringLiteral("b");
    if (f.fontItalic())
        parts << QStringLiteral("i");
    if (f.fontStrikeOut())
        parts << QStringLiteral("strike");
    // The underline token pairs Qt's underline style number with the UnderlineKind property,
    // printed as a string.
    if (f.underlineStyle() != QTextCharFormat::NoUnderline)
        parts << QStringLiteral("ul%1:%2")
                     .arg(int(f.underlineStyle()))
                     .arg(f.property(prop::UnderlineKind).toString());
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("super");
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    // Printed only when the property is present, so an explicit offset of 0 still differs from no
    // offset.
    if (f.hasProperty(prop::CharOffset))
        parts << QStringLiteral("up%1").arg(f.intProperty(prop::CharOffset));
    // Colours appear only when a brush is set, so a run with default colours adds no token.
    if (f.foreground().style() != Qt::NoBrush)
        parts << QStringLiteral("fg") + f.foreground().color().name();
    if (f.background().style() != Qt::NoBrush)
        parts << QStringLiteral("bg") + f.background().color().name();
    return parts.join(QLatin1Char(','));
}

QString blockFormat(const QTextBlock& b)
{
    const QTextBlockFormat f = b.blockFormat();
    QStringList parts;
    // Only the horizontal bits are tested, in the order right, center, justify; when none of them
    // is set the paragraph prints as "left".
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    parts << (a & Qt::AlignRight     ? "right"
              : a & Qt::AlignHCenter ? "center"
              : a & Qt::AlignJustify ? "justify"
                                     : "left");
    // Zero margins and indents are left out, so a plain paragraph dumps as just its alignment and
    // its mark.
    if (f.leftMargin())
        parts << "li" + twips(f.leftMargin());
    if (f.rightMargin())
        parts << "ri" + twips(f.rightMargin());
    if (f.textIndent())
        parts << "fi" + twips(f.textIndent());
    if (f.hasProperty(prop::ListFirstIndent))
        parts << QStringLiteral("listfi%1").arg(f.intProperty(prop::ListFirstIndent));
    if (f.topMargin())
        parts << "sb" + twips(f.topMargin());
    if (f.bottomMargin())
        parts << "sa" + twips(f.bottomMargin());
    // Spacing other than single prints the Qt height type number and the raw lineHeight, which is
    // not converted to twips.
    if (f.lineHeightType() != QTextBlockFormat::SingleHeight)
        parts << QStringLiteral("line%1:%2").arg(f.lineHeightType()).arg(f.lineHeight());
    for (const QTextOption::Tab& t : f.tabPositions())
        parts << QStringLiteral("tab%1@%2").arg(int(t.type)).arg(twips(t.position));
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        parts << QStringLiteral("pagebreak");
    // A list item prints the list style number, the label the list draws for this block, and the
    // ListStart property.
    if (QTextList* l = b.textList())
        parts << QStringLiteral("list%1:%2:start%3")
                     .arg(int(l->format().style()))
                     .arg(l->itemText(b))
                     .arg(l->format().intProperty(prop::ListStart));
    // The block's own char format is the format of the paragraph mark, which can differ from that
    // of its text.
    parts << "mark[" + charFormat(b.charFormat()) + "]";
    return parts.join(QLatin1Char(' '));
}

void dumpBlock(const QTextBlock& b, const QString& indent, QString& out)
{
    // A block of length 1 holds only its separator; marked Implicit, it prints as "(implicit)"
    // with no formats.
    if (b.length() == 1 && b.blockFormat().hasProperty(prop::Implicit)) {
        out += indent + QStringLiteral("(implicit)\n");
        return;
    }
    out += indent + QStringLiteral("P ") + blockFormat(b) + QLatin1Char('\n');
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        const QTextCharFormat f = fr.charFormat();
        // A picture prints as its size in twips plus its PictureWords property, instead of text.
        if (f.isImageFormat()) {
            const QTextImageFormat img = f.toImageFormat();
            out += indent + QStringLiteral("  picture %1x%2 %3\n")
                                .arg(twips(img.width()), twips(img.height()),
                                     img.property(prop::PictureWords).toString());
            continue;
        }
        QString text = fr.text();
        // Tabs and line separators are made visible, so each fragment stays on one reference line.
        text.replace(QLatin1Char('\t'), QLatin1String("<tab>"));
        text.replace(QChar::LineSeparator, QLatin1String("<line>"));
        out += indent + QStringLiteral("  \"") + text + QStringLiteral("\" ") + charFormat(f) +
               QLatin1Char('\n');
    }
}

void dumpFrame(QTextFrame* frame, const QString& indent, QString& out)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            auto* t = qobject_cast<QTextTable*>(child);
            // A frame that is not a table is walked at the same indent and leaves no line of its
            // own.
            if (!t) {
                dumpFrame(child, indent, out);
                continue;
            }
            const QTextTableFormat tf = t->format();
            QStringList widths;
            // Each column's raw width value is treated as pixels and printed in twips.
            for (const QTextLength& l : tf.columnWidthConstraints())
                widths << twips(l.rawValue());
            out += indent + QStringLiteral("T %1x%2 widths %3 align %4\n")
                                .arg(t->rows())
                                .arg(t->columns())
                                .arg(widths.join(QLatin1Char(',')))
                                .arg(int(tf.alignment()));
            for (int r = 0; r < t->rows(); ++r)
                for (int c = 0; c < t->columns(); ++c) {
                    const QTextTableCell cell = t->cellAt(r, c);
                    // cellAt on a position covered by a merged cell returns that cell, whose row
                    // and column are its top-left. Skipping the other positions prints each merged
                    // cell once.
                    if (cell.row() != r || cell.column() != c)
                        continue;
                    const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                    out += indent + QStringLiteral(" cell %1,%2 span %3x%4 borders %5/%6/%7/%8%9\n")
                                        .arg(r)
                                        .arg(c)
                                        .arg(cell.rowSpan())
                                        .arg(cell.columnSpan())
                                        .arg(twips(cf.topBorder()), twips(cf.leftBorder()),
                                             twips(cf.bottomBorder()), twips(cf.rightBorder()),
                                             cf.background().style() != Qt::NoBrush
                                                 ? " bg" + cf.background().color().name()
                                                 : QString());
                    // Only blocks inside a cell are printed, three spaces deeper; at a nested
                    // frame currentBlock is invalid, so the frame is skipped.
                    for (auto ci = cell.begin(); !ci.atEnd(); ++ci)
                        if (ci.currentBlock().isValid())
                            dumpBlock(ci.currentBlock(), indent + "   ", out);
                }
            continue;
        }
        dumpBlock(it.currentBlock(), indent, out);
    }
}

} // namespace

QString dumpDocument(const QTextDocument& doc)
{
    QString out;
    dumpFrame(doc.rootFrame(), QString(), out);
    return out;
}

// The file is read as Latin-1, one character per byte. If it cannot be opened, a failure is
// recorded and an empty string is returned, so the calling test goes on.
QString readData(const QString& name)
{
    QFile f(QStringLiteral(RIS_RICHTEXT_DATA "/") + name);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing test file " << name.toStdString();
        return {};
    }
    return QString::fromLatin1(f.readAll());
}

void expectMatchesReference(const QString& name, const QString& text)
{
    const QString path = QStringLiteral(RIS_RICHTEXT_DATA "/") + name;
    // When updating, the text is written as UTF-8 and nothing is compared.
    if (qEnvironmentVariableIsSet("RIS_UPDATE_REFERENCES")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return;
    }
    QFile f(path);
    // The ASSERT returns from this helper only; the calling test keeps running.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing reference " << name.toStdString()
                                             << " (run with RIS_UPDATE_REFERENCES=1 to write it)";
    // Comparing std::string values lets gtest print the two texts on a mismatch.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), text.toStdString())
        << name.toStdString();
}

} // namespace platform::richtext::tests
