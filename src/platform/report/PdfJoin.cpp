/*
 * Joins several complete PDF files into one. readPart finds each part's objects by byte offset
 * through its last cross-reference table, along with its catalog, info and the direct kids of its
 * page tree. joinPdfs numbers the objects of all parts into one sequence and has renumber rewrite
 * each object's number and its "N 0 R" references. It then writes a new catalog and page tree that
 * list every part's pages in order, followed by a fresh cross-reference table and trailer. Only
 * the first part's header line and Info object are kept.
 */
#include "PdfJoin.h"

#include <platform/runtime/Error.h>

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <map>

namespace platform::report {

namespace {

// part is zero-based, so the message counts from 1.
Error unreadable(int part, const char* what)
{
    return Error(
        errnum::InvalidProcedureCall,
        QStringLiteral("Cannot join PDF part %1: %2").arg(part + 1).arg(QLatin1String(what)));
}

int referenceIn(const QByteArray& text, const char* key)
{
    // Finds the first key followed by a generation-0 reference and returns its number, so "/Root 5
    // 0 R" gives 5; gives -1 when there is none.
    const QRegularExpression re(QLatin1String(key) + QStringLiteral("\\s+(\\d+)\\s+0\\s+R"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(text));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// One part: where each object starts and ends, and the objects of its page tree.
struct Part {
    QByteArray data;
    std::map<int, std::pair<qsizetype, qsizetype>> objects; // number -> [begin, end)
    int root = -1;
    int info = -1;
    int pages = -1;
    QList<int> kids;

    // Unknown numbers, -1 included, give an empty array, so a missing root or page tree fails the
    // check in readPart.
    QByteArray object(int number) const
    {
        const auto it = objects.find(number);
        return it == objects.end()
                   ? QByteArray()
                   : data.mid(it->second.first, it->second.second - it->second.first);
    }
};

Part readPart(const QByteArray& data, int index)
{
    Part part;
    part.data = data;
    const qsizetype startxref = data.lastIndexOf("startxref");
    if (startxref < 0)
        throw unreadable(index, "no startxref");
    bool ok = false;
    // The table offset is the first line within the 24 bytes after the 9-letter keyword.
    const qsizetype xref =
        data.mid(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= data.size() || !data.mid(xref).startsWith("xref"))
        throw unreadable(index, "no cross-reference table");
    const qsizetype trailer = data.indexOf("trailer", xref);
    if (trailer < 0)
        throw unreadable(index, "no trailer");
    const QList<QByteArray> lines = data.mid(xref, trailer - xref).split('\n');
    // "xref", "0 N", then one line per object from 0.
    const QList<QByteArray> head = lines.value(1).trimmed().split(' ');
    // Only the first subsection header is read; entries of later subsections are not recognised as
    // objects.
    const int first = head.value(0).toInt();
    const int count = head.value(1).toInt();
    std::vector<std::pair<qsizetype, int>> starts;
    for (int i = 0; i < count && i + 2 < lines.size(); ++i) {
        const QByteArray line = lines[i + 2].trimmed();
        // Only in-use entries end in 'n'; free entries are skipped, and the first 10 characters
        // are the offset.
        if (line.endsWith('n'))
            starts.push_back({line.left(10).toLongLong(), first + i});
    }
    // After sorting by offset, each object ends where the next begins and the last ends at the
    // table, so starts 15 and 80 with the table at 300 give [15,80) and [80,300).
    std::sort(starts.begin(), starts.end());
    for (size_t i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1].first : xref;
        part.objects[starts[i].second] = {starts[i].first, end};
    }
    const QByteArray trailerText = data.mid(trailer, startxref - trailer);
    part.root = referenceIn(trailerText, "/Root");
    part.info = referenceIn(trailerText, "/Info");
    part.pages = referenceIn(part.object(part.root), "/Pages");
    const QByteArray pages = part.object(part.pages);
    const qsizetype kids = pages.indexOf("/Kids");
    const qsizetype open = pages.indexOf('[', kids);
    const qsizetype close = pages.indexOf(']', open);
    if (part.root < 0 || part.pages < 0 || kids < 0 || open < 0 || close < 0)
        throw unreadable(index, "no page tree");
    const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
    // Only the direct children of the root page tree are collected; nested page tree nodes stay as
    // single kids.
    auto it = ref.globalMatch(QString::fromLatin1(pages.mid(open, close - open)));
    while (it.hasNext())
        part.kids << it.next().captured(1).toInt();
    return part;
}

// The object with its number and the references of its dictionary renumbered; the bytes of a
// stream are copied as they are.
QByteArray renumber(const QByteArray& object, int number, const QHash<int, int>& map)
{
    // The head ends at the stream keyword so binary stream bytes are never scanned for references.
    qsizetype split = object.indexOf("\nstream\n");
    if (split < 0)
        split = object.indexOf(">>stream\n");
    const qsizetype headEnd = split < 0 ? object.size() : split;
    const qsizetype obj = object.indexOf(" 0 obj");
    if (obj < 0 || obj > headEnd)
        return object;
    // The new number replaces everything before " 0 obj".
    QByteArray out = QByteArray::number(number);
    out.reserve(object.size() + 16);
    const char* d = object.constData();
    qsizetype at = obj;
    qsizetype i = obj;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < headEnd) {
        // A reference is "N 0 R": a whole number (not the decimals of another) then " 0 R".
        if (isDigit(d[i]) && !isDigit(d[i - 1]) && d[i - 1] != '.' && d[i - 1] != '-') {
            qsizetype j = i;
            while (j < headEnd && isDigit(d[j]))
                ++j;
            if (j + 4 <= headEnd && std::memcmp(d + j, " 0 R", 4) == 0) {
                out.append(d + at, i - at);
                // With a map {5→9}, "/Parent 5 0 R" becomes "/Parent 9 0 R"; numbers absent from
                // the map become 0.
                out += QByteArray::number(map.value(QByteArray(d + i, j - i).toInt(), 0));
                at = j;
            }
            i = j;
        } else {
            ++i;
        }
    }
    // The rest of the object, stream included, is copied unchanged.
    out.append(d + at, object.size() - at);
    return out;
}

} // namespace

QByteArray joinPdfs(const QList<QByteArray>& parts)
{
    std::vector<Part> read;
    for (int i = 0; i < parts.size(); ++i)
        read.push_back(readPart(parts[i], i));
    // readPart throws on any unreadable part, so this is reached only for an empty list.
    if (read.empty())
        return {};

    // 1 info, 2 catalog, 3 page tree; then every other object of every part.
    constexpr int kInfo = 1;
    constexpr int kCatalog = 2;
    constexpr int kPages = 3;
    int next = 4;
    std::vector<QHash<int, int>> maps(read.size());
    // Numbers run in part order and then in ascending old number, because objects is an ordered
    // map. Every part's page tree maps to 3, so its pages' /Parent references point to the new
    // tree.
    for (size_t p = 0; p < read.size(); ++p) {
        for (const auto& [number, range] : read[p].objects) {
            if (number == read[p].pages)
                maps[p].insert(number, kPages);
            else if (number == read[p].root)
                maps[p].insert(number, kCatalog);
            else if (number == read[p].info)
                maps[p].insert(number, kInfo);
            else
                maps[p].insert(number, next++);
        }
    }

    const qsizetype headerEnd = read[0].data.indexOf('\n');
    // The first part's header line is followed by a comment line of high bytes.
    QByteArray out = read[0].data.left(headerEnd + 1) + "%\xe2\xe3\xcf\xd3\n";
    // Indexed by new number; entry 0 stays unused as the free head of the table.
    std::vector<qsizetype> offsets(size_t(next), 0);
    auto put = [&](int number, const QByteArray& object) {
        offsets[size_t(number)] = out.size();
        out += object;
        if (!object.endsWith('\n'))
            out += '\n';
    };
    if (read[0].info > 0)
        put(kInfo, renumber(read[0].object(read[0].info), kInfo, maps[0]));
    else
        put(kInfo, "1 0 obj\n<<\n>>\nendobj\n");
    // The catalog is rebuilt, so entries of the parts' own catalogs other than /Pages are dropped.
    put(kCatalog, "2 0 obj\n<<\n/Type /Catalog\n/Pages 3 0 R\n>>\nendobj\n");
    QByteArray kids;
    int count = 0;
    for (size_t p = 0; p < read.size(); ++p) {
        for (int kid : read[p].kids) {
            kids += QByteArray::number(maps[p].value(kid)) + " 0 R ";
            ++count;
        }
    }
    put(kPages, "3 0 obj\n<<\n/Type /Pages\n/Kids [" + kids + "]\n/Count " +
                    QByteArray::number(count) + "\n>>\nendobj\n");
    for (size_t p = 0; p < read.size(); ++p) {
        for (const auto& [number, range] : read[p].objects) {
            const int global = maps[p].value(number);
            // Numbers 1 to 3 were written above; every part's catalog and page tree and the later
            // parts' Info are skipped here.
            if (global > kPages)
                put(global, renumber(read[p].object(number), global, maps[p]));
        }
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(next) + "\n0000000000 65535 f \n";
    for (int i = 1; i < next; ++i)
        out += QByteArray::number(offsets[size_t(i)]).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + QByteArray::number(next) + "\n/Info 1 0 R\n/Root 2 0 R\n>>\n";
    out += "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace platform::report
