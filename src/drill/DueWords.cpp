/*
 * Picks the due words from a score file's words and the memories replayed from its history, and
 * words the message shown when none is due. Both functions look each word up through
 * fsrs::wordIdentity of its key.
 */
#include "drill/DueWords.h"

#include <algorithm>
#include <optional>

QList<DueWord> dueWords(const QList<WordPoints>& words,
                        const QHash<QString, fsrs::Memory>& memories, qint64 seconds, int offset)
{
    QList<DueWord> due;
    for (const WordPoints& word : words) {
        // A word with no memory, or whose memory is not due at that moment, is skipped.
        const auto memory = memories.constFind(fsrs::wordIdentity(word.key));
        if (memory == memories.constEnd() || !fsrs::isDue(*memory, seconds, offset))
            continue;
        due.append({word.key, word.points, fsrs::recallAt(*memory, seconds, offset)});
    }
    // The sort is stable, so words of equal recall keep the score file's order.
    std::stable_sort(due.begin(), due.end(),
                     [](const DueWord& a, const DueWord& b) { return a.recall < b.recall; });
    return due;
}

QString nothingDueText(bool pictures, const QList<WordPoints>& words,
                       const QHash<QString, fsrs::Memory>& memories, qint64 seconds, int offset)
{
    const QString what = pictures ? QStringLiteral("cette série") : QStringLiteral("cette liste");
    // An empty word list gets its own message before any memory is looked at.
    if (words.isEmpty()) {
        return pictures ? QStringLiteral("Cette série n'a encore aucune image.")
                        : QStringLiteral("Cette liste n'a encore aucun mot\u00A0: ajoutez-en avec "
                                         "«\u00A0Ajouter mot\u00A0».");
    }
    // The earliest due day among words answered at least once; it stays empty when none was
    // answered, which leads to the advice to start with the plain review.
    std::optional<qint64> next;
    for (const WordPoints& word : words) {
        const auto memory = memories.constFind(fsrs::wordIdentity(word.key));
        if (memory != memories.constEnd() && memory->answers > 0)
            next = std::min(next.value_or(fsrs::dueDay(*memory)), fsrs::dueDay(*memory));
    }
    if (!next) {
        return QStringLiteral("Aucun mot à revoir pour l'instant\u00A0: vous n'avez encore "
                              "répondu à aucun mot de ") +
               what +
               QStringLiteral(". Commencez par «\u00A0Réviser\u00A0»\u202F; chaque mot répondu "
                              "reviendra ici le jour où il sera bon de le revoir.");
    }
    // Counted in the learner's local days: a due day one past today gives "demain", 4 gives "dans
    // 4 jours", and today or an overdue day gives "aujourd'hui".
    const qint64 days = *next - fsrs::localDay(seconds, offset);
    const QString when = days <= 0   ? QStringLiteral("aujourd'hui")
                         : days == 1 ? QStringLiteral("demain")
                                     : QStringLiteral("dans %1\u00A0jours").arg(days);
    return QStringLiteral("Aucun mot à revoir pour l'instant. Prochain\u00A0: ") + when +
           u'.';
}
