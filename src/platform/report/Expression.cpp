/*
 * Parses, binds and evaluates the report's formula language. Expression::parse trims the text and
 * turns it into a tree of ExpressionNode through a recursive-descent Parser, checking function
 * names and argument counts and fixing each aggregate's scope as it goes. bind then resolves every
 * field name and @parameter into the node's mutable slot. evaluate walks the tree against an
 * ExpressionContext, which supplies slot values, page numbers, print time and aggregates, so it
 * must come after bind. The free helpers at the end give the language its loose typing: how any
 * value becomes a number, a boolean or text, and how any two values compare.
 */
#include "Expression.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/Format.h>

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <vector>

namespace platform::report {

namespace {

// Sum through Max must stay in this order and stay last, because callFunction maps them onto its
// kinds table by their offset from Sum.
enum class Fn {
    Upper,
    Lower,
    Trim,
    Len,
    Left,
    Right,
    Mid,
    Replace,
    ToText,
    Format,
    Round,
    Abs,
    Int,
    Val,
    IsNull,
    Date,
    Year,
    Month,
    Day,
    PageNumber,
    PageCount,
    PrintDate,
    PrintTime,
    Sum,
    Count,
    Average,
    Min,
    Max
};

// minArgs and maxArgs are an inclusive range, checked when a call is parsed, so evaluation can
// index the arguments without checking.
struct FnSpec {
    const char* name;
    Fn fn;
    int minArgs;
    int maxArgs;
};

// avg and average both give Average. Each aggregate takes an optional second argument, the scope,
// which the parser removes once it has read it.
const FnSpec kFunctions[] = {
    {"upper", Fn::Upper, 1, 1},
    {"lower", Fn::Lower, 1, 1},
    {"trim", Fn::Trim, 1, 1},
    {"len", Fn::Len, 1, 1},
    {"left", Fn::Left, 2, 2},
    {"right", Fn::Right, 2, 2},
    {"mid", Fn::Mid, 2, 3},
    {"replace", Fn::Replace, 3, 3},
    {"totext", Fn::ToText, 1, 2},
    {"format", Fn::Format, 2, 2},
    {"round", Fn::Round, 1, 2},
    {"abs", Fn::Abs, 1, 1},
    {"int", Fn::Int, 1, 1},
    {"val", Fn::Val, 1, 1},
    {"isnull", Fn::IsNull, 1, 1},
    {"date", Fn::Date, 1, 3},
    {"year", Fn::Year, 1, 1},
    {"month", Fn::Month, 1, 1},
    {"day", Fn::Day, 1, 1},
    {"pagenumber", Fn::PageNumber, 0, 0},
    {"pagecount", Fn::PageCount, 0, 0},
    {"printdate", Fn::PrintDate, 0, 0},
    {"printtime", Fn::PrintTime, 0, 0},
    {"sum", Fn::Sum, 1, 2},
    {"count", Fn::Count, 1, 2},
    {"avg", Fn::Average, 1, 2},
    {"average", Fn::Average, 1, 2},
    {"min", Fn::Min, 1, 2},
    {"max", Fn::Max, 1, 2},
};

// Matches case-insensitively with a linear scan; nullptr means an unknown name, which the parser
// reports together with the word as written.
const FnSpec* findFunction(const QString& name)
{
    const QString lower = name.toLower();
    for (const FnSpec& spec : kFunctions) {
        if (lower == QLatin1String(spec.name))
            return &spec;
    }
    return nullptr;
}

bool isAggregate(Fn fn)
{
    return fn == Fn::Sum || fn == Fn::Count || fn == Fn::Average || fn == Fn::Min || fn == Fn::Max;
}

// The column in the message is 1-based, so position 0 reads as column 1.
Error syntaxError(const QString& text, int pos, const QString& what)
{
    return Error(
        errnum::TypeMismatch,
        QStringLiteral("Expression error at column %1: %2 in \"%3\"").arg(pos + 1).arg(what, text));
}

} // namespace

// A node of the parsed tree, whose fields are read according to kind: literal for Literal; name
// for Name, Param and Binary; fn and kids for Call; scope only for aggregate calls. slot is
// mutable so that bind can fill it on a tree that is otherwise only reached as const.
class ExpressionNode {
public:
    enum Kind { Literal, Name, Param, Negate, Not, Binary, If, Call };
    Kind kind = Literal;
    QVariant literal;
    QString name; // Name, Param; the operator of Binary
    const FnSpec* fn = nullptr;
    mutable Slot slot;
    int scope = SectionScope; // aggregates
    std::vector<std::shared_ptr<ExpressionNode>> kids;
};

namespace {

using NodePtr = std::shared_ptr<ExpressionNode>;

// Recursive-descent parser over the expression text.
class Parser {
public:
    // Holds the text by reference, so the string must outlive the parser; parse passes the
    // Expression's own trimmed copy.
    explicit Parser(const QString& text) : m_text(text) {}

    // Precedence runs from loosest to tightest: if-then-else, or, and, not, a single comparison,
    // &, + and -, then * / mod, unary minus and primaries. Any text left over after the top
    // expression is an error, so "a = b = c" fails at the second "=".
    NodePtr parseAll()
    {
        NodePtr node = parseExpression();
        skipSpace();
        if (m_pos < m_text.size())
            throw syntaxError(m_text, m_pos,
                              QStringLiteral("unexpected \"%1\"").arg(m_text.mid(m_pos)));
        return node;
    }

private:
    const QString& m_text;
    qsizetype m_pos = 0;

    void skipSpace()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    static bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

    // Consumes a keyword (case-insensitive, whole word) when it comes next.
    bool acceptWord(const char* word)
    {
        skipSpace();
        const QLatin1String w(word);
        if (m_text.mid(m_pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = m_pos + w.size();
        if (end < m_text.size() && isWordChar(m_text[end]))
            return false;
        m_pos = end;
        return true;
    }

    // Symbols need no boundary after them, unlike words; a leading space is skipped first.
    bool accept(const char* symbol)
    {
        skipSpace();
        const QLatin1String s(symbol);
        if (!m_text.mid(m_pos).startsWith(s))
            return false;
        m_pos += s.size();
        return true;
    }

    void expect(const char* symbol)
    {
        if (!accept(symbol))
            throw syntaxError(m_text, m_pos,
                              QStringLiteral("expected \"%1\"").arg(QLatin1String(symbol)));
    }

    static NodePtr binary(const QString& op, NodePtr a, NodePtr b)
    {
        auto node = std::make_shared<ExpressionNode>();
        node->kind = ExpressionNode::Binary;
        node->name = op;
        node->kids = {std::move(a), std::move(b)};
        return node;
    }

    NodePtr parseExpression()
    {
        // Each branch is a full expression, so "if" can nest inside a condition or a branch, and
        // "else" is required.
        if (acceptWord("if")) {
            auto node = std::make_shared<ExpressionNode>();
            node->kind = ExpressionNode::If;
            NodePtr cond = parseExpression();
            if (!acceptWord("then"))
                throw syntaxError(m_text, m_pos, QStringLiteral("expected \"then\""));
            NodePtr yes = parseExpression();
            if (!acceptWord("else"))
                throw syntaxError(m_text, m_pos, QStringLiteral("expected \"else\""));
            NodePtr no = parseExpression();
            node->kids = {cond, yes, no};
            return node;
        }
        return parseOr();
    }

    NodePtr parseOr()
    {
        NodePtr node = parseAnd();
        while (acceptWord("or"))
            node = binary(QStringLiteral("or"), node, parseAnd());
        return node;
    }

    NodePtr parseAnd()
    {
        NodePtr node = parseNot();
        while (acceptWord("and"))
            node = binary(QStringLiteral("and"), node, parseNot());
        return node;
    }

    NodePtr parseNot()
    {
        if (acceptWord("not")) {
            auto node = std::make_shared<ExpressionNode>();
            node->kind = ExpressionNode::Not;
            node->kids = {parseNot()};
            return node;
        }
        return parseComparison();
    }

    NodePtr parseComparison()
    {
        NodePtr node = parseJoin();
        // Two-character operators are tried before their one-character prefixes, so "<=" is not
        // read as "<" followed by "=".
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (accept(op))
                return binary(QLatin1String(op), node, parseJoin());
        }
        return node;
    }

    NodePtr parseJoin()
    {
        NodePtr node = parseAdditive();
        while (accept("&"))
            node = binary(QStringLiteral("&"), node, parseAdditive());
        return node;
    }

    NodePtr parseAdditive()
    {
        NodePtr node = parseMultiplicative();
        for (;;) {
            if (accept("+"))
                node = binary(QStringLiteral("+"), node, parseMultiplicative());
            else if (accept("-"))
                node = binary(QStringLiteral("-"), node, parseMultiplicative());
            else
                return node;
        }
    }

    NodePtr parseMultiplicative()
    {
        NodePtr node = parseUnary();
        for (;;) {
            if (accept("*"))
                node = binary(QStringLiteral("*"), node, parseUnary());
            else if (accept("/"))
                node = binary(QStringLiteral("/"), node, parseUnary());
            else if (acceptWord("mod"))
                node = binary(QStringLiteral("mod"), node, parseUnary());
            else
                return node;
        }
    }

    NodePtr parseUnary()
    {
        // Unary minus binds tighter than "*": "-2 * 3" is (-2) * 3, and "--x" nests into two
        // negations.
        if (accept("-")) {
            auto node = std::make_shared<ExpressionNode>();
            node->kind = ExpressionNode::Negate;
            node->kids = {parseUnary()};
            return node;
        }
        return parsePrimary();
    }

    QString readWord()
    {
        const qsizetype start = m_pos;
        // Dots count as part of a word, so Name.Column reaches the binder as a single name.
        while (m_pos < m_text.size() && (isWordChar(m_text[m_pos]) || m_text[m_pos] == u'.'))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    NodePtr parsePrimary()
    {
        skipSpace();
        if (m_pos >= m_text.size())
            throw syntaxError(m_text, m_pos, QStringLiteral("unexpected end"));
        const QChar c = m_text[m_pos];
        auto node = std::make_shared<ExpressionNode>();
        if (c == u'(') {
            ++m_pos;
            NodePtr inner = parseExpression();
            expect(")");
            return inner;
        }
        if (c == u'\'' || c == u'"') {
            node->literal = readString(c);
            return node;
        }
        // Only digits and dots are taken. A dot makes a double, otherwise the value is a LongLong.
        // "1.2.3", or digits beyond the LongLong range, fail as a bad number; there is no exponent
        // form, so "1e5" leaves "e5" unparsed.
        if (c.isDigit() ||
            (c == u'.' && m_pos + 1 < m_text.size() && m_text[m_pos + 1].isDigit())) {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
                ++m_pos;
            bool ok = false;
            const QString digits = m_text.mid(start, m_pos - start);
            if (digits.contains(u'.')) {
                node->literal = digits.toDouble(&ok);
            } else {
                node->literal = digits.toLongLong(&ok);
            }
            if (!ok)
                throw syntaxError(m_text, start, QStringLiteral("bad number \"%1\"").arg(digits));
            return node;
        }
        if (c == u'@') {
            ++m_pos;
            const QString name = readWord();
            if (name.isEmpty())
                throw syntaxError(m_text, m_pos, QStringLiteral("expected a parameter name"));
            node->kind = ExpressionNode::Param;
            node->name = name;
            return node;
        }
        if (c.isLetter() || c == u'_') {
            const qsizetype start = m_pos;
            const QString word = readWord();
            const QString lower = word.toLower();
            if (lower == u"true" || lower == u"false") {
                node->literal = lower == u"true";
                return node;
            }
            // null keeps the node's default Literal kind with an invalid QVariant, which isNull
            // treats as null.
            if (lower == u"null")
                return node;
            // A word directly followed by "(" is a call; a bare word is a field name.
            if (accept("(")) {
                node->kind = ExpressionNode::Call;
                node->fn = findFunction(word);
                if (!node->fn)
                    throw syntaxError(m_text, start,
                                      QStringLiteral("unknown function \"%1\"").arg(word));
                // Empty parentheses are accepted here, and the argument count check below then
                // rejects them for functions that need arguments.
                if (!accept(")")) {
                    do {
                        node->kids.push_back(parseExpression());
                    } while (accept(","));
                    expect(")");
                }
                const int n = int(node->kids.size());
                if (n < node->fn->minArgs || n > node->fn->maxArgs)
                    throw syntaxError(m_text, start,
                                      QStringLiteral("wrong number of arguments to %1").arg(word));
                if (isAggregate(node->fn->fn))
                    resolveScope(*node, start);
                return node;
            }
            node->kind = ExpressionNode::Name;
            node->name = word;
            return node;
        }
        throw syntaxError(m_text, m_pos, QStringLiteral("unexpected \"%1\"").arg(c));
    }

    // The optional second argument of an aggregate: 'report' or a group level.
    void resolveScope(ExpressionNode& node, qsizetype start)
    {
        // The scope must be written as a literal: 'report' gives 0, and a positive integer gives
        // that group level, so sum(x, 2) folds the rows of the level-2 group. A computed scope, or
        // a negative one such as sum(x, -1), which parses as a Negate node, is rejected. Dropping
        // the second child leaves only the expression to fold.
        if (node.kids.size() < 2)
            return;
        const QVariant scope =
            node.kids[1]->kind == ExpressionNode::Literal ? node.kids[1]->literal : QVariant();
        if (scope.typeId() == QMetaType::QString &&
            scope.toString().compare(u"report", Qt::CaseInsensitive) == 0)
            node.scope = 0;
        else if (scope.typeId() == QMetaType::LongLong && scope.toLongLong() > 0)
            node.scope = int(scope.toLongLong());
        else
            throw syntaxError(m_text, start,
                              QStringLiteral("an aggregate's scope is 'report' or a group level"));
        node.kids.resize(1);
    }

    // Either quote may open a text, and only the same quote closes it; doubling it inside gives
    // one, so 'it''s' reads as it's, while the other kind of quote is kept as an ordinary
    // character.
    QString readString(QChar quote)
    {
        const qsizetype start = m_pos;
        ++m_pos;
        QString out;
        for (;;) {
            if (m_pos >= m_text.size())
                throw syntaxError(m_text, start, QStringLiteral("unterminated text"));
            const QChar ch = m_text[m_pos++];
            if (ch == quote) {
                if (m_pos < m_text.size() && m_text[m_pos] == quote) { // doubled quote
                    out += quote;
                    ++m_pos;
                    continue;
                }
                return out;
            }
            out += ch;
        }
    }
};

// An invalid QVariant, such as the null literal, and a null value of any type both count as null.
bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QDateTime toDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    return {};
}

// `value` (not negative) with `decimals` digits after the point, rounded half up on its first 15
// significant digits, so that 2.345 (stored as 2.34499...) rounds to 2.35 as written.
QString fixedDecimal(double value, int decimals)
{
    // For 2.345 with 2 decimals, e is 2.34500000000000e+00, digits is 234500000000000 and point is
    // 1; kept is 234, and the next digit 5 rounds it up to 235, giving 2.35.
    const QString e = QString::number(value, 'e', 14);
    const qsizetype ePos = e.indexOf(u'e');
    QString digits = e.left(1) + e.mid(2, ePos - 2);
    int point = e.mid(ePos + 1).toInt() + 1;
    // A negative point means leading zeros: 0.00456 has exponent -3 and point -2, so two zeros are
    // prepended and point becomes 0. With 2 decimals, kept is 00 and the result is 0.00.
    if (point < 0) {
        digits.prepend(QString(-point, u'0'));
        point = 0;
    }
    // Padding guarantees that the digit after the kept ones exists, even for whole numbers larger
    // than 15 digits.
    while (digits.size() < point + decimals + 1)
        digits.append(u'0');
    QString kept = digits.left(point + decimals);
    if (digits[point + decimals] >= u'5') {
        qsizetype i = kept.size() - 1;
        for (; i >= 0; --i) {
            if (kept[i] == u'9') {
                kept[i] = u'0';
            } else {
                kept[i] = QChar(kept[i].unicode() + 1);
                break;
            }
        }
        // A carry through nines adds a digit: 9.996 with 2 decimals turns kept 999 into 000, and
        // the prepended 1 with point 2 gives 10.00.
        if (i < 0) {
            kept.prepend(u'1');
            ++point;
        }
    }
    QString whole = kept.left(point);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    return decimals > 0 ? whole + u'.' + kept.mid(point) : whole;
}

QVariant arithmetic(const QString& op, const QVariant& a, const QVariant& b)
{
    // A date plus or minus days stays a date; the difference of two dates is in days.
    if (isDateValue(a) && (op == u"+" || op == u"-") && !isDateValue(b)) {
        // For a QDate the day count is truncated toward zero, so adding 1.7 moves one day, while a
        // QDateTime moves by the exact milliseconds.
        const double days = toNumber(b) * (op == u"+" ? 1 : -1);
        if (a.typeId() == QMetaType::QDate)
            return a.toDate().addDays(qint64(days));
        return toDateTime(a).addMSecs(qint64(days * 86400000.0));
    }
    // The difference is a fraction of days, positive when a is later: times 36 hours apart give
    // 1.5.
    if (isDateValue(a) && isDateValue(b) && op == u"-")
        return double(toDateTime(b).msecsTo(toDateTime(a))) / 86400000.0;

    // Integer arithmetic applies only when both sides are Int, LongLong or null, with null taken
    // as 0; so 7 - 2 stays integer 5, and 7 * 2.0 gives the double 14.
    const bool integers =
        (a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Int || isNull(a)) &&
        (b.typeId() == QMetaType::LongLong || b.typeId() == QMetaType::Int || isNull(b));
    const double x = toNumber(a);
    const double y = toNumber(b);
    if (op == u"+")
        return integers ? QVariant(a.toLongLong() + b.toLongLong()) : QVariant(x + y);
    if (op == u"-")
        return integers ? QVariant(a.toLongLong() - b.toLongLong()) : QVariant(x - y);
    if (op == u"*")
        return integers ? QVariant(a.toLongLong() * b.toLongLong()) : QVariant(x * y);
    // Only "/" and mod get here, so a divisor that is zero, null or non-numeric text, all of which
    // toNumber reads as 0, throws.
    if (y == 0)
        throw Error(errnum::DivisionByZero, QStringLiteral("Division by zero"));
    // "/" always yields a double, so 7 / 2 is 3.5. Integer mod follows the C++ sign rule, so -7
    // mod 2 is -1.
    if (op == u"/")
        return x / y;
    return integers ? QVariant(a.toLongLong() % b.toLongLong()) : QVariant(std::fmod(x, y));
}

QVariant binaryOp(const ExpressionNode& node, const ExpressionContext& ctx)
{
    const QString& op = node.name;
    // The right side of "and" and "or" is evaluated only when needed, so "x <> 0 and 10 / x > 1"
    // does not divide by zero.
    if (op == u"and")
        return toBoolean(evaluateNode(*node.kids[0], ctx)) &&
               toBoolean(evaluateNode(*node.kids[1], ctx));
    if (op == u"or")
        return toBoolean(evaluateNode(*node.kids[0], ctx)) ||
               toBoolean(evaluateNode(*node.kids[1], ctx));
    const QVariant a = evaluateNode(*node.kids[0], ctx);
    const QVariant b = evaluateNode(*node.kids[1], ctx);
    // "&" always joins as text, so 1 & 2 gives "12", while "+" joins only when one side is already
    // text: "1" + 2 gives "12" and 1 + 2 gives 3.
    if (op == u"&")
        return displayText(a) + displayText(b);
    if (op == u"=")
        return compareValues(a, b) == 0;
    if (op == u"<>")
        return compareValues(a, b) != 0;
    if (op == u"<")
        return compareValues(a, b) < 0;
    if (op == u">")
        return compareValues(a, b) > 0;
    if (op == u"<=")
        return compareValues(a, b) <= 0;
    if (op == u">=")
        return compareValues(a, b) >= 0;
    // "+" joins texts when either side is a text, as the old report formulas did.
    if (op == u"+" && (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString))
        return displayText(a) + displayText(b);
    return arithmetic(op, a, b);
}

// Accepts a date or date-time, or trimmed text in MM/dd/yyyy, M/d/yyyy or yyyy-MM-dd form, or an
// ISO date-time; anything else gives an invalid QDate.
QDate toDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        for (const char* f : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
            const QDate d = QDate::fromString(s, QLatin1String(f));
            if (d.isValid())
                return d;
        }
        const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
        if (dt.isValid())
            return dt.date();
    }
    return {};
}

QVariant callFunction(const ExpressionNode& node, const ExpressionContext& ctx)
{
    // Aggregates do not evaluate their argument here. The unevaluated node and the parsed scope go
    // to the context, which folds them over its rows.
    if (isAggregate(node.fn->fn)) {
        const Aggregate kinds[] = {Aggregate::Sum, Aggregate::Count, Aggregate::Average,
                                   Aggregate::Min, Aggregate::Max};
        const int k = int(node.fn->fn) - int(Fn::Sum);
        return ctx.aggregate(kinds[k], *node.kids[0], node.scope);
    }
    // Every argument is evaluated before the switch, even one the function then ignores.
    std::vector<QVariant> args;
    args.reserve(node.kids.size());
    for (const auto& kid : node.kids)
        args.push_back(evaluateNode(*kid, ctx));
    auto text = [&](size_t i) { return displayText(args[i]); };
    switch (node.fn->fn) {
    case Fn::Upper:
        return text(0).toUpper();
    case Fn::Lower:
        return text(0).toLower();
    case Fn::Trim:
        return text(0).trimmed();
    case Fn::Len:
        return qlonglong(text(0).size());
    case Fn::Left:
        // Negative counts are clamped to 0, giving an empty text rather than an error.
        return text(0).left(qMax(0, int(toNumber(args[1]))));
    case Fn::Right:
        return text(0).right(qMax(0, int(toNumber(args[1]))));
    case Fn::Mid: {
        // Mid is 1-based, with the start clamped to 1: mid('abcdef', 2, 3) gives 'bcd', and a
        // start of 0 acts as 1.
        const int start = qMax(1, int(toNumber(args[1])));
        return args.size() > 2 ? text(0).mid(start - 1, qMax(0, int(toNumber(args[2]))))
                               : text(0).mid(start - 1);
    }
    case Fn::Replace:
        // Replaces every occurrence, ignoring case: replace('Aa', 'a', 'x') gives 'xx'.
        return text(0).replace(text(1), text(2), Qt::CaseInsensitive);
    case Fn::ToText:
        return args.size() > 1 ? formatValue(args[0], text(1)) : displayText(args[0]);
    case Fn::Format:
        return formatValue(args[0], text(1));
    case Fn::Round: {
        // Digits are clamped to 0 to 15. The magnitude is rounded and the sign put back, so halves
        // move away from zero: round(-2.5) gives -3, and round(2.345, 2) gives 2.35.
        const int digits = qBound(0, args.size() > 1 ? int(toNumber(args[1])) : 0, 15);
        const double x = toNumber(args[0]);
        const double r = fixedDecimal(std::fabs(x), digits).toDouble();
        return x < 0 ? -r : r;
    }
    case Fn::Abs:
        return std::fabs(toNumber(args[0]));
    case Fn::Int:
        // Floors rather than truncates, so int(-2.5) is -3.
        return std::floor(toNumber(args[0]));
    case Fn::Val:
        return toNumber(args[0]);
    case Fn::IsNull:
        return isNull(args[0]);
    case Fn::Date: {
        // Three arguments build the date from year, month and day. One argument goes through
        // toDate and yields null when it cannot be read.
        if (args.size() == 3)
            return QDate(int(toNumber(args[0])), int(toNumber(args[1])), int(toNumber(args[2])));
        const QDate d = toDate(args[0]);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case Fn::Year:
        return qlonglong(toDate(args[0]).year());
    case Fn::Month:
        return qlonglong(toDate(args[0]).month());
    case Fn::Day:
        return qlonglong(toDate(args[0]).day());
    case Fn::PageNumber:
        return qlonglong(ctx.pageNumber());
    case Fn::PageCount:
        return qlonglong(ctx.pageCount());
    case Fn::PrintDate:
        return ctx.printTime().date();
    case Fn::PrintTime:
        return ctx.printTime();
    default:
        break;
    }
    return {};
}

// Visits nodes parent first and stops at the first node the predicate accepts.
template <typename Visit> bool anyNode(const ExpressionNode& node, const Visit& visit)
{
    if (visit(node))
        return true;
    for (const auto& kid : node.kids) {
        if (anyNode(*kid, visit))
            return true;
    }
    return false;
}

// Every Name and Param in the tree gets its slot from the binder; an unknown one throws with the
// whole expression text, so the formula can be found in the template.
void bindNode(const ExpressionNode& node, const Binder& binder, const QString& text)
{
    if (node.kind == ExpressionNode::Name) {
        node.slot = binder.resolveName(node.name);
        if (node.slot.kind == Slot::Unbound)
            throw Error(errnum::InvalidProcedureCall,
                        QStringLiteral("Unknown field \"%1\" in \"%2\"").arg(node.name, text));
    } else if (node.kind == ExpressionNode::Param) {
        node.slot = binder.resolveParameter(node.name);
        if (node.slot.kind == Slot::Unbound)
            throw Error(errnum::InvalidProcedureCall,
                        QStringLiteral("Unknown parameter \"@%1\" in \"%2\"").arg(node.name, text));
    }
    for (const auto& kid : node.kids)
        bindNode(*kid, binder, text);
}

} // namespace

Expression Expression::parse(const QString& text)
{
    Expression e;
    // The trimmed text is both the one parsed and the one shown in errors, so reported columns
    // count from its first non-space character.
    e.m_text = text.trimmed();
    if (e.m_text.isEmpty())
        throw syntaxError(text, 0, QStringLiteral("empty expression"));
    e.m_root = Parser(e.m_text).parseAll();
    return e;
}

void Expression::bind(const Binder& binder) const
{
    bindNode(*m_root, binder, m_text);
}

QVariant Expression::evaluate(const ExpressionContext& context) const
{
    return evaluateNode(*m_root, context);
}

// True when pagenumber or pagecount appears anywhere in the tree, even in an if branch that is
// never taken.
bool Expression::usesPages() const
{
    return anyNode(*m_root, [](const ExpressionNode& n) {
        return n.kind == ExpressionNode::Call &&
               (n.fn->fn == Fn::PageNumber || n.fn->fn == Fn::PageCount);
    });
}

bool Expression::hasAggregate() const
{
    return anyNode(*m_root, [](const ExpressionNode& n) {
        return n.kind == ExpressionNode::Call && isAggregate(n.fn->fn);
    });
}

QVariant evaluateNode(const ExpressionNode& node, const ExpressionContext& ctx)
{
    switch (node.kind) {
    case ExpressionNode::Literal:
        return node.literal;
    case ExpressionNode::Name:
    case ExpressionNode::Param:
        return ctx.slotValue(node.slot);
    case ExpressionNode::Negate: {
        const QVariant v = evaluateNode(*node.kids[0], ctx);
        // LongLong stays an integer; any other type goes through toNumber and comes out as a
        // double, so -'3' gives -3.0.
        if (v.typeId() == QMetaType::LongLong)
            return -v.toLongLong();
        return -toNumber(v);
    }
    case ExpressionNode::Not:
        return !toBoolean(evaluateNode(*node.kids[0], ctx));
    case ExpressionNode::Binary:
        return binaryOp(node, ctx);
    case ExpressionNode::If:
        // Only the chosen branch is evaluated, so the other branch may hold a division by zero
        // without error.
        return toBoolean(evaluateNode(*node.kids[0], ctx)) ? evaluateNode(*node.kids[1], ctx)
                                                           : evaluateNode(*node.kids[2], ctx);
    case ExpressionNode::Call:
        return callFunction(node, ctx);
    }
    return {};
}

// Bool is not counted as a number here; toNumber and compareValues handle it on their own.
bool isNumberValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isDateValue(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// Null gives 0 and a bool gives 1 or 0. Text is read with its commas removed and trimmed, so
// '1,234.5' gives 1234.5, and text that does not parse gives 0.
double toNumber(const QVariant& v)
{
    if (isNull(v))
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (isNumberValue(v))
        return v.toDouble();
    bool ok = false;
    const double d = QString(v.toString()).remove(u',').trimmed().toDouble(&ok);
    return ok ? d : 0;
}

bool toBoolean(const QVariant& v)
{
    if (isNull(v))
        return false;
    // Text 'true' and 'false' match in any case, and empty text is false; other text is judged by
    // its number, so '2' is true and 'yes' is false because it reads as 0.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(u"false", Qt::CaseInsensitive) == 0 || s.isEmpty())
            return false;
        return toNumber(v) != 0;
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return toNumber(v) != 0;
}

QString displayText(const QVariant& v)
{
    if (isNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    case QMetaType::QDateTime:
        // The C locale keeps the AM/PM marker in English whatever the system's locale is.
        return QLocale::c().toString(v.toDateTime(), QStringLiteral("MM/dd/yyyy h:mm:ss AP"));
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Whole doubles below 1e15 print without a fraction, so 3.0 gives "3". Others keep 15
        // significant digits, so 0.1 + 0.2 prints as "0.3".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qlonglong(d));
        return QString::number(d, 'g', 15);
    }
    default:
        return v.toString();
    }
}

// Null formats to empty text, and an empty pattern falls back to displayText; otherwise each kind
// is turned into the form runtime::Format takes for it.
QString formatValue(const QVariant& v, const QString& pattern)
{
    if (isNull(v))
        return {};
    if (pattern.isEmpty())
        return displayText(v);
    // A date is formatted at its midnight; as a UTC time it is made without asking the time zone,
    // which a long report's dates would each do.
    if (v.typeId() == QMetaType::QDate)
        return runtime::Format(QDateTime(v.toDate(), QTime(0, 0), Qt::UTC), pattern);
    if (v.typeId() == QMetaType::QDateTime)
        return runtime::Format(v.toDateTime(), pattern);
    if (isNumberValue(v))
        return runtime::Format(v.toDouble(), pattern);
    return runtime::Format(v, pattern);
}

// Returns negative, zero or positive, like a three-way compare.
int compareValues(const QVariant& a, const QVariant& b)
{
    const bool an = isNull(a);
    const bool bn = isNull(b);
    if (an || bn) {
        if (an && bn)
            return 0;
        // Null equals an empty text or zero, as the old formulas treated a missing value.
        const QVariant& other = an ? b : a;
        // A null equals empty text or zero and is less than any other value, so with one side null
        // the result is -1 or 1 depending on which side is null.
        const bool blank = other.typeId() == QMetaType::QString
                               ? other.toString().isEmpty()
                               : (isNumberValue(other) && other.toDouble() == 0);
        if (blank)
            return 0;
        return an ? -1 : 1;
    }
    // A QDate is compared at the start of its day, so it equals a date-time at that midnight.
    if (isDateValue(a) && isDateValue(b)) {
        const QDateTime x = toDateTime(a);
        const QDateTime y = toDateTime(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if ((isNumberValue(a) || a.typeId() == QMetaType::Bool) &&
        (isNumberValue(b) || b.typeId() == QMetaType::Bool)) {
        // A pair of LongLongs is compared exactly, since as doubles, integers beyond 2^53 can
        // compare equal when they differ.
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
            const qlonglong x = a.toLongLong();
            const qlonglong y = b.toLongLong();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        const double x = toNumber(a);
        const double y = toNumber(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Any other mix is compared as case-insensitive text: 10 against '9' compares "10" with "9"
    // and comes out less, and 'abc' equals 'ABC'.
    return QString::compare(displayText(a), displayText(b), Qt::CaseInsensitive);
}

} // namespace platform::report
