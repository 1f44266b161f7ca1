#include "review/StrokeOrder.h"

#include "input/Romaji.h"
#include "speech/Pronunciation.h"

#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

QString strokeOrderFamily()
{
    static const QString family = [] {
        for (const QString& name : QFontDatabase::families()) {
            if (name.startsWith(QStringLiteral("KanjiStrokeOrders"), Qt::CaseInsensitive))
                return name;
        }
        return QString();
    }();
    return family;
}

StrokeOrderView::StrokeOrderView(QWidget* owner) : QWidget(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("StrokeOrder"));
    setWindowTitle(QStringLiteral("Ordre des traits"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_glyphs = new QLabel(this);
    m_glyphs->setAlignment(Qt::AlignCenter);
    // The numbers of the strokes are small in the glyphs: the font is shown large.
    QFont font(strokeOrderFamily());
    font.setPixelSize(150);
    m_glyphs->setFont(font);
    QPalette colours = m_glyphs->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    m_glyphs->setAutoFillBackground(true);
    m_glyphs->setPalette(colours);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_glyphs);
    // Wide enough for its title and for a kana of two characters.
    setMinimumSize(240, 220);
}

void StrokeOrderView::setKana(const QString& kana)
{
    m_glyphs->setText(kana);
    setAccessibleName(QStringLiteral("Ordre des traits de ") + kana);
    m_glyphs->setAccessibleName(accessibleName());
    adjustSize();
}

QString StrokeOrderView::kana() const
{
    return m_glyphs->text();
}

QString kanaOf(const QString& answer, const QString& setOrList)
{
    const QString kana = romaji::toKana(answer, speech::scriptOfSet(setOrList), true);
    return romaji::isKanaOnly(kana) ? kana : QString();
}

StrokeOrderView* showStrokeOrder(QWidget* owner, const QString& kana)
{
    if (kana.isEmpty() || strokeOrderFamily().isEmpty())
        return nullptr;
    auto* view = owner->findChild<StrokeOrderView*>(QStringLiteral("StrokeOrder"),
                                                    Qt::FindDirectChildrenOnly);
    if (!view)
        view = new StrokeOrderView(owner);
    view->setKana(kana);
    const QRect frame = owner->frameGeometry();
    view->move(frame.right() + 8, frame.top());
    view->show();
    return view;
}
