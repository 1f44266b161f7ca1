// Every way to drill a set or list, each described once: what the windows call it, how
// its menus offer it, how its history names it, where it keeps its points, what it asks
// and how it is answered. The menus, the drill window's title, the history's drill field,
// the drills' own folders and the merge of synchronised copies are all made from this
// table: a new way to drill is one row here and its rule in the engine. Qt Core alone, so
// that the history's lines read it too.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

enum class DrillKind {
    // The specified review: the words under 10 points, drawn at random, judged on the
    // expected answer or, in a list, a synonym; the score file recounted at the start.
    Review,
    // The words due again, in the order given (lowest recall first), memorised ones
    // included: a right answer never lifts a word above 10 and lets it go, a wrong one
    // lowers it as always and asks it again after the others. The totals are not
    // recounted: only answers change the file.
    Due,
    // A list the other way round: the Japanese shown, the French typed; any French word
    // of a pair with that Japanese is right, letter case aside, and one typed without its
    // accents is right with a note. A set the other way round: the reading shown, the
    // picture picked among up to six of the set. Points in a score file of its own.
    Reverse,
    // The expected answer heard, not shown, and typed as in the review. Points in a score
    // file of its own.
    Listening,
    // The pictures a learner confuses, two by two in the order given (one picture, then
    // the one answered in its place), judged as the due words are.
    Confusions,
};

// Which words a drill asks.
enum class DrillPool {
    UnderTen,   // the words under 10 points, at random, the totals recounted first
    GivenKeys,  // the keys it is given, in their order
    OwnPoints,  // every word of the set or list, with points kept in its own folder
};

// How the learner answers.
enum class DrillAnswer {
    Japanese, // typed, rōmaji turned to kana as it is typed (a picture's reading in a set)
    French,   // a list's French typed; over a set, the picture of the reading picked
};

// What the learner is given to answer.
enum class DrillPrompt {
    Shown, // the picture of a set, the French of a list (the other way round: the Japanese)
    Heard, // the expected answer said, not shown
};

struct DrillKindRow {
    DrillKind kind;
    // The window's title and the drill's full name ("Réviser les mots à revoir").
    QString title;
    // Its entry in a menu, with its accelerator.
    QString menuLabel;
    // How a list of the drills names it after "Réviser" ("les mots à revoir").
    QString shortName;
    // The history's drill field (UTF-8 in the file).
    QString historyToken;
    // The folder beside "kana" and "vocabulaire" ("./inverse") and under "./historique/"
    // where it keeps its points and its answers; empty for a drill on the set's or
    // list's own points and history.
    QString folder;
    bool sets = true;
    bool lists = true;
    DrillPool pool = DrillPool::UnderTen;
    DrillAnswer answer = DrillAnswer::Japanese;
    DrillPrompt prompt = DrillPrompt::Shown;

    bool ownPoints() const { return !folder.isEmpty(); }
    bool offeredFor(bool pictures) const { return pictures ? sets : lists; }
};

// Every drill, the specified review first, in the order the menus offer them.
const QList<DrillKindRow>& drillKinds();
const DrillKindRow& drillKind(DrillKind kind);

// The drills offered for a set (pictures) or a list, the specified review included.
QList<DrillKind> drillKindsFor(bool pictures);

// How the drills beside the specified review offered for a set or a list are named after
// "Réviser" ("les mots à revoir", "dans l'autre sens"…), in the menus' order.
QStringList otherDrillNames(bool pictures);
