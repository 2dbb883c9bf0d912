#include "ServerAddress.h"

#include <libpq-fe.h>

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <cstring>

namespace db {

namespace {

constexpr QLatin1String kSchemes[] = {QLatin1String("postgresql://"), QLatin1String("postgres://")};

using Options = QHash<QString, QString>;

const QString kPassword = QStringLiteral("password");

// The keywords whose values the client library keeps secret (the ones it shows as "*"): the
// server password, the passphrase of the client's key ("sslpassword"), and any it comes to add.
// Each is taken out of a place as the password is; the password alone goes on to the server.
const QStringList& secretKeywords()
{
    static const QStringList keywords = [] {
        QStringList found{kPassword};
        if (PQconninfoOption* defaults = PQconndefaults()) {
            for (const PQconninfoOption* o = defaults; o->keyword; ++o) {
                const QString keyword = QString::fromUtf8(o->keyword);
                if (o->dispchar && std::strchr(o->dispchar, '*') && !found.contains(keyword))
                    found << keyword;
            }
            PQconninfoFree(defaults);
        }
        return found;
    }();
    return keywords;
}

bool isSecret(const QString& keyword)
{
    return secretKeywords().contains(keyword);
}

// The options the client library reads in `text`, or nullopt when it refuses the text. Its
// message is dropped: it quotes the text, password and all.
std::optional<Options> libraryOptions(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    char* message = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(bytes.constData(), &message);
    if (message)
        PQfreemem(message);
    if (!parsed)
        return std::nullopt;
    Options options;
    for (const PQconninfoOption* o = parsed; o->keyword; ++o) {
        if (o->val)
            options.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    }
    PQconninfoFree(parsed);
    return options;
}

// Whether the library reads `address` as a place without a password that names its hosts and
// ports properly. A '@' in a host, or a port that is not a number, tells that part of the user
// information (and so maybe of the password) was taken for the host.
bool readsWithoutPassword(const QString& address, const std::optional<Options>& typed)
{
    std::optional<Options> options = libraryOptions(address);
    if (!options)
        return false;
    for (const QString& secret : secretKeywords()) {
        if (options->contains(secret))
            return false;
    }
    for (const QString& host : options->value(QStringLiteral("host")).split(QLatin1Char(','))) {
        if (host.contains(QLatin1Char('@')))
            return false;
    }
    static const QRegularExpression port(QStringLiteral("^[0-9]*$"));
    for (const QString& p : options->value(QStringLiteral("port")).split(QLatin1Char(','))) {
        if (!port.match(p).hasMatch())
            return false;
    }
    // Where the library reads the typed text too, the place must say the same, password aside.
    if (typed) {
        Options others = *typed;
        for (const QString& secret : secretKeywords())
            others.remove(secret);
        return others == *options;
    }
    return true;
}

QString percentDecoded(const QString& text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

// The URI `scheme` + `rest` split on the assumption that its user information ends at the '@'
// at `at` of `rest` (-1: it has none). The user name stays as typed.
ServerAddress splitUri(const QString& scheme, const QString& rest, qsizetype at)
{
    ServerAddress split;
    split.address = scheme;
    qsizetype from = 0;
    if (at >= 0) {
        const QString userInfo = rest.left(at);
        const qsizetype colon = userInfo.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            split.password = percentDecoded(userInfo.mid(colon + 1));
        split.address += userInfo.left(colon < 0 ? at : colon) + QLatin1Char('@');
        from = at + 1;
    }
    const qsizetype query = rest.indexOf(QLatin1Char('?'), from);
    split.address += rest.mid(from, query < 0 ? -1 : query - from);
    if (query < 0)
        return split;
    QStringList kept;
    for (const QString& parameter : rest.mid(query + 1).split(QLatin1Char('&'))) {
        const qsizetype equals = parameter.indexOf(QLatin1Char('='));
        const QString keyword = percentDecoded(equals < 0 ? parameter : parameter.left(equals));
        if (keyword == kPassword)
            split.password = equals < 0 ? QString() : percentDecoded(parameter.mid(equals + 1));
        if (isSecret(keyword))
            continue;
        kept << parameter;
    }
    if (!kept.isEmpty())
        split.address += QLatin1Char('?') + kept.join(QLatin1Char('&'));
    return split;
}

std::optional<ServerAddress> splitUri(const QString& text, qsizetype schemeLength)
{
    const QString scheme = text.left(schemeLength).toLower();
    const QString rest = text.mid(schemeLength);
    const std::optional<Options> typed = libraryOptions(scheme + rest);
    // First as the library reads it: the user information ends at a '@' before the first '/'.
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const qsizetype first = rest.indexOf(QLatin1Char('@'));
    const qsizetype libraryAt = first >= 0 && (slash < 0 || first < slash) ? first : -1;
    ServerAddress split = splitUri(scheme, rest, libraryAt);
    if (readsWithoutPassword(split.address, typed))
        return split;
    // A password with an unencoded '/' or '@' in it: the first '@' after which a proper place
    // follows ends it.
    for (qsizetype at = rest.indexOf(QLatin1Char('@')); at >= 0;
         at = rest.indexOf(QLatin1Char('@'), at + 1)) {
        if (at == libraryAt)
            continue;
        split = splitUri(scheme, rest, at);
        if (readsWithoutPassword(split.address, std::nullopt))
            return split;
    }
    return std::nullopt;
}

bool isSpace(QChar c)
{
    // The library's isspace() in the C locale.
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

// The keyword and value pairs of a keyword form as the library reads them, each as the span of
// the text it takes up; nullopt when the library would stop on the text.
struct Pair {
    QString keyword;
    qsizetype begin = 0;
    qsizetype end = 0;
};

std::optional<QList<Pair>> keywordPairs(const QString& text)
{
    QList<Pair> pairs;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < n && isSpace(text[i]))
            ++i;
    };
    for (;;) {
        skipSpaces();
        if (i >= n)
            return pairs;
        Pair pair;
        pair.begin = i;
        while (i < n && text[i] != QLatin1Char('=') && !isSpace(text[i]))
            ++i;
        pair.keyword = text.mid(pair.begin, i - pair.begin);
        skipSpaces();
        if (i >= n || text[i] != QLatin1Char('='))
            return std::nullopt;
        ++i;
        skipSpaces();
        if (i < n && text[i] == QLatin1Char('\'')) {
            for (++i;; ++i) {
                if (i >= n)
                    return std::nullopt;
                if (text[i] == QLatin1Char('\\'))
                    ++i;
                else if (text[i] == QLatin1Char('\''))
                    break;
            }
            ++i;
        } else {
            for (; i < n && !isSpace(text[i]); ++i) {
                if (text[i] == QLatin1Char('\\'))
                    ++i;
            }
        }
        pair.end = std::min(i, n);
        pairs << pair;
    }
}

std::optional<ServerAddress> splitKeywords(const QString& text)
{
    const std::optional<Options> typed = libraryOptions(text);
    const std::optional<QList<Pair>> pairs = keywordPairs(text);
    if (!typed || !pairs)
        return std::nullopt;
    ServerAddress split;
    split.password = typed->value(kPassword);
    QStringList kept;
    for (const Pair& pair : *pairs) {
        if (!isSecret(pair.keyword))
            kept << text.mid(pair.begin, pair.end - pair.begin);
    }
    split.address = kept.join(QLatin1Char(' '));
    if (!readsWithoutPassword(split.address, typed))
        return std::nullopt;
    return split;
}

qsizetype schemeLength(const QString& text)
{
    for (const QLatin1String scheme : kSchemes) {
        if (text.startsWith(scheme, Qt::CaseInsensitive))
            return scheme.size();
    }
    return 0;
}

bool isKeywordForm(const QString& text)
{
    static const QRegularExpression start(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*\\s*="));
    return start.match(text).hasMatch();
}

} // namespace

bool isConnectionString(const QString& text)
{
    return schemeLength(text.trimmed()) > 0 || isKeywordForm(text);
}

std::optional<ServerAddress> splitServerAddress(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (const qsizetype scheme = schemeLength(trimmed))
        return splitUri(trimmed, scheme);
    if (isKeywordForm(trimmed))
        return splitKeywords(trimmed);
    return ServerAddress{trimmed, {}};
}

QString connectionOption(const QString& address, const char* keyword)
{
    if (!isConnectionString(address))
        return {};
    const std::optional<Options> options = libraryOptions(address.trimmed());
    return options ? options->value(QString::fromUtf8(keyword)) : QString();
}

} // namespace db
