/*
 * Finds the pitch accents of a list's Japanese word and formats them. accentsOf with entries makes
 * rōmaji hiragana, refuses text that is not all kana or kanji, and tries the word and then, for
 * kana words, the word in the other script, keeping the entries of the first form that yields any
 * own words. Each entry becomes an Accent drawn from the reading or pronunciation whose mora count
 * matches; the result collapses to one unlabelled accent when all agree. The one-argument
 * accentsOf loads the module once and caches each text's result. moraeOf and pitchOf serve the
 * drawing; accentText and accentSpoken name the types.
 */
#include "accent/WordAccent.h"

#include "accent/AccentSource.h"
#include "input/Romaji.h"
#include "platform/Modules.h"

#include <QHash>

namespace
{

bool isHiragana(QChar c)
{
    return c.unicode() >= 0x3041 && c.unicode() <= 0x3096;
}

bool isKatakana(QChar c)
{
    // Includes ー (0x30FC), so a long vowel mark counts as katakana.
    return (c.unicode() >= 0x30A1 && c.unicode() <= 0x30FA) || c.unicode() == 0x30FC;
}

bool isKanji(QChar c)
{
    // The unified ideographs and 々 (0x3005).
    return (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) || c.unicode() == 0x3005;
}

// The two kana blocks lie 0x60 apart: い (0x3044) and イ (0x30A4). Going back to hiragana, ー and the
// characters above 0x30F6 stay as they are.
QString shifted(QString text, bool toKatakana)
{
    for (QChar& c : text) {
        if (toKatakana && isHiragana(c))
            c = QChar(c.unicode() + 0x60);
        else if (!toKatakana && c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6)
            c = QChar(c.unicode() - 0x60);
    }
    return text;
}

// The kind of word of an entry, in French, from its part of speech.
QString kindOf(const NaistEntry& entry)
{
    const QString part = entry.partOfSpeech.section(QLatin1Char(','), 0, 0);
    if (part == QStringLiteral("名詞"))
        return QStringLiteral("nom");
    if (part == QStringLiteral("動詞"))
        return QStringLiteral("verbe");
    if (part == QStringLiteral("形容詞"))
        return QStringLiteral("adjectif");
    if (part == QStringLiteral("副詞"))
        return QStringLiteral("adverbe");
    if (part == QStringLiteral("感動詞"))
        return QStringLiteral("interjection");
    if (part == QStringLiteral("連体詞"))
        return QStringLiteral("déterminant");
    // Particles, auxiliaries and every other part of speech not listed above.
    return QStringLiteral("autre");
}

// An entry that is a word of its own, in the form a list writes it: not a conjugated
// form of another word (はし, a form of はしる), nor a name, a suffix, a dependent word
// or a grammatical one (particles, auxiliaries), nor a hesitation.
bool ownWord(const NaistEntry& entry)
{
    const QStringList fields = entry.partOfSpeech.split(QLatin1Char(','));
    if (fields.size() < 6)
        return false;
    const QString& form = fields.at(5);
    // Field 5 is the conjugation form: "*" for words that do not conjugate, 基本形 for the dictionary
    // form.
    if (form != QStringLiteral("*") && form != QStringLiteral("基本形"))
        return false;
    static const QStringList excluded{QStringLiteral("固有名詞"), QStringLiteral("接尾"),
                                      QStringLiteral("非自立"),   QStringLiteral("助詞"),
                                      QStringLiteral("助動詞"),   QStringLiteral("フィラー"),
                                      QStringLiteral("記号")};
    // Part of speech and its three refinements; the conjugation type is not checked.
    for (const QString& field : fields.mid(0, 4)) {
        if (excluded.contains(field))
            return false;
    }
    return true;
}

} // namespace

AccentType Accent::type() const
{
    if (nucleus == 0)
        return AccentType::Flat;
    if (nucleus == 1)
        return AccentType::HeadHigh;
    // Nucleus 2 of 2 is end high; 2 of 3 is middle high.
    if (nucleus == morae)
        return AccentType::EndHigh;
    return AccentType::MiddleHigh;
}

QString accentTypeName(AccentType type)
{
    switch (type) {
    case AccentType::Flat:
        return QStringLiteral("plat");
    case AccentType::HeadHigh:
        return QStringLiteral("tête haute");
    case AccentType::MiddleHigh:
        return QStringLiteral("milieu haut");
    case AccentType::EndHigh:
        return QStringLiteral("fin haute");
    }
    return {};
}

QStringList moraeOf(const QString& kana)
{
    static const QString small = QStringLiteral("ゃゅょぁぃぅぇぉゎャュョァィゥェォヮ");
    QStringList morae;
    for (const QChar c : kana) {
        // A leading small kana has no mora before it and stays a mora of its own; きょう gives きょ and
        // う.
        if (small.contains(c) && !morae.isEmpty())
            morae.last() += c;
        else
            morae << QString(c);
    }
    return morae;
}

QList<bool> pitchOf(int nucleus, int morae)
{
    QList<bool> pitch;
    // Nucleus 0 of 3: low, high, high, high. Nucleus 1: high, low, low, low. Nucleus 3 of 3: low,
    // high, high, low, the fall on the particle.
    for (int mora = 1; mora <= morae + 1; ++mora) {
        if (nucleus == 1)
            pitch << (mora == 1);
        else
            pitch << (mora > 1 && (nucleus == 0 || mora <= nucleus));
    }
    return pitch;
}

QList<Accent> accentsOf(const QString& japanese, const AccentEntries& entries)
{
    QString word = japanese.trimmed();
    if (word.isEmpty())
        return {};
    // A non-empty result replaces the word; otherwise the text stays as typed.
    const QString kana = romaji::typedAsKana(word, romaji::Script::Hiragana);
    if (!kana.isEmpty())
        word = kana;
    bool hasKanji = false;
    bool katakanaWord = true;
    for (const QChar c : word) {
        if (isKanji(c))
            hasKanji = true;
        else if (!isHiragana(c) && !isKatakana(c))
            return {};
        if (isHiragana(c) || isKanji(c))
            katakanaWord = false;
    }
    // The word as written first; a kana word in the other kana script next, since the
    // dictionary holds some words in one script only.
    QStringList forms{word};
    if (!hasKanji)
        forms << shifted(word, !katakanaWord);
    QList<NaistEntry> found;
    for (const QString& form : forms) {
        for (const NaistEntry& entry : entries(form)) {
            if (ownWord(entry))
                found << entry;
        }
        // The other script is looked up only when the first form gave no own word.
        if (!found.isEmpty())
            break;
    }
    QList<Accent> accents;
    for (const NaistEntry& entry : found) {
        // The morae drawn are the reading's, which the mora count must match; the
        // pronunciation's (a long vowel as ー) otherwise. An entry whose count matches
        // neither is left out rather than drawn wrongly.
        QString drawn;
        for (const QString& reading : {entry.reading, entry.pronunciation}) {
            if (moraeOf(reading).size() == entry.morae) {
                drawn = reading;
                break;
            }
        }
        if (drawn.isEmpty())
            continue;
        Accent accent;
        // The dictionary writes katakana; it becomes hiragana unless the word itself is all
        // katakana.
        accent.kana = katakanaWord ? drawn : shifted(drawn, false);
        accent.nucleus = entry.nucleus;
        accent.morae = entry.morae;
        // A kanji form that differs from the word labels the entry (はし: 橋, 箸); an entry written
        // like the word is labelled by its kind.
        accent.label = entry.written != word && entry.written != japanese.trimmed() ? entry.written
                                                                                    : kindOf(entry);
        // Equal in all four fields, including the label, counts as a duplicate.
        if (!accents.contains(accent))
            accents << accent;
    }
    bool agree = true;
    for (const Accent& accent : accents) {
        if (accent.nucleus != accents.first().nucleus || accent.morae != accents.first().morae)
            agree = false;
    }
    // When every accent has the same nucleus and mora count, only the first is returned,
    // unlabelled.
    if (agree && !accents.isEmpty()) {
        Accent one = accents.first();
        one.label.clear();
        return {one};
    }
    return accents;
}

QList<Accent> accentsOf(const QString& japanese)
{
    // Keyed on the text as given, untrimmed; empty results are kept too, so an unknown word is
    // looked up only once.
    static QHash<QString, QList<Accent>> known;
    const auto kept = known.constFind(japanese);
    if (kept != known.cend())
        return *kept;
    // Loaded at the first uncached call only; if loading fails, source stays null and every word
    // from then on has no accent.
    static AccentSource* source = [] {
        QString error;
        return moduleInterface<AccentSource>(QStringLiteral(MIRABANTO_ACCENT_MODULE), &error);
    }();
    QList<Accent> accents;
    if (source)
        accents = accentsOf(japanese, [](const QString& word) { return source->entries(word); });
    known.insert(japanese, accents);
    return accents;
}

QString accentText(const QList<Accent>& accents)
{
    QStringList parts;
    for (const Accent& accent : accents) {
        const QString name = accentTypeName(accent.type());
        parts << (accent.label.isEmpty() ? name
                                         : QStringLiteral("%1\u00A0: %2").arg(accent.label, name));
    }
    return parts.join(QStringLiteral(" · "));
}

QString accentSpoken(const QList<Accent>& accents)
{
    // Empty rather than "accent : " followed by nothing.
    if (accents.isEmpty())
        return {};
    QStringList parts;
    for (const Accent& accent : accents) {
        const QString name = accentTypeName(accent.type());
        parts << (accent.label.isEmpty() ? name : accent.label + QLatin1Char(' ') + name);
    }
    return QStringLiteral("accent\u00A0: ") + parts.join(QStringLiteral(", "));
}
