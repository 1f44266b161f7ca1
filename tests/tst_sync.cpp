// The merge of the copies a synchronisation engine leaves when two machines changed a
// set's or list's files before they met: what the merged score file and history hold,
// what the learner is told, and that a merge which cannot be made safely changes nothing.
// Qt Core only, real files in a temporary working folder.
#include "history/HistoryFile.h"
#include "store/IniFile.h"
#include "store/ScoreFile.h"
#include "support/TestDir.h"
#include "sync/Catalogue.h"
#include "sync/ConflictCopies.h"
#include "sync/SyncMerge.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace
{

const QString List = QStringLiteral("Animaux");
const QString ListFile = QStringLiteral("./vocabulaire/Animaux.ini");
const QString ScoreCopy =
    QStringLiteral("./vocabulaire/Animaux.sync-conflict-20261217-101500-BBBBBBB.ini");
const QString HistoryCopy =
    QStringLiteral("./historique/vocabulaire/Animaux.sync-conflict-20261217-101500-BBBBBBB.tsv");
const QString Backups = QStringLiteral("./sauvegardes/synchronisation/");

// Builds the score file path of any list in the vocabulary folder: "Couleurs" gives
// "./vocabulaire/Couleurs.ini".
QString listFile(const QString& list)
{
    return QStringLiteral("./vocabulaire/") + list + QStringLiteral(".ini");
}

// Lines end in CRLF, and the General section comes first with Nombre as the word count. Score is
// always 0 whatever the points, so a merged file whose Score equals the sum of its points shows
// that the merge recomputed it instead of carrying it over.
QByteArray scoreBytes(const QStringList& words)
{
    return crlf(QStringList{"[General]", QStringLiteral("Nombre=%1").arg(words.size()), "Score=0",
                            "[Mots]"} +
                words);
}

// "10:00:01 inu*chien juste 4": an answer of the list on 17 December 2026 at that time, as
// the first version of the history wrote it; "10:00:01 inu*chien juste 4 inu 3 à revoir"
// as the second writes it, with what was typed, the points before and the drill.
QByteArray answerLine(const QString& compact)
{
    // The parts are time, key, verdict and points, then optionally typed text and points before.
    // Every part from the seventh on is joined back with spaces as the drill, so "à revoir" stays
    // one field. "10:00:01 inu*chien juste 4" gives
    // "2026-12-17T10:00:01+01:00\tAnimaux\tinu*chien\tjuste\t4\n".
    const QStringList f = compact.split(u' ');
    QString line =
        QStringLiteral("2026-12-17T%1+01:00\t%2\t%3\t%4\t%5").arg(f[0], List, f[1], f[2], f[3]);
    // Callers give either exactly four parts or at least seven, so the second shape always has its
    // typed text, points before and a drill.
    if (f.size() > 4)
        line += u'\t' + f[4] + u'\t' + f[5] + u'\t' + f.mid(6).join(u' ');
    return (line + u'\n').toUtf8();
}

// The first version's five-column header; every fixture history is written with it, even when its
// lines have the second version's eight fields.
const QByteArray HeaderV1 = "date\tsérie ou liste\tmot\tverdict\tpoints\n";

// A file as an older program wrote it.
QByteArray historyBytes(const QStringList& answers)
{
    QByteArray bytes = HeaderV1;
    for (const QString& answer : answers)
        bytes += answerLine(answer);
    return bytes;
}

// A merged file, which always starts with the present header.
QByteArray mergedBytes(const QStringList& answers)
{
    // Only the header is swapped for historyHeader(); the answer lines stay byte for byte, so
    // comparing against this checks that the merge rewrites the header and keeps each line as
    // written.
    return historyHeader() + historyBytes(answers).mid(HeaderV1.size());
}

// A list's files on this machine and the other machine's copies; an empty list of words
// or answers writes no file.
void writeList(const QStringList& words, const QStringList& history)
{
    // Both folders are made even when nothing is written in them, so the copies a test writes next
    // have somewhere to go.
    makeDir("vocabulaire");
    makeDir("historique/vocabulaire");
    if (!words.isEmpty())
        writeBytes(ListFile, scoreBytes(words));
    if (!history.isEmpty())
        writeBytes(historyFile(false, List), historyBytes(history));
}

QStringList wordsOf(const QString& path)
{
    QStringList words;
    // Keys and points come back in the file's order, so every comparison of words also checks
    // order: word_added_on_each_side expects this machine's words first, then the copy's new one.
    for (const WordPoints& word : ScoreFile::wordsIn(readBytes(path)))
        words << QStringLiteral("%1=%2").arg(word.key).arg(word.points);
    return words;
}

QStringList shared(const QStringList& common, const QStringList& own)
{
    // The common past comes first, then one machine's own answers, so both histories open with the
    // same lines.
    return common + own;
}

// Every file below the folder, by its path from there.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    // Hidden and system files are included so a leftover temporary or lock file below the folder
    // would show.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // Sorted because QDirIterator gives no fixed order, so two runs in different working folders
    // compare equal.
    files.sort();
    return files;
}

} // namespace

// Each slot is one Qt Test case; a slot ending in _data fills the rows that the slot of the same
// name fetches.
class TestSync : public QObject
{
    Q_OBJECT

private slots:
    void conflictNames_data();
    void conflictNames();
    void merge_data();
    void merge();
    void unsafeMergeChangesNothing_data();
    void unsafeMergeChangesNothing();
    void mergeStoppedAtEveryStepGivesTheSameResult_data();
    void mergeStoppedAtEveryStepGivesTheSameResult();
    void twoCopiesAnswerWhileAThirdMerges();
    void newerProgramsLinesAreMergedWhole();
    void copiesKeptInBackupFolder();
    void listingOfListsLeavesCopiesToTheChoice();
    void setCopiesMergedWithItsHistory();
    void drillCopiesMergedApart_data();
    void drillCopiesMergedApart();
};

void TestSync::conflictNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("original"); // empty: no copy

    // What stands before the mark plus the extension after the stamp gives the original name:
    // "Animaux.sync-conflict-…-ABCDEF7.ini" gives "Animaux.ini".
    QTest::addRow("list") << "Animaux.sync-conflict-20261217-101500-ABCDEF7.ini"
                          << "Animaux.ini";
    QTest::addRow("set_score_file") << "infos.sync-conflict-20260101-000000-Z2Z2Z2Z.ini"
                                    << "infos.ini";
    // Percent escapes and spaces in the name pass through unchanged.
    QTest::addRow("history") << "Le %2F chat.sync-conflict-20261217-101500-ABCDEF7.tsv"
                             << "Le %2F chat.tsv";
    // Dots before the mark stay in the name: the mark, not the first dot, splits it.
    QTest::addRow("dots_in_name") << "Le.chat.sync-conflict-20261217-101500-ABCDEF7.ini"
                                  << "Le.chat.ini";
    // A copy without an extension gives an original without one.
    QTest::addRow("no_extension") << "notes.sync-conflict-20261217-101500-ABCDEF7"
                                  << "notes";
    // From here on, every row expects no parse: a plain name, a date part shorter than eight
    // digits, a device part in lower case, and nothing before the mark.
    QTest::addRow("plain_list") << "Animaux.ini"
                                << "";
    QTest::addRow("short_stamp") << "Animaux.sync-conflict-2026-101500-ABCDEF7.ini"
                                 << "";
    QTest::addRow("device_lower_case") << "Animaux.sync-conflict-20261217-101500-abcdef7.ini"
                                       << "";
    QTest::addRow("nothing_before_mark") << ".sync-conflict-20261217-101500-ABCDEF7.ini"
                                         << "";
}

void TestSync::conflictNames()
{
    QFETCH(QString, name);
    QFETCH(QString, original);
    const std::optional<ConflictName> parsed = parseConflictName(name);
    // A failed parse is compared as QString(), which is what the rows give for "no copy".
    QCOMPARE(parsed ? parsed->original : QString(), original);
}

void TestSync::merge_data()
{
    QTest::addColumn<QStringList>("hereWords");
    QTest::addColumn<QStringList>("thereWords"); // empty: no copy of the score file
    QTest::addColumn<QStringList>("hereHistory");
    QTest::addColumn<QStringList>("thereHistory"); // empty: no copy of the history
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QStringList>("told");

    // The history both machines share from before they parted; its last points (3 and 6) match the
    // score rows.
    const QStringList past = {"09:00:00 inu*chien juste 3", "09:00:01 neko*chat juste 6"};

    // Only the other machine answered: its two lines follow the past, neko*chat takes its 8, and
    // the notice counts 0 answers from one computer and 2 from the other.
    QTest::addRow("common_past_other_answered")
        << QStringList{"inu*chien=3", "neko*chat=6"} << QStringList{"inu*chien=3", "neko*chat=8"}
        << past << shared(past, {"10:00:00 neko*chat juste 7", "10:00:05 neko*chat juste 8"})
        << QStringList{"inu*chien=3", "neko*chat=8"}
        << shared(past, {"10:00:00 neko*chat juste 7", "10:00:05 neko*chat juste 8"})
        << QStringList{"Liste «\u00A0Animaux\u00A0»\u00A0: 2 réponses réunies (0 d'un "
                       "ordinateur, 2 de l'autre)."};

    // From 3 points: right 4 (here), right 5 (there), wrong 2 (here), right 3 (there),
    // where each machine alone reached 1 and 5.
    QTest::addRow("both_answered_replayed_in_time_order")
        << QStringList{"inu*chien=1", "neko*chat=6"} << QStringList{"inu*chien=5", "neko*chat=6"}
        << shared(past, {"10:00:01 inu*chien juste 4", "10:00:03 inu*chien faux 1"})
        << shared(past, {"10:00:02 inu*chien juste 4", "10:00:04 inu*chien juste 5"})
        << QStringList{"inu*chien=3", "neko*chat=6"}
        << shared(past, {"10:00:01 inu*chien juste 4", "10:00:02 inu*chien juste 4",
                         "10:00:03 inu*chien faux 1", "10:00:04 inu*chien juste 5"})
        << QStringList{"4 réponses réunies (2 d'un ordinateur, 2 de l'autre)"};

    // Points the history never recorded (reset to 0 before parting): the replay starts
    // from what the first answer since found, not from the common past's last line.
    QTest::addRow("replay_starts_before_first_new_answer")
        << QStringList{"inu*chien=1", "neko*chat=6"} << QStringList{"inu*chien=1", "neko*chat=6"}
        << shared(past, {"10:00:01 inu*chien juste 1"})
        << shared(past, {"10:00:02 inu*chien juste 1"}) << QStringList{"inu*chien=2", "neko*chat=6"}
        << shared(past, {"10:00:01 inu*chien juste 1", "10:00:02 inu*chien juste 1"})
        << QStringList{"2 réponses réunies"};

    // A wrong answer that left 0 may have followed 0 to 3 points: it leaves 0 all the same.
    QTest::addRow("first_new_answer_wrong_at_zero")
        << QStringList{"inu*chien=0"} << QStringList{"inu*chien=3"}
        << QStringList{"09:00:00 inu*chien juste 2", "10:00:01 inu*chien faux 0"}
        << QStringList{"09:00:00 inu*chien juste 2", "10:00:02 inu*chien juste 3"}
        << QStringList{"inu*chien=1"}
        << QStringList{"09:00:00 inu*chien juste 2", "10:00:01 inu*chien faux 0",
                       "10:00:02 inu*chien juste 3"}
        << QStringList{"2 réponses réunies"};

    // The score files came out the same, the histories did not: only the history has a copy.
    QTest::addRow("history_copy_only")
        << QStringList{"inu*chien=5"} << QStringList{} << QStringList{"10:00:01 inu*chien juste 5"}
        << QStringList{"10:00:02 inu*chien juste 5"} << QStringList{"inu*chien=6"}
        << QStringList{"10:00:01 inu*chien juste 5", "10:00:02 inu*chien juste 5"}
        << QStringList{"2 réponses réunies (1 d'un ordinateur, 1 de l'autre)"};

    // Words due again: a right answer at 10 points leaves 10, on each machine and merged.
    QTest::addRow("due_review_never_lifts_above_ten")
        << QStringList{"inu*chien=10"} << QStringList{"inu*chien=10"}
        << QStringList{"09:00:00 inu*chien juste 10", "10:00:01 inu*chien juste 10"}
        << QStringList{"09:00:00 inu*chien juste 10", "10:00:02 inu*chien juste 10"}
        << QStringList{"inu*chien=10"}
        << QStringList{"09:00:00 inu*chien juste 10", "10:00:01 inu*chien juste 10",
                       "10:00:02 inu*chien juste 10"}
        << QStringList{"2 réponses réunies"};

    // Traced from 10: the memorised synonym leaves 10, and the wrong answer at 10:00:02 takes 3
    // off, giving 7, the same as the other machine's file.
    QTest::addRow("memorised_synonym_changes_nothing")
        << QStringList{"inu*chien=10"} << QStringList{"inu*chien=7"}
        << QStringList{"10:00:01 inu*chien synonyme-memorise 10"}
        << QStringList{"10:00:02 inu*chien faux 7"} << QStringList{"inu*chien=7"}
        << QStringList{"10:00:01 inu*chien synonyme-memorise 10", "10:00:02 inu*chien faux 7"}
        << QStringList{"2 réponses réunies"};

    // No answer since the past: each side's new word is kept, this machine's first and the copy's
    // appended, and the notice says nothing new was answered.
    QTest::addRow("word_added_on_each_side")
        << QStringList{"inu*chien=3", "neko*chat=6", "uma*cheval=0"}
        << QStringList{"inu*chien=3", "tori*oiseau=0", "neko*chat=6"} << past << past
        << QStringList{"inu*chien=3", "neko*chat=6", "uma*cheval=0", "tori*oiseau=0"} << past
        << QStringList{"aucune réponse nouvelle"};

    // A word deleted here but answered on the other machine since parting comes back with the
    // copy's points, after this machine's words, and the notice names it as kept.
    QTest::addRow("deleted_here_answered_there")
        << QStringList{"neko*chat=6"} << QStringList{"inu*chien=4", "neko*chat=6"} << past
        << shared(past, {"10:00:01 inu*chien juste 4"}) << QStringList{"neko*chat=6", "inu*chien=4"}
        << shared(past, {"10:00:01 inu*chien juste 4"})
        << QStringList{"ces mots ont été gardés\u00A0: «\u00A0inu*chien\u00A0»."};

    // The same case mirrored: the word answered here stays in place even though the copy dropped
    // it.
    QTest::addRow("deleted_there_answered_here")
        << QStringList{"inu*chien=4", "neko*chat=6"} << QStringList{"neko*chat=6"}
        << shared(past, {"10:00:01 inu*chien juste 4"}) << past
        << QStringList{"inu*chien=4", "neko*chat=6"} << shared(past, {"10:00:01 inu*chien juste 4"})
        << QStringList{"ces mots ont été gardés\u00A0: «\u00A0inu*chien\u00A0»."};

    // Known to the common past and left alone on the other machine: its deletion stands.
    QTest::addRow("deleted_there_not_answered")
        << QStringList{"inu*chien=3", "neko*chat=6"} << QStringList{"neko*chat=7"} << past
        << shared(past, {"10:00:01 neko*chat juste 7"}) << QStringList{"neko*chat=7"}
        << shared(past, {"10:00:01 neko*chat juste 7"}) << QStringList{"1 réponse réunie "};

    // With no history on either side, each word keeps the higher of its two scores, the notice
    // lists them, and the history is expected to stay empty.
    QTest::addRow("no_history_higher_kept")
        << QStringList{"inu*chien=2", "neko*chat=9"} << QStringList{"inu*chien=5", "neko*chat=1"}
        << QStringList{} << QStringList{} << QStringList{"inu*chien=5", "neko*chat=9"}
        << QStringList{}
        << QStringList{
               "le plus haut des deux scores a été gardé pour\u00A0: «\u00A0inu*chien\u00A0» "
               "(5), «\u00A0neko*chat\u00A0» (9)."};

    // The second version's lines carry their points before: the replay starts there, not
    // where the verdict read backwards would put it (4), and an old program's line joins
    // them.
    QTest::addRow("points_before_read_from_the_line")
        << QStringList{"inu*chien=5"} << QStringList{"inu*chien=4"}
        << QStringList{"10:00:01 inu*chien juste 5 inu 3 révision"}
        << QStringList{"10:00:02 inu*chien juste 4 inu 3 révision", "10:00:03 inu*chien juste 5"}
        << QStringList{"inu*chien=6"}
        << QStringList{"10:00:01 inu*chien juste 5 inu 3 révision",
                       "10:00:02 inu*chien juste 4 inu 3 révision", "10:00:03 inu*chien juste 5"}
        << QStringList{"3 réponses réunies"};
    // Traced from the first line's 9: right gives 10, right at 10 stays 10, and the wrong answer
    // takes 3 off, giving 7.
    QTest::addRow("due_review_v2_never_lifts_above_ten")
        << QStringList{"inu*chien=10"} << QStringList{"inu*chien=7"}
        << QStringList{"10:00:01 inu*chien juste 10 inu 9 à revoir"}
        << QStringList{"10:00:02 inu*chien juste 10 inu 10 à revoir",
                       "10:00:03 inu*chien faux 7 inou 10 révision"}
        << QStringList{"inu*chien=7"}
        << QStringList{"10:00:01 inu*chien juste 10 inu 9 à revoir",
                       "10:00:02 inu*chien juste 10 inu 10 à revoir",
                       "10:00:03 inu*chien faux 7 inou 10 révision"}
        << QStringList{"3 réponses réunies"};

    // Two machines' lines of the first version, each a right answer from 9: each machine
    // stopped at 10, and so does their replay.
    QTest::addRow("v1_rights_on_both_never_above_ten")
        << QStringList{"inu*chien=10"} << QStringList{"inu*chien=10"}
        << QStringList{"09:00:00 inu*chien juste 9", "10:00:01 inu*chien juste 10"}
        << QStringList{"09:00:00 inu*chien juste 9", "10:00:02 inu*chien juste 10"}
        << QStringList{"inu*chien=10"}
        << QStringList{"09:00:00 inu*chien juste 9", "10:00:01 inu*chien juste 10",
                       "10:00:02 inu*chien juste 10"}
        << QStringList{"2 réponses réunies"};
    // Both lines say they started at 9, yet the replay gives 10 and then stays at 10, never 11.
    QTest::addRow("v2_rights_on_both_never_above_ten")
        << QStringList{"inu*chien=10"} << QStringList{"inu*chien=10"}
        << QStringList{"10:00:01 inu*chien juste 10 inu 9 révision"}
        << QStringList{"10:00:02 inu*chien juste 10 inu 9 révision"} << QStringList{"inu*chien=10"}
        << QStringList{"10:00:01 inu*chien juste 10 inu 9 révision",
                       "10:00:02 inu*chien juste 10 inu 9 révision"}
        << QStringList{"2 réponses réunies"};
    // Points no review gives, on the other machine's lines: kept in the history, never
    // replayed, counted in the notice; the word keeps this machine's replay.
    QTest::addRow("points_before_out_of_range_ignored")
        << QStringList{"inu*chien=5"} << QStringList{"inu*chien=999"}
        << QStringList{"10:00:01 inu*chien juste 5 inu 4 révision"}
        << QStringList{"10:00:02 inu*chien juste 1000 inu 999 révision"}
        << QStringList{"inu*chien=5"}
        << QStringList{"10:00:01 inu*chien juste 5 inu 4 révision",
                       "10:00:02 inu*chien juste 1000 inu 999 révision"}
        << QStringList{"2 réponses réunies", "1 réponse notait des points hors de 0 à 10"};
    // Negative points, points before above 10, and a first version's line at 11 are all left out
    // of the replay and counted together. inu*chien keeps this machine's 5, and neko*chat, never
    // replayed, keeps 2.
    QTest::addRow("every_value_out_of_range_ignored")
        << QStringList{"inu*chien=5", "neko*chat=2"} << QStringList{"inu*chien=4", "neko*chat=2"}
        << QStringList{"10:00:01 inu*chien juste 5 inu 4 révision"}
        << QStringList{"10:00:02 inu*chien faux -3 inou 0 révision",
                       "10:00:03 neko*chat juste 12 neko 11 révision",
                       "10:00:04 inu*chien juste 11"}
        << QStringList{"inu*chien=5", "neko*chat=2"}
        << QStringList{"10:00:01 inu*chien juste 5 inu 4 révision",
                       "10:00:02 inu*chien faux -3 inou 0 révision",
                       "10:00:03 neko*chat juste 12 neko 11 révision",
                       "10:00:04 inu*chien juste 11"}
        << QStringList{"4 réponses réunies", "3 réponses notaient des points hors de 0 à 10"};

    // Keys that differ only in case count as one word: from 3 the two right answers give 4 and
    // then 5, and the merged file keeps this machine's spelling.
    QTest::addRow("key_case_differs")
        << QStringList{"Inu*chien=4"} << QStringList{"inu*Chien=4"}
        << QStringList{"10:00:01 Inu*chien juste 4"} << QStringList{"10:00:02 inu*Chien juste 4"}
        << QStringList{"Inu*chien=5"}
        << QStringList{"10:00:01 Inu*chien juste 4", "10:00:02 inu*Chien juste 4"}
        << QStringList{"2 réponses réunies"};
}

void TestSync::merge()
{
    QFETCH(QStringList, hereWords);
    QFETCH(QStringList, thereWords);
    QFETCH(QStringList, hereHistory);
    QFETCH(QStringList, thereHistory);
    QFETCH(QStringList, words);
    QFETCH(QStringList, history);
    QFETCH(QStringList, told);
    TestDir dir;
    writeList(hereWords, hereHistory);
    // The copies are written only when the row gives them words or answers, so a row can leave out
    // either copy.
    if (!thereWords.isEmpty())
        writeBytes(ScoreCopy, scoreBytes(thereWords));
    if (!thereHistory.isEmpty())
        writeBytes(HistoryCopy, historyBytes(thereHistory));

    const QString report =
        mergeReport(mergeConflictCopies(syncSource(false, List, listFile(List))));

    QCOMPARE(wordsOf(ListFile), words);
    // The expected Nombre and Score are derived from the expected words, since scoreBytes wrote
    // Score=0 in every input.
    qint64 sum = 0;
    for (const QString& word : words)
        sum += word.section(u'=', 1).toLongLong();
    QCOMPARE(TIniFile(ListFile).ReadInteger("General", "Nombre", -1), words.size());
    QCOMPARE(TIniFile(ListFile).ReadInteger("General", "Score", -1), sum);
    // When the row expects answers, the history must be the present header followed by them in
    // time order; otherwise it must be empty bytes.
    QCOMPARE(readBytes(historyFile(false, List)),
             history.isEmpty() ? QByteArray() : mergedBytes(history));
    // Both copies must be gone from where they were left, and the notice must say they were put
    // away in the backups folder.
    QVERIFY(!QFileInfo::exists(ScoreCopy));
    QVERIFY(!QFileInfo::exists(HistoryCopy));
    for (const QString& part : told)
        QVERIFY2(report.contains(part), qPrintable(report));
    QVERIFY2(report.contains("rangées dans «\u00A0./sauvegardes/synchronisation\u00A0»"),
             qPrintable(report));
}

void TestSync::unsafeMergeChangesNothing_data()
{
    QTest::addColumn<QString>("damage"); // what happens to which file
    QTest::addColumn<QString>("told");

    // Three bytes that no score file reader accepts as a score file.
    QTest::addRow("copy_not_a_score_file")
        << "garbage copy"
        << "la copie «\u00A0" + ScoreCopy + "\u00A0» n'est pas un fichier de scores";
    QTest::addRow("copy_not_a_plain_file")
        << "fifo copy"
        << "la copie «\u00A0" + ScoreCopy + "\u00A0» n'est pas un fichier ordinaire";
    QTest::addRow("history_copy_not_a_plain_file")
        << "fifo history"
        << "la copie «\u00A0" + HistoryCopy + "\u00A0» n'est pas un fichier ordinaire";
    // A link could lead anywhere: to a file out of the working folder, whose words would
    // join the list.
    QTest::addRow("copy_is_a_link")
        << "link copy"
        << "la copie «\u00A0" + ScoreCopy + "\u00A0» est un lien symbolique";
    QTest::addRow("history_copy_is_a_link")
        << "link history"
        << "la copie «\u00A0" + HistoryCopy + "\u00A0» est un lien symbolique";
    // Here "sauvegardes" itself is a link to a folder outside the working folder, so putting a
    // copy away would write out there.
    QTest::addRow("backup_folder_leads_out")
        << "link backups"
        << "la copie «\u00A0" + ScoreCopy +
               "\u00A0» ne peut pas être rangée dans «\u00A0./sauvegardes/synchronisation\u00A0» "
               "(le dossier « ./sauvegardes » mène hors du dossier de travail)";
    // The last three rows change one file between planMerge reading it and applyMerge writing.
    QTest::addRow("score_file_changed_meanwhile")
        << "change score"
        << "le fichier «\u00A0" + ListFile + "\u00A0» a changé pendant la fusion";
    QTest::addRow("copy_changed_meanwhile")
        << "change copy"
        << "le fichier «\u00A0" + ScoreCopy + "\u00A0» a changé pendant la fusion";
    QTest::addRow("history_changed_meanwhile")
        << "change history"
        << "le fichier «\u00A0" + historyFile(false, List) + "\u00A0» a changé pendant la fusion";
}

void TestSync::unsafeMergeChangesNothing()
{
    QFETCH(QString, damage);
    QFETCH(QString, told);
    // A folder out of the working folder; it is the target of every link row, and the test checks
    // afterwards that nothing was written into it.
    QTemporaryDir outside;
    TestDir dir;
    writeList({"inu*chien=4"}, {"10:00:01 inu*chien juste 4"});
    writeBytes(ScoreCopy, scoreBytes({"inu*chien=4"}));
    writeBytes(HistoryCopy, historyBytes({"10:00:02 inu*chien juste 4"}));
    // The copy is moved out and a link to it is left under its name, so the copy's own bytes now
    // live outside.
    if (damage.startsWith("link ") && damage != "link backups") {
        const QString path = damage.endsWith("copy") ? ScoreCopy : HistoryCopy;
        const QString target = outside.path() + "/copie";
        QVERIFY(QFile::rename(path, target));
        QVERIFY(QFile::link(target, path));
    }
    if (damage == "link backups")
        QVERIFY(QFile::link(outside.path(), "sauvegardes"));
    if (damage == "garbage copy")
        writeBytes(ScoreCopy, QByteArray("\x00\x01\xff", 3));
    // The copy is replaced by a named pipe of the same name; mkfifo returns 0 on success.
    if (damage.startsWith("fifo")) {
        const QString path = damage.endsWith("copy") ? ScoreCopy : HistoryCopy;
        QFile::remove(path);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    }
    const SyncSource source = syncSource(false, List, listFile(List));
    // Planning reads everything, and applying writes it. Keeping the two apart lets the test
    // change a file in between, as another program might.
    const MergePlan plan = planMerge(source, ScoreCopy, HistoryCopy);
    // Another program's write between the reading and the writing of the merge.
    const QString changed = damage == "change score"     ? ListFile
                            : damage == "change copy"    ? ScoreCopy
                            : damage == "change history" ? historyFile(false, List)
                                                         : QString();
    if (!changed.isEmpty())
        writeBytes(changed, readBytes(changed) + "\r\n");
    // The snapshot is taken after any change, so the comparisons check that applyMerge wrote
    // nothing at all.
    const QByteArray score = readBytes(ListFile);
    const QByteArray history = readBytes(historyFile(false, List));

    const MergeOutcome outcome = applyMerge(plan);

    QCOMPARE(readBytes(ListFile), score);
    QCOMPARE(readBytes(historyFile(false, List)), history);
    // For a link row, either check holds while the link is still in place.
    QVERIFY(QFileInfo(ScoreCopy).exists() || QFileInfo(ScoreCopy).isSymLink());
    QVERIFY(QFileInfo(HistoryCopy).exists() || QFileInfo(HistoryCopy).isSymLink());
    // The backups folder was never created, even through a linked "sauvegardes".
    QVERIFY(!QFileInfo::exists(Backups));
    // Outside holds only the moved copy for the copy and history link rows, and nothing for the
    // others.
    QCOMPARE(QDir(outside.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             damage.startsWith("link ") && damage != "link backups" ? QStringList{"copie"}
                                                                    : QStringList{});
    const QString report = mergeReport({outcome});
    QVERIFY2(report.contains(told), qPrintable(report));
    // The notice opens with the list's name and that nothing was merged or changed, and the reason
    // comes after.
    QVERIFY2(
        report.startsWith("Liste «\u00A0Animaux\u00A0»\u00A0: rien n'a été fusionné ni modifié"),
        qPrintable(report));
}

// A merge stopped at any step (a kill inside a write leaves its temporary file and its lock
// file) is made again, when the copies are found at the next start, to what one merge
// gives, and nothing of the stopped write stays.
void TestSync::mergeStoppedAtEveryStepGivesTheSameResult_data()
{
    // 0 stops inside the first write, before anything lands; 1, 2 and 3 stop after the score file,
    // after moving the score copy away, and after the history.
    QTest::addColumn<int>("steps"); // the merge's writes made before the stop
    QTest::addRow("inside_the_score_file") << 0;
    QTest::addRow("after_the_score_file") << 1;
    QTest::addRow("after_its_copy_was_put_away") << 2;
    QTest::addRow("after_the_history") << 3;
}

void TestSync::mergeStoppedAtEveryStepGivesTheSameResult()
{
    QFETCH(int, steps);
    // Traced in time order from 3, inu*chien goes 4, 5, 2, 3. neko*chat is answered only here and
    // keeps 2 despite the copy's 1; tori*oiseau is answered only there and gets 1.
    const QStringList here = {"10:00:01 inu*chien juste 4", "10:00:03 inu*chien faux 1",
                              "10:00:05 neko*chat juste 2"};
    const QStringList there = {"10:00:02 inu*chien juste 4", "10:00:04 inu*chien juste 5",
                               "10:00:06 tori*oiseau juste 1"};
    // A lambda so that the reference run and the stopped run start from identical files.
    const auto prepare = [&] {
        writeList({"inu*chien=1", "neko*chat=2"}, here);
        writeBytes(ScoreCopy, scoreBytes({"inu*chien=5", "neko*chat=1", "tori*oiseau=1"}));
        writeBytes(HistoryCopy, historyBytes(there));
    };
    // Built once and used in both working folders.
    const SyncSource source = syncSource(false, List, listFile(List));
    QByteArray once;
    QByteArray onceHistory;
    QStringList onceBackups;
    {
        TestDir dir;
        prepare();
        mergeConflictCopies(source);
        once = readBytes(ListFile);
        onceHistory = readBytes(historyFile(false, List));
        onceBackups = filesBelow(Backups);
    }
    TestDir dir;
    prepare();
    {
        // The plan's own results are written by hand, in the order the rows name, to stand in for
        // a merge that stopped.
        const MergePlan plan = planMerge(source, ScoreCopy, HistoryCopy);
        QCOMPARE(plan.failure, QString());
        if (steps >= 1)
            ScoreFile(ListFile).writeWords(plan.merged.words);
        if (steps >= 2) {
            makeDir(Backups + "vocabulaire");
            QVERIFY(QFile::rename(ScoreCopy,
                                  Backups + "vocabulaire/" + QFileInfo(ScoreCopy).fileName()));
        }
        if (steps >= 3)
            writeBytes(historyFile(false, List), plan.merged.history);
    }
    // A leftover temporary beside the score file and a lock beside the history, as a write killed
    // midway leaves them.
    writeBytes(ListFile + ".tmp-k1ll3d", "[Mots]\r\n");
    writeBytes(historyFile(false, List) + ".tmp-lock", "");

    // Each call returns how many leftovers it removed, one per folder here.
    QCOMPARE(removeStaleTemporariesIn("./vocabulaire") +
                 removeStaleTemporariesIn("./historique/vocabulaire"),
             2);
    // At the next start the merge runs again from whatever state the stop left, and must match the
    // reference run byte for byte. An equal backup listing also shows that a copy moved away at
    // step 2 was not put away a second time under a new name.
    const QList<MergeOutcome> again = mergeConflictCopies(source);
    QCOMPARE(again.size(), 1);
    QCOMPARE(again[0].failure, QString());
    QCOMPARE(wordsOf(ListFile), (QStringList{"inu*chien=3", "neko*chat=2", "tori*oiseau=1"}));
    QCOMPARE(readBytes(ListFile), once);
    QCOMPARE(readBytes(historyFile(false, List)), onceHistory);
    QCOMPARE(filesBelow(Backups), onceBackups);
    // Only the list's own files remain: no temporary, lock, or copy.
    QCOMPARE(QDir("vocabulaire").entryList(QDir::Files | QDir::Hidden), QStringList{"Animaux.ini"});
    QCOMPARE(QDir("historique/vocabulaire").entryList(QDir::Files | QDir::Hidden),
             QStringList{"Animaux.tsv"});
}

// Two copies of the program answer one list while a third merges the copies another
// machine left, again and again, some of whose answers sort before theirs (the history
// is replaced) and some after (it is added to): no answer's line is lost or doubled, and
// every point of every answer stays.
void TestSync::twoCopiesAnswerWhileAThirdMerges()
{
    // Skipped unless that environment variable is set.
    if (!qEnvironmentVariableIsSet("MIRABANTO_SLOW_TESTS"))
        QSKIP("a long run of three processes: the test labelled slow runs it");
    TestDir dir;
    // A helper program built beside this test. The checks below expect each helper to write keys ×
    // rounds answers typed as its label, bring every word to 2 × rounds points, and print "done".
    const QString helper = QCoreApplication::applicationDirPath() + "/helper_answerer";
    QVERIFY2(QFile::exists(helper), qPrintable(helper));
    constexpr int keys = 250, rounds = 8; // 2 × 2,000 answers, no word past 10 points
    QStringList words;
    for (int k = 0; k < keys; ++k)
        words << QStringLiteral("mot%1=0").arg(k);
    writeList(words, {});
    const QString history = historyFile(false, List);
    QProcess first, second;
    first.start(helper, {ListFile, history, QString::number(keys), QString::number(rounds), "A"});
    second.start(helper, {ListFile, history, QString::number(keys), QString::number(rounds), "B"});
    int merges = 0;
    // Each pass stands in for one meeting with the other machine, until both helpers have stopped.
    while (first.state() != QProcess::NotRunning || second.state() != QProcess::NotRunning) {
        // What the other machine last saw of this one, and one answer of its own.
        QByteArray past = readBytes(history);
        // The history is cut after its last complete line, so a line a helper is halfway through
        // writing is not copied; if nothing is left, the header alone is used.
        past.truncate(past.lastIndexOf('\n') + 1);
        if (past.isEmpty())
            past = historyHeader();
        const QByteArray score = readBytes(ListFile);
        const QString key = QStringLiteral("autre%1").arg(merges);
        // Odd merges date the other machine's answer an hour back, so it sorts before the helpers'
        // lines; even ones date it one second ahead, so it sorts after.
        const QDateTime when = QDateTime::currentDateTime().addSecs(merges % 2 ? -3600 : 1);
        // The copy is the list file as it stands now, with a new word autreN at 1 appended after
        // its last line.
        writeBytes(ScoreCopy, score + key.toUtf8() + "=1\r\n");
        // Fields: time, list, key, verdict, points 1, typed "autre", points before 0, review
        // drill.
        writeBytes(HistoryCopy, past + formatHistoryLine({when, List, key, Verdict::Right, 1,
                                                          "autre", 0, HistoryDrill::Review}));
        const QList<MergeOutcome> outcomes =
            mergeConflictCopies(syncSource(false, List, listFile(List)));
        QCOMPARE(outcomes.size(), 1);
        QCOMPARE(outcomes[0].failure, QString());
        ++merges;
        // A zero wait lets QProcess update its state without blocking the loop.
        first.waitForFinished(0);
        second.waitForFinished(0);
    }
    for (QProcess* answerer : {&first, &second}) {
        QCOMPARE(answerer->exitCode(), 0);
        QCOMPARE(answerer->readAllStandardOutput().trimmed(), QByteArray("done"));
    }
    QVERIFY2(merges >= 3, qPrintable(QString::number(merges)));
    qInfo("%d merges beside %d answers", merges, 2 * keys * rounds);

    QSet<QByteArray> lines;
    QHash<QString, int> byTyped;
    int count = 0;
    // The set of whole lines catches a doubled answer (count would exceed the set's size), and the
    // counts by typed text catch a lost one.
    forEachHistoryAnswer(readBytes(history),
                         [&](QByteArrayView line, const HistoryLineView& answer) {
                             lines.insert(line.toByteArray());
                             ++byTyped[unescapeField(answer.typed)];
                             ++count;
                         });
    QCOMPARE(count, lines.size());
    QCOMPARE(byTyped.value("A"), keys * rounds);
    QCOMPARE(byTyped.value("B"), keys * rounds);
    QCOMPARE(byTyped.value("autre"), merges);
    qint64 sum = 0;
    for (const WordPoints& word : ScoreFile::wordsIn(readBytes(ListFile))) {
        // Every helper word reaches 2 × rounds, and every autreN word keeps its single point.
        QCOMPARE(word.points, word.key.startsWith("autre") ? 1 : 2 * rounds);
        sum += word.points;
    }
    QCOMPARE(sum, qint64(2 * rounds * keys + merges));
    QCOMPARE(TIniFile(ListFile).ReadInteger("General", "Score", -1), sum);
    QCOMPARE(QDir("vocabulaire").entryList(QDir::Files | QDir::Hidden), QStringList{"Animaux.ini"});
    QCOMPARE(QDir("historique/vocabulaire").entryList(QDir::Files | QDir::Hidden),
             QStringList{"Animaux.tsv"});
}

void TestSync::copiesKeptInBackupFolder()
{
    TestDir dir;
    writeList({"inu*chien=4"}, {"10:00:01 inu*chien juste 4"});
    const QByteArray copy = scoreBytes({"inu*chien=5"});
    // Both rounds leave copies of the same names, so the second merge must put them away beside
    // the first ones.
    for (int round = 0; round < 2; ++round) {
        writeBytes(ScoreCopy, copy);
        writeBytes(HistoryCopy, historyBytes({"10:00:02 inu*chien juste 5"}));
        const QList<MergeOutcome> outcomes =
            mergeConflictCopies(syncSource(false, List, listFile(List)));
        QCOMPARE(outcomes.size(), 1);
        QCOMPARE(outcomes[0].failure, QString());
    }
    // Never deleted: the second copy of the same name is kept beside the first.
    const QString folder = Backups + "vocabulaire/";
    QCOMPARE(readBytes(folder + QFileInfo(ScoreCopy).fileName()), copy);
    // The second copy of the same name is stored with "-2" before its extension.
    QCOMPARE(readBytes(folder + "Animaux.sync-conflict-20261217-101500-BBBBBBB-2.ini"), copy);
    QVERIFY(
        QFileInfo::exists(Backups + "historique/vocabulaire/" + QFileInfo(HistoryCopy).fileName()));
    // Only the list's own file is left in its folder.
    QCOMPARE(QDir("vocabulaire").entryList(QDir::Files), QStringList{"Animaux.ini"});
}

void TestSync::listingOfListsLeavesCopiesToTheChoice()
{
    TestDir dir;
    writeList({"inu*chien=4"}, {});
    const QByteArray copy = scoreBytes({"inu*chien=2", "tori*oiseau=1"});
    writeBytes(ScoreCopy, copy);
    // A list whose own file is gone on this machine is listed from its copy.
    writeBytes("./vocabulaire/Couleurs.sync-conflict-20261217-101500-BBBBBBB.ini",
               scoreBytes({"aka*rouge=2"}));
    const QByteArray own = readBytes(ListFile);
    const QStringList names = {"Animaux", "Animaux.sync-conflict-20261217-101500-BBBBBBB",
                               "Couleurs.sync-conflict-20261217-101500-BBBBBBB",
                               "Couleurs.sync-conflict-20261218-080000-CCCCCCC", "Verbes",
                               // Not the engine's mark: a list like any other.
                               "Notes.sync-conflict-hier"};
    // Names of copies are dropped. A list whose own file is missing, like Couleurs, is listed once
    // under its original name even with two copies. "Notes.sync-conflict-hier" stays because its
    // stamp does not follow the engine's form.
    QStringList lists = withoutConflictCopies(names);
    lists.sort();
    QCOMPARE(lists, (QStringList{"Animaux", "Couleurs", "Notes.sync-conflict-hier", "Verbes"}));
    // Nothing was merged, read into a file or moved: the copies wait for their list.
    QCOMPARE(readBytes(ListFile), own);
    QCOMPARE(readBytes(ScoreCopy), copy);
    QVERIFY(!QFileInfo::exists(listFile("Couleurs")));
    QVERIFY(!QFileInfo::exists(Backups));

    // Choosing the list merges them, and says so then.
    const QString report = mergeChosenCopies(false, "Couleurs", listFile("Couleurs"));
    QVERIFY2(report.contains("Liste «\u00A0Couleurs\u00A0»"), qPrintable(report));
    QCOMPARE(wordsOf(listFile("Couleurs")), QStringList{"aka*rouge=2"});
    QCOMPARE(readBytes(ScoreCopy), copy);

    // A listing without copies comes back unchanged.
    QCOMPARE(withoutConflictCopies({"Animaux", "Verbes"}), (QStringList{"Animaux", "Verbes"}));
}

void TestSync::setCopiesMergedWithItsHistory()
{
    TestDir dir;
    makeDir("kana/Hiragana");
    makeDir("historique/kana");
    const QString scoreFile = "./kana/Hiragana/infos.ini";
    // A set's score file is infos.ini in its own folder, with [Mots] before [General]; the merged
    // file keeps that order.
    writeBytes(scoreFile,
               crlf({"[Mots]", "a.png=2", "i.png=0", "[General]", "Score=2", "Nombre=2"}));
    writeBytes("./kana/Hiragana/infos.sync-conflict-20261217-101500-CCCCCCC.ini",
               crlf({"[Mots]", "a.png=0", "i.png=1", "[General]", "Score=1", "Nombre=2"}));
    const QByteArray header = "date\tsérie ou liste\tmot\tverdict\tpoints\n";
    writeBytes(historyFile(true, "Hiragana"),
               header + "2026-12-17T10:00:01+01:00\tHiragana\ta.png\tjuste\t2\n");
    writeBytes("./historique/kana/Hiragana.sync-conflict-20261217-101500-CCCCCCC.tsv",
               header + "2026-12-17T10:00:02+01:00\tHiragana\ta.png\tfaux\t0\n"
                        "2026-12-17T10:00:03+01:00\tHiragana\ti.png\tjuste\t1\n");

    // true selects the set's paths, such as its history under historique/kana.
    const QString report = mergeChosenCopies(true, "Hiragana", scoreFile);

    // a.png: from 1, right 2 then wrong 0; i.png answered there only.
    QCOMPARE(readBytes(scoreFile),
             crlf({"[Mots]", "a.png=0", "i.png=1", "[General]", "Score=1", "Nombre=2"}));
    QCOMPARE(readBytes(historyFile(true, "Hiragana")),
             historyHeader() + "2026-12-17T10:00:01+01:00\tHiragana\ta.png\tjuste\t2\n"
                               "2026-12-17T10:00:02+01:00\tHiragana\ta.png\tfaux\t0\n"
                               "2026-12-17T10:00:03+01:00\tHiragana\ti.png\tjuste\t1\n");
    // One answer came from this machine and two from the other.
    QVERIFY2(report.contains("Série «\u00A0Hiragana\u00A0»\u00A0: 3 réponses réunies (1 d'un "
                             "ordinateur, 2 de l'autre)."),
             qPrintable(report));
}

void TestSync::drillCopiesMergedApart_data()
{
    // The drills' own points files (same shape as a list's) and their own histories, each
    // with copies left by the synchronisation; the set's or list's own files beside them
    // have none and must keep every byte.
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QStringList>("files");       // the drills' points files
    QTest::addColumn<QString>("words");           // each file's words here
    QTest::addColumn<QString>("copyWords");       // and in its copy
    QTest::addColumn<QStringList>("answers");     // each drill's history here; empty: none
    QTest::addColumn<QStringList>("copyAnswers"); // and its copy; empty: no copy
    QTest::addColumn<QString>("merged");          // each file's words after the merge
    QTest::addColumn<QStringList>("told");

    // Without histories, each word keeps the higher score (inu*chien 6, tori*oiseau 2), and
    // neko*chat, known only to the copy, comes with its 3.
    const QString list = "inu*chien=4,tori*oiseau=2";
    const QString copy = "inu*chien=6,tori*oiseau=1,neko*chat=3";
    const QString merged = "inu*chien=6,tori*oiseau=2,neko*chat=3";
    const QString higher = "le plus haut des deux scores a été gardé pour\u00A0: "
                           "«\u00A0inu*chien\u00A0» (6), «\u00A0tori*oiseau\u00A0» (2).";
    QTest::addRow("reverse_list_without_history")
        << false << QStringList{"./inverse/vocabulaire/Animaux.ini"} << list << copy
        << QStringList{} << QStringList{} << merged
        << QStringList{"Liste «\u00A0Animaux\u00A0» dans l'autre sens\u00A0: aucune réponse "
                       "nouvelle",
                       higher};
    // A listening set keeps its points file at "./ecoute/kana/Hiragana.ini".
    QTest::addRow("listening_set_without_history")
        << true << QStringList{"./ecoute/kana/Hiragana.ini"} << "a.png=3,i.png=0"
        << "a.png=1,i.png=2" << QStringList{} << QStringList{} << "a.png=3,i.png=2"
        << QStringList{"Série «\u00A0Hiragana\u00A0» à l'écoute\u00A0: aucune réponse nouvelle"};
    // Both machines answered inu*chien from 4: right here (5), wrong there (1); replayed
    // in time order, 4 -> 5 -> 2.
    QTest::addRow("reverse_list_replayed")
        << false << QStringList{"./inverse/vocabulaire/Animaux.ini"} << "inu*chien=5"
        << "inu*chien=1" << QStringList{"10:00:01 inu*chien juste 5 chien 4 inverse"}
        << QStringList{"10:00:02 inu*chien faux 1 chat 4 inverse"} << "inu*chien=2"
        << QStringList{"Liste «\u00A0Animaux\u00A0» dans l'autre sens\u00A0: 2 réponses "
                       "réunies (1 d'un ordinateur, 1 de l'autre)."};
    // The same replay as in the reverse drill, from 4 through 5 to 2; the typed kana are kept byte
    // for byte.
    QTest::addRow("listening_list_replayed")
        << false << QStringList{"./ecoute/vocabulaire/Animaux.ini"} << "inu*chien=5"
        << "inu*chien=1" << QStringList{"10:00:01 inu*chien juste 5 いぬ 4 écoute"}
        << QStringList{"10:00:02 inu*chien faux 1 いな 4 écoute"} << "inu*chien=2"
        << QStringList{"Liste «\u00A0Animaux\u00A0» à l'écoute\u00A0: 2 réponses réunies"};
    // Copies of the same name in two drills' folders are kept apart, neither lost.
    QTest::addRow("both_drills_one_copy_name")
        << false
        << QStringList{"./inverse/vocabulaire/Animaux.ini", "./ecoute/vocabulaire/Animaux.ini"}
        << list << copy << QStringList{} << QStringList{} << merged
        << QStringList{"Liste «\u00A0Animaux\u00A0» dans l'autre sens\u00A0:",
                       "Liste «\u00A0Animaux\u00A0» à l'écoute\u00A0:"};
}

void TestSync::drillCopiesMergedApart()
{
    QFETCH(bool, pictures);
    QFETCH(QStringList, files);
    QFETCH(QString, words);
    QFETCH(QString, copyWords);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, copyAnswers);
    QFETCH(QString, merged);
    QFETCH(QStringList, told);
    TestDir dir;
    const QString name = pictures ? "Hiragana" : List;
    const QString ownFile = pictures ? "./kana/Hiragana/infos.ini" : ListFile;
    // The set's or list's own files, with an answer the drills' copies must not reach.
    makeDir(pictures ? "kana/Hiragana" : "vocabulaire");
    makeDir(pictures ? "historique/kana" : "historique/vocabulaire");
    // The set's or list's own files hold the same words as each drill file, plus an answer on the
    // first word, and have no copies.
    writeBytes(ownFile, scoreBytes(words.split(u',')));
    writeBytes(historyFile(pictures, name),
               historyBytes({"10:00:01 " + words.section(u'=', 0, 0) + " juste 1"}));
    const QByteArray ownBytes = readBytes(ownFile);
    const QByteArray ownHistory = readBytes(historyFile(pictures, name));
    const QString copyName = name + ".sync-conflict-20261217-101500-BBBBBBB";
    // "./sauvegardes/synchronisation" without its slash; adding a drill path minus its leading
    // dot, such as "/inverse/vocabulaire", gives where that drill's copy is kept, so copies of the
    // same name in two drills stay apart.
    const QString kept = Backups.chopped(1); // below it, each copy at its own path
    const auto drillHistory = [&](const QString& file) {
        // The drill is told by the folder the points file sits in: inverse or, otherwise,
        // listening.
        return historyFile(file.startsWith("./inverse") ? HistoryDrill::Reverse
                                                        : HistoryDrill::Listening,
                           pictures, name);
    };
    for (const QString& file : files) {
        makeDir(QFileInfo(file).path());
        writeBytes(file, scoreBytes(words.split(u',')));
        writeBytes(QFileInfo(file).path() + u'/' + copyName + ".ini",
                   scoreBytes(copyWords.split(u',')));
        const QString history = drillHistory(file);
        makeDir(QFileInfo(history).path());
        // Drill histories are written with the present header, as merged ones are.
        if (!answers.isEmpty())
            writeBytes(history, mergedBytes(answers));
        if (!copyAnswers.isEmpty())
            writeBytes(QFileInfo(history).path() + u'/' + copyName + ".tsv",
                       mergedBytes(copyAnswers));
    }

    const QString report = mergeChosenCopies(pictures, name, ownFile);

    for (const QString& file : files) {
        QCOMPARE(wordsOf(file), merged.split(u','));
        qint64 sum = 0;
        for (const QString& word : merged.split(u','))
            sum += word.section(u'=', 1).toLongLong();
        QCOMPARE(TIniFile(file).ReadInteger("General", "Score", -1), sum);
        // Only the drill's points file is left in its folder once its copy is put away.
        QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files),
                 QStringList{QFileInfo(file).fileName()});
        QCOMPARE(readBytes(kept + QFileInfo(file).path().mid(1) + u'/' + copyName + ".ini"),
                 scoreBytes(copyWords.split(u',')));
        const QString history = drillHistory(file);
        // Rows without a history copy check no drill history.
        if (copyAnswers.isEmpty())
            continue;
        QStringList all = answers + copyAnswers;
        all.sort(); // in time order: every line starts with its time
        QCOMPARE(readBytes(history), mergedBytes(all));
        QCOMPARE(readBytes(kept + QFileInfo(history).path().mid(1) + u'/' + copyName + ".tsv"),
                 mergedBytes(copyAnswers));
    }
    // The set's or list's own score file and history must keep every byte.
    QCOMPARE(readBytes(ownFile), ownBytes);
    QCOMPARE(readBytes(historyFile(pictures, name)), ownHistory);
    for (const QString& part : told)
        QVERIFY2(report.contains(part), qPrintable(report));
}

// A line of more fields than this program knows (a newer program's, on the other
// machine) joins the history as it stands and is replayed by its first eight.
void TestSync::newerProgramsLinesAreMergedWhole()
{
    TestDir dir;
    writeList({"inu*chien=5"}, {});
    // This machine's history holds one line of the second version, from 4 to 5.
    writeBytes(historyFile(false, List),
               mergedBytes({"10:00:01 inu*chien juste 5 inu 4 révision"}));
    writeBytes(ScoreCopy, scoreBytes({"inu*chien=5"}));
    // Ten fields, two more than the second version's eight.
    const QByteArray newer = "2026-12-17T10:00:02+01:00\tAnimaux\tinu*chien\tjuste\t5\tinu\t4"
                             "\trévision\t0,9\tdemain\n";
    writeBytes(HistoryCopy, historyHeader() + newer);

    const QList<MergeOutcome> outcomes =
        mergeConflictCopies(syncSource(false, List, listFile(List)));

    QCOMPARE(outcomes.size(), 1);
    QCOMPARE(outcomes[0].failure, QString());
    // Replayed by its first eight fields, from 4: this machine's right answer gives 5 and the
    // newer line gives 6.
    QCOMPARE(wordsOf(ListFile), QStringList{"inu*chien=6"});
    QCOMPARE(readBytes(historyFile(false, List)),
             mergedBytes({"10:00:01 inu*chien juste 5 inu 4 révision"}) + newer);
}

// A QCoreApplication without a GUI, which also provides the applicationDirPath used to find the
// helper.
QTEST_GUILESS_MAIN(TestSync)
#include "tst_sync.moc"
