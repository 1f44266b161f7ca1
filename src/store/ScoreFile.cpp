/*
 * Reads and changes a score file's word points and its two totals through one TIniFile, with the
 * section and key names held in constants. Operations that change several values open a batch, so
 * the file is read once and replaced once. m_batchDepth lets these operations call each other, as
 * writeWords() calls recount(), with only the outermost commit writing; the two static functions
 * read saved bytes without touching the file.
 */
#include "store/ScoreFile.h"

#include "rules/Points.h"
#include "store/IniContent.h"
#include "store/IniFile.h"

#include <QSet>

namespace
{
const QString General = QStringLiteral("General");
const QString Mots = QStringLiteral("Mots");
const QString Nombre = QStringLiteral("Nombre");
const QString Score = QStringLiteral("Score");
} // namespace

ScoreFile::ScoreFile(const QString& path) : m_ini(std::make_unique<TIniFile>(path)) {}

ScoreFile::~ScoreFile() = default;

const QString& ScoreFile::path() const
{
    return m_ini->FileName();
}

// Counted once the file is read, so that a file that cannot be read leaves no batch open.
void ScoreFile::beginBatch()
{
    // Only the outermost call opens the TIniFile batch, and with it the file's lock; inner calls
    // only count.
    if (m_batchDepth == 0)
        m_ini->beginBatch();
    ++m_batchDepth;
}

// A failed write ends the batch all the same: the next operation reads the file afresh.
void ScoreFile::commitBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    m_ini->commitBatch();
}

QStringList ScoreFile::wordKeys() const
{
    QStringList keys;
    m_ini->ReadSection(Mots, keys);
    return keys;
}

// Within a batch that is never committed, so that the file is read once, not once a key.
QList<WordPoints> ScoreFile::words() const
{
    // Inside a caller's batch, the caller's copy is read, and that batch is left open for the
    // caller to commit.
    const bool reading = m_batchDepth == 0;
    if (reading)
        m_ini->beginBatch();
    const QStringList keys = wordKeys();
    QList<WordPoints> words;
    words.reserve(keys.size());
    for (const QString& key : keys)
        words << WordPoints{key, m_ini->ReadInteger(Mots, key, 0)};
    if (reading)
        m_ini->commitBatch(); // nothing changed: nothing is written
    return words;
}

qint32 ScoreFile::points(const QString& key) const
{
    return m_ini->ReadInteger(Mots, key, 0);
}

bool ScoreFile::hasWord(const QString& key) const
{
    return m_ini->ValueExists(Mots, key);
}

Summary ScoreFile::summary() const
{
    return summarize(m_ini->ReadString(General, Nombre, QStringLiteral("0")),
                     m_ini->ReadInteger(General, Nombre, 0), m_ini->ReadInteger(General, Score, 0));
}

QList<WordPoints> ScoreFile::recount()
{
    beginBatch();
    const QList<WordPoints> counted = words();
    PointsTotal sum;
    for (const WordPoints& word : counted)
        sum.add(word.points);
    m_ini->WriteInteger(General, Score, sum.value());
    m_ini->WriteInteger(General, Nombre, clampedTotal(counted.size()));
    commitBatch();
    return counted;
}

void ScoreFile::writeAnswer(const QString& key, qint32 points, qint64 scoreChange)
{
    beginBatch();
    m_ini->WriteInteger(Mots, key, points);
    // Score is read inside the batch, so the change is added to the total as read under the file's
    // lock, not to a value held from earlier.
    m_ini->WriteInteger(General, Score,
                        addToTotal(m_ini->ReadInteger(General, Score, 0), scoreChange));
    commitBatch();
}

void ScoreFile::resetPoints()
{
    beginBatch();
    for (const QString& key : wordKeys())
        m_ini->WriteInteger(Mots, key, 0);
    m_ini->WriteInteger(General, Score, 0);
    commitBatch();
}

void ScoreFile::addPair(const QString& key, bool present)
{
    beginBatch();
    if (!present)
        m_ini->WriteInteger(General, Nombre, addToTotal(m_ini->ReadInteger(General, Nombre, 0), 1));
    m_ini->WriteInteger(Mots, key, 0);
    commitBatch();
}

void ScoreFile::createList()
{
    beginBatch();
    m_ini->WriteInteger(General, Nombre, 0);
    m_ini->WriteInteger(General, Score, 0);
    commitBatch();
}

void ScoreFile::refreshPictures(const QStringList& pictures,
                                const std::function<bool(const QString&)>& stillThere)
{
    beginBatch();
    for (const QString& picture : pictures) {
        if (!m_ini->ValueExists(Mots, picture))
            m_ini->WriteInteger(Mots, picture, 0);
    }
    const qint32 count = clampedTotal(pictures.size());
    if (m_ini->ReadInteger(General, Nombre, 0) != count) {
        // Hand-edited totals may be anything: stored as every total is.
        PointsTotal score;
        score.add(m_ini->ReadInteger(General, Score, 0));
        // wordKeys() hands back a list of its own, so deleting keys inside the loop does not
        // disturb the iteration; a vanished key of 7 points passes -7 to the PointsTotal before it
        // is deleted.
        for (const QString& key : wordKeys()) {
            if (stillThere(key))
                continue;
            score.add(-qint64(m_ini->ReadInteger(Mots, key, 0)));
            m_ini->DeleteKey(Mots, key);
        }
        m_ini->WriteInteger(General, Score, score.value());
    }
    m_ini->WriteInteger(General, Nombre, count);
    commitBatch();
}

void ScoreFile::setPoints(const QString& key, qint32 points)
{
    // Outside a batch this is a replace of its own under the file's lock; inside one it changes
    // only the copy, and in both cases the totals are left for the caller's recount().
    m_ini->WriteInteger(Mots, key, points);
}

void ScoreFile::removeWord(const QString& key)
{
    m_ini->DeleteKey(Mots, key);
}

void ScoreFile::writeWords(const QList<WordPoints>& words)
{
    beginBatch();
    QSet<QString> kept;
    // Keys are matched case-blind through toCaseFolded(), so a stored "Chat" survives when the
    // list holds "chat"; deletions come first, then every listed key is written.
    for (const WordPoints& word : words)
        kept.insert(word.key.toCaseFolded());
    for (const QString& key : wordKeys()) {
        if (!kept.contains(key.toCaseFolded()))
            m_ini->DeleteKey(Mots, key);
    }
    for (const WordPoints& word : words)
        m_ini->WriteInteger(Mots, word.key, word.points);
    // recount() opens and commits a nested batch, raising the depth to two and back to one, so the
    // single replace happens at the commit below.
    recount();
    commitBatch();
}

QList<WordPoints> ScoreFile::wordsIn(const QByteArray& bytes)
{
    const IniContent content = IniContent::parse(bytes);
    QList<WordPoints> words;
    for (const QString& key : content.keyNames(Mots)) {
        const IniLine* line = content.findKey(Mots, key);
        // A key that findKey() does not find, or whose value is not a number, gives 0 points,
        // because parseIniInteger returns nothing for empty text.
        words << WordPoints{key,
                            parseIniInteger(line ? content.value(*line) : QString()).value_or(0)};
    }
    return words;
}

bool ScoreFile::looksLikeScoreFile(const QByteArray& bytes)
{
    const IniContent content = IniContent::parse(bytes);
    return content.findKey(General, Nombre) || !content.keyNames(Mots).isEmpty();
}
