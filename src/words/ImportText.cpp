#include "words/ImportText.h"

#include <QStringDecoder>

#include <algorithm>

QString decodeText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("windows-1252");
    return windows1252.isValid() ? QString(windows1252.decode(bytes)) : QString::fromLatin1(bytes);
}

namespace
{
bool isHeaderLine(QStringView line)
{
    return line.startsWith(u'#') && line.contains(u':');
}

// The end of the line that starts at from: the index of its CR or LF, or the text's end.
qsizetype lineEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && text[from] != u'\r' && text[from] != u'\n')
        ++from;
    return from;
}

// Past the line break at pos (CR LF counts as one).
qsizetype skipLineBreak(QStringView text, qsizetype pos, int& line)
{
    if (pos < text.size()) {
        ++line;
        if (text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n')
            ++pos;
        ++pos;
    }
    return pos;
}
} // namespace

// Several lines are looked at, since one line may mislead: a stray quote that hides its
// separators, a first line with no separator at all. A line whose quotes do not close is
// left out while others can be counted (a field that runs over two lines, a stray quote).
QChar guessSeparator(QStringView text)
{
    constexpr int LinesLookedAt = 20;
    struct Counts {
        int lines = 0;
        qsizetype total = 0;
    };
    Counts tabs, semicolons, commas;
    Counts openTabs, openSemicolons, openCommas; // lines whose quotes do not close
    int closed = 0, open = 0;
    qsizetype pos = 0;
    int line = 1;
    while (pos < text.size() && closed < LinesLookedAt) {
        const qsizetype end = lineEnd(text, pos);
        const QStringView current = text.sliced(pos, end - pos);
        if (!current.trimmed().isEmpty() && !isHeaderLine(current)) {
            qsizetype counts[3] = {0, 0, 0};
            bool quoted = false;
            for (QChar c : current) {
                if (c == u'"')
                    quoted = !quoted;
                else if (!quoted)
                    counts[0] += c == u'\t', counts[1] += c == u';', counts[2] += c == u',';
            }
            Counts* into[3] = {&tabs, &semicolons, &commas};
            Counts* openInto[3] = {&openTabs, &openSemicolons, &openCommas};
            for (int i = 0; i < 3; ++i) {
                Counts& target = quoted ? *openInto[i] : *into[i];
                target.lines += counts[i] > 0;
                target.total += counts[i];
            }
            ++(quoted ? open : closed);
        }
        pos = skipLineBreak(text, end, line);
    }
    if (closed == 0) {
        tabs = openTabs, semicolons = openSemicolons, commas = openCommas;
        closed = open;
    }
    // Text from a tab-separated export holds commas in its words: a tab on half the lines
    // is enough.
    if (tabs.lines > 0 && 2 * tabs.lines >= closed)
        return u'\t';
    if (semicolons.lines != commas.lines)
        return semicolons.lines > commas.lines ? u';' : u',';
    if (semicolons.total != commas.total)
        return semicolons.total > commas.total ? u';' : u',';
    return tabs.lines > 0 ? u'\t' : u',';
}

QList<TextRecord> parseDelimited(QStringView text, QChar separator)
{
    QList<TextRecord> records;
    qsizetype pos = 0;
    int line = 1;
    bool atTop = true;
    while (pos < text.size()) {
        const qsizetype start = pos;
        const int startLine = line;
        if (atTop) {
            const qsizetype end = lineEnd(text, pos);
            if (isHeaderLine(text.sliced(pos, end - pos))) {
                pos = skipLineBreak(text, end, line);
                continue;
            }
            atTop = false;
        }
        TextRecord record;
        record.line = startLine;
        QString field;
        bool recordEnded = false;
        while (!recordEnded) {
            field.clear();
            if (pos < text.size() && text[pos] == u'"') {
                // A quoted field: up to the quote not doubled; what follows it up to the
                // separator is kept too, as spreadsheets read such lines.
                ++pos;
                bool closed = false;
                while (pos < text.size()) {
                    const QChar c = text[pos];
                    if (c == u'"') {
                        if (pos + 1 < text.size() && text[pos + 1] == u'"') {
                            field += u'"';
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        closed = true;
                        break;
                    }
                    if (c == u'\n' ||
                        (c == u'\r' && !(pos + 1 < text.size() && text[pos + 1] == u'\n')))
                        ++line;
                    field += c;
                    ++pos;
                }
                if (!closed) {
                    const qsizetype end = lineEnd(text, start);
                    record.fields.clear();
                    record.source = text.sliced(start, end - start).toString();
                    record.unclosedQuote = true;
                    line = startLine;
                    pos = skipLineBreak(text, end, line);
                    break;
                }
            }
            while (pos < text.size() && text[pos] != separator && text[pos] != u'\r' &&
                   text[pos] != u'\n')
                field += text[pos++];
            record.fields << field;
            if (pos < text.size() && text[pos] == separator) {
                ++pos;
            } else {
                record.source = text.sliced(start, pos - start).toString();
                pos = skipLineBreak(text, pos, line);
                recordEnded = true;
            }
        }
        if (record.unclosedQuote ||
            !(record.fields.size() == 1 && record.fields.first().trimmed().isEmpty()))
            records << std::move(record);
    }
    return records;
}

namespace
{
// "#separator:" names its character, or gives it as it is.
QChar namedSeparator(QStringView value)
{
    if (value.size() == 1)
        return value.front();
    static const std::pair<QStringView, QChar> Names[] = {{u"tab", u'\t'},      {u"comma", u','},
                                                          {u"semicolon", u';'}, {u"space", u' '},
                                                          {u"pipe", u'|'},      {u"colon", u':'}};
    const QStringView name = value.trimmed();
    for (const auto& [known, separator] : Names) {
        if (name.compare(known, Qt::CaseInsensitive) == 0)
            return separator;
    }
    return QChar();
}
} // namespace

TextHeader readTextHeader(QStringView text)
{
    TextHeader header;
    QStringView columns;
    qsizetype pos = 0;
    int line = 1;
    while (pos < text.size()) {
        const qsizetype end = lineEnd(text, pos);
        const QStringView current = text.sliced(pos, end - pos);
        if (!isHeaderLine(current))
            break;
        const qsizetype colon = current.indexOf(u':');
        const QString name = current.sliced(1, colon - 1).trimmed().toString().toLower();
        const QStringView value = current.sliced(colon + 1);
        if (name == u"separator") {
            header.separator = namedSeparator(value);
        } else if (name == u"html") {
            header.html = value.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
        } else if (name == u"columns") {
            columns = value;
        } else if (name == u"guid column" || name == u"notetype column" || name == u"deck column" ||
                   name == u"tags column") {
            bool ok = false;
            const int column = value.trimmed().toInt(&ok);
            if (ok && column >= 1 && !header.otherColumns.contains(column - 1))
                header.otherColumns << column - 1;
        }
        pos = skipLineBreak(text, end, line);
    }
    if (header.separator.isNull())
        header.separator = guessSeparator(text);
    if (!columns.isEmpty()) {
        for (QStringView column : columns.split(header.separator))
            header.columns << column.trimmed().toString();
    }
    std::sort(header.otherColumns.begin(), header.otherColumns.end());
    return header;
}
