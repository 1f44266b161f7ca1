// The stroke order of a kana, drawn with the KanjiStrokeOrders font (Debian's
// fonts-kanjistrokeorders), whose glyphs number their strokes. Without the font nothing is
// shown and nothing fails.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The font's family, when the desktop has it; looked up at the first use only.
QString strokeOrderFamily();

class StrokeOrderView : public QWidget
{
    Q_OBJECT
public:
    explicit StrokeOrderView(QWidget* owner);
    void setKana(const QString& kana);
    QString kana() const;

private:
    QLabel* m_glyphs;
};

// The kana of a picture's reading ("ka" in a set named "Katakana" gives カ), or a
// list's Japanese as it stands when it is kana.
QString kanaOf(const QString& answer, const QString& setOrList);

// Shows the kana's stroke order in a small window beside owner, which keeps the focus;
// one window for the owner, shown again for each kana. None without the font, or when the
// text holds no kana.
StrokeOrderView* showStrokeOrder(QWidget* owner, const QString& kana);
