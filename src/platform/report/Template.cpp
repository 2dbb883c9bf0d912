/*
 * Parses the line-based report template text into a Template and answers lookups on a parsed one.
 * parseTemplate() hands the text to a TemplateParser, whose parseBlock() walks the lines with
 * m_index as the shared cursor. Each non-blank line not starting with # is split() into keyword,
 * words, attributes and tail, then dispatched by keyword; query blocks read their own raw lines,
 * and "begin subreport" recurses into parseBlock() for a nested Template. Every error throws Error
 * with the source and the 1-based line, and each finished block goes through checkTemplate().
 */
#include "Template.h"

#include <platform/runtime/Error.h>

#include <QStringList>

namespace platform::report {

// The main rows come from a procedure or from a query without a name; named queries do not count.
bool Template::hasMainData() const
{
    if (procedure)
        return true;
    for (const QuerySpec& q : queries) {
        if (q.name.isEmpty())
            return true;
    }
    return false;
}

// Returns the first section with that kind and group level, or null.
const Section* Template::section(SectionKind kind, int group) const
{
    for (const Section& s : sections) {
        if (s.kind == kind && s.group == group)
            return &s;
    }
    return nullptr;
}

// An exact match wins over a case-insensitive one: with sub-reports "Items" then "items", asking
// for "items" returns the second. Returns null when neither matches.
std::shared_ptr<Template> Template::subreport(const QString& name) const
{
    for (const auto& sub : subreports) {
        if (sub->name == name)
            return sub;
    }
    for (const auto& sub : subreports) {
        if (sub->name.compare(name, Qt::CaseInsensitive) == 0)
            return sub;
    }
    return nullptr;
}

namespace {

// One line of a template split into its keyword, bare words, key=value attributes and the text
// after a lone "=".
struct Line {
    int number = 0;
    QString keyword;
    QStringList words;
    QMap<QString, QString> attributes;
    // Set only when the line has an = standing alone, followed by a space or the end; it holds the
    // trimmed rest, which may be empty.
    std::optional<QString> tail;
};

class TemplateParser {
public:
    TemplateParser(const QString& text, const QString& source)
        : m_lines(text.split(u'\n')), m_source(source)
    {
    }

    std::shared_ptr<Template> parse()
    {
        auto t = std::make_shared<Template>();
        t->source = m_source;
        parseBlock(*t, false);
        return t;
    }

private:
    QStringList m_lines;
    QString m_source;
    int m_index = 0; // next line to read

    [[noreturn]] void fail(int line, const QString& message) const
    {
        throw Error(
            errnum::InvalidProcedureCall,
            QStringLiteral("Report template %1, line %2: %3").arg(m_source).arg(line).arg(message));
    }

    // Reads whitespace-separated tokens from left to right. The first token is the keyword,
    // lowercased, and an = inside it is kept as a plain character. A later token with an = becomes
    // an attribute: the key is lowercased and the value kept as written, and a quoted value may
    // hold spaces and "" for a quote. A later token without = is a bare word. Example: field
    // at=0,0,1440,240 font="Arial, 9" grow = Total gives keyword field, attributes at and font,
    // word grow and tail Total.
    Line split(const QString& raw, int number) const
    {
        Line line;
        line.number = number;
        const QString text = raw.trimmed();
        qsizetype pos = 0;
        auto skip = [&] {
            while (pos < text.size() && text[pos].isSpace())
                ++pos;
        };
        bool first = true;
        for (;;) {
            skip();
            if (pos >= text.size())
                break;
            // Only an = followed by whitespace or the line end starts the tail; an = touching the
            // next character starts an attribute value instead.
            if (text[pos] == u'=' && (pos + 1 >= text.size() || text[pos + 1].isSpace())) {
                line.tail = text.mid(pos + 1).trimmed();
                break;
            }
            QString key;
            QString value;
            bool hasValue = false;
            while (pos < text.size() && !text[pos].isSpace()) {
                const QChar c = text[pos];
                // Only the first = in a token splits key from value; later ones belong to the
                // value, so a=b=c gives value b=c.
                if (c == u'=' && !hasValue && !first) {
                    hasValue = true;
                    ++pos;
                    if (pos < text.size() && text[pos] == u'"') {
                        ++pos;
                        for (;;) {
                            if (pos >= text.size())
                                fail(
                                    number,
                                    QStringLiteral("unterminated quoted value of \"%1\"").arg(key));
                            if (text[pos] == u'"') {
                                // Inside quotes, a doubled quote stands for one quote character.
                                if (pos + 1 < text.size() && text[pos + 1] == u'"') {
                                    value += u'"';
                                    pos += 2;
                                    continue;
                                }
                                ++pos;
                                break;
                            }
                            value += text[pos++];
                        }
                    }
                    continue;
                }
                (hasValue ? value : key) += c;
                ++pos;
            }
            if (first) {
                line.keyword = key.toLower();
                first = false;
            } else if (hasValue) {
                // A repeated key replaces the earlier value, as QMap::insert does.
                line.attributes.insert(key.toLower(), value);
            } else {
                line.words << key;
            }
        }
        return line;
    }

    // Reads lines into t until the end of the text, or "end subreport" inside a sub-report.
    void parseBlock(Template& t, bool inSubreport)
    {
        // This is the section that receives object lines. It is local to each block, so a
        // sub-report's objects never land in the caller's sections.
        Section* current = nullptr;
        while (m_index < m_lines.size()) {
            const int number = m_index + 1;
            const QString raw = m_lines[m_index++];
            const QString trimmed = raw.trimmed();
            // Blank lines and # lines are skipped, but the line numbers still count them.
            if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
                continue;
            const Line line = split(trimmed, number);
            const QString& k = line.keyword;
            if (k == u"end") {
                // Only inside a sub-report does "end subreport" close the block, and the block is
                // checked before control returns to the caller.
                if (inSubreport &&
                    line.words.value(0).compare(u"subreport", Qt::CaseInsensitive) == 0)
                    return checkTemplate(t, number);
                fail(number, QStringLiteral("\"end\" without a matching block"));
            } else if (k == u"report") {
                // Without title= the name stays as it was.
                t.name = line.attributes.value(QStringLiteral("title"), t.name);
            } else if (k == u"page") {
                parsePage(t, line);
            } else if (k == u"parameter") {
                parseParameter(t, line);
            } else if (k == u"query") {
                parseQuery(t, line);
            } else if (k == u"procedure") {
                parseProcedure(t, line);
            } else if (k == u"formula") {
                if (line.words.size() != 1 || !line.tail)
                    fail(number, QStringLiteral("a formula is \"formula Name = expression\""));
                t.formulas.append({line.words[0], expression(line, *line.tail)});
            } else if (k == u"group" || k == u"sort") {
                if (!line.tail)
                    fail(number, QStringLiteral("\"%1\" needs \"= expression\"").arg(k));
                // order is compared as written, so only lower-case ascending or descending are
                // accepted; ascending is the default.
                const QString order =
                    line.attributes.value(QStringLiteral("order"), QStringLiteral("ascending"));
                if (order != u"ascending" && order != u"descending")
                    fail(number, QStringLiteral("order is ascending or descending"));
                if (k == u"group")
                    t.groups.append({expression(line, *line.tail), order == u"descending"});
                else
                    t.sorts.append({expression(line, *line.tail), order == u"descending"});
            } else if (k == u"section") {
                t.sections.append(parseSection(line));
                // The pointer is taken right after the append, so it always refers to the section
                // just added.
                current = &t.sections.last();
            } else if (k == u"begin") {
                if (line.words.value(0).compare(u"subreport", Qt::CaseInsensitive) != 0 ||
                    line.words.size() != 2)
                    fail(number, QStringLiteral("expected \"begin subreport NAME\""));
                // Sub-reports nest only one level deep.
                if (inSubreport)
                    fail(number, QStringLiteral("a sub-report cannot hold another sub-report"));
                auto sub = std::make_shared<Template>();
                sub->name = line.words[1];
                sub->source = m_source;
                parseBlock(*sub, true);
                // The enclosing block is checked only at its own end, so an object may name a
                // sub-report defined further down.
                t.subreports.append(sub);
            } else if (isObjectKeyword(k)) {
                if (!current)
                    fail(number, QStringLiteral("\"%1\" before the first section").arg(k));
                current->objects.append(parseObject(line));
            } else {
                fail(number, QStringLiteral("unknown keyword \"%1\"").arg(k));
            }
        }
        // Reaching the end of the text inside a sub-report is reported at the last line.
        if (inSubreport)
            fail(int(m_lines.size()),
                 QStringLiteral("sub-report \"%1\" has no \"end subreport\"").arg(t.name));
        checkTemplate(t, int(m_lines.size()));
    }

    void checkTemplate(Template& t, int number) const
    {
        for (const Section& s : t.sections) {
            // A group section may not name a level above the number of group lines: a level=3
            // header with two groups fails.
            if ((s.kind == SectionKind::GroupHeader || s.kind == SectionKind::GroupFooter) &&
                s.group > t.groups.size())
                fail(s.line, QStringLiteral("section for group level %1, but only %2 group(s)")
                                 .arg(s.group)
                                 .arg(t.groups.size()));
            for (const ReportObject& o : s.objects) {
                // Each subreport object must name a sub-report of this template, found by
                // subreport()'s exact-then-case-insensitive match.
                if (o.kind == ObjectKind::Subreport && !t.subreport(o.text))
                    fail(o.line, QStringLiteral("no sub-report named \"%1\"").arg(o.text));
            }
        }
        Q_UNUSED(number);
    }

    // An expression's parse error is rethrown with this line's number and the expression parser's
    // own message.
    Expression expression(const Line& line, const QString& text) const
    {
        try {
            return Expression::parse(text);
        } catch (const Error& e) {
            fail(line.number, e.Description());
        }
    }

    // Accepts whole numbers only, with surrounding spaces allowed: " 720" gives 720 and "7.5"
    // fails.
    int number(const Line& line, const QString& text) const
    {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        if (!ok)
            fail(line.number, QStringLiteral("\"%1\" is not a whole number").arg(text));
        return n;
    }

    // Needs a comma list of exactly count whole numbers; a missing key reads as one empty part and
    // so fails the count. Example: margins=720,720,720,720 gives four 720s.
    QList<int> numbers(const Line& line, const QString& key, int count) const
    {
        const QStringList parts = line.attributes.value(key).split(u',');
        if (parts.size() != count)
            fail(line.number,
                 QStringLiteral("%1 takes %2 numbers separated by commas").arg(key).arg(count));
        QList<int> out;
        for (const QString& p : parts)
            out << number(line, p);
        return out;
    }

    // The spec is family,size,style...; for example "Arial,10,bold,italic". The family may be
    // empty and the size left out, but a given size must be a positive number, and every further
    // part must be bold, italic or underline.
    FontSpec font(const Line& line, const QString& spec) const
    {
        FontSpec f;
        const QStringList parts = spec.split(u',');
        f.family = parts.value(0).trimmed();
        if (parts.size() > 1) {
            bool ok = false;
            f.points = parts[1].trimmed().toDouble(&ok);
            if (!ok || f.points <= 0)
                fail(line.number, QStringLiteral("bad font size in \"%1\"").arg(spec));
        }
        for (int i = 2; i < parts.size(); ++i) {
            const QString style = parts[i].trimmed().toLower();
            if (style == u"bold")
                f.bold = true;
            else if (style == u"italic")
                f.italic = true;
            else if (style == u"underline")
                f.underline = true;
            else
                fail(line.number, QStringLiteral("unknown font style \"%1\"").arg(style));
        }
        return f;
    }

    QColor colour(const Line& line, const QString& text) const
    {
        // Accepts whatever QColor::fromString() accepts, such as colour names and #rrggbb.
        const QColor c = QColor::fromString(text);
        if (!c.isValid())
            fail(line.number, QStringLiteral("bad colour \"%1\"").arg(text));
        return c;
    }

    void parsePage(Template& t, const Line& line) const
    {
        // The paper name is lowercased before the lookup, so A4 and a4 both match; only letter,
        // legal and a4 are known.
        if (line.attributes.contains(QStringLiteral("paper"))) {
            const QString paper = line.attributes.value(QStringLiteral("paper")).toLower();
            // The papers the printers take.
            const struct {
                const char* name;
                QPageSize::PageSizeId id;
            } kPapers[] = {
                {"letter", QPageSize::Letter}, {"legal", QPageSize::Legal}, {"a4", QPageSize::A4}};
            bool found = false;
            for (const auto& p : kPapers) {
                if (paper == QLatin1String(p.name)) {
                    t.page.paper = p.id;
                    found = true;
                }
            }
            if (!found)
                fail(line.number, QStringLiteral("unknown paper \"%1\"").arg(paper));
        }
        // Orientation is compared as written: landscape sets it, while portrait or no attribute
        // leave the template's value, and anything else fails.
        const QString orientation = line.attributes.value(QStringLiteral("orientation"));
        if (orientation == u"landscape")
            t.page.orientation = QPageLayout::Landscape;
        else if (!orientation.isEmpty() && orientation != u"portrait")
            fail(line.number, QStringLiteral("orientation is portrait or landscape"));
        if (line.attributes.contains(QStringLiteral("margins"))) {
            const QList<int> m = numbers(line, QStringLiteral("margins"), 4);
            // The four margin numbers are, in order, left, top, right and bottom.
            t.page.marginLeft = m[0];
            t.page.marginTop = m[1];
            t.page.marginRight = m[2];
            t.page.marginBottom = m[3];
        }
        if (line.attributes.contains(QStringLiteral("font")))
            t.font = font(line, line.attributes.value(QStringLiteral("font")));
    }

    void parseParameter(Template& t, const Line& line) const
    {
        if (line.words.size() != 1)
            fail(line.number, QStringLiteral("a parameter is \"parameter NAME type=...\""));
        const struct {
            const char* name;
            ParameterType type;
        } kTypes[] = {{"text", ParameterType::Text},
                      {"number", ParameterType::Number},
                      {"date", ParameterType::Date},
                      {"datetime", ParameterType::DateTime},
                      {"boolean", ParameterType::Boolean}};
        ParameterField p;
        p.name = line.words[0];
        p.prompt = line.attributes.value(QStringLiteral("prompt"));
        // The type defaults to text and is lowercased before the lookup.
        const QString type =
            line.attributes.value(QStringLiteral("type"), QStringLiteral("text")).toLower();
        bool found = false;
        for (const auto& k : kTypes) {
            if (type == QLatin1String(k.name)) {
                p.type = k.type;
                found = true;
            }
        }
        if (!found)
            fail(line.number, QStringLiteral("unknown parameter type \"%1\"").arg(type));
        // Names are compared without a leading @ and ignoring case, so "@Start" and "start" clash.
        const QString bare = p.name.startsWith(u'@') ? p.name.mid(1) : p.name;
        for (const ParameterField& other : t.parameters) {
            const QString otherBare = other.name.startsWith(u'@') ? other.name.mid(1) : other.name;
            if (otherBare.compare(bare, Qt::CaseInsensitive) == 0)
                fail(line.number, QStringLiteral("parameter \"%1\" declared twice").arg(p.name));
        }
        t.parameters.append(p);
    }

    void parseQuery(Template& t, const Line& line)
    {
        QuerySpec q;
        q.name = line.words.value(0);
        q.line = line.number;
        // Named queries may repeat, but an unnamed one fails once a procedure or another unnamed
        // query supplies the main rows.
        if (q.name.isEmpty() && t.hasMainData())
            fail(line.number, QStringLiteral("the report's rows come from one query or procedure"));
        QStringList sql;
        // The SQL is copied raw, line by line, up to a line reading end query, ignoring case and
        // spacing. Lines in between are not split or checked for keywords, and # lines are kept.
        for (;;) {
            if (m_index >= m_lines.size())
                fail(line.number, QStringLiteral("query has no \"end query\""));
            const QString raw = m_lines[m_index++];
            if (raw.simplified().compare(u"end query", Qt::CaseInsensitive) == 0)
                break;
            sql << raw;
        }
        q.sql = sql.join(u'\n').trimmed();
        if (q.sql.isEmpty())
            fail(line.number, QStringLiteral("empty query"));
        t.queries.append(q);
    }

    void parseProcedure(Template& t, const Line& line) const
    {
        // A procedure fails after an unnamed query or after another procedure.
        if (t.hasMainData())
            fail(line.number, QStringLiteral("the report's rows come from one query or procedure"));
        const QString target = line.words.value(0);
        const qsizetype dots = target.indexOf(QStringLiteral(".."));
        // There must be text on both sides of the first "..": "Sales..GetOrders" gives dots 5,
        // database Sales and name GetOrders, while "..x" and "Sales.." fail.
        if (line.words.size() != 1 || dots <= 0 || dots + 2 >= target.size())
            fail(line.number,
                 QStringLiteral("a procedure is \"procedure DATABASE..name = arguments\""));
        ProcedureSpec p;
        p.database = target.left(dots);
        p.name = target.mid(dots + 2);
        p.line = line.number;
        // No tail, or an empty one, leaves the argument list empty.
        if (line.tail && !line.tail->isEmpty()) {
            // The arguments are one expression list; parse them as the arguments of a call.
            for (const QString& arg : splitArguments(line, *line.tail))
                p.arguments.append(expression(line, arg));
        }
        t.procedure = p;
    }

    // Splits at commas outside quotes and brackets.
    QStringList splitArguments(const Line& line, const QString& text) const
    {
        // A quote opens with ' or " and closes only with the same character, and commas inside
        // quotes or brackets stay in the argument. Example: a, f(b, c), 'x,y' splits into "a", "
        // f(b, c)" and " 'x,y'", with spaces kept.
        QStringList out;
        QString current;
        int depth = 0;
        QChar quote;
        for (const QChar c : text) {
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                --depth;
            } else if (c == u',' && depth == 0) {
                out << current;
                current.clear();
                continue;
            }
            current += c;
        }
        if (!quote.isNull() || depth != 0)
            fail(line.number, QStringLiteral("unbalanced quotes or brackets in \"%1\"").arg(text));
        // The last part is always added, so text without a comma gives one argument.
        out << current;
        return out;
    }

    Section parseSection(const Line& line) const
    {
        const struct {
            const char* name;
            SectionKind kind;
        } kKinds[] = {
            {"report-header", SectionKind::ReportHeader}, {"page-header", SectionKind::PageHeader},
            {"group-header", SectionKind::GroupHeader},   {"details", SectionKind::Details},
            {"group-footer", SectionKind::GroupFooter},   {"page-footer", SectionKind::PageFooter},
            {"report-footer", SectionKind::ReportFooter}};
        Section s;
        s.line = line.number;
        // The first word names the kind, lowercased; later words are flags.
        const QString kind = line.words.value(0).toLower();
        bool found = false;
        for (const auto& k : kKinds) {
            if (kind == QLatin1String(k.name)) {
                s.kind = k.kind;
                found = true;
            }
        }
        if (!found)
            fail(line.number, QStringLiteral("unknown section \"%1\"").arg(kind));
        // Group sections default to level 1; a given level must be a whole number not below 0, and
        // checkTemplate() later bounds it from above.
        if (s.kind == SectionKind::GroupHeader || s.kind == SectionKind::GroupFooter)
            s.group = line.attributes.contains(QStringLiteral("level"))
                          ? number(line, line.attributes.value(QStringLiteral("level")))
                          : 1;
        if (s.group < 0)
            fail(line.number, QStringLiteral("bad group level"));
        // height defaults to 0 when not given.
        s.height =
            number(line, line.attributes.value(QStringLiteral("height"), QStringLiteral("0")));
        if (line.attributes.contains(QStringLiteral("suppress")))
            s.suppress = expression(line, line.attributes.value(QStringLiteral("suppress")));
        for (int i = 1; i < line.words.size(); ++i) {
            const QString flag = line.words[i].toLower();
            if (flag == u"new-page-before")
                s.newPageBefore = true;
            else if (flag == u"new-page-after")
                s.newPageAfter = true;
            else
                fail(line.number, QStringLiteral("unknown section option \"%1\"").arg(flag));
        }
        return s;
    }

    // These are the keywords that add an object to the current section.
    static bool isObjectKeyword(const QString& k)
    {
        return k == u"text" || k == u"field" || k == u"line" || k == u"box" || k == u"picture" ||
               k == u"richtext" || k == u"subreport";
    }

    ReportObject parseObject(const Line& line) const
    {
        ReportObject o;
        o.line = line.number;
        const QString& k = line.keyword;
        o.kind = k == u"text"       ? ObjectKind::Text
                 : k == u"field"    ? ObjectKind::Field
                 : k == u"line"     ? ObjectKind::Line
                 : k == u"box"      ? ObjectKind::Box
                 : k == u"picture"  ? ObjectKind::Picture
                 : k == u"richtext" ? ObjectKind::RichText
                                    : ObjectKind::Subreport;
        const QMap<QString, QString>& a = line.attributes;
        // A line is given by its two end points, from=x,y and to=x,y; every other object uses
        // at=x,y,width,height, with width and height not negative.
        if (o.kind == ObjectKind::Line) {
            const QList<int> from = numbers(line, QStringLiteral("from"), 2);
            const QList<int> to = numbers(line, QStringLiteral("to"), 2);
            o.rect = QRect(QPoint(from[0], from[1]), QPoint(to[0], to[1]));
        } else {
            const QList<int> at = numbers(line, QStringLiteral("at"), 4);
            if (at[2] < 0 || at[3] < 0)
                fail(line.number, QStringLiteral("negative width or height"));
            o.rect = QRect(at[0], at[1], at[2], at[3]);
        }
        o.name = a.value(QStringLiteral("name"));
        o.format = a.value(QStringLiteral("format"));
        if (a.contains(QStringLiteral("font")))
            o.font = font(line, a.value(QStringLiteral("font")));
        if (a.contains(QStringLiteral("color")))
            o.color = colour(line, a.value(QStringLiteral("color")));
        if (a.contains(QStringLiteral("fill")))
            o.fill = colour(line, a.value(QStringLiteral("fill")));
        if (a.contains(QStringLiteral("width")))
            o.penWidth = number(line, a.value(QStringLiteral("width")));
        if (a.contains(QStringLiteral("suppress")))
            o.suppress = expression(line, a.value(QStringLiteral("suppress")));
        // Alignment defaults to left and is matched ignoring case.
        const QString align = a.value(QStringLiteral("align"), QStringLiteral("left")).toLower();
        if (align == u"left")
            o.align = Qt::AlignLeft;
        else if (align == u"center")
            o.align = Qt::AlignHCenter;
        else if (align == u"right")
            o.align = Qt::AlignRight;
        else
            fail(line.number, QStringLiteral("align is left, center or right"));
        // Every bare word is a flag, and only grow and border are known.
        for (const QString& word : line.words) {
            const QString flag = word.toLower();
            if (flag == u"grow")
                o.canGrow = true;
            else if (flag == u"border")
                o.border = true;
            else
                fail(line.number, QStringLiteral("unknown option \"%1\"").arg(word));
        }
        switch (o.kind) {
        case ObjectKind::Text:
            // A text object needs the lone =, takes the tail as literal words, and may be empty.
            if (!line.tail)
                fail(line.number, QStringLiteral("a text needs \"= its words\""));
            o.text = *line.tail;
            break;
        case ObjectKind::Field:
        case ObjectKind::RichText:
            if (!line.tail || line.tail->isEmpty())
                fail(line.number, QStringLiteral("\"%1\" needs \"= expression\"").arg(k));
            o.value = expression(line, *line.tail);
            break;
        case ObjectKind::Picture:
            o.text = a.value(QStringLiteral("file"));
            if (line.tail && !line.tail->isEmpty())
                o.value = expression(line, *line.tail);
            // Exactly one source is allowed. Example: file=logo.png together with = Photo makes
            // isEmpty() false and !value false; the two are equal, so it fails, and the same
            // happens when both are missing.
            if (o.text.isEmpty() == !o.value)
                fail(line.number, QStringLiteral("a picture has either file=... or = expression"));
            break;
        case ObjectKind::Subreport:
            // For a subreport object, name= gives the sub-report to show and is moved into text;
            // the object itself keeps no name.
            o.text = a.value(QStringLiteral("name"));
            o.name.clear();
            if (o.text.isEmpty())
                fail(line.number, QStringLiteral("a subreport object needs name=..."));
            break;
        case ObjectKind::Line:
        case ObjectKind::Box:
            break;
        }
        return o;
    }
};

} // namespace

// Parses one whole template text; source is stored on the result and labels its error messages.
std::shared_ptr<Template> parseTemplate(const QString& text, const QString& source)
{
    return TemplateParser(text, source).parse();
}

} // namespace platform::report
