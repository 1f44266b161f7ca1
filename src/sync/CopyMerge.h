// Two copies of one set's or list's score file and answers' history, changed on two
// machines while they could not reach each other, made one without losing an answer.
// Pure: bytes and values in, values out; reading and writing the files is SyncMerge's.
//
// The rule:
// - The history is the union of both copies' answers, each once, in time order. The
//   answers both copies hold (counted as a multiset, so that a line written twice on one
//   machine stays twice) are the common past; the others were given on one machine only.
// - A word answered on both machines since they parted gets its points by replaying those
//   answers, both machines' together in time order, through the points rule. The replay
//   starts from the points the word had before the earliest of them, as that answer's
//   own line gives them (a line of the first version of the history has them read
//   backwards: pointsBeforeRight / pointsBeforeWrong). That line is the last
//   word on what the word held then: the history records no reset, no points set in the
//   words window and nothing before it existed, so the common past's last line for the
//   word may be stale or missing. A wrong answer that left 0 may have followed 0 to 3
//   points; replaying it from 0 gives its own 0 all the same. A right answer in a review of
//   the words due again never lifts the points above 10: in the first version, a right
//   answer that left 10 or more points where the same machine's line before it for the
//   word had left as many was such an answer, and is replayed as one; in the second,
//   every right answer replays so (the specified review never lifts a word above 10
//   either: a drawn word memorised meanwhile keeps its points). No right answer of
//   either version replays a word above 10.
// - Only points from 0 to 10 are replayed: an answer whose points before or after lie
//   outside (a hand edit, a damaged or hostile copy) is kept in the history, counted,
//   and left out of the replay, as if it had not been given.
// - A word answered on one machine only keeps that machine's points.
// - A word in one copy only: kept when that copy's machine answered it since they parted,
//   also when the other machine deleted it (said); otherwise, deleted when the history
//   knows it (it was there before they parted, and the other machine deleted it), and kept
//   when the history never saw it (added on that machine).
// - A word in both copies with different points and no answer to replay (a history that
//   was not written): the higher points are kept (said).
// - The order of the words is the first copy's, then the words found only in the other.
// - A word corrected on one machine (a renaming line, see Renames.h) is corrected in both
//   copies before anything else: the other machine's answers and word of the old name are
//   the new name's, and the past both hold counts once (said).
#pragma once

#include "history/HistoryLine.h"
#include "store/ScoreFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct HistoryAnswer {
    HistoryEntry entry; // of a renaming: its old key, the verdict meaningless
    std::optional<QString> renamedTo; // a renaming's new key
    QByteArray line; // as it stands in the file, without its line feed
    qint64 seconds = 0;
};

// The answers and renamings of a history file's bytes, in file order, as
// forEachHistoryEvent() reads them: the header, any other line and what follows the last
// line feed (a line torn by a kill) are left out.
QList<HistoryAnswer> historyAnswers(const QByteArray& bytes);

struct CopyState {
    QList<WordPoints> words;
    QList<HistoryAnswer> history;
};

struct MergedCopies {
    QList<WordPoints> words;
    QByteArray history;      // the whole file, header included; empty when neither copy has one
    int answersHere = 0;     // answers in the first copy only
    int answersThere = 0;    // answers in the other copy only
    QStringList keptDeleted; // deleted on one machine, answered on the other: kept
    QList<WordPoints> higherKept; // different points, nothing to replay: the higher kept
    QList<std::pair<QString, QString>> renamed; // corrected on one machine only: from, to
    int ignoredValues = 0; // new answers whose points lie outside 0 to 10: kept, not replayed
};

MergedCopies mergeCopies(const CopyState& here, const CopyState& there);
