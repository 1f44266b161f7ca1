// The stroke order of a kana, drawn with the KanjiStrokeOrders font (Debian's
// fonts-kanjistrokeorders), whose glyphs number their strokes. Without the font nothing is
// shown and nothing fails.
#pragma once

#include "rules/KanaReading.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QGridLayout;

// The font's family, when the desktop has it; looked up at the first use only.
QString strokeOrderFamily();

// A small window beside its owner: each kana drawn large enough for the numbers of its
// strokes to read as the body text does, named under it when a reading stands for more
// than one kana. It stays on the screen, and goes when its owner is hidden or closed.
class StrokeOrderView : public QWidget
{
    Q_OBJECT
public:
    explicit StrokeOrderView(QWidget* owner);
    void setKana(const QString& kana);
    // widest: the room beside the owner; the kana go in as many rows as it needs.
    void setKana(const QList<NamedKana>& kana, int widest = 0);
    // The kana shown, one after the other.
    QString kana() const;
    // The pixel size the glyphs are drawn at.
    int glyphSize() const { return m_glyphSize; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGridLayout* m_grid;
    QList<NamedKana> m_kana;
    int m_glyphSize = 0;
};

// The kana of a picture's reading ("ka" in a set named "Katakana" gives カ), or a
// list's Japanese as it stands when it is kana.
QString kanaOf(const QString& answer, const QString& setOrList);

// The kana a picture of the set shows: its reading's usual kana alone when the set holds
// no other picture of that reading, else each kana that reading stands for, named (お and
// を in a set holding both "o.png" and "o2.png"). readings: every picture's reading.
QList<NamedKana> pictureKana(const QString& reading, const QString& set,
                             const QStringList& readings);

// Shows the kana's stroke order in a small window beside owner, which keeps the focus;
// one window for the owner, shown again for each kana. None without the font, or when the
// text holds no kana.
StrokeOrderView* showStrokeOrder(QWidget* owner, const QString& kana);
StrokeOrderView* showStrokeOrder(QWidget* owner, const QList<NamedKana>& kana);

// Moves a window beside owner, to its right, else to its left, else over it, wholly on the
// screen that shows owner.
void placeBeside(QWidget* window, const QWidget* owner);
