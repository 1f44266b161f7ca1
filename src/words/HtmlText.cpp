#include "words/HtmlText.h"

#include <algorithm>
#include <optional>

namespace
{
struct Entity {
    QStringView name;
    char16_t character;
};

// The named entities that fields of French and Japanese words hold in practice: the
// markup's own, the French letters and the punctuation an editor puts in.
constexpr Entity Entities[] = {
    {u"amp", u'&'},        {u"lt", u'<'},         {u"gt", u'>'},          {u"quot", u'"'},
    {u"apos", u'\''},      {u"nbsp", u'\u00A0'},  {u"agrave", u'à'},      {u"Agrave", u'À'},
    {u"acirc", u'â'},      {u"Acirc", u'Â'},      {u"auml", u'ä'},        {u"Auml", u'Ä'},
    {u"aelig", u'æ'},      {u"AElig", u'Æ'},      {u"ccedil", u'ç'},      {u"Ccedil", u'Ç'},
    {u"eacute", u'é'},     {u"Eacute", u'É'},     {u"egrave", u'è'},      {u"Egrave", u'È'},
    {u"ecirc", u'ê'},      {u"Ecirc", u'Ê'},      {u"euml", u'ë'},        {u"Euml", u'Ë'},
    {u"icirc", u'î'},      {u"Icirc", u'Î'},      {u"iuml", u'ï'},        {u"Iuml", u'Ï'},
    {u"ocirc", u'ô'},      {u"Ocirc", u'Ô'},      {u"ouml", u'ö'},        {u"Ouml", u'Ö'},
    {u"oelig", u'œ'},      {u"OElig", u'Œ'},      {u"ugrave", u'ù'},      {u"Ugrave", u'Ù'},
    {u"ucirc", u'û'},      {u"Ucirc", u'Û'},      {u"uuml", u'ü'},        {u"Uuml", u'Ü'},
    {u"yuml", u'ÿ'},       {u"szlig", u'ß'},      {u"laquo", u'«'},       {u"raquo", u'»'},
    {u"lsquo", u'\u2018'}, {u"rsquo", u'\u2019'}, {u"ldquo", u'\u201C'},  {u"rdquo", u'\u201D'},
    {u"ndash", u'\u2013'}, {u"mdash", u'\u2014'}, {u"hellip", u'\u2026'}, {u"middot", u'·'},
    {u"deg", u'°'},        {u"times", u'×'},      {u"euro", u'€'},
};

// Tags whose end or start breaks the line: each gives a space.
constexpr QStringView Breaks[] = {u"br", u"div", u"p",     u"li",         u"ul", u"ol", u"tr",
                                  u"td", u"th",  u"table", u"h1",         u"h2", u"h3", u"h4",
                                  u"h5", u"h6",  u"hr",    u"blockquote", u"dd", u"dt", u"pre"};
// Elements whose text is not read on the card: code, style, and the reading written
// above a word (ruby annotations), so that 漢字 with its furigana gives 漢字.
constexpr QStringView Hidden[] = {u"script", u"style", u"rt", u"rp"};

bool isIn(QStringView name, const auto& names)
{
    return std::any_of(std::begin(names), std::end(names), [&](QStringView known) {
        return name.compare(known, Qt::CaseInsensitive) == 0;
    });
}

// The entity at pos ("&...;"), appended to out; false, and nothing read, when none is there.
bool readEntity(QStringView html, qsizetype& pos, QString& out)
{
    const qsizetype semicolon = html.indexOf(u';', pos + 1);
    if (semicolon < 0 || semicolon - pos > 12)
        return false;
    const QStringView name = html.sliced(pos + 1, semicolon - pos - 1);
    if (name.startsWith(u'#')) {
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        bool ok = false;
        const uint code = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        // No surrogate halves, nothing past the last code point, no NUL.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        const char32_t character = code;
        out += QString::fromUcs4(&character, 1);
    } else {
        const auto* found = std::find_if(std::begin(Entities), std::end(Entities),
                                         [&](const Entity& entity) { return entity.name == name; });
        if (found == std::end(Entities))
            return false;
        out += QChar(found->character);
    }
    pos = semicolon + 1;
    return true;
}

// The end of the tag that starts at pos: the index past its ">", quoted attribute
// values skipped; -1 when it never ends.
qsizetype tagEnd(QStringView html, qsizetype pos)
{
    QChar quote;
    for (++pos; pos < html.size(); ++pos) {
        const QChar c = html[pos];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            if (html[pos - 1] == u'=' || html[pos - 1].isSpace())
                quote = c;
        } else if (c == u'>') {
            return pos + 1;
        }
    }
    return -1;
}

// Blanks as the markup counts them (not the ideographic space, which is text): each run
// becomes one space, none is left at the ends.
QString collapseBlanks(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool blank = false;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\u00A0') {
            blank = true;
            continue;
        }
        if (blank && !result.isEmpty())
            result += u' ';
        blank = false;
        result += c;
    }
    return result;
}

struct Tag {
    QStringView name;
    bool opens = false; // neither "</name>" nor "<name/>"
    qsizetype end = 0;  // past its ">"
};

// The tag that starts at pos ("<" and a letter, "/", "!" or "?"); nothing when none
// starts there or it never ends.
std::optional<Tag> tagAt(QStringView html, qsizetype pos)
{
    const QChar next = pos + 1 < html.size() ? html[pos + 1] : QChar();
    if (html[pos] != u'<' || !(next.isLetter() || next == u'/' || next == u'!' || next == u'?'))
        return std::nullopt;
    const qsizetype end = tagEnd(html, pos);
    if (end < 0)
        return std::nullopt;
    const QStringView tag = html.sliced(pos, end - pos);
    const qsizetype start = next == u'/' ? 2 : 1;
    qsizetype nameEnd = start;
    while (nameEnd < tag.size() && tag[nameEnd].isLetterOrNumber())
        ++nameEnd;
    return Tag{tag.sliced(start, nameEnd - start), next != u'/' && !tag.endsWith(u"/>"), end};
}

// Past the closing tag of the element named name, searched from pos on; the element's
// text is not markup (a script's "a<b"), so only closing tags are looked at. Nothing
// when it has none.
std::optional<qsizetype> pastClosingTag(QStringView html, qsizetype pos, QStringView name)
{
    for (qsizetype close = html.indexOf(u"</", pos); close >= 0;
         close = html.indexOf(u"</", close + 2)) {
        const std::optional<Tag> tag = tagAt(html, close);
        if (!tag)
            return std::nullopt;
        if (tag->name.compare(name, Qt::CaseInsensitive) == 0)
            return tag->end;
    }
    return std::nullopt;
}
} // namespace

QString htmlToPlainText(QStringView html)
{
    QString text;
    text.reserve(html.size());
    qsizetype pos = 0;
    while (pos < html.size()) {
        if (html[pos] == u'&' && readEntity(html, pos, text))
            continue;
        if (html[pos] == u'<' && html.sliced(pos).startsWith(u"<!--")) {
            const qsizetype end = html.indexOf(u"-->", pos + 4);
            pos = end < 0 ? html.size() : end + 3;
            continue;
        }
        const std::optional<Tag> tag = tagAt(html, pos);
        if (!tag) {
            text += html[pos++];
            continue;
        }
        pos = tag->end;
        if (isIn(tag->name, Breaks))
            text += u' ';
        else if (isIn(tag->name, Hidden) && tag->opens)
            // Without a closing tag, nothing is left out.
            pos = pastClosingTag(html, pos, tag->name).value_or(pos);
    }
    return collapseBlanks(text);
}
