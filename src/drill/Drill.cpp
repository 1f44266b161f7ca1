#include "drill/Drill.h"

#include "rules/PairKey.h"
#include "rules/Pictures.h"
#include "rules/Points.h"
#include "store/ScoreFile.h"

const QString Drill::NothingToLearn =
    QStringLiteral("Vous connaissez déjà tous les mots de cette série !");
const QString Drill::Finished = QStringLiteral("Apprentissage terminé");

QString SansChiffres(const QString& text)
{
    return withoutDigits(text);
}

TMot wordFromKey(const QString& key, DrillMode mode)
{
    if (mode == DrillMode::Vocabulary) {
        const PairWords pair = splitPairKey(key);
        return {pair.japanese, pair.french};
    }
    return {pictureReading(key), key};
}

Drill::Drill(std::function<int(int)> chooser) : m_chooser(std::move(chooser)) {}

Drill::~Drill() = default;

void Drill::start(const DrillSubject& subject)
{
    m_subject = subject;
    m_scores = std::make_unique<ScoreFile>(subject.scoreFile);
    m_pool.clear();
    m_counters.fill(0);
    const QList<WordPoints> words = m_scores->recount();
    for (const WordPoints& word : words) {
        if (!isMemorised(word.points))
            m_pool.append(wordFromKey(word.key, subject.mode));
    }
}

void Drill::clear()
{
    m_pool.clear();
    m_scores.reset();
}

bool Drill::draw()
{
    while (!m_pool.isEmpty()) {
        m_index = m_chooser(int(m_pool.size()));
        if (!isMemorised(m_scores->points(keyOf(drawn()))))
            return true;
        removeDrawnWord();
    }
    return false;
}

QString Drill::picturePath() const
{
    return m_subject.pictureFolder + u'/' + drawn().Enonce;
}

// The file is looked at once: read again only when it changed since the drill last read
// or wrote it. Every write comes before the judgement is returned, so a write error
// leaves the pool and the window as the judgement found them.
DrillJudgement Drill::judge(const QString& typed)
{
    const TMot mot = drawn();
    m_scores->beginBatch();
    if (typed == mot.Reponse) {
        const QString key = keyOf(mot);
        return accept(key, m_scores->points(key), typed);
    }
    if (m_subject.mode == DrillMode::Vocabulary) {
        // Names are listed without blanks at their ends, so an answer typed with a
        // blank at its end names no pair, although the store's look-up would trim it.
        const QString synonym = pairKey(mot.Enonce, typed);
        if (synonym == synonym.trimmed() && m_scores->hasWord(synonym)) {
            const qint32 points = m_scores->points(synonym);
            if (!isMemorised(points))
                return accept(synonym, points, typed);
            m_scores->commitBatch(); // nothing was changed: nothing is written
            DrillJudgement result;
            result.judgement = {Verdict::MemorisedSynonym, synonym, points, mot.Reponse, typed};
            result.tone = DrillTone::Notice;
            result.lines = {QStringLiteral("Correct mais vous avez déjà %1 points pour ce mot")
                                .arg(MemorisedPoints),
                            QStringLiteral("Veuillez entrer un synonyme")};
            result.sameWord = true;
            return result;
        }
    }
    return reject(typed);
}

QString Drill::keyOf(const TMot& mot) const
{
    return m_subject.mode == DrillMode::Vocabulary ? pairKey(mot.Enonce, mot.Reponse) : mot.Enonce;
}

// The point goes to key, which is the drawn word's own or a synonym's; the word that
// leaves the pool at 10 points is always the drawn one. A drawn word that already had
// 10 points (memorised meanwhile by another copy of the program) leaves it too, but
// this drill did not memorise it.
DrillJudgement Drill::accept(const QString& key, qint32 points, const QString& typed)
{
    const qint32 raised = pointsAfterRight(points);
    m_scores->writeAnswer(key, raised, RightGain);
    m_scores->commitBatch();

    DrillJudgement result;
    result.judgement = {Verdict::Right, key, raised, drawn().Reponse, typed};
    result.tone = DrillTone::Right;
    result.lines = {QStringLiteral("Correct !"),
                    QStringLiteral("Ce mot atteint %1 points").arg(raised)};
    result.counterChanges[Successes] = 1;
    result.counterChanges[Answers] = 1;
    result.counterChanges[ScoreChange] = RightGain;
    if (becameMemorised(points, raised))
        result.counterChanges[Memorised] = 1;
    if (isMemorised(raised))
        removeDrawnWord();
    count(result);
    return result;
}

DrillJudgement Drill::reject(const QString& typed)
{
    const TMot& mot = drawn();
    const QString key = keyOf(mot);
    const qint32 points = m_scores->points(key);
    const qint32 lowered = pointsAfterWrong(points);
    const qint64 change = qint64(lowered) - points;
    m_scores->writeAnswer(key, lowered, change);
    m_scores->commitBatch();

    DrillJudgement result;
    result.judgement = {Verdict::Wrong, key, lowered, mot.Reponse, typed};
    result.tone = DrillTone::Wrong;
    result.lines = {QStringLiteral("Incorrect !"), QStringLiteral("La réponse était : ") + mot.Reponse};
    result.counterChanges[Failures] = 1;
    result.counterChanges[Answers] = 1;
    result.counterChanges[ScoreChange] = change;
    count(result);
    return result;
}

// The last entry takes the drawn word's place; no other entry moves.
void Drill::removeDrawnWord()
{
    m_pool[m_index] = m_pool.last();
    m_pool.removeLast();
}

void Drill::count(const DrillJudgement& result)
{
    for (int counter = Successes; counter < CounterCount; ++counter)
        m_counters[counter] = addToTotal(m_counters[counter], result.counterChanges[counter]);
}
