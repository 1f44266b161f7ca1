#include "review/TypedKana.h"

#include "input/Romaji.h"
#include "platform/French.h"
#include "speech/Pronunciation.h"

#include <QLabel>
#include <algorithm>

namespace
{

// Kana, kanji and the marks between them all stand at or above the hiragana block.
bool writtenInJapanese(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3040; });
}

} // namespace

QString typedKana(const QString& typed, const QString& expected, bool pictures,
                  const QString& setOrList)
{
    if (pictures)
        return romaji::typedAsKana(typed, speech::scriptOfSet(setOrList));
    if (!writtenInJapanese(expected))
        return QString();
    return romaji::typedAsKana(typed, romaji::scriptOf(expected));
}

QLabel* makeTypedKanaLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("TypedKana"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->hide();
    return label;
}

void showTypedKana(QLabel* label, const Judgement& judgement, bool pictures,
                   const QString& setOrList)
{
    const QString kana = judgement.verdict == Verdict::Wrong
                             ? typedKana(judgement.typed, judgement.expected, pictures, setOrList)
                             : QString();
    if (kana.isEmpty()) {
        label->clear();
        label->hide();
        return;
    }
    label->setText(QStringLiteral("Vous avez tapé") + French::NoBreakSpace + QStringLiteral(": ") +
                   kana);
    label->setAccessibleName(label->text());
    label->show();
}
