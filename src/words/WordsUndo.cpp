#include "words/WordsUndo.h"

#include "platform/French.h"
#include "rules/FoldedKey.h"
#include "store/FileReplace.h"
#include "store/IniFile.h"
#include "store/ScoreFile.h"
#include "words/WordsStore.h"

#include <QFileInfo>
#include <QHash>
#include <QUndoCommand>

namespace
{
// The keys of "Mots" by folded name, the first of a name standing twice.
struct Words {
    QStringList order; // folded names, in file order
    QHash<QString, StoredWord> byName;

    void add(const QString& key, qint32 points)
    {
        const QString folded = foldedKey(key);
        if (byName.contains(folded))
            return;
        order << folded;
        byName.insert(folded, StoredWord{key, points});
    }
    std::optional<StoredWord> find(const QString& folded) const
    {
        const auto found = byName.constFind(folded);
        return found == byName.constEnd() ? std::nullopt : std::optional(*found);
    }
};

struct Snapshot {
    std::optional<QByteArray> bytes;
    Words words;
};

// The file's bytes and its words, from one reading. Bytes equal to the ones kept from
// the last step share their memory, so a long history holds each state of the file once.
Snapshot readSnapshot(const QString& path, std::optional<QByteArray>& last)
{
    Snapshot snapshot;
    QByteArray bytes;
    if (readPlainFile(path, bytes) != PlainFileRead::Read)
        return snapshot;
    snapshot.bytes = last && *last == bytes ? *last : bytes;
    last = snapshot.bytes;
    for (const WordPoints& word : ScoreFile::wordsIn(bytes))
        snapshot.words.add(word.key, word.points);
    return snapshot;
}

QList<WordChange> differences(const Words& before, const Words& after)
{
    QList<WordChange> changes;
    for (const QString& folded : before.order) {
        const std::optional<StoredWord> now = after.find(folded);
        if (now != before.find(folded))
            changes << WordChange{before.find(folded), now};
    }
    for (const QString& folded : after.order) {
        if (!before.byName.contains(folded))
            changes << WordChange{std::nullopt, after.find(folded)};
    }
    return changes;
}

// Only the change's own keys, each one that is still as the change found (undo: left)
// it; any other is reported as kept.
HistoryStep applyKeys(const QString& path, const FileChangeRecord& record, bool forward)
{
    HistoryStep step;
    ScoreFile scores(path);
    scores.beginBatch();
    Words current;
    for (const WordPoints& word : scores.words())
        current.add(word.key, word.points);
    for (const WordChange& change : record.words) {
        const std::optional<StoredWord>& expected = forward ? change.before : change.after;
        const std::optional<StoredWord>& target = forward ? change.after : change.before;
        const StoredWord& named = target ? *target : *expected;
        const std::optional<StoredWord> found = current.find(foldedKey(named.key));
        if (found == target) {
            if (target)
                step.keys << target->key;
            continue;
        }
        if (found != expected) {
            step.kept << (found ? found->key : named.key);
            continue;
        }
        // Removed first when only the letter case changes, so that the key is spelled
        // as it was.
        if (found && (!target || found->key != target->key))
            scores.removeWord(found->key);
        if (target) {
            scores.setPoints(target->key, target->points);
            step.keys << target->key;
        }
    }
    scores.recount();
    scores.commitBatch();
    return step;
}

// The catalogue's resets of each score file, by its absolute path, oldest first, not yet
// taken back.
QHash<QString, QList<FileChangeRecord>>& catalogueResets()
{
    static QHash<QString, QList<FileChangeRecord>> resets;
    return resets;
}

QString resetsKey(const QString& scoreFile)
{
    return QFileInfo(scoreFile).absoluteFilePath();
}
} // namespace

QString catalogueResetText()
{
    return French::quoted(QStringLiteral("Réinitialiser"));
}

void recordCatalogueReset(const QString& scoreFile, const std::function<void()>& reset)
{
    std::optional<QByteArray> last;
    const Snapshot before = readSnapshot(scoreFile, last);
    reset();
    const Snapshot after = readSnapshot(scoreFile, last);
    if (before.bytes == after.bytes)
        return;
    catalogueResets()[resetsKey(scoreFile)].append(
        FileChangeRecord{before.bytes, after.bytes, differences(before.words, after.words), {}});
}

void forgetCatalogueResets(const QString& scoreFile)
{
    catalogueResets().remove(resetsKey(scoreFile));
}

// The change is already made when the command is pushed; its first redo does nothing.
class FileChangeCommand : public QUndoCommand
{
public:
    FileChangeCommand(WordsHistory* history, const QString& text, FileChangeRecord record,
                      bool catalogueReset = false)
        : QUndoCommand(text), m_history(history), m_record(std::move(record)),
          m_catalogueReset(catalogueReset)
    {
    }
    bool isCatalogueReset() const { return m_catalogueReset; }
    const FileChangeRecord& record() const { return m_record; }
    void undo() override { m_history->apply(text(), m_record, false); }
    void redo() override
    {
        if (m_pushed)
            m_history->apply(text(), m_record, true);
        m_pushed = true;
    }

private:
    WordsHistory* m_history;
    FileChangeRecord m_record;
    bool m_catalogueReset;
    bool m_pushed = false;
};

WordsHistory::WordsHistory(QString scoreFile, QObject* parent)
    : QObject(parent), m_scoreFile(std::move(scoreFile))
{
    for (const FileChangeRecord& record : catalogueResets().value(resetsKey(m_scoreFile)))
        m_stack.push(new FileChangeCommand(this, catalogueResetText(), record, true));
}

// The resets taken back here are forgotten; one taken back and made again stays.
WordsHistory::~WordsHistory()
{
    m_stack.blockSignals(true);
    QList<FileChangeRecord> kept;
    for (int i = 0; i < m_stack.index(); ++i) {
        const auto* command = static_cast<const FileChangeCommand*>(m_stack.command(i));
        if (command->isCatalogueReset())
            kept << command->record();
    }
    if (kept.isEmpty())
        catalogueResets().remove(resetsKey(m_scoreFile));
    else
        catalogueResets().insert(resetsKey(m_scoreFile), kept);
}

void WordsHistory::record(const QString& text, const std::function<void()>& change,
                          const std::optional<std::pair<QString, QString>>& renamed)
{
    const Snapshot before = readSnapshot(m_scoreFile, m_lastBytes);
    change();
    const Snapshot after = readSnapshot(m_scoreFile, m_lastBytes);
    if (before.bytes == after.bytes)
        return;
    m_stack.push(
        new FileChangeCommand(this, text,
                              FileChangeRecord{before.bytes, after.bytes,
                                               differences(before.words, after.words), renamed}));
}

std::optional<HistoryStep> WordsHistory::undo()
{
    return step(false);
}

std::optional<HistoryStep> WordsHistory::redo()
{
    return step(true);
}

// The stack calls the command, which must not throw through it: a failure is kept, the
// stack's index put back without touching the file, and the failure thrown from here.
std::optional<HistoryStep> WordsHistory::step(bool forward)
{
    if (forward ? !m_stack.canRedo() : !m_stack.canUndo())
        return std::nullopt;
    m_done.reset();
    m_failure = nullptr;
    forward ? m_stack.redo() : m_stack.undo();
    if (m_failure) {
        m_silent = true;
        forward ? m_stack.undo() : m_stack.redo();
        m_silent = false;
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    }
    return std::exchange(m_done, std::nullopt);
}

void WordsHistory::apply(const QString& text, const FileChangeRecord& record, bool forward)
{
    if (m_silent)
        return;
    std::optional<std::pair<QString, QString>> renaming;
    if (record.renamed)
        renaming = forward ? *record.renamed
                           : std::pair{record.renamed->second, record.renamed->first};
    if (renaming && m_renaming)
        m_renaming(renaming->first, renaming->second);
    bool renamed = false;
    try {
        const std::optional<QByteArray>& expected = forward ? record.before : record.after;
        const std::optional<QByteArray>& target = forward ? record.after : record.before;
        // Read, checked and replaced under the file's lock, as every change of it is.
        QString cause;
        const ScoreFileLock lock = lockScoreFile(m_scoreFile, ScoreFileLockWaitMs, &cause);
        QByteArray now;
        const PlainFileRead read = readPlainFile(m_scoreFile, now);
        if (read == PlainFileRead::Missing)
            throw Exception(QStringLiteral("La liste n'existe plus\u00A0: ") + m_scoreFile);
        if (!lock)
            throw EIniFileException(m_scoreFile, cause);
        HistoryStep step;
        if (read == PlainFileRead::Read && expected && target && now == *expected) {
            if (!replaceFile(m_scoreFile, *target))
                throw EIniFileException(m_scoreFile);
            m_lastBytes = target;
            for (const WordChange& change : record.words) {
                if (const auto& word = forward ? change.after : change.before)
                    step.keys << word->key;
            }
        } else {
            m_lastBytes.reset();
            step = applyKeys(m_scoreFile, record, forward);
        }
        step.text = text;
        // A key another program changed since stays where it is, and so do its answers.
        if (renaming && step.kept.isEmpty()) {
            step.renamed = renaming;
            renamed = true;
        }
        m_done = std::move(step);
    } catch (...) {
        m_failure = std::current_exception();
    }
    if (renaming && !renamed && m_renaming)
        m_renaming(renaming->second, renaming->first);
}
