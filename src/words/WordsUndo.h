// The words window's history: each change it makes to a list's score file (deletion,
// correction, reset, import) can be taken back and made again, each step one atomic
// replace of the file, for as long as the window is open. A reset of every point made
// from the catalogue joins the history of its file for the rest of the run.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

// A key of section "Mots" as stored, and its value read as points.
struct StoredWord {
    QString key;
    qint32 points = 0;
    bool operator==(const StoredWord&) const = default;
};

// One key a change touched, case-blind: as it was before the change and after it
// (nothing when it was absent).
struct WordChange {
    std::optional<StoredWord> before;
    std::optional<StoredWord> after;
};

// The file before and after a change: its bytes (nothing when it did not exist) and the
// keys that differ.
struct FileChangeRecord {
    std::optional<QByteArray> before;
    std::optional<QByteArray> after;
    QList<WordChange> words;
    // A correction: the key before it and after it, for the answers' history to follow.
    std::optional<std::pair<QString, QString>> renamed;
};

// What an undo or a redo did.
struct HistoryStep {
    QString text;
    // The keys the step brought back or changed, as the file now holds them.
    QStringList keys;
    // Keys another program changed since the step's change: left as they are found.
    QStringList kept;
    // A correction taken back or made again, in the step's direction: from, to.
    std::optional<std::pair<QString, QString>> renamed;
};

// The name of a catalogue reset in the history, as its button says it.
QString catalogueResetText();

// Runs the catalogue's reset of the file (one replace through the store) and remembers
// what it changed, so that the next words window of that file can take it back. A reset
// that throws or changes nothing is not remembered.
void recordCatalogueReset(const QString& scoreFile, const std::function<void()>& reset);
// Forgets the resets remembered for a file that is gone (a list deleted).
void forgetCatalogueResets(const QString& scoreFile);

class WordsHistory : public QObject
{
    Q_OBJECT
public:
    // The history starts with the catalogue's resets of the file not yet taken back.
    explicit WordsHistory(QString scoreFile, QObject* parent = nullptr);
    // The catalogue's resets still in force are remembered for the next window. The stack
    // says nothing while it empties: the window's buttons may be gone already.
    ~WordsHistory() override;

    QUndoStack* stack() { return &m_stack; }

    // Called before an undo or a redo writes a correction back or again, with the key
    // before and after the step, so that the answers' history notes the renaming before
    // the score file is replaced; called again the other way when the step renamed
    // nothing after all (it failed, or another program changed the key meanwhile).
    void setRenaming(std::function<void(const QString& from, const QString& to)> note)
    {
        m_renaming = std::move(note);
    }

    // Runs the change, which replaces the file once through the store, and records it
    // under the text. A change that throws records nothing, and one that leaves the
    // file's bytes as they were is not recorded.
    // renamed: a correction's key before and after it.
    void record(const QString& text, const std::function<void()>& change,
                const std::optional<std::pair<QString, QString>>& renamed = std::nullopt);

    // Take back the last change, or make again the last one taken back: the file as it
    // was, byte for byte, when nothing else changed it since; else only the change's own
    // keys, each one that still is as the change left it (the totals are recounted).
    // Nothing when there is nothing to take back or make again. Throws
    // EIniFileException, with the file and the history as they were, when the file
    // cannot be written.
    std::optional<HistoryStep> undo();
    std::optional<HistoryStep> redo();

private:
    friend class FileChangeCommand;
    void apply(const QString& text, const FileChangeRecord& record, bool forward);
    std::optional<HistoryStep> step(bool forward);

    QString m_scoreFile;
    QUndoStack m_stack;
    // Set while the stack's index is put back after a step that failed.
    bool m_silent = false;
    std::optional<QByteArray> m_lastBytes; // the file as the last step read or wrote it
    std::optional<HistoryStep> m_done;
    std::exception_ptr m_failure;
    std::function<void(const QString&, const QString&)> m_renaming;
};
