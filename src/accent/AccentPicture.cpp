/*
 * Draws pitch accents with QPainter and places them in a label under a window's answer area.
 * accentPicture sizes a transparent pixmap from accentWidth, then draws each accent's label, its
 * morae as text, a solid line at the high or low height that pitchOf gives each mora, and a dashed
 * stretch for the particle after. setAccentLine puts accentText to the right of that drawing in a
 * single pixmap and gives the label accentSpoken as tooltip and accessible name. showWordAccent
 * finds or makes the label by its object name and fills it, or hides it, after each judgement.
 */
#include "accent/AccentPicture.h"

#include "drill/Drill.h"
#include "rules/Judgement.h"
#include "rules/PairKey.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace
{

// The object name by which showWordAccent finds the line again on later calls, so a window gets a
// single line.
const QString kLineName = QStringLiteral("AccentDuMot");

struct Layout {
    QFont small;
    int moraGap = 2;
    int lineHeight = 0; // room for the line over the morae
    int labelGap = 4;
    int accentGap = 14;
};

// Must add up exactly as the drawing loop advances x: label plus labelGap, each mora plus moraGap,
// then half the width of ね for the particle's stretch. Two morae 20 wide, no label, ね 20 wide: 22
// + 22 + 10 = 54.
int accentWidth(const Accent& accent, const QFontMetrics& kana, const QFontMetrics& label,
                const Layout& layout)
{
    int width = 0;
    if (!accent.label.isEmpty())
        width += label.horizontalAdvance(accent.label) + layout.labelGap;
    for (const QString& mora : moraeOf(accent.kana))
        width += kana.horizontalAdvance(mora) + layout.moraGap;
    return width + kana.horizontalAdvance(QStringLiteral("ね")) / 2;
}

} // namespace

QPixmap accentPicture(const QList<Accent>& accents, const QFont& font, const QColor& ink,
                      qreal pixelRatio)
{
    if (accents.isEmpty())
        return {};
    Layout layout;
    layout.small = font;
    // A font sized in pixels has no point size (pointSizeF is not positive), so the smaller font
    // then falls back to 8 points.
    layout.small.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 0.85 : 8);
    const QFontMetrics kana(font);
    const QFontMetrics label(layout.small);
    // The room above the text is a third of the kana height, but never under 6 pixels.
    layout.lineHeight = std::max(6, kana.height() / 3);
    int width = 0;
    for (const Accent& accent : accents)
        width += accentWidth(accent, kana, label, layout) + layout.accentGap;
    // The gap counted after the last accent is taken off; the drawing still advances x past it,
    // but draws nothing there.
    width -= layout.accentGap;
    const int height = layout.lineHeight + kana.height() + 2;
    // The size is scaled to device pixels while the painter keeps working in logical ones; the
    // extra 2 pixels cover x starting at 1 and the pen's width.
    QPixmap picture(QSize(width + 2, height) * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const int high = 1;
    // With lineHeight 6, the line runs at y 1 when high and at y 5 when low.
    const int low = layout.lineHeight - 1;
    const int baseline = layout.lineHeight + kana.ascent();
    int x = 1;
    for (const Accent& accent : accents) {
        if (!accent.label.isEmpty()) {
            painter.setFont(layout.small);
            painter.setPen(ink);
            painter.drawText(x, baseline, accent.label);
            x += label.horizontalAdvance(accent.label) + layout.labelGap;
        }
        painter.setFont(font);
        const QStringList morae = moraeOf(accent.kana);
        // pitchOf gives one value more than there are morae; the last one is the particle's.
        const QList<bool> pitch = pitchOf(accent.nucleus, int(morae.size()));
        QPainterPath line;
        for (qsizetype i = 0; i < morae.size(); ++i) {
            const int w = kana.horizontalAdvance(morae.at(i));
            painter.setPen(ink);
            painter.drawText(x, baseline, morae.at(i));
            const int y = pitch.at(i) ? high : low;
            // The path starts just inside the first mora; at each later mora it steps up or down
            // at the mora's left edge, then runs across it.
            if (i == 0)
                line.moveTo(x + 1, y);
            else
                line.lineTo(x, y);
            line.lineTo(x + w - 1, y);
            x += w + layout.moraGap;
        }
        QPen pen(ink, 1.6);
        painter.setPen(pen);
        painter.drawPath(line);
        // The particle after the word: from the last mora's pitch to its own, dashed.
        const int after = pitch.last() ? high : low;
        const QPointF end = line.currentPosition();
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        const int stretch = kana.horizontalAdvance(QStringLiteral("ね")) / 2;
        painter.drawLine(end, QPointF(x, after));
        painter.drawLine(QPointF(x, after), QPointF(x + stretch - 2, after));
        // The same stretch plus accentGap that accentWidth counted.
        x += stretch + layout.accentGap;
    }
    return picture;
}

QLabel* makeAccentLine(QWidget* parent)
{
    auto* line = new QLabel(parent);
    line->setObjectName(kLineName);
    line->setTextFormat(Qt::PlainText);
    // Hidden until setAccentLine gives it accents.
    line->hide();
    return line;
}

// The drawing and the type's name side by side, in one picture, so that the label's
// text stays what a screen reader reads.
void setAccentLine(QLabel* line, const QList<Accent>& accents)
{
    // Without accents the label is emptied, including its accessible name, so neither a stale
    // picture nor stale speech remains.
    if (accents.isEmpty()) {
        line->clear();
        line->setAccessibleName(QString());
        line->hide();
        return;
    }
    const QColor ink = line->palette().color(QPalette::WindowText);
    const QPixmap drawing = accentPicture(accents, line->font(), ink, line->devicePixelRatioF());
    const QString text = accentText(accents);
    const QFontMetrics metrics(line->font());
    const QSize size = drawing.deviceIndependentSize().toSize();
    // The drawing, a 12-pixel gap, the type's text and 2 pixels more; as tall as the taller of the
    // drawing and the text.
    QPixmap whole(QSize(size.width() + 12 + metrics.horizontalAdvance(text) + 2,
                        std::max(size.height(), metrics.height())) *
                  line->devicePixelRatioF());
    whole.setDevicePixelRatio(line->devicePixelRatioF());
    whole.fill(Qt::transparent);
    QPainter painter(&whole);
    painter.drawPixmap(0, 0, drawing);
    painter.setPen(ink);
    painter.setFont(line->font());
    // The text's baseline sits its descent plus 2 above the drawing's bottom, level with the kana
    // drawn there.
    painter.drawText(size.width() + 12, size.height() - metrics.descent() - 2, text);
    painter.end();
    line->setPixmap(whole);
    line->setToolTip(accentSpoken(accents));
    line->setAccessibleName(accentSpoken(accents));
    line->show();
}

void showWordAccent(QWidget* after, const DrillSubject& subject, const Judgement& judgement)
{
    QWidget* window = after->parentWidget();
    auto* line = window->findChild<QLabel*>(kLineName);
    if (!line) {
        line = makeAccentLine(window);
        line->setFont(after->font());
        // When the window's layout is not a box layout, the line is still its child but is not
        // placed in any layout.
        if (auto* box = qobject_cast<QBoxLayout*>(window->layout()))
            box->insertWidget(box->indexOf(after) + 1, line);
    }
    // In any other drill the empty list hides the line, whatever the word.
    const bool shown = subject.mode == DrillMode::Vocabulary &&
                       (subject.kind == DrillKind::Reverse || subject.kind == DrillKind::Listening);
    setAccentLine(line, shown ? accentsOf(splitPairKey(judgement.key).japanese) : QList<Accent>{});
}
