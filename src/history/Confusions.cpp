/*
 * Tallies how a learner mistyped each word, merges the tallies when a word is renamed, lists them
 * most frequent first and turns picture confusions into ordered pairs of set keys.
 * ConfusionCounter keeps its entries in a vector, with a hash from the pair of folded key and
 * hiragana reading to the entry's position. A rename may merge one entry into another and leave
 * the first emptied rather than erased, so the stored positions stay valid and confusions() skips
 * entries whose count is zero. The pairs are found by matching each confusion's reading against
 * the readings of the set's pictures.
 */
#include "history/Confusions.h"

#include "rules/FoldedKey.h"
#include "rules/PairKey.h"
#include "rules/Pictures.h"

#include <QMap>
#include <algorithm>

namespace
{

// Turns typed rōmaji into hiragana; callers treat an empty result as text with no reading.
QString hiraganaOf(const QString& text)
{
    return romaji::typedAsKana(text, romaji::Script::Hiragana);
}

} // namespace

void ConfusionCounter::add(const QString& key, const QString& typed)
{
    // An empty answer is not counted.
    if (typed.isEmpty())
        return;
    const QString reading = hiraganaOf(typed);
    // Spellings with the same hiragana share one entry; when there is no reading, the typed text
    // itself is the second half of the identity.
    const std::pair<QString, QString> id{foldedKey(key), reading.isEmpty() ? typed : reading};
    auto found = m_index.constFind(id);
    if (found == m_index.cend()) {
        found = m_index.insert(id, m_entries.size());
        // The count starts at 0 and the spellings list empty; both are raised just below, so the
        // first answer gives a count of 1.
        m_entries.push_back({{key, typed, reading, 0}, {}});
    }
    Entry& entry = m_entries[*found];
    ++entry.confusion.count;
    auto spelling = std::find_if(entry.spellings.begin(), entry.spellings.end(),
                                 [&typed](const auto& known) { return known.first == typed; });
    if (spelling == entry.spellings.end())
        spelling = entry.spellings.insert(spelling, {typed, 0});
    const int times = ++spelling->second;
    // A spelling replaces the shown one only when strictly more frequent, so the first spelling
    // wins ties: "shi" twice, then "si" twice, still shows "shi".
    if (times > entry.countOf(entry.confusion.typed))
        entry.confusion.typed = typed;
}

int ConfusionCounter::Entry::countOf(const QString& typed) const
{
    for (const auto& [spelled, count] : spellings) {
        if (spelled == typed)
            return count;
    }
    return 0;
}

void ConfusionCounter::rename(const QString& from, const QString& to)
{
    const QString folded = foldedKey(from);
    const QString target = foldedKey(to);
    // Keys that fold to the same form need no change.
    if (folded == target)
        return;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        // Entries already emptied by an earlier merge are skipped.
        if (foldedKey(entry.confusion.key) != folded || entry.confusion.count == 0)
            continue;
        // The identity's second half is rebuilt as add() made it: the reading, or the typed text
        // when there was none.
        const QString reading =
            entry.confusion.reading.isEmpty() ? entry.confusion.typed : entry.confusion.reading;
        const std::pair<QString, QString> id{target, reading};
        // The old identity is dropped first, so the entry is either re-keyed under the new name or
        // merged into the entry already there.
        m_index.remove({folded, reading});
        const auto existing = m_index.constFind(id);
        if (existing == m_index.cend()) {
            entry.confusion.key = to;
            m_index.insert(id, i);
            continue;
        }
        // Both names were mistaken the same way: one entry, where the new name stood.
        Entry& kept = m_entries[*existing];
        kept.confusion.count += entry.confusion.count;
        for (const auto& [typed, count] : entry.spellings) {
            auto spelling =
                std::find_if(kept.spellings.begin(), kept.spellings.end(),
                             [&typed](const auto& known) { return known.first == typed; });
            if (spelling == kept.spellings.end())
                kept.spellings.push_back({typed, count});
            else
                spelling->second += count;
        }
        // The shown spelling is chosen again over the merged counts; ties keep the current one.
        for (const auto& [typed, count] : kept.spellings) {
            if (count > kept.countOf(kept.confusion.typed))
                kept.confusion.typed = typed;
        }
        // Emptied rather than erased, so the positions held in the index stay valid.
        entry.confusion.count = 0;
        entry.spellings.clear();
    }
}

std::vector<Confusion> ConfusionCounter::confusions() const
{
    std::vector<Confusion> list;
    list.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        if (entry.confusion.count > 0)
            list.push_back(entry.confusion);
    }
    // Most frequent first; the sort is stable, so equal counts keep the order in which they were
    // first recorded.
    std::stable_sort(list.begin(), list.end(),
                     [](const Confusion& a, const Confusion& b) { return a.count > b.count; });
    return list;
}

// A list's answer is the Japanese half of the pair key; a picture's is its reading in the given
// script, or the raw reading when it cannot be turned into kana.
QString expectedText(const QString& key, bool pictures, romaji::Script script)
{
    if (!pictures)
        return splitPairKey(key).japanese;
    const QString reading = pictureReading(key);
    const QString kana = romaji::typedAsKana(reading, script);
    return kana.isEmpty() ? reading : kana;
}

QString confusionLine(const Confusion& confusion, bool pictures, romaji::Script script)
{
    // For example, a picture read "ka" in hiragana, answered "ta" three times, gives "か ← ta ×3".
    return expectedText(confusion.key, pictures, script) + QStringLiteral(" ← ") + confusion.typed +
           QStringLiteral(" ×") + QString::number(confusion.count);
}

QStringList confusedPairKeys(const std::vector<Confusion>& confusions, const QStringList& setKeys,
                             int maxPairs)
{
    // Each picture by the hiragana of its reading; the first of a reading stands for it.
    QHash<QString, QString> byReading;
    // A later set key of the same folded form overwrites an earlier one.
    QHash<QString, QString> byFolded;
    for (const QString& key : setKeys) {
        const QString reading = hiraganaOf(pictureReading(key));
        if (!reading.isEmpty() && !byReading.contains(reading))
            byReading.insert(reading, key);
        byFolded.insert(foldedKey(key), key);
    }
    // Each pair under its two keys in sorted order, with the confusions of each way.
    struct Pair {
        std::pair<QString, QString> keys;
        int forward = 0;          // keys.first answered as keys.second
        int backward = 0;         // the other way
        bool forwardFirst = true; // the way met first, which leads among equals
        int count() const { return forward + backward; }
    };
    std::vector<Pair> pairs;
    QHash<std::pair<QString, QString>, size_t> index;
    for (const Confusion& confusion : confusions) {
        const QString expected = byFolded.value(foldedKey(confusion.key));
        // Empty readings were never inserted, so a confusion without a reading, or with one no
        // picture of the set has, finds no answered picture and is dropped.
        const QString answered = byReading.value(confusion.reading);
        // Another picture of the expected reading was no confusion.
        if (expected.isEmpty() || answered.isEmpty() ||
            confusion.reading == hiraganaOf(pictureReading(expected)))
            continue;
        // The pair is ordered, so A answered as B and B answered as A share one Pair.
        const std::pair<QString, QString> keys = std::minmax(expected, answered);
        auto found = index.constFind(keys);
        if (found == index.cend()) {
            found = index.insert(keys, pairs.size());
            pairs.push_back({keys, 0, 0, expected == keys.first});
        }
        Pair& pair = pairs[*found];
        (expected == keys.first ? pair.forward : pair.backward) += confusion.count;
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& a, const Pair& b) { return a.count() > b.count(); });
    QStringList keys;
    for (const Pair& pair : pairs) {
        // At most maxPairs pairs, e.g. 6 keys for 3; the pairs are sorted by count, so the first
        // one under MinPairConfusions ends the list.
        if (keys.size() >= 2 * maxPairs || pair.count() < MinPairConfusions)
            break;
        // The picture confused more often leads; the first met among equals.
        const bool backward =
            pair.backward > pair.forward || (pair.backward == pair.forward && !pair.forwardFirst);
        // For example, forward 2 and backward 3 put the second key first.
        if (backward)
            keys << pair.keys.second << pair.keys.first;
        else
            keys << pair.keys.first << pair.keys.second;
    }
    return keys;
}
