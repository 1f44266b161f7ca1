/*
 * Finds the kana that share one rōmaji reading from a fixed table of usual/twin pairs, each named.
 * kanaOfPicture offers both kana only when several pictures share the reading.
 */
#include "rules/KanaReading.h"

namespace
{

struct Twins {
    const char16_t* usual;
    const char16_t* usualName;
    const char16_t* twin;
    const char16_t* twinName;
};

// Hiragana, then katakana.
constexpr Twins Table[] = {
    {u"お", u"o", u"を", u"wo"}, {u"じ", u"ji", u"ぢ", u"di"}, {u"ず", u"zu", u"づ", u"du"},
    {u"え", u"e", u"ゑ", u"we"}, {u"い", u"i", u"ゐ", u"wi"},  {u"オ", u"o", u"ヲ", u"wo"},
    {u"ジ", u"ji", u"ヂ", u"di"}, {u"ズ", u"zu", u"ヅ", u"du"}, {u"エ", u"e", u"ヱ", u"we"},
    {u"イ", u"i", u"ヰ", u"wi"},
};

} // namespace

QList<NamedKana> kanaSharingReading(const QString& kana)
{
    for (const Twins& row : Table) {
        // Either member of a pair matches and gives the same pair, usual first: を gives お, then を.
        if (kana == QStringView(row.usual) || kana == QStringView(row.twin))
            return {{QString::fromUtf16(row.usual), QString::fromUtf16(row.usualName)},
                    {QString::fromUtf16(row.twin), QString::fromUtf16(row.twinName)}};
    }
    // With no match, the kana comes back alone and unnamed.
    return {{kana, QString()}};
}

QList<NamedKana> kanaOfPicture(const QString& usualKana, int picturesOfReading)
{
    if (usualKana.isEmpty())
        return {};
    // A count of 0 or less is treated like 1: the kana alone, unnamed.
    if (picturesOfReading <= 1)
        return {{usualKana, QString()}};
    return kanaSharingReading(usualKana);
}
