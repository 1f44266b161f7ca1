#include "review/TypedKana.h"

#include "input/Romaji.h"
#include "platform/Appearance.h"
#include "platform/French.h"
#include "speech/Pronunciation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

namespace
{

// Kana, kanji and the marks between them all stand at or above the hiragana block.
bool writtenInJapanese(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3040; });
}

QLabel* kanaLabel(QWidget* parent, const QString& name, int pixelHeight, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    setControlFont(label, pixelHeight, colour);
    return label;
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

KanaComparison::KanaComparison(QWidget* parent, int pixelHeight) : QWidget(parent)
{
    setObjectName(QStringLiteral("KanaComparison"));
    m_expected = kanaLabel(this, QStringLiteral("ExpectedKana"), pixelHeight, Colours::Green);
    m_typed = kanaLabel(this, QStringLiteral("TypedKana"), pixelHeight, Colours::Red);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(pixelHeight);
    row->addWidget(m_expected);
    row->addWidget(m_typed);
    row->addStretch();
    compare(QString(), QString());
}

void KanaComparison::compare(const QString& expectedKana, const QString& typedKana)
{
    if (expectedKana.isEmpty() || typedKana.isEmpty()) {
        m_expected->clear();
        m_typed->clear();
        // Hidden one by one too: the verdict's announcement reads the typed kana while its
        // own label shows.
        m_expected->hide();
        m_typed->hide();
        hide();
        return;
    }
    m_expected->setText(QStringLiteral("Attendu") + French::NoBreakSpace + QStringLiteral(": ") +
                        expectedKana);
    m_typed->setText(QStringLiteral("Vous avez tapé") + French::NoBreakSpace +
                     QStringLiteral(": ") + typedKana);
    m_expected->setAccessibleName(m_expected->text());
    m_typed->setAccessibleName(m_typed->text());
    m_expected->show();
    m_typed->show();
    show();
}
