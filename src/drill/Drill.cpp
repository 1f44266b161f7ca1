#include "drill/Drill.h"

#include "rules/LookAlikes.h"
#include "rules/PairKey.h"
#include "rules/Pictures.h"
#include "rules/Points.h"
#include "store/ScoreFile.h"

namespace
{

// Letters without their accents and letter case: "Élève" and "eleve" read the same.
QString plainLetters(const QString& text)
{
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    }
    return plain.toCaseFolded();
}

TMot reversed(const TMot& mot)
{
    return {mot.Enonce, mot.Reponse};
}

} // namespace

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

DrillSubject DrillSubject::set(const QString& scoreFile, const QString& pictureFolder)
{
    DrillSubject subject;
    subject.mode = DrillMode::Pictures;
    subject.scoreFile = scoreFile;
    subject.pictureFolder = pictureFolder;
    return subject;
}

DrillSubject DrillSubject::list(const QString& scoreFile)
{
    DrillSubject subject;
    subject.mode = DrillMode::Vocabulary;
    subject.scoreFile = scoreFile;
    return subject;
}

Drill::Drill(std::function<int(int)> chooser) : m_chooser(std::move(chooser)) {}

Drill::~Drill() = default;

void Drill::start(const DrillSubject& subject)
{
    m_subject = subject;
    m_scores = std::make_unique<ScoreFile>(subject.scoreFile);
    m_pool.clear();
    m_counters.fill(0);
    m_french.clear();
    m_pictures.clear();
    m_kana.clear();
    m_choices.clear();
    switch (drillKind(subject.kind).pool) {
    case DrillPool::UnderTen:
        for (const WordPoints& word : m_scores->recount()) {
            if (!isMemorised(word.points))
                m_pool.append(wordFromKey(word.key, subject.mode));
        }
        break;
    case DrillPool::GivenKeys:
        for (const QString& key : subject.due) {
            if (m_scores->hasWord(key))
                m_pool.append(wordFromKey(key, subject.mode));
        }
        break;
    case DrillPool::OwnPoints:
        startApart();
        break;
    }
}

// The set's or list's words, with the points this drill keeps for them in its own file:
// a word new to the drill is added there at 0, and the file's totals recounted, in one
// replace (the first one makes the file).
void Drill::startApart()
{
    const QList<WordPoints> words = ScoreFile(m_subject.wordsFile).words();
    m_scores->beginBatch();
    for (const WordPoints& word : words) {
        if (!m_scores->hasWord(word.key))
            m_scores->setPoints(word.key, 0);
    }
    QHash<QString, qint32> points;
    for (const WordPoints& word : m_scores->recount())
        points.insert(word.key, word.points);
    m_scores->commitBatch();
    for (const WordPoints& word : words) {
        if (isMemorised(points.value(word.key)))
            continue;
        const TMot mot = wordFromKey(word.key, m_subject.mode);
        m_pool.append(m_subject.kind == DrillKind::Reverse ? reversed(mot) : mot);
    }
    if (picturesReversed()) {
        for (const WordPoints& word : words) {
            m_pictures.append(word.key);
            const QString reading = pictureReading(word.key);
            m_kana.insert(word.key,
                          m_subject.kanaOfReading ? m_subject.kanaOfReading(reading) : QString());
        }
        return;
    }
    // Every French word of a Japanese word is right, memorised pairs' too.
    if (m_subject.kind == DrillKind::Reverse) {
        for (const WordPoints& word : words) {
            const TMot mot = wordFromKey(word.key, m_subject.mode);
            m_french.insert(mot.Reponse.toCaseFolded(), mot.Enonce);
        }
    }
}

void Drill::clear()
{
    m_pool.clear();
    m_choices.clear();
    m_scores.reset();
}

QStringList Drill::wordKeys() const
{
    return m_scores ? m_scores->wordKeys() : QStringList();
}

bool Drill::inOrder() const
{
    return drillKind(m_subject.kind).pool == DrillPool::GivenKeys;
}

bool Drill::draw()
{
    if (inOrder()) {
        m_index = 0;
        return !m_pool.isEmpty();
    }
    while (!m_pool.isEmpty()) {
        m_index = m_chooser(int(m_pool.size()));
        if (!isMemorised(m_scores->points(keyOf(drawn())))) {
            if (picturesReversed())
                makeChoices();
            return true;
        }
        removeDrawnWord();
    }
    m_choices.clear();
    return false;
}

QString Drill::picturePath() const
{
    return picturePath(drawn().Enonce);
}

QString Drill::picturePath(const QString& key) const
{
    return m_subject.pictureFolder + u'/' + key;
}

bool Drill::picturesReversed() const
{
    return m_subject.kind == DrillKind::Reverse && m_subject.mode == DrillMode::Pictures;
}

// A picture with the drawn reading beside the drawn one ("o.png" and "o2.png", お and を
// in a set) would make two right answers that the reading cannot tell apart: none is
// offered. The look-alikes are chosen at random too when there are more than room.
void Drill::makeChoices()
{
    const QString expected = drawn().Reponse;
    const QString kana = m_kana.value(expected);
    QStringList lookAlikes;
    QStringList others;
    for (const QString& key : m_pictures) {
        if (key == expected || pictureReading(key) == drawn().Enonce)
            continue;
        const QString otherKana = m_kana.value(key);
        (!kana.isEmpty() && wordsLookAlike(kana, otherKana) ? lookAlikes : others).append(key);
    }
    m_choices = {expected};
    while (m_choices.size() < ChoiceCount && !lookAlikes.isEmpty())
        m_choices.append(takeAtRandom(lookAlikes));
    while (m_choices.size() < ChoiceCount && !others.isEmpty())
        m_choices.append(takeAtRandom(others));
    for (qsizetype i = m_choices.size() - 1; i > 0; --i)
        m_choices.swapItemsAt(i, m_chooser(int(i + 1)));
}

QString Drill::takeAtRandom(QStringList& keys)
{
    return keys.takeAt(m_chooser(int(keys.size())));
}

// The file is looked at once: read again only when it changed since the drill last read
// or wrote it. Every write comes before the judgement is returned, so a write error
// leaves the pool and the window as the judgement found them.
DrillJudgement Drill::judge(const QString& typed)
{
    if (picturesReversed())
        return judgeChoice(typed);
    if (m_subject.kind == DrillKind::Reverse)
        return judgeReverse(typed);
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
            result.judgement = {
                Verdict::MemorisedSynonym, synonym, points, mot.Reponse, typed, points};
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

// Letter case aside, then accents aside with a note naming the word as written.
DrillJudgement Drill::judgeReverse(const QString& typed)
{
    const TMot mot = drawn();
    const QStringList accepted = m_french.values(mot.Enonce.toCaseFolded());
    m_scores->beginBatch();
    const QString key = keyOf(mot);
    for (const QString& french : accepted) {
        if (french.compare(typed, Qt::CaseInsensitive) == 0)
            return accept(key, m_scores->points(key), typed);
    }
    for (const QString& french : accepted) {
        if (plainLetters(french) == plainLetters(typed)) {
            return accept(key, m_scores->points(key), typed,
                          QStringLiteral("Attention aux accents : « %1 »").arg(french));
        }
    }
    return reject(typed);
}

// The picture picked is right when it is the drawn one or another picture of the set read
// the same way (only the drawn one is offered, but the reading is what was asked); the
// point goes to the drawn word, as in a list the other way round.
DrillJudgement Drill::judgeChoice(const QString& key)
{
    const TMot mot = drawn();
    m_scores->beginBatch();
    if (key == mot.Reponse || (m_pictures.contains(key) && pictureReading(key) == mot.Enonce))
        return accept(mot.Reponse, m_scores->points(mot.Reponse), key);
    return reject(key);
}

QString Drill::keyOf(const TMot& mot) const
{
    if (picturesReversed())
        return mot.Reponse;
    if (m_subject.kind == DrillKind::Reverse)
        return pairKey(mot.Reponse, mot.Enonce);
    return m_subject.mode == DrillMode::Vocabulary ? pairKey(mot.Enonce, mot.Reponse) : mot.Enonce;
}

// The point goes to key, which is the drawn word's own or a synonym's; the word that
// leaves the pool at 10 points is always the drawn one. A drawn word that already had
// 10 points (memorised meanwhile by another copy of the program) keeps them and leaves
// it too, but this drill did not memorise it.
DrillJudgement Drill::accept(const QString& key, qint32 points, const QString& typed,
                             const QString& note)
{
    // A due word, or a drawn word that another copy of the program memorised since it was
    // drawn, is never lifted above 10.
    const bool due = inOrder();
    const bool capped = due || (key == keyOf(drawn()) && isMemorised(points));
    const qint32 raised = pointsAfterAnswer(Verdict::Right, points, capped);
    m_scores->writeAnswer(key, raised, capped ? qint64(raised) - points : RightGain);
    m_scores->commitBatch();

    DrillJudgement result;
    result.judgement = {Verdict::Right, key, raised, drawn().Reponse, typed, points};
    result.tone = DrillTone::Right;
    result.lines = {QStringLiteral("Correct !"),
                    QStringLiteral("Ce mot atteint %1 points").arg(raised)};
    if (!note.isEmpty())
        result.lines << note;
    result.counterChanges[Successes] = 1;
    result.counterChanges[Answers] = 1;
    result.counterChanges[ScoreChange] = capped ? qint64(raised) - points : RightGain;
    if (becameMemorised(points, raised))
        result.counterChanges[Memorised] = 1;
    // A due word answered right is no longer due.
    if (isMemorised(raised) || due)
        removeDrawnWord();
    count(result);
    return result;
}

DrillJudgement Drill::reject(const QString& typed)
{
    const TMot& mot = drawn();
    const QString key = keyOf(mot);
    const qint32 points = m_scores->points(key);
    const qint32 lowered = pointsAfterAnswer(Verdict::Wrong, points);
    const qint64 change = qint64(lowered) - points;
    m_scores->writeAnswer(key, lowered, change);
    m_scores->commitBatch();

    DrillJudgement result;
    result.judgement = {Verdict::Wrong, key, lowered, mot.Reponse, typed, points};
    result.tone = DrillTone::Wrong;
    // A picture is named by its kana, which the learner was to find; by its file when the
    // kana is unknown.
    const QString shown =
        picturesReversed() && !m_kana.value(key).isEmpty() ? m_kana.value(key) : mot.Reponse;
    result.lines = {QStringLiteral("Incorrect !"), QStringLiteral("La réponse était : ") + shown};
    result.counterChanges[Failures] = 1;
    result.counterChanges[Answers] = 1;
    result.counterChanges[ScoreChange] = change;
    // A due word answered wrong comes back after the others.
    if (inOrder())
        m_pool.move(m_index, m_pool.size() - 1);
    count(result);
    return result;
}

// The last entry takes the drawn word's place; no other entry moves. The due words keep
// their order.
void Drill::removeDrawnWord()
{
    if (inOrder()) {
        m_pool.removeAt(m_index);
        return;
    }
    m_pool[m_index] = m_pool.last();
    m_pool.removeLast();
}

void Drill::count(const DrillJudgement& result)
{
    for (int counter = Successes; counter < CounterCount; ++counter)
        m_counters[counter] = addToTotal(m_counters[counter], result.counterChanges[counter]);
}
