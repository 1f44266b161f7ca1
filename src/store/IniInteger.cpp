/*
 * Converts score-file value text to a 32-bit integer: parseIniInteger skips leading spaces and one
 * sign, then hands the rest to parseDecimal or, after a hexadecimal prefix, to parseHex; any
 * character those do not accept makes the result empty.
 */
#include "store/IniFile.h"

namespace
{

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Hexadecimal digits up to the end of the text, at most eight significant ones
// (leading zeros do not count); the 32 bits are the result.
std::optional<quint32> parseHex(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint32 value = 0;
    int significant = 0;
    for (QChar c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        // Leading zeros are not counted, so "$000000001" reads as 1, while nine significant digits
        // such as "$123456789" are refused rather than losing their top bits.
        if (value != 0 || digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = (value << 4) | quint32(digit);
    }
    return value;
}

std::optional<qint32> parseDecimal(QStringView digits, bool negative)
{
    if (digits.isEmpty())
        return std::nullopt;
    // The negative limit is one larger so that "-2147483648" fits; checking after each digit keeps
    // value far inside qint64, so "2147483648" is refused at its last digit and a long run of
    // digits stops early.
    const qint64 limit = negative ? 2147483648LL : 2147483647LL;
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return qint32(negative ? -value : value);
}

} // namespace

std::optional<qint32> parseIniInteger(const QString& input)
{
    QStringView text(input);
    QString rewritten;
    // "0x" is rewritten to "$" only at the very start; after spaces or a sign, the prefix test
    // below takes it as well.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        rewritten = u'$' + input.mid(2);
        text = rewritten;
    }
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    QStringView rest = text.mid(pos);
    qsizetype prefix = 0;
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X'))
        prefix = 1;
    else if (rest.startsWith(u"0x") || rest.startsWith(u"0X"))
        prefix = 2;
    if (prefix == 0)
        return parseDecimal(rest, negative);
    const std::optional<quint32> bits = parseHex(rest.mid(prefix));
    if (!bits)
        return std::nullopt;
    // Negating in unsigned arithmetic wraps as the 32-bit value does: "-$80000000"
    // stays the lowest integer.
    return qint32(negative ? 0u - *bits : *bits);
}
