#include "review/StrokeOrder.h"

#include "input/Romaji.h"
#include "platform/Appearance.h"
#include "speech/Pronunciation.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>

namespace
{

// The font numbers each stroke at about a twentieth of the glyph's size: drawn at this
// many times the body text's size, the numbers read as the body text.
constexpr int GlyphToNumber = 20;
constexpr int BodyPixels = 13;
constexpr int Margin = 8;

QLabel* whiteLabel(QWidget* parent, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    label->setAutoFillBackground(true);
    label->setPalette(colours);
    return label;
}

QString described(const QList<NamedKana>& kana)
{
    QStringList parts;
    for (const NamedKana& one : kana)
        parts << (one.name.isEmpty() ? one.kana : one.kana + QStringLiteral(" (") + one.name + u')');
    return parts.join(QStringLiteral(" / "));
}

} // namespace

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
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(Margin, Margin, Margin, Margin);
    m_grid->setSpacing(Margin);
    m_grid->setSizeConstraint(QLayout::SetFixedSize);
    owner->installEventFilter(this);
}

void StrokeOrderView::setKana(const QString& kana)
{
    setKana(QList<NamedKana>{{kana, QString()}});
}

// One cell per kana, in as many rows as the screen needs; the glyphs shrink only when even
// one per row would not fit.
void StrokeOrderView::setKana(const QList<NamedKana>& kana, int widest)
{
    m_kana = kana;
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QRect screen = (parentWidget() && parentWidget()->screen() ? parentWidget()->screen()
                                                                     : this->screen())
                             ->availableGeometry();
    if (widest <= 0)
        widest = screen.width();
    widest -= 2 * Margin;
    const int tallest = (screen.height() - 8 * Margin) / 2;
    m_glyphSize = std::min({BodyPixels * GlyphToNumber, tallest, screen.width() - 4 * Margin});
    // Smaller only as far as the room beside the owner asks, never below two thirds.
    m_glyphSize = std::max(std::min(m_glyphSize, widest), m_glyphSize * 2 / 3);
    const int perRow = std::max(1, (widest + Margin) / (m_glyphSize + Margin));
    QFont glyphFont(strokeOrderFamily());
    glyphFont.setPixelSize(m_glyphSize);
    QFont nameFont = controlFont(BodyPixels + 3);
    int cell = 0;
    for (const NamedKana& one : kana) {
        // A word of several kana is drawn kana by kana, so that it wraps on the screen.
        for (const QChar c : one.kana) {
            auto* glyph = whiteLabel(this, glyphFont);
            glyph->setText(QString(c));
            m_grid->addWidget(glyph, (cell / perRow) * 2, cell % perRow);
            if (!one.name.isEmpty() && one.kana.size() == 1) {
                auto* name = whiteLabel(this, nameFont);
                name->setText(one.kana + QStringLiteral(" (") + one.name + u')');
                m_grid->addWidget(name, (cell / perRow) * 2 + 1, cell % perRow);
            }
            ++cell;
        }
    }
    const QString title = QStringLiteral("Ordre des traits — ") + described(kana);
    setWindowTitle(title);
    setAccessibleName(QStringLiteral("Ordre des traits de ") + described(kana));
    adjustSize();
}

QString StrokeOrderView::kana() const
{
    QString all;
    for (const NamedKana& one : m_kana)
        all += one.kana;
    return all;
}

bool StrokeOrderView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
        hide();
    return QWidget::eventFilter(watched, event);
}

QString kanaOf(const QString& answer, const QString& setOrList)
{
    const QString kana = romaji::toKana(answer, speech::scriptOfSet(setOrList), true);
    return romaji::isKanaOnly(kana) ? kana : QString();
}

QList<NamedKana> pictureKana(const QString& reading, const QString& set,
                             const QStringList& readings)
{
    return kanaOfPicture(kanaOf(reading, set), int(readings.count(reading)));
}

StrokeOrderView* showStrokeOrder(QWidget* owner, const QString& kana)
{
    if (kana.isEmpty())
        return nullptr;
    return showStrokeOrder(owner, QList<NamedKana>{{kana, QString()}});
}

StrokeOrderView* showStrokeOrder(QWidget* owner, const QList<NamedKana>& kana)
{
    if (kana.isEmpty() || strokeOrderFamily().isEmpty())
        return nullptr;
    auto* view = owner->findChild<StrokeOrderView*>(QStringLiteral("StrokeOrder"),
                                                    Qt::FindDirectChildrenOnly);
    if (!view)
        view = new StrokeOrderView(owner);
    // The wider side of the owner, so that it stands beside rather than over it.
    const QRect frame = owner->frameGeometry();
    const QRect screen =
        (owner->screen() ? owner->screen() : view->screen())->availableGeometry();
    const int right = screen.x() + screen.width() - frame.x() - frame.width() - Margin;
    const int left = frame.x() - screen.x() - Margin;
    view->setKana(kana, std::max(right, left) - 2 * Margin);
    // Shown first: the frame the desktop gives it is known then, and kept on the screen.
    view->show();
    placeBeside(view, owner);
    return view;
}

void placeBeside(QWidget* window, const QWidget* owner)
{
    const QRect frame = owner->frameGeometry();
    const QRect screen = (owner->screen() ? owner->screen() : window->screen())->availableGeometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    int x = frame.right() + Margin;
    if (x + size.width() > screen.x() + screen.width())
        x = frame.left() - Margin - size.width();
    if (x < screen.left())
        x = screen.right() - size.width();
    const int y = std::clamp(frame.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() - size.height()));
    window->move(std::max(x, screen.left()), y);
}
