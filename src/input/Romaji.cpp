#include "input/Romaji.h"

#include <QHash>
#include <QSet>

namespace romaji
{

namespace
{

struct Entry {
    const char* romaji;
    const char* kana; // hiragana; katakana is derived from it
};

// Every spelling of each kana in the three systems, the spellings of the kana that
// loanwords need (ファ, ティ, ヴァ…), and "x" or "l" for the small kana. "n" and the
// doubled consonants are rules of their own, in toKana.
const Entry kTable[] = {
    // Vowels and the basic kana.
    {"a", "あ"},
    {"i", "い"},
    {"u", "う"},
    {"e", "え"},
    {"o", "お"},
    {"ka", "か"},
    {"ki", "き"},
    {"ku", "く"},
    {"ke", "け"},
    {"ko", "こ"},
    {"sa", "さ"},
    {"shi", "し"},
    {"si", "し"},
    {"su", "す"},
    {"se", "せ"},
    {"so", "そ"},
    {"ta", "た"},
    {"chi", "ち"},
    {"ti", "ち"},
    {"tsu", "つ"},
    {"tu", "つ"},
    {"te", "て"},
    {"to", "と"},
    {"na", "な"},
    {"ni", "に"},
    {"nu", "ぬ"},
    {"ne", "ね"},
    {"no", "の"},
    {"ha", "は"},
    {"hi", "ひ"},
    {"fu", "ふ"},
    {"hu", "ふ"},
    {"he", "へ"},
    {"ho", "ほ"},
    {"ma", "ま"},
    {"mi", "み"},
    {"mu", "む"},
    {"me", "め"},
    {"mo", "も"},
    {"ya", "や"},
    {"yu", "ゆ"},
    {"yo", "よ"},
    {"ra", "ら"},
    {"ri", "り"},
    {"ru", "る"},
    {"re", "れ"},
    {"ro", "ろ"},
    {"wa", "わ"},
    {"wo", "を"},
    // Voiced and semi-voiced.
    {"ga", "が"},
    {"gi", "ぎ"},
    {"gu", "ぐ"},
    {"ge", "げ"},
    {"go", "ご"},
    {"za", "ざ"},
    {"ji", "じ"},
    {"zi", "じ"},
    {"zu", "ず"},
    {"ze", "ぜ"},
    {"zo", "ぞ"},
    {"da", "だ"},
    {"di", "ぢ"},
    {"du", "づ"},
    {"de", "で"},
    {"do", "ど"},
    {"ba", "ば"},
    {"bi", "び"},
    {"bu", "ぶ"},
    {"be", "べ"},
    {"bo", "ぼ"},
    {"pa", "ぱ"},
    {"pi", "ぴ"},
    {"pu", "ぷ"},
    {"pe", "ぺ"},
    {"po", "ぽ"},
    // Combined kana.
    {"kya", "きゃ"},
    {"kyu", "きゅ"},
    {"kyo", "きょ"},
    {"sha", "しゃ"},
    {"sya", "しゃ"},
    {"shu", "しゅ"},
    {"syu", "しゅ"},
    {"sho", "しょ"},
    {"syo", "しょ"},
    {"cha", "ちゃ"},
    {"tya", "ちゃ"},
    {"chu", "ちゅ"},
    {"tyu", "ちゅ"},
    {"cho", "ちょ"},
    {"tyo", "ちょ"},
    {"nya", "にゃ"},
    {"nyu", "にゅ"},
    {"nyo", "にょ"},
    {"hya", "ひゃ"},
    {"hyu", "ひゅ"},
    {"hyo", "ひょ"},
    {"mya", "みゃ"},
    {"myu", "みゅ"},
    {"myo", "みょ"},
    {"rya", "りゃ"},
    {"ryu", "りゅ"},
    {"ryo", "りょ"},
    {"gya", "ぎゃ"},
    {"gyu", "ぎゅ"},
    {"gyo", "ぎょ"},
    {"ja", "じゃ"},
    {"zya", "じゃ"},
    {"jya", "じゃ"},
    {"ju", "じゅ"},
    {"zyu", "じゅ"},
    {"jyu", "じゅ"},
    {"jo", "じょ"},
    {"zyo", "じょ"},
    {"jyo", "じょ"},
    {"dya", "ぢゃ"},
    {"dyu", "ぢゅ"},
    {"dyo", "ぢょ"},
    {"bya", "びゃ"},
    {"byu", "びゅ"},
    {"byo", "びょ"},
    {"pya", "ぴゃ"},
    {"pyu", "ぴゅ"},
    {"pyo", "ぴょ"},
    // Loanword kana.
    {"she", "しぇ"},
    {"sye", "しぇ"},
    {"je", "じぇ"},
    {"zye", "じぇ"},
    {"jye", "じぇ"},
    {"che", "ちぇ"},
    {"tye", "ちぇ"},
    {"tsa", "つぁ"},
    {"tsi", "つぃ"},
    {"tse", "つぇ"},
    {"tso", "つぉ"},
    {"fa", "ふぁ"},
    {"fi", "ふぃ"},
    {"fe", "ふぇ"},
    {"fo", "ふぉ"},
    {"fya", "ふゃ"},
    {"fyu", "ふゅ"},
    {"fyo", "ふょ"},
    {"tha", "てゃ"},
    {"thi", "てぃ"},
    {"thu", "てゅ"},
    {"the", "てぇ"},
    {"tho", "てょ"},
    {"dha", "でゃ"},
    {"dhi", "でぃ"},
    {"dhu", "でゅ"},
    {"dhe", "でぇ"},
    {"dho", "でょ"},
    {"twu", "とぅ"},
    {"dwu", "どぅ"},
    {"kwa", "くぁ"},
    {"kwi", "くぃ"},
    {"kwe", "くぇ"},
    {"kwo", "くぉ"},
    {"gwa", "ぐぁ"},
    {"gwi", "ぐぃ"},
    {"gwe", "ぐぇ"},
    {"gwo", "ぐぉ"},
    {"wi", "うぃ"},
    {"we", "うぇ"},
    {"wha", "うぁ"},
    {"whi", "うぃ"},
    {"whe", "うぇ"},
    {"who", "うぉ"},
    {"ye", "いぇ"},
    {"kye", "きぇ"},
    {"gye", "ぎぇ"},
    {"nye", "にぇ"},
    {"hye", "ひぇ"},
    {"mye", "みぇ"},
    {"rye", "りぇ"},
    {"bye", "びぇ"},
    {"pye", "ぴぇ"},
    {"vu", "ゔ"},
    {"va", "ゔぁ"},
    {"vi", "ゔぃ"},
    {"ve", "ゔぇ"},
    {"vo", "ゔぉ"},
    {"vya", "ゔゃ"},
    {"vyu", "ゔゅ"},
    {"vyo", "ゔょ"},
    // Small kana.
    {"xa", "ぁ"},
    {"la", "ぁ"},
    {"xi", "ぃ"},
    {"li", "ぃ"},
    {"xu", "ぅ"},
    {"lu", "ぅ"},
    {"xe", "ぇ"},
    {"le", "ぇ"},
    {"xo", "ぉ"},
    {"lo", "ぉ"},
    {"xya", "ゃ"},
    {"lya", "ゃ"},
    {"xyu", "ゅ"},
    {"lyu", "ゅ"},
    {"xyo", "ょ"},
    {"lyo", "ょ"},
    {"xtsu", "っ"},
    {"ltsu", "っ"},
    {"xtu", "っ"},
    {"ltu", "っ"},
    {"xwa", "ゎ"},
    {"lwa", "ゎ"},
    {"xka", "ゕ"},
    {"lka", "ゕ"},
    {"xke", "ゖ"},
    {"lke", "ゖ"},
};

const int kLongestKey = 4;
const QChar kN(0x3093);         // ん
const QChar kSmallTsu(0x3063);  // っ
const QChar kLongVowel(0x30FC); // ー
const QChar kCurlyApostrophe(0x2019);

struct Table {
    QHash<QString, QString> kana;
    QSet<QString> properPrefixes; // texts that more letters may turn into a key
};

const Table& table()
{
    static const Table built = [] {
        Table t;
        for (const Entry& entry : kTable) {
            const QString key = QString::fromLatin1(entry.romaji);
            t.kana.insert(key, QString::fromUtf8(entry.kana));
            for (qsizetype n = 1; n < key.size(); ++n)
                t.properPrefixes.insert(key.left(n));
        }
        return t;
    }();
    return built;
}

QChar lower(QChar c)
{
    return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + ('a' - 'A')) : c;
}

// The straight apostrophe and the curly one that word processors and some keyboards
// write in its place both close an "n".
bool isApostrophe(QChar c)
{
    return c == u'\'' || c == kCurlyApostrophe;
}

bool isVowel(QChar c)
{
    return c == u'a' || c == u'i' || c == u'u' || c == u'e' || c == u'o';
}

// A consonant that, typed twice, stands for the small っ before the kana it begins.
bool doubles(QChar c)
{
    return c >= u'a' && c <= u'z' && !isVowel(c) && c != u'n' && c != u'x' && c != u'l' &&
           table().properPrefixes.contains(QString(c));
}

bool isHiraganaLetter(char16_t u)
{
    return (u >= 0x3041 && u <= 0x3096) || u == 0x309D || u == 0x309E;
}

bool isKatakanaLetter(char16_t u)
{
    return (u >= 0x30A1 && u <= 0x30FA) || u == 0x30FD || u == 0x30FE;
}

QString inScript(const QString& hiragana, Script script)
{
    if (script == Script::Hiragana)
        return hiragana;
    QString katakana = hiragana;
    for (QChar& c : katakana)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(c.unicode() + 0x60);
    return katakana;
}

} // namespace

bool isRomajiChar(QChar c)
{
    const QChar l = lower(c);
    return (l >= u'a' && l <= u'z') || isApostrophe(c) || c == u'-';
}

QString toKana(const QString& text, Script script, bool final)
{
    QString low = text;
    for (QChar& c : low)
        c = lower(c);
    const qsizetype size = text.size();
    const auto at = [&](qsizetype i) { return i < size ? low.at(i) : QChar(); };
    const QString n = inScript(QString(kN), script);
    const QString smallTsu = inScript(QString(kSmallTsu), script);

    QString out;
    qsizetype i = 0;
    while (i < size) {
        const QChar c = low.at(i);
        if (!isRomajiChar(c)) {
            out += text.at(i++);
            continue;
        }
        if (c == u'-') {
            out += kLongVowel;
            ++i;
            continue;
        }
        if (c == u'n') {
            const QChar next = at(i + 1);
            if (next.isNull()) {
                if (!final)
                    break;
                out += n;
                ++i;
                continue;
            }
            if (isApostrophe(next)) {
                out += n;
                i += 2;
                continue;
            }
            if (next == u'n') {
                // "nn" is ん; before a vowel or "y" the second "n" begins the next kana,
                // so "kanna" is かんな and "konnichiwa" こんにちわ. An apostrophe after
                // "nn" closes that one ん: "konn'ya" is こんや.
                const QChar after = at(i + 2);
                if (after.isNull() && !final)
                    break;
                out += n;
                if (isApostrophe(after))
                    i += 3;
                else
                    i += isVowel(after) || after == u'y' ? 1 : 2;
                continue;
            }
            if (!isVowel(next) && next != u'y') {
                out += n;
                ++i;
                continue;
            }
        }
        // Traditional Hepburn writes ん as "m" before b and p: "shimbun", "tempura".
        if (c == u'm' && (at(i + 1) == u'b' || at(i + 1) == u'p')) {
            out += n;
            ++i;
            continue;
        }
        if (doubles(c) && at(i + 1) == c) {
            out += smallTsu;
            ++i;
            continue;
        }
        if (c == u't' && at(i + 1) == u'c') { // "matcha"
            if (at(i + 2) == u'h') {
                out += smallTsu;
                ++i;
                continue;
            }
            if (at(i + 2).isNull() && !final)
                break;
        }

        const QString rest = low.mid(i, kLongestKey + 1);
        if (!final && table().properPrefixes.contains(rest))
            break;
        bool matched = false;
        for (qsizetype length = std::min<qsizetype>(kLongestKey, rest.size()); length > 0;
             --length) {
            const auto found = table().kana.constFind(rest.left(length));
            if (found != table().kana.constEnd()) {
                out += inScript(*found, script);
                i += length;
                matched = true;
                break;
            }
        }
        if (!matched) {
            // An "n" whose "y" begins no kana ("nyx") is ん all the same.
            out += c == u'n' ? n : QString(text.at(i));
            ++i;
        }
    }
    return out + text.mid(i);
}

bool isKanaOnly(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!isHiraganaLetter(u) && !isKatakanaLetter(u) && c != kLongVowel)
            return false;
    }
    return true;
}

QString typedAsKana(const QString& typed, Script script)
{
    const QString kana = toKana(typed, script, true);
    return isKanaOnly(kana) ? kana : QString();
}

Script scriptOf(const QString& text)
{
    for (const QChar c : text) {
        if (isHiraganaLetter(c.unicode()))
            return Script::Hiragana;
        if (isKatakanaLetter(c.unicode()))
            return Script::Katakana;
    }
    return Script::Hiragana;
}

} // namespace romaji
