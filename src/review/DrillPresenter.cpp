#include "review/DrillPresenter.h"

#include "review/StrokeOrder.h"
#include "review/TypedKana.h"

DrillPresenter::DrillPresenter(DrillKind kind, bool pictures, const QString& name,
                               std::function<QStringList()> keys)
    : m_kind(kind), m_pictures(pictures), m_name(name), m_keys(std::move(keys))
{
}

DrillPresentation DrillPresenter::present(const DrillJudgement& result, const TMot& word,
                                          bool finished) const
{
    const DrillKindRow& kind = drillKind(m_kind);
    DrillPresentation shown;
    shown.tone = result.tone;
    shown.lines = result.lines;
    shown.history = m_kind;
    shown.judgement = result.judgement;
    for (int counter = Successes; counter < CounterCount; ++counter) {
        if (result.counterChanges[counter] != 0)
            shown.counters << counter;
    }
    const Judgement& judgement = result.judgement;
    const bool wrong = judgement.verdict == Verdict::Wrong;
    // French typed the other way round, or a picture picked, is no kana the learner had in
    // mind.
    const bool japanese = kind.answer == DrillAnswer::Japanese;
    if (wrong && japanese) {
        QStringList readings;
        if (m_pictures && m_keys) {
            for (const QString& key : m_keys())
                readings << wordFromKey(key, DrillMode::Pictures).Reponse;
        }
        shown.typedKana = typedKana(judgement.typed, judgement.expected, m_pictures, m_name);
        if (!shown.typedKana.isEmpty()) {
            QStringList expected;
            if (m_pictures) {
                for (const NamedKana& one : pictureKana(judgement.expected, m_name, readings))
                    expected << one.kana;
            } else {
                expected << judgement.expected;
            }
            shown.expectedKana = expected.join(QStringLiteral(" / "));
        }
        if (m_pictures)
            shown.strokeOrder = pictureKana(judgement.expected, m_name, readings);
    }
    if (japanese && kind.prompt == DrillPrompt::Shown)
        shown.spokenAnswer = judgement.expected;
    if (result.sameWord)
        shown.next = DrillStep::SameWord;
    else if (finished)
        shown.next = DrillStep::Finished;
    else if (wrong && kind.prompt == DrillPrompt::Heard)
        shown.next = DrillStep::Held;
    else
        shown.next = DrillStep::NextWord;
    if (wrong && kind.prompt == DrillPrompt::Heard) {
        // The word heard, in Japanese then French: a list's pair, a picture's kana and
        // reading.
        const QString japaneseText = m_pictures ? kanaOf(word.Reponse, m_name) : word.Reponse;
        const QString other = m_pictures ? word.Reponse : word.Enonce;
        shown.heldWord = japaneseText.isEmpty() || japaneseText == other
                             ? other
                             : japaneseText + QStringLiteral(" — ") + other;
    }
    return shown;
}
