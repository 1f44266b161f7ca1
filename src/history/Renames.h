// A word corrected in the words window is renamed in its history by a line of its own,
// never by rewriting the lines before it: the past stays as it was written, so that two
// computers' copies of it still match line for line, and a line appended meanwhile by
// another copy of the program is never lost to a rewrite.
//
// The line has the eight fields of an answer, the verdict's place holding "renommé":
//   date, set or list, old key, "renommé", (empty), new key, (empty), drill
// A program that knows no such line reads no verdict in it and passes it over, as it
// passes over any line that is no answer. Every reader of this one follows it: the
// answers of the old key before the line are the new key's.
#pragma once

#include "history/HistoryLine.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// A renaming line read without a copy, its keys as written (still escaped).
struct HistoryRenameView {
    HistoryStamp stamp;
    QByteArrayView source;
    QByteArrayView from;
    QByteArrayView to;
    HistoryDrill drill = HistoryDrill::Review;
};

// The whole line, its line feed included.
QByteArray formatRenameLine(const QDateTime& when, const QString& source, const QString& from,
                            const QString& to, HistoryDrill drill);

// A line without its line feed; nothing when it is no renaming.
std::optional<HistoryRenameView> readRenameLine(QByteArrayView line);

// Calls answer with each answer and rename with each renaming of a whole history file, in
// file order, as forEachHistoryAnswer() reads them (what follows the last line feed left
// out).
void forEachHistoryEvent(
    QByteArrayView bytes,
    const std::function<void(QByteArrayView line, const HistoryLineView& answer)>& answer,
    const std::function<void(QByteArrayView line, const HistoryRenameView& rename)>& rename);

// A key renamed: from, then to, unescaped.
using KeyRename = std::pair<QString, QString>;

// The events of a history that name words, in file order: an answer to key, or the
// renaming of key to renamedTo.
struct KeyEvent {
    QString key;
    std::optional<QString> renamedTo;
};

// The name each event's word bears in the end: for an answer, its key followed through
// every renaming after it in the list and then through later (renamings made after the
// whole list, in order); for a renaming, its new name followed the same way. Letter case
// aside, as the score file matches keys; the name is spelled as the last renaming wrote it.
// An answer to a key given after the key was renamed belongs to a new word of that name.
QStringList finalKeys(const QList<KeyEvent>& events, const QList<KeyRename>& later = {});

// A key of a score file followed through renamings made after it was written, in order.
QString renamedKey(const QString& key, const QList<KeyRename>& later);

// Two copies of one history, made one by the merge of synchronised copies: each copy's
// events, and for each whether the other copy holds the same line. Both copies'
// renamings apply: a copy's own by their place in it, the ones only the other copy holds
// after all of its lines (its machine never saw them, so every answer it gave the old
// name is the renamed word's).
struct CopiesNames {
    QStringList here;  // the final name of each event of the first copy
    QStringList there; // of the other's
    QList<KeyRename> hereOnly;  // renamings only the first copy holds, in order
    QList<KeyRename> thereOnly; // only the other
};
CopiesNames copiesFinalKeys(const QList<KeyEvent>& here, const QList<bool>& commonHere,
                            const QList<KeyEvent>& there, const QList<bool>& commonThere);
