#include "rules/LookAlikes.h"

#include <QStringView>

namespace
{

// Each group holds kana that are mistaken for one another: every two kana of a group look
// alike. A kana may stand in several groups (シ with ツ and with ン, not ツ with ン). The
// dakuten and handakuten forms count too: the ring and the two strokes are small.
constexpr QStringView Groups[] = {
    // Katakana.
    u"シツ",
    u"ソン",
    u"シン",
    u"ツソ",
    u"ノメ",
    u"ノソ",
    u"クケタ",
    u"ウワフ",
    u"チテ",
    u"コユ",
    u"コロ",
    u"ヌスメ",
    u"マア",
    u"ルレ",
    u"ヲラ",
    u"セヤ",
    u"エユ",
    u"ハバパ",
    u"ヒビピ",
    u"フブプ",
    u"ヘベペ",
    u"ホボポ",
    // Hiragana.
    u"ぬめ",
    u"ぬね",
    u"ねれわ",
    u"はほ",
    u"ほま",
    u"まも",
    u"るろ",
    u"さち",
    u"きさ",
    u"いり",
    u"こに",
    u"けは",
    u"たな",
    u"あお",
    u"あめ",
    u"うら",
    u"すむ",
    u"しつ",
    u"そて",
    u"ばぱ",
    u"びぴ",
    u"ぶぷ",
    u"べぺ",
    u"ぼぽ",
};

} // namespace

bool kanaLookAlike(QChar a, QChar b)
{
    if (a == b)
        return false;
    for (const QStringView group : Groups) {
        if (group.contains(a) && group.contains(b))
            return true;
    }
    return false;
}

bool wordsLookAlike(const QString& a, const QString& b)
{
    if (a.size() != b.size() || a == b)
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && !kanaLookAlike(a[i], b[i]))
            return false;
    }
    return true;
}
