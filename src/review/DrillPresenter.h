// What a drill shows, says and records of a judgement, decided once for the review window
// and every drill window: the message lines and their tone, which counters change, the
// answer for the history, the kana expected and typed side by side, the stroke order, the
// answer said and what comes next. No widget: each window applies it to its own controls.
#pragma once

#include "drill/Drill.h"
#include "rules/KanaReading.h"

#include <QString>
#include <QStringList>
#include <functional>

// What follows a judgement.
enum class DrillStep {
    SameWord, // the same word stays asked, its answer field emptied
    Held,     // the word missed stays shown (and heard again) until the learner goes on
    NextWord,
    Finished,
};

struct DrillPresentation {
    DrillTone tone = DrillTone::Wrong;
    QStringList lines;
    // The counters to show again (in the order of DrillCounter).
    QList<int> counters;
    // Every judgement joins the history of the drill that made it, a synonym already
    // memorised too: the schedule counts it as recalled.
    DrillKind history = DrillKind::Review;
    Judgement judgement;
    // After a wrong answer typed in Japanese: the kana expected and the kana the typing
    // reads as, to compare side by side; both empty otherwise.
    QString expectedKana;
    QString typedKana;
    // After a wrong answer in a kana set: the picture's own kana, named when its reading
    // stands for more than one.
    QList<NamedKana> strokeOrder;
    // The expected answer to say once the next word is shown, while spoken answers are on.
    QString spokenAnswer;
    // After a miss by ear: the word that was said, "ねこ — chat".
    QString heldWord;
    DrillStep next = DrillStep::NextWord;
};

class DrillPresenter
{
public:
    // name: the set or list as its list box shows it; keys gives every word key of the set
    // (which kana a reading shared by two pictures stands for), asked after a wrong answer
    // in a set only.
    DrillPresenter(DrillKind kind, bool pictures, const QString& name,
                   std::function<QStringList()> keys);

    // The judgement the drill returned for word, the drill finished or not after it.
    DrillPresentation present(const DrillJudgement& result, const TMot& word, bool finished) const;

private:
    DrillKind m_kind;
    bool m_pictures;
    QString m_name;
    std::function<QStringList()> m_keys;
};
